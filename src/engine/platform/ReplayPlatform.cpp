/*
 * Each frame, PollEvents reads the window for the viewer's own controls, then decides whether to
 * quit, hold or play the script's next frame. Present relies on that decision: it keeps a newly
 * played picture, while a held frame reuses the one kept. Show draws the plate over the kept
 * picture and passes it to the wrapped platform. Script frames are counted only when played, so
 * pausing shifts nothing in the recording.
 */
#include "engine/platform/ReplayPlatform.hpp"

#include <string>

namespace eng {

ReplayPlatform::ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script)
    : ForwardingPlatform(std::move(t_Inner)) {
    m_Script.SetScript(std::move(t_Script), 0);
}

void ReplayPlatform::PollWindow() {
    // The window's events stay in this local list; only a quit is taken from it, as the closed
    // flag.
    std::vector<AppEvent> window;
    m_Inner->PollEvents(m_WindowInput, window);
    for (const AppEvent& e : window)
        if (e.kind == AppEventKind::Quit) m_Closed = true;
    m_Controls.Read(m_WindowInput);
    ReadTaps();
    // Presses were handled above; left standing, they would be read again at the next poll.
    m_WindowInput.ClearEdges();
}

void ReplayPlatform::ReadTaps() {
    if (!TouchPlate() || !m_WindowInput.PointerDown()) return;
    for (std::size_t i = 0; i < m_ButtonBoxes.size() && i < m_ButtonActions.size(); ++i)
        if (m_ButtonBoxes[i].Contains(m_WindowInput.PointerPosition())) m_Controls.Apply(m_ButtonActions[i]);
}

bool ReplayPlatform::HoldsThisFrame() {
    if (m_RoundFrom) {
        const long now = m_RoundCounter ? m_RoundCounter() : -1;
        // A count of zero or less means no round to stop at yet. Started from 3, the step runs on
        // while the count reads 3 and ends at 4.
        if (now <= 0 || now == *m_RoundFrom) return false;
        m_RoundFrom.reset();  // the next round has begun: it is shown held
    }
    if (!m_Controls.Paused()) return false;
    if (m_Controls.TakeStep()) return false;
    if (m_Controls.TakeRound()) {
        // Without a counter this stays at -1, which the test above never accepts, so the step runs
        // to the end.
        m_RoundFrom = m_RoundCounter ? m_RoundCounter() : -1;
        return false;
    }
    return true;
}

void ReplayPlatform::ReachEnd() {
    m_Ended = true;
    m_Held = true;
    m_RoundFrom.reset();
    if (m_OnEnd) m_OnEnd();
}

void ReplayPlatform::PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) {
    PollWindow();
    if (m_Closed || (m_Ended && m_Controls.LeaveAsked())) {
        m_Held = false;
        t_Events.push_back({AppEventKind::Quit});
        return;
    }
    // Checked before the frame count advances, so the end takes no further script frame.
    if (!m_Ended && m_HoldAtEnd && m_Script.Finished() && m_RunOver && m_RunOver()) {
        ReachEnd();
        return;
    }
    m_Held = m_Ended || HoldsThisFrame();
    if (m_Held) return;
    ++m_Frame;
    std::vector<AppEvent> played;
    m_Script.Play(m_Frame, t_Input, played, m_Picture);
    for (const AppEvent& e : played) {
        // The recording's end: the viewer stays on the run's last picture until it is left, and
        // the frame of the end runs no step, as a quit would not. A segment that another follows
        // ends as its sitting did, by the quit.
        if (e.kind == AppEventKind::Quit && m_HoldAtEnd) {
            ReachEnd();
            return;
        }
        t_Events.push_back(e);
    }
}

void ReplayPlatform::Show() {
    if (m_Last.width <= 0 || m_Last.height <= 0) return;
    const BitmapFont font = m_Font ? *m_Font : BitmapFont::Placeholder();
    const bool toRound = m_RoundFrom.has_value();
    // Counted in played frames, so the note stays up while the replay is paused.
    const bool noted = !m_Ended && !m_Note.empty() && m_Frame <= kNoteFrames;
    std::string state = m_Controls.StateLine(m_Ended, toRound);
    if (noted) state = m_Note + "  " + state;
    std::vector<std::string> plate;
    std::vector<std::string> labels;
    std::vector<PlateBox> boxes;
    if (TouchPlate()) {
        const std::vector<ReplayControls::Button> buttons = m_Controls.Buttons(m_Ended);
        m_ButtonActions.clear();
        for (const ReplayControls::Button& b : buttons) {
            // Labels, actions and boxes share one order; ReadTaps pairs a box with its action by
            // index.
            labels.push_back(b.label);
            m_ButtonActions.push_back(b.action);
        }
        const int side = ThumbPixels({m_Last.width, m_Last.height}, ScreenSize(), PixelsPerPoint());
        boxes = LayOutPlateButtons({m_Last.width, m_Last.height}, font, labels, side);
        m_ButtonBoxes = boxes;
        plate = labels;
        plate.push_back(state);
        // Not text to show: the button size joins the comparison below so that a resized screen
        // redraws the plate.
        plate.push_back(std::to_string(side));
    } else {
        plate = m_Controls.PlateLines(m_Ended, toRound);
        if (noted) plate.insert(plate.begin(), m_Note);
    }
    // A held frame is shown again only when its plate changes, so a paused replay costs little.
    if (!m_NewPicture && plate == m_ShownPlate) return;
    if (TouchPlate())
        m_Inner->Present(WithTouchPlate(m_Last, font, state, labels, boxes));
    else
        m_Inner->Present(WithPlate(m_Last, font, plate));
    m_ShownPlate = std::move(plate);
    m_NewPicture = false;
}

void ReplayPlatform::Present(const Image& t_Picture) {
    m_Picture = {t_Picture.width, t_Picture.height};
    // A held frame hands back the picture already kept.
    if (!m_Held) {
        m_Last = t_Picture;
        m_NewPicture = true;
    }
    // While stepping by hand every frame is shown, whatever the speed; otherwise 4x shows frames
    // 4, 8, 12 and so on.
    const bool stepping = m_Controls.Paused() && !m_RoundFrom;
    if (m_Held || stepping || m_Frame % m_Controls.Speed() == 0) Show();
}

float ReplayPlatform::NextFrameDelta() {
    // Asked for even when the script's step replaces it, so the wrapped platform still does its
    // own work for the frame.
    const float real = m_Inner->NextFrameDelta();
    return m_Script.FrameStep().value_or(real);
}

void ReplayPlatform::WaitForNextFrame(int t_FrameRate) {
    const int rate = t_FrameRate > 0 ? t_FrameRate : 60;
    // A held frame is always paced, at 60 if the game asks for no limit, so a paused viewer does
    // not spin.
    if (m_Held || m_Frame % m_Controls.Speed() == 0) m_Inner->WaitForNextFrame(m_Held ? rate : t_FrameRate);
}

}  // namespace eng
