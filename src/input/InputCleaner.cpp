#include "input/InputCleaner.hpp"

namespace qm {

namespace {

Vector2Int Rounded(Vector2 t_Vector) {
    return {eng::Mathf::RoundToInt(t_Vector.x), eng::Mathf::RoundToInt(t_Vector.y)};
}

}  // namespace

Vector2Int InputCleaner::GetCleanVector2Int(Vector2 t_FramePressInput, Vector2 t_FrameDownInput) {
    m_PressInputs = t_FramePressInput;
    m_DownInputs = t_FrameDownInput;

    // A horizontal and a vertical direction that went down together: the horizontal one counts,
    // as the keyboard path already decides, so that nothing ever remembers a diagonal.
    Vector2 wentDown = t_FrameDownInput;
    if (wentDown.Magnitude() > 1.0f) wentDown.y = 0.0f;
    if (wentDown.SqrMagnitude() >= 1e-10f && (wentDown - m_LastDownInput).SqrMagnitude() >= 1e-10f)
        m_LastDownInput = wentDown;

    const float held = t_FramePressInput.Magnitude();
    // Above one means two perpendicular directions are held: the newer press decides.
    if (held > 1.0f) return Rounded(m_LastDownInput);
    if (held > 0.0f) return Rounded(t_FramePressInput);
    return {};
}

}  // namespace qm
