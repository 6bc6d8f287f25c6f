/*
 * Filters input requests before they reach the player. Moving, aiming and firing pass through
 * CanAct, which combines the pause, the menus and the player's own readiness; cancelling an aim
 * and releasing a skip do not, because they only end something. Awake links the player, the skip
 * control and this controller, and OnDestroy takes the handlers' links away again.
 */
#include "input/CharacterController2D.hpp"

#include "characters/RangedPlayer.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/InputMode.hpp"
#include "input/SkipTurnController.hpp"
#include "input/TouchInputHandler.hpp"

namespace qm {

// Either clock can stop the game: the world's pause, or the run's time scale at zero or below.
// Without a player only the world's pause counts.
bool CharacterController2D::GamePaused() const {
    if (GetWorld().GetTime().Paused()) return true;
    return m_Character && m_Character->Doors().m_GameMaster->GetGameTimeScale() <= 0.0f;
}

bool CharacterController2D::MenuOpen() const {
    if (!m_Character) return false;
    const IUIMaster& hud = *m_Character->Doors().m_UIMaster;
    return hud.CarMenuVisible() || hud.UpgradeMenuActive();
}

bool CharacterController2D::TouchInputMode() const {
    return GetWorld().GetService<InputMode>().TouchActive(GetWorld().GetService<eng::Device>());
}

void CharacterController2D::Awake() {
    if (!m_Character) m_Character = GetComponent<RangedPlayer>();
    if (!m_Skipper) m_Skipper = GetGameObject().GetComponentInChildren<SkipTurnController>(true);
    // Links already set are left as they are; only empty ones are filled, here and in the next
    // line.
    if (m_Skipper && !m_Skipper->m_TargetPlayer) m_Skipper->m_TargetPlayer = m_Character;
    if (m_Character && !m_Character->m_CharacterController2D) m_Character->m_CharacterController2D = this;
}

void CharacterController2D::OnDestroy() {
    // The handlers outlive a player that goes (a new run builds a new one): they must not keep
    // a door to it.
    for (HardwareInputHandler* keyboard : GetWorld().FindObjectsOfType<HardwareInputHandler>(true))
        if (keyboard->m_CharacterController == this) keyboard->m_CharacterController = nullptr;
    for (TouchInputHandler* touch : GetWorld().FindObjectsOfType<TouchInputHandler>(true)) {
        if (touch->m_CharacterController == this) touch->m_CharacterController = nullptr;
        if (m_Skipper && touch->m_SkipTurnController == m_Skipper) touch->m_SkipTurnController = nullptr;
    }
}

bool CharacterController2D::CanAct() const {
    // The player is tested first, as the last call needs it. A true result therefore also tells
    // the callers below that m_Character is set.
    return m_Character && !GamePaused() && !MenuOpen() && m_Character->CanTakeAction();
}

void CharacterController2D::RequestMove2D(Vector2Int t_Direction) {
    // The order counts: IsAiming is reached only after CanAct has shown that there is a player.
    if (t_Direction == Vector2Int{} || !CanAct() || m_Character->IsAiming()) return;
    m_Character->Move(t_Direction);
}

void CharacterController2D::RequestAim(Vector2 t_AimDirection) {
    // Aiming waits until a step has ended, just as a step is refused while aiming.
    if (!CanAct() || m_Character->IsMoving()) return;
    m_Character->RequestAim(t_AimDirection);
}

void CharacterController2D::RequestFire() {
    if (!CanAct()) return;
    m_Character->RequestFire();
}

bool CharacterController2D::IsAiming() const { return m_Character && m_Character->IsAiming(); }

// Works while paused or behind a menu too, so an aim can be ended whatever else is open.
void CharacterController2D::CancelAim() {
    if (m_Character) m_Character->CancelAim();
}

void CharacterController2D::SkipTurnDown() {
    if (m_Skipper && !MenuOpen()) m_Skipper->RequestSkipDown();
}

void CharacterController2D::SkipTurnReleased() {
    // No menu check here, unlike the press: a hold begun before a menu opened must still be able
    // to end.
    if (m_Skipper) m_Skipper->RequestSkipUp();
}

}  // namespace qm
