#pragma once
// Covers and uncovers the screen at level transitions by sliding the dither curtain in from the
// left (right wipe: from m_LeftPosition to m_MiddlePosition) and out again (left wipe). A wipe
// restarts any wipe in progress from its own starting position, unless the curtain already
// stands where the new wipe would end, in which case it is only put exactly there: a cover asked
// for on a covered screen does not replay. Positions are the curtain's offsets in screen widths;
// the wipe counts scaled time, so a hit-stop stretches it, except while the game clock is paused:
// the options menu covers the paused game with a wipe, which counts real time.

#include "doors/GameTypes.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class DitherCurtain;

class ScreenWiper : public eng::Component {
public:
    // "Already there" below this distance (a hundredth of the screen's width).
    static constexpr float kArrivedDistance = 0.01f;

    eng::Ease m_ScreenWipeCurve = eng::Ease::InOutQuad;
    DitherCurtain* m_DitherSprite = nullptr;
    Vector2 m_LeftPosition{-1.25f, 0.0f};
    Vector2 m_MiddlePosition{0.0f, 0.0f};

    void RequestScreenWipeRight(float t_Time);
    void RequestScreenWipeLeft(float t_Time);
    void RequestScreenWipe(float t_Time, Vector2 t_From, Vector2 t_To);

    bool IsWiping() const { return m_Wipe.Valid(); }

private:
    eng::Routine Wipe(float t_Time, Vector2 t_From, Vector2 t_To);
    void Place(Vector2 t_Position);
    void Arrive(Vector2 t_To);

    eng::RoutineHandle m_Wipe;
};

}  // namespace qm
