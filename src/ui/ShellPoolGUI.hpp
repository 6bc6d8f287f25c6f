#pragma once
// Spent shells thrown out of the HUD's ammunition bar: small interface images that pop out of
// the slot of the round just fired, fly off with a random push under the interface physics and
// vanish after three seconds. A fixed pool hands them out in turn, so a burst of shots recycles
// the oldest shell still in the air.

#include <vector>

#include "doors/Door.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
class RectTransform;
class UIImage;
}  // namespace eng

namespace qm {

class GUIPhysicsElement;

class EjectedShell2D : public eng::Component {
public:
    static constexpr const char* kPistolShell = "Pistol Shell";
    static constexpr const char* kShellUninitialized = "Shell Uninitialized";
    static constexpr float kShellLifetime = 3.0f;

    int m_AmmoType = 0;
    eng::UIImage* m_ShellImage = nullptr;
    eng::Animator* m_ShellAnimator = nullptr;
    GUIPhysicsElement* m_GUIPhysics2D = nullptr;
    eng::Vector2 m_MinimumEjectForce{1.0f, 1.0f};
    eng::Vector2 m_MaximumEjectForce{1.0f, 1.0f};
    eng::Vector2 m_AppliedForcee{};
    bool m_RandomXAxis = false;
    bool m_RandomYAxis = false;
    // Where the game time scale comes from (the shell's animation freezes with the game).
    Door<IGameMaster> m_GameMaster;

    void SetAmmoType(int t_AmmoType) { m_AmmoType = t_AmmoType; }
    void Spawn();
    void Hide();
    void Reset();
    void PlayShellAnimation();
    void RandomEjectionForce();
    bool IsFlying() const;

    void Update() override;

private:
    eng::Routine ResetAfterLifetime();
    eng::RoutineHandle m_ShellRoutine;
};

class ShellPoolGUI : public eng::Component {
public:
    std::vector<EjectedShell2D*> m_PooledObjs;
    int m_PoolIndex = 0;

    // A shell from the middle of t_Slot, of the given ammunition type.
    void RequestSpawn(eng::RectTransform* t_Slot, int t_AmmoType);
};

}  // namespace qm
