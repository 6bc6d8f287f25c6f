#pragma once
// Starts the game from its command line: parses the options, picks the platform (a window, or
// headless), seeds the random source, connects the sound, registers the scenes, opens the first
// one and runs the loop. main supplies what only it may know: how to open a window (the SDL code lives in a
// separate library) and which scenes exist. Tests call RunGame in-process with a headless run.

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "autoplay/RunReport.hpp"
#include "engine/platform/Platform.hpp"

namespace eng {
class Application;
class World;
}  // namespace eng

namespace qm {

struct Options;

// Receives an application whose loop a runLoop hook ran to its end, and the loop's exit status.
using LoopEnded = std::function<void(std::unique_ptr<eng::Application> t_Ended, int t_Status)>;

struct LaunchHooks {
    // Opens the window; returns null with t_Error set (a whole sentence) when it cannot.
    std::function<std::unique_ptr<eng::Platform>(const eng::WindowOptions&, std::string& t_Error)> openWindow;
    std::function<void(eng::World&)> registerScenes;
    std::string firstScene = "Placeholder";
    // Opened instead of firstScene when the command line asks for a run straight away (a class,
    // a start day, or the machine playing); empty: firstScene either way.
    std::string runScene;
    // Hands the parsed options to the game (data folder, autoplay) before the first scene opens.
    std::function<void(const Options&, eng::Application&)> applyOptions;
    // Takes the application over and runs its loop; empty means Application::Run in place. A
    // browser keeps the application, steps it from the page's animation callback and returns at
    // once, so nothing on this call's stack may outlive the call. With t_Ended set, the hook hands
    // the application back there once its loop has ended (Finish called, with its status), from
    // a later call than this one: a recording of several sittings plays its next one from there.
    // Without it the application stays the hook's.
    std::function<int(std::unique_ptr<eng::Application>, LoopEnded t_Ended)> runLoop;
    // Where the loop belongs to a page (runLoop): hands a recording the game chose to watch (the
    // title's Replays, the results' Watch) to the page, which starts afresh to play it; false when
    // it cannot. Empty: the game offers no replays from inside a page.
    std::function<bool(const std::string& t_Recording)> watchInPage;
    // Polled after every frame of a loop the launcher runs itself; true ends the loop there.
    std::function<bool()> stopEarly;
    // A testing aid: a loop that stopEarly ends stops as a killed program would, sending the game
    // no quit and finishing no file (what it wrote and flushed so far is all that is left).
    bool killAtStop = false;
};

// What a replay may spend: frames of the game's loop and seconds of processor time; 0 is no limit.
struct ReplayLimits {
    long maxFrames = 0;
    double maxCpuSeconds = 0.0;
};

struct ReplayOutcome {
    enum class End {
        Played,     // the recording played to its end: line holds the result line
        Refused,    // no recording, a bad header, or another version's (error says which)
        OverLimit,  // stopped at a limit before the run ended
        Failed,     // the run could not be played (error says why)
    };
    End end = End::Failed;
    // The result line, as `--replay` prints it (without the newline), and the report it came
    // from (the run's statistics too, which the line leaves out); empty unless Played.
    std::string line;
    RunReport report;
    std::string error;
};

// Replays a recording's text headless, in this process, exactly as `quellmoor --headless
// --replay FILE` does: a fresh scratch profile, the seed, class and input from the recording.
// t_Hooks registers the game's scenes as main.cpp does (its window and loop hooks are not used).
// The random source and the log are process-wide, so one replay runs at a time in a process; a
// service that judges recordings side by side runs each in a process of its own.
ReplayOutcome ReplayRecording(std::string_view t_Text, const ReplayLimits& t_Limits, const LaunchHooks& t_Hooks);

// Returns the process exit status: 0, 1 for a failure at run time, 2 for a bad command line.
int RunGame(std::span<const std::string_view> t_Arguments, const LaunchHooks& t_Hooks, std::ostream& t_Out,
            std::ostream& t_Err);

}  // namespace qm
