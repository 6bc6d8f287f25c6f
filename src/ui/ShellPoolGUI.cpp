/*
 * Throws spent shell images out of an ammunition slot, using a fixed ring of shells. RequestSpawn
 * takes the next shell, clears its last flight, sets it on the slot and calls Spawn, which shows
 * it, starts its lifetime routine and pushes it. When the routine ends, the shell is hidden and
 * frozen at its origin until its turn comes round again.
 */
#include "ui/ShellPoolGUI.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "ui/InterfaceWidgets.hpp"

namespace qm {

void EjectedShell2D::Update() {
    if (m_ShellAnimator) m_ShellAnimator->SetFloat("TimeScale", m_GameMaster->GetGameTimeScale());
}

void EjectedShell2D::PlayShellAnimation() {
    if (m_ShellAnimator) m_ShellAnimator->Play(m_AmmoType == 0 ? kPistolShell : kShellUninitialized);
}

void EjectedShell2D::RandomEjectionForce() {
    eng::RandomStream& random = eng::Random::Cosmetic();
    eng::Vector2 push{random.Range(m_MinimumEjectForce.x, m_MaximumEjectForce.x),
                      random.Range(m_MinimumEjectForce.y, m_MaximumEjectForce.y)};
    // The sign is flipped after the draw, about half the time: a range of 20 to 40 gives 20 to 40
    // or -40 to -20, never a weak push between them.
    if (m_RandomXAxis && random.Value() > 0.5f) push.x = -push.x;
    if (m_RandomYAxis && random.Value() > 0.5f) push.y = -push.y;
    m_AppliedForcee = push;
    if (m_GUIPhysics2D) m_GUIPhysics2D->ForceChange(push);
}

void EjectedShell2D::Spawn() {
    if (m_ShellImage) m_ShellImage->SetEnabled(true);
    if (m_ShellAnimator) m_ShellAnimator->SetEnabled(true);
    PlayShellAnimation();
    // A shell reused early still has its old routine waiting. Left running, it would end the new
    // flight too soon: reused after two seconds, the shell would vanish one second later.
    StopRoutine(m_ShellRoutine);
    m_ShellRoutine = StartRoutine(ResetAfterLifetime());
    // Reset leaves the physics frozen, so each flight has to release it.
    if (m_GUIPhysics2D) m_GUIPhysics2D->SetFreeze(false);
    RandomEjectionForce();
}

eng::Routine EjectedShell2D::ResetAfterLifetime() {
    co_await eng::WaitForSeconds{kShellLifetime};
    Hide();
    Reset();
}

void EjectedShell2D::Hide() {
    if (m_ShellImage) m_ShellImage->SetEnabled(false);
    if (m_ShellAnimator) m_ShellAnimator->SetEnabled(false);
}

void EjectedShell2D::Reset() {
    if (auto* rect = GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (m_GUIPhysics2D) {
        m_GUIPhysics2D->ZeroOut();
        m_GUIPhysics2D->SetFreeze(true);
    }
}

bool EjectedShell2D::IsFlying() const { return m_ShellImage && m_ShellImage->Enabled(); }

void ShellPoolGUI::RequestSpawn(eng::RectTransform* t_Slot, int t_AmmoType) {
    if (m_PooledObjs.empty() || t_Slot == nullptr) return;
    // The index is a public field and the pool can be refilled, so it is checked before use.
    if (m_PoolIndex < 0 || m_PoolIndex >= static_cast<int>(m_PooledObjs.size())) m_PoolIndex = 0;
    EjectedShell2D& shell = *m_PooledObjs[static_cast<std::size_t>(m_PoolIndex)];
    shell.Hide();
    shell.Reset();
    shell.SetAmmoType(t_AmmoType);
    if (auto* rect = shell.GetComponent<eng::RectTransform>()) {
        rect->SetParent(&t_Slot->GetGameObject(), eng::ReparentMode::ZeroAnchoredPosition);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.5f});
        // The slot serves only to find the starting point. Back under the pool with its placement
        // kept, the shell flies on independently of the cell it came from.
        rect->SetParent(&GetGameObject(), eng::ReparentMode::KeepPlacement);
    }
    shell.Spawn();
    m_PoolIndex = (m_PoolIndex + 1) % static_cast<int>(m_PooledObjs.size());
}

}  // namespace qm
