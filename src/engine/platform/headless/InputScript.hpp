#pragma once
// Scripted input for headless runs: one event per line, "<frame> <event>", where frame 1 is the
// first frame the game runs (frame 0 means "before the first frame" and is delivered with it).
//
//     # comments and blank lines are ignored
//     1 key down Up          key names as in eng::Key (case does not matter)
//     9 key up Up
//     12 pointer down 100 50 game pixels from the top left
//     13 pointer move 120 50
//     14 pointer up          (optionally at "x y")
//     20 pad down South      eng::PadButton names
//     21 pad up South
//     22 pad stick 1 0       left stick, each axis in -1..1
//     30 focus false         focus lost / regained
//     31 pause true          application paused / resumed
//     40 quit                the window was closed
//     41 delta 0.008333333   every frame from this one on advances the game by these seconds
//     50 text Ann%20Lee      typed characters: printable ASCII, a space, "#" and "%" written
//                            as %20, %23 and %25
//
// A line that cannot be read is reported as "file:line: reason" and skipped; the rest of the
// script still runs. The same script always gives the same run. Line() writes an event back in
// this form, so a recording of a run is a script that plays it again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/input/Input.hpp"

namespace eng {

struct ScriptEvent {
    enum class Kind { Key, Pointer, PointerMove, Pad, PadStick, Quit, Focus, Pause, Delta, Text };
    // The last frame a script may name: over a year of play at 30 frames a second, and far enough
    // below the limit of a long, 32 bits in the browser's build, that a frame number plus one, or
    // a count of frames, never wraps.
    static constexpr long kLastFrame = 1'000'000'000L;
    long frame = 0;
    Kind kind = Kind::Quit;
    Key key = Key::None;
    PadButton button = PadButton::None;
    bool value = false;        // held for keys, buttons and the pointer; the flag of focus and pause
    bool hasPosition = false;  // pointer events
    Vector2 position{};        // pointer position, or the stick
    float seconds = 0.0f;      // the frame step of a Delta
    std::string text{};        // the characters of a Text, unescaped
};

class InputScript {
public:
    // t_Source names the script in error lines (usually its path).
    static InputScript Parse(std::string_view t_Text, std::string_view t_Source = "input");
    // Reads and parses a file; nullopt with t_Error set when it cannot be read. Only a regular
    // file is read, and only up to the size any file the game reads may have (FileReader): a
    // folder, a pipe or /dev/zero is refused, not read for ever.
    static std::optional<InputScript> Load(const std::string& t_Path, std::string& t_Error);

    // In frame order; lines of the same frame keep their order in the file.
    const std::vector<ScriptEvent>& Events() const { return m_Events; }
    // "file:line: reason", one per skipped line.
    const std::vector<std::string>& Errors() const { return m_Errors; }
    // Logs each error as a warning.
    void ReportErrors() const;

    // The event as one line of a script, without the line break; Parse reads it back exactly.
    static std::string Line(const ScriptEvent& t_Event);

private:
    std::vector<ScriptEvent> m_Events;
    std::vector<std::string> m_Errors;
};

}  // namespace eng
