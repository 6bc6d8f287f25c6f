#pragma once
// The header of a recorded run: what besides its input a run depends on, written as comment
// lines at the top of the recording (an input script), so the file stays a script that --input
// also reads. --record writes it; --replay reads it back and refuses a recording that another
// version of the game made, since the same input would play another run there.
//
//     # quellmoor recording
//     # version 0.1.0+6
//     # seed 5
//     # class SURVIVOR
//     # start-day 1
//     # touch false
//     # autoplay false
//     # daily 2027-01-04        (a daily run only, with the next line)
//     # practice false

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct RecordingHeader {
    std::string version;
    std::uint64_t seed = 0;
    // The class and the first scene as the command line gave them; empty when it gave none (the
    // title then chooses the class, and the program's first scene opens).
    std::string playerClass;
    std::string scene;
    int startDay = 1;
    bool touch = false;
    bool autoplay = false;  // the built-in player played: its moves are no platform input
    // A daily run: its date ("2027-01-04"; empty for another run) and whether the attempt was
    // practice. Written only for a daily run, after the lines above.
    std::string dailyDate;
    bool dailyPractice = false;

    // The version a recording of this build names: the game's version and, after a "+", the
    // version of what its run files hold (core/SaveVersions.hpp), which changes with every change
    // to how a run draws its mazes or plays its rules. Only a recording of exactly this version
    // replays here.
    static std::string CurrentVersion();

    // The lines, without the "# " the recorder puts before each.
    std::vector<std::string> Lines() const;
    // Reads the header at the top of a recording; nullopt with t_Error set (a whole sentence
    // without the program's name) when the text is no recording or a value is bad.
    static std::optional<RecordingHeader> Read(std::string_view t_Text, std::string& t_Error);
};

}  // namespace qm
