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
//     # screen 1152x648          (the screen's size in pixels when the run started, if known)
//     # autoplay false
//     # daily 2027-01-04        (a daily run only, with the next line)
//     # practice false
//     # setting Key_Fire_1 Space (the player's settings that change what input does)
//
// A recording the game keeps of every run may hold several segments, one for each process that
// played the run: a segment after the first begins with "# resume", then that process's own
// start (its scene, touch and settings lines, as above), then its input, whose frames count from
// that segment's start. A "# frame N" note says the segment's process had played up to frame N
// (written at every save point and at a clean end); a quit among its input says the process was
// closed, none that it stopped (a crash, a kill) after its last note. "# result {...}" ends a
// finished run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class PreferenceStore;
}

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
    // The screen's size when the run started (0: not known): the layout, the camera and where a
    // tap lands follow it, so a replay plays on a screen of the same size.
    int screenWidth = 0;
    int screenHeight = 0;
    bool autoplay = false;  // the built-in player played: its moves are no platform input
    // A daily run: its date ("2027-01-04"; empty for another run) and whether the attempt was
    // practice. Written only for a daily run, after the lines above.
    std::string dailyDate;
    bool dailyPractice = false;
    // The player's settings that change what input does (keys, the on-screen fire button, the
    // camera's follow mode), as the settings store names them; a replay sets them first.
    std::vector<std::pair<std::string, std::string>> settings;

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

// Whether a settings key is one a recording carries (only those: a recording never writes any
// other setting of the player's).
bool IsRecordedSetting(std::string_view t_Key);
// The stored values of those settings, in a fixed order.
std::vector<std::pair<std::string, std::string>> RecordedSettings(const eng::PreferenceStore& t_Preferences);
// Writes them into t_Preferences (a replay's scratch settings).
void ApplyRecordedSettings(eng::PreferenceStore& t_Preferences,
                           const std::vector<std::pair<std::string, std::string>>& t_Settings);

// One segment of a recording: the part one process played.
struct RecordingSegment {
    bool resume = false;  // begins with "# resume"
    // A resumed segment's own start (the first segment's is the recording's header).
    std::string scene;
    bool touch = false;
    int screenWidth = 0;
    int screenHeight = 0;
    bool autoplay = false;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string text;               // the segment's lines, an input script of its own
    std::optional<long> lastFrame;  // the last "# frame N" note
    std::optional<std::string> result;
};

// Splits a recording's text at its "# resume" lines; nullopt with t_Error set (a whole sentence
// without the program's name) when a resumed segment's start is bad.
std::optional<std::vector<RecordingSegment>> SplitRecording(std::string_view t_Text, std::string& t_Error);

}  // namespace qm
