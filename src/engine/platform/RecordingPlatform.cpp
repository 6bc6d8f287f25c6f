/*
 * Writes the input, application events and time steps of a wrapped platform to a stream as script
 * lines. PollEvents compares the input before and after the inner platform's poll and writes the
 * differences under a frame number it counts itself; NextFrameDelta adds a line when the step
 * changes. The script lines go through Write, which drops them when there is no stream or the
 * recording is finished. Frame counting and the remembered input go on without a stream, so
 * BeginSegment can start a new one in the middle of a run.
 */
#include "engine/platform/RecordingPlatform.hpp"

#include <fstream>

#include "engine/base/Log.hpp"

namespace eng {

RecordingPlatform::RecordingPlatform(std::unique_ptr<Platform> t_Inner, std::unique_ptr<std::ostream> t_Out)
    : ForwardingPlatform(std::move(t_Inner)), m_Out(std::move(t_Out)) {}

RecordingPlatform::~RecordingPlatform() { Finish(); }

// An existing file is emptied. t_Error is set only on failure, together with a null result.
std::unique_ptr<std::ostream> RecordingPlatform::OpenFile(const std::string& t_Path, std::string& t_Error) {
    auto file = std::make_unique<std::ofstream>(t_Path, std::ios::binary | std::ios::trunc);
    if (!file->is_open()) {
        t_Error = "cannot write the recording to \"" + t_Path + "\"";
        return nullptr;
    }
    return file;
}

void RecordingPlatform::WriteHeader(const std::vector<std::string>& t_Lines) {
    if (!m_Out) return;
    for (const std::string& line : t_Lines) *m_Out << "# " << line << '\n';
    m_Out->flush();
}

// The destructor calls this too, so a repeated call only reports the stream's state. The closing
// Quit goes one past the last polled frame, 121 after 120, and must be written before m_Finished
// is set, because Write refuses lines from then on.
bool RecordingPlatform::Finish() {
    if (!m_Out) return true;
    if (m_Finished) return m_Out->good();
    // A run stopped from outside (a frame limit) ends where it stopped when played back.
    if (!m_QuitWritten) Write({.frame = m_Frame + 1, .kind = ScriptEvent::Kind::Quit});
    m_Finished = true;
    m_Out->flush();
    if (!m_Out->good()) {
        Log::Error("[RecordingPlatform] The recording could not be written completely.");
        return false;
    }
    return true;
}

// Index 0 of keys and pad is skipped here and in the loops that read them back, so those entries
// keep their initial value.
RecordingPlatform::Held RecordingPlatform::Of(const Input& t_Input) {
    Held held;
    for (std::size_t i = 1; i < held.keys.size(); ++i) held.keys[i] = t_Input.GetKey(static_cast<Key>(i));
    for (std::size_t i = 1; i < held.pad.size(); ++i) held.pad[i] = t_Input.GetPad(static_cast<PadButton>(i));
    held.stick = t_Input.PadStick();
    held.pointer = t_Input.PointerHeld();
    held.pointerAt = t_Input.PointerPosition();
    return held;
}

// Numbers the new stream from frame 1 and first writes what is already held, since later lines
// carry only changes and a key held across the start would otherwise be missing. A null stream
// resets the counters and records nothing.
void RecordingPlatform::BeginSegment(std::unique_ptr<std::ostream> t_Out, const std::vector<std::string>& t_Notes) {
    m_Out = std::move(t_Out);
    m_Finished = false;
    m_QuitWritten = false;
    m_Frame = 1;
    if (!m_Out) return;
    for (const std::string& line : t_Notes) WriteNote(line);
    using Kind = ScriptEvent::Kind;
    // NextFrameDelta writes a step only when it differs from m_LastStep, so a step that stays the
    // same would never reach this stream without this line.
    if (m_LastStep > 0.0f) Write({.frame = 1, .kind = Kind::Delta, .seconds = m_LastStep});
    for (std::size_t i = 1; i < m_Held.keys.size(); ++i)
        if (m_Held.keys[i]) Write({.frame = 1, .kind = Kind::Key, .key = static_cast<Key>(i), .value = true});
    for (std::size_t i = 1; i < m_Held.pad.size(); ++i)
        if (m_Held.pad[i]) Write({.frame = 1, .kind = Kind::Pad, .button = static_cast<PadButton>(i), .value = true});
    if (m_Held.stick != Vector2{}) Write({.frame = 1, .kind = Kind::PadStick, .position = m_Held.stick});
    // A held pointer is written as a press at its position, a free one as a mere move, and a free
    // one at the origin not at all.
    const Kind pointer = m_Held.pointer ? Kind::Pointer : Kind::PointerMove;
    if (m_Held.pointer || m_Held.pointerAt != Vector2{})
        Write({.frame = 1, .kind = pointer, .value = true, .hasPosition = true, .position = m_Held.pointerAt});
    m_Out->flush();
}

// Hands the stream back without a closing Quit. The move leaves m_Out null, so writes are dropped
// until BeginSegment supplies another stream.
std::unique_ptr<std::ostream> RecordingPlatform::EndSegment() {
    if (m_Out) m_Out->flush();
    m_Finished = false;
    return std::move(m_Out);
}

bool RecordingPlatform::WriteNote(const std::string& t_Line) {
    if (!m_Out) return false;
    *m_Out << "# " << t_Line << '\n';
    return m_Out->good();
}

bool RecordingPlatform::Flush() {
    if (!m_Out) return false;
    m_Out->flush();
    return m_Out->good();
}

void RecordingPlatform::Write(const ScriptEvent& t_Event) {
    if (!m_Out || m_Finished) return;
    *m_Out << InputScript::Line(t_Event) << '\n';
    // Noted so that Finish does not add a second Quit.
    if (t_Event.kind == ScriptEvent::Kind::Quit) m_QuitWritten = true;
}

void RecordingPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    // Taken after the last frame's edges were cleared and a lost focus let go of everything.
    const Held before = Of(t_Input);
    // The caller's list may already hold events; only those the inner platform appends in this
    // poll are recorded.
    const std::size_t known = t_Events.size();
    m_Inner->PollEvents(t_Input, t_Events);
    ++m_Frame;
    WriteChanges(before, t_Input);
    for (std::size_t i = known; i < t_Events.size(); ++i) {
        const AppEvent& e = t_Events[i];
        ScriptEvent event{.frame = m_Frame, .value = e.value};
        event.kind = e.kind == AppEventKind::Quit    ? ScriptEvent::Kind::Quit
                     : e.kind == AppEventKind::Focus ? ScriptEvent::Kind::Focus
                                                     : ScriptEvent::Kind::Pause;
        Write(event);
    }
}

