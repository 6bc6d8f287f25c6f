/*
 * Turns the window's key presses, and plate taps handed in as actions, into the viewer's state.
 * Read maps keys onto Apply or sets the speed directly; TakeStep and TakeRound each hand over a
 * pending request and clear it, so the caller must act on a true answer. The text and button
 * functions only read that state, with the end of the run and a running round step passed in.
 */
#include "engine/platform/ReplayControls.hpp"

#include "engine/input/Input.hpp"

namespace eng {

void ReplayControls::Read(const Input& t_Window) {
    const bool shift = t_Window.GetKey(Key::LeftShift) || t_Window.GetKey(Key::RightShift);
    // Space is handled first, so a Right or Down in the same poll is judged by the pause state it
    // leaves.
    if (t_Window.GetKeyDown(Key::Space)) Apply(Action::PlayPause);
    if (t_Window.GetKeyDown(Key::Right)) Apply(shift ? Action::Round : Action::Step);
    if (t_Window.GetKeyDown(Key::Down)) Apply(Action::Round);
    if (t_Window.GetKeyDown(Key::Num1)) m_Speed = kSpeeds[0];
    if (t_Window.GetKeyDown(Key::Num2)) m_Speed = kSpeeds[1];
    if (t_Window.GetKeyDown(Key::Num3)) m_Speed = kSpeeds[2];
    if (t_Window.GetKeyDown(Key::Escape)) Apply(Action::Leave);
}

void ReplayControls::Apply(Action t_Action) {
    switch (t_Action) {
        case Action::PlayPause: m_Paused = !m_Paused; break;
        // A request made while running is dropped, not saved up; one already pending stays
        // pending.
        case Action::Step: m_Step = m_Step || m_Paused; break;
        case Action::Round: m_Round = m_Round || m_Paused; break;
        case Action::NextSpeed:
            // Goes round: 1 to 4, 4 to 16, 16 back to 1.
            m_Speed = m_Speed == kSpeeds[0] ? kSpeeds[1] : m_Speed == kSpeeds[1] ? kSpeeds[2] : kSpeeds[0];
            break;
        case Action::Leave: m_Leave = true; break;
    }
}

bool ReplayControls::TakeStep() {
    const bool step = m_Step;
    m_Step = false;
    return step;
}

bool ReplayControls::TakeRound() {
    const bool round = m_Round;
    m_Round = false;
    return round;
}

std::string ReplayControls::StateLine(bool t_Ended, bool t_ToRound) const {
    if (t_Ended) return "REPLAY ENDED";
    if (t_ToRound) return "TO THE NEXT ROUND";
    return (m_Paused ? "PAUSED " : "REPLAY ") + std::to_string(m_Speed) + "x";
}

std::vector<std::string> ReplayControls::PlateLines(bool t_Ended, bool t_ToRound) const {
    const std::string state = StateLine(t_Ended, t_ToRound);
    if (t_Ended) return {state, "Esc: leave"};
    if (!m_Paused) return {state, "Space: pause", "1 2 3: speed"};
    return {state, "Space: play", "Right: step", "Down: round", "1 2 3: speed"};
}

std::vector<ReplayControls::Button> ReplayControls::Buttons(bool t_Ended) const {
    if (t_Ended) return {{"LEAVE", Action::Leave}};
    // The label names the current speed, not the one a tap selects.
    const Button speed{std::to_string(m_Speed) + "x", Action::NextSpeed};
    if (!m_Paused) return {{"PAUSE", Action::PlayPause}, speed};
    return {{"PLAY", Action::PlayPause}, {"STEP", Action::Step}, {"ROUND", Action::Round}, speed};
}

}  // namespace eng
