#pragma once
// The folder of recorded runs (recordings/ in the data folder), as the title's Replays list and
// the results screen's Watch see it: one entry per recording, with what its comment lines say
// (when it started, the class, the seed, the daily date, and for a finished run its result line),
// and the rule that keeps the folder small. The recorder writes these files; this side only reads
// them, and deletes the ones the keeping rule lets go.
//
// Every file is outside input: only regular *.qmrec files of a sane size are read, a file that
// cannot be read or is no recording is skipped with one log line naming it, and nothing read from
// a file ever becomes a path.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct RecordingEntry {
    std::string fileName{};  // "20270103-184005-SURVIVOR-5.qmrec", without the folder
    // When the run started, "2027-01-03T18:40:05Z" (from the "# started" note, or else from the
    // file's name); empty when neither says.
    std::string started{};
    std::string playerClass{};  // "SURVIVOR"; empty when neither the header nor the result names it
    std::uint64_t seed = 0;
    std::string dailyDate{};  // "2027-01-04" for a daily run, else empty
    // Finished: the file ends on a "# result" line. The rest comes from that line.
    bool finished = false;
    std::string result{};  // "win", "dead", ...
    int days = 0;
    double gameSeconds = 0.0;
};

// The recordings folder of a data folder (where the saves are kept): "<data folder>/recordings".
inline std::filesystem::path RecordingsFolder(const std::filesystem::path& t_DataFolder) {
    return t_DataFolder / "recordings";
}

// The entry a recording's text gives; nullopt with t_Error set (a sentence) when the text is no
// recording.
std::optional<RecordingEntry> ReadRecordingEntry(std::string_view t_Text, std::string& t_Error);

// Every readable recording in t_Folder, newest start first; an empty list for a missing folder.
std::vector<RecordingEntry> ListRecordings(const std::filesystem::path& t_Folder);

// Whether t_Better is the better of two finished runs: a win before any other end, then less
// game time, then more days.
bool IsBetterRun(const RecordingEntry& t_Better, const RecordingEntry& t_Worse);

// The file names the keeping rule keeps among t_Entries (newest first, as ListRecordings gives
// them): the 20 newest, the best finished run of each class and of each daily date, the newest
// unfinished run (it may be the saved run, whose resume goes on in its file) and t_InProgress.
std::vector<std::string> RecordingsToKeep(const std::vector<RecordingEntry>& t_Entries,
                                          std::string_view t_InProgress = {});

// Deletes the recordings in t_Folder the keeping rule lets go; t_InProgress names the file of
// the run being played, if any, which is never deleted. Returns how many files were deleted.
int PruneRecordings(const std::filesystem::path& t_Folder, std::string_view t_InProgress = {});

// The newest finished recording of a run with this seed and class; nullopt when there is none.
std::optional<RecordingEntry> NewestFinishedRecording(const std::filesystem::path& t_Folder, std::uint64_t t_Seed,
                                                      std::string_view t_PlayerClass);

}  // namespace qm
