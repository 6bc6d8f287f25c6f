#pragma once
// The program's options and the parsing of its command line. Parsing is a pure function of the
// arguments: it returns what to do (run, print help, print the version) or an error message,
// and main decides what to print and which status to exit with (2 for a bad command line).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm {

struct Options {
    bool headless = false;
    long frames = 0;     // 0: run until quit
    double seconds = 0;  // 0: no time limit
    std::string screenshot;
    int screenshotEvery = 0;
    std::string inputScript;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string scene;    // empty: the program's first scene
    int scale = 0;        // 0: the largest that fits
    int windowWidth = 0;  // --window WxH; 0: from the scale
    int windowHeight = 0;
    bool fullscreen = false;
    std::optional<int> fps;
    std::string wav;
    bool autoplay = false;
    int runs = 1;             // --autoplay: seeds seed, seed + 1, ...
    int quitAfterDay = 0;     // 0: play on
    std::string quitAt;       // a testing aid: "upgrade-menu", "upgrade-choice", "first-death" or none
    std::string playerClass;  // empty: the run's own choice
    int startDay = 1;
    bool startDayGiven = false;  // --start-day was given (day 1 too): a new run begins at once
    bool touch = false;
    bool quiet = false;
    std::string record;                 // --record FILE: write the run's input there
    std::string replay;                 // --replay FILE: play a recorded run back
    bool debugView = false;             // draw the debug overlay over the world
    int stress = 0;                     // --stress N: N switches of frame rate, window size and full screen; 0: none
    bool daily = false;                 // --daily: the day's daily run, seeded from the date
    std::string dailyDate;              // --date YYYY-MM-DD; empty: today (UTC)
    std::optional<bool> dailyPractice;  // a later attempt of the date; from the recording or the profile
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    Options options;
    std::string error;  // the whole message for Action::Error, starting "quellmoor: "

    // 0 for run, help and version; 2 for a bad command line.
    int ExitStatus() const { return action == Action::Error ? 2 : 0; }
};

// t_Arguments excludes the program name.
CommandLine ParseCommandLine(std::span<const std::string_view> t_Arguments);

// Every option, one line each.
std::string HelpText();
std::string VersionText();
// The version alone ("0.1.0"): recordings name it, and only the same version replays them.
std::string_view VersionNumber();

}  // namespace qm
