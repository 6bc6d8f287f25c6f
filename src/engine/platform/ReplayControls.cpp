#include "engine/platform/ReplayControls.hpp"

#include "engine/input/Input.hpp"

namespace eng {

void ReplayControls::Read(const Input& t_Window) {
    if (t_Window.GetKeyDown(Key::Space)) m_Paused = !m_Paused;
    if (t_Window.GetKeyDown(Key::Right) && m_Paused) m_Step = true;
    if (t_Window.GetKeyDown(Key::Num1)) m_Speed = kSpeeds[0];
    if (t_Window.GetKeyDown(Key::Num2)) m_Speed = kSpeeds[1];
    if (t_Window.GetKeyDown(Key::Num3)) m_Speed = kSpeeds[2];
    if (t_Window.GetKeyDown(Key::Escape)) m_Leave = true;
}

bool ReplayControls::TakeStep() {
    const bool step = m_Step;
    m_Step = false;
    return step;
}

std::vector<std::string> ReplayControls::PlateLines(bool t_Ended) const {
    if (t_Ended) return {"REPLAY ENDED", "Esc: leave"};
    const std::string state = m_Paused ? "PAUSED" : "REPLAY " + std::to_string(m_Speed) + "x";
    return {state, m_Paused ? "Space: play" : "Space: pause", "Right: step", "1 2 3: speed"};
}

}  // namespace eng