namespace {

// The presses and releases that take a button from t_Was to t_Now and leave the frame's edges
// as the game reads them: at most three (down, up, down) within one frame.
std::vector<bool> Presses(bool t_Was, bool t_Now, bool t_Down, bool t_Up) {
    std::vector<bool> steps;
    // A tap within one frame has equal held states before and after, so the edges decide: not
    // held, then down and up, gives press and release, and a third step presses again if the
    // button is held at the end.
    if (!t_Was) {
        if (t_Down) steps.push_back(true);
        if (t_Up) steps.push_back(false);
        if (t_Up && t_Now) steps.push_back(true);
    } else {
        // The mirror case: held before, with both edges in the frame, gives release and press,
        // plus a final release if the button ends up free.
        if (t_Up) steps.push_back(false);
        if (t_Down) steps.push_back(true);
        if (t_Down && !t_Now) steps.push_back(false);
    }
    return steps;
}

}  // namespace

void RecordingPlatform::WriteChanges(const Held& t_Before, const Input& t_Now) {
    using Kind = ScriptEvent::Kind;
    for (std::size_t i = 1; i < t_Before.keys.size(); ++i) {
        const auto key = static_cast<Key>(i);
        for (const bool held : Presses(t_Before.keys[i], t_Now.GetKey(key), t_Now.GetKeyDown(key), t_Now.GetKeyUp(key)))
            Write({.frame = m_Frame, .kind = Kind::Key, .key = key, .value = held});
    }
    for (std::size_t i = 1; i < t_Before.pad.size(); ++i) {
        const auto button = static_cast<PadButton>(i);
        for (const bool held :
             Presses(t_Before.pad[i], t_Now.GetPad(button), t_Now.GetPadDown(button), t_Now.GetPadUp(button)))
            Write({.frame = m_Frame, .kind = Kind::Pad, .button = button, .value = held});
    }
    if (t_Now.PadStick() != t_Before.stick)
        Write({.frame = m_Frame, .kind = Kind::PadStick, .position = t_Now.PadStick()});

    const Vector2 at = t_Now.PointerPosition();
    const std::vector<bool> touches =
        Presses(t_Before.pointer, t_Now.PointerHeld(), t_Now.PointerDown(), t_Now.PointerUp());
    for (const bool held : touches)
        Write({.frame = m_Frame, .kind = Kind::Pointer, .value = held, .hasPosition = true, .position = at});
    // Pointer lines already carry the position, so a separate move is written only in a frame
    // without a press or release.
    if (touches.empty() && at != t_Before.pointerAt)
        Write({.frame = m_Frame, .kind = Kind::PointerMove, .hasPosition = true, .position = at});
    if (!t_Now.TypedText().empty()) Write({.frame = m_Frame, .kind = Kind::Text, .text = t_Now.TypedText()});
    // Kept for BeginSegment, which may be called before the next poll.
    m_Held = Of(t_Now);
    // A crash later on still leaves the run up to here.
    if (m_Out) m_Out->flush();
}

float RecordingPlatform::NextFrameDelta() {
    // The real platform's clock (and its sound queue) goes on as usual.
    const float real = m_Inner->NextFrameDelta();
    // With a window the game gets an even step from the paced rate instead of the measured time,
    // so lines appear only when the rate changes. A rate of 120 gives 1/120 s; 0 or less counts as
    // 60.
    const float step = m_Inner->Headless() ? real : 1.0f / static_cast<float>(m_PacedRate > 0 ? m_PacedRate : 60);
    if (step != m_LastStep) {
        Write({.frame = m_Frame, .kind = ScriptEvent::Kind::Delta, .seconds = step});
        m_LastStep = step;
    }
    return step;
}

void RecordingPlatform::WaitForNextFrame(int t_FrameRate) {
    // Remembered before the wait, so the next NextFrameDelta derives its step from this rate.
    m_PacedRate = t_FrameRate;
    m_Inner->WaitForNextFrame(t_FrameRate);
}

}  // namespace eng
