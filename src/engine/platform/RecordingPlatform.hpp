#pragma once
// Records a run: a platform wrapped around the real one (a window or headless) that sees every
// input the game reads and writes it, with its frame, as an input script (InputScript's format),
// under a few header lines of comments that the caller supplies (what else the run depends on).
// Played back headless or in a window (ReplayPlatform), the script gives the same run.
//
// It compares the input before and after the real platform's poll, so it needs nothing from the
// platform it wraps: a key pressed and let go within one frame is written as both, a pointer
// that moved as a move. A window's frames take as long as they take; while recording, the game
// advances by a fixed step of one frame at the rate the loop paces at instead, and the script
// names that step (and every change of it), so the replay advances alike. Headless, the real
// platform's fixed step is kept, so a recorded headless run is the run it would have been.
//
// It can also record in segments, for a recording that starts later than the program: made
// without an output it writes nothing until BeginSegment hands it one, counts frames from that
// segment's start, and EndSegment hands the output back and goes quiet again.

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/platform/ForwardingPlatform.hpp"
#include "engine/platform/headless/InputScript.hpp"

namespace eng {

class RecordingPlatform : public ForwardingPlatform {
public:
    // A null t_Out records nothing until BeginSegment.
    RecordingPlatform(std::unique_ptr<Platform> t_Inner, std::unique_ptr<std::ostream> t_Out);
    ~RecordingPlatform() override;

    // Opens t_Path for writing; null with t_Error set when it cannot be made.
    static std::unique_ptr<std::ostream> OpenFile(const std::string& t_Path, std::string& t_Error);
    // Each line is written as a comment ("# " + line) before the first frame.
    void WriteHeader(const std::vector<std::string>& t_Lines);
    // Ends the recording (a quit one frame past the last, if the run did not quit itself);
    // false when anything could not be written.
    bool Finish();

    long GetFrame() const { return m_Frame; }
    bool Recording() const { return m_Out != nullptr && !m_Finished; }

    // Starts writing to t_Out in the middle of the frame being played, which becomes frame 1 of
    // the segment: its step and the input held in it are written as frame 1's, so that a replay
    // that starts there reads the same input from its first frame on. t_Notes are written first,
    // as comment lines.
    void BeginSegment(std::unique_ptr<std::ostream> t_Out, const std::vector<std::string>& t_Notes);
    // Stops writing and hands the output back (null when there was none).
    std::unique_ptr<std::ostream> EndSegment();
    // A comment line ("# " + t_Line) between the input lines; false when the output failed.
    bool WriteNote(const std::string& t_Line);
    bool Flush();

    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    float NextFrameDelta() override;
    void WaitForNextFrame(int t_FrameRate) override;

private:
    // What the game could read of the input at the end of the last frame.
    struct Held {
        std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
        std::array<bool, static_cast<std::size_t>(PadButton::Count)> pad{};
        Vector2 stick{};
        bool pointer = false;
        Vector2 pointerAt{};
    };
    static Held Of(const Input& t_Input);
    void WriteChanges(const Held& t_Before, const Input& t_Now);
    void Write(const ScriptEvent& t_Event);

    std::unique_ptr<std::ostream> m_Out;
    // The input as the game could read it at the end of the last poll.
    Held m_Held;
    long m_Frame = 0;
    int m_PacedRate = 0;
    float m_LastStep = 0.0f;
    bool m_QuitWritten = false;
    bool m_Finished = false;
};

}  // namespace eng
