#pragma once
// The flash at the muzzle of every shot: moved to the muzzle point, turned to face the shot and
// restarted, so that two quick shots each show their own flash. Each gun's kind has its own look
// (a pistol's short spark, a shotgun's wide burst, a rifle's long tongue, a sub-machine gun's
// small flicker); a kind without one uses the pistol's. A shot direction that is not one of the
// four grid directions still flashes, unturned, after an error line.

#include <array>

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
}

namespace qm {

class MuzzleFlash : public eng::Component {
public:
    static constexpr int kFlashTypes = 4;

    // One object per FlashType (PISTOL, SHOTGUN, RIFLE, SMG); the pistol's is the fallback.
    std::array<eng::GameObject*, kFlashTypes> m_Flashes{};
    // Turns (degrees, about the screen's axis) per shot direction, for effects drawn pointing up.
    Vector3 m_Rotation_Up{0.0f, 0.0f, 0.0f};
    Vector3 m_Rotation_Down{0.0f, 0.0f, 180.0f};
    Vector3 m_Rotation_Left{0.0f, 0.0f, 90.0f};
    Vector3 m_Rotation_Right{0.0f, 0.0f, -90.0f};

    void PlayFlash(FlashType t_FlashType, Vector2 t_WorldPosition, Vector2 t_Direction);
    // The object a kind flashes with (the pistol's when the kind has none); null when neither exists.
    eng::GameObject* FlashFor(FlashType t_FlashType) const;
};

}  // namespace qm
