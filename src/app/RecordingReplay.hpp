#pragma once
// Replays a recording's text in this process, headless, exactly as `quellmoor --replay FILE`
// would: a fresh world, the program's scenes, and a scratch data folder that is removed
// afterwards, so nothing of the player's (or of an earlier replay) takes part. The leaderboard
// service calls it in a worker process of its own: a replay uses the process-wide random
// source, so two replays never share a process at the same time.

#include <optional>
#include <string>
#include <string_view>

#include "app/GameLauncher.hpp"
#include "autoplay/RunReport.hpp"

namespace qm {

struct RecordingReplay {
    // The run ended: its result line (as the program prints it) and the report it came from.
    bool ended = false;
    std::string resultLine;
    RunReport report;
    // When it did not end: why, as a whole sentence (a bad recording, or the frame cap reached).
    std::string error;
};

// Plays t_Text through at most t_FrameLimit frames, with the program's scenes and options from
// t_Hooks (as main hands them to RunGame; the window and the loop are this function's own).
RecordingReplay ReplayRecordingText(std::string_view t_Text, long t_FrameLimit, const LaunchHooks& t_Hooks);

}  // namespace qm
