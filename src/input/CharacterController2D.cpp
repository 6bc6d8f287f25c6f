#include "input/CharacterController2D.hpp"

#include "characters/RangedPlayer.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/SkipTurnController.hpp"
#include "input/TouchInputHandler.hpp"
#include "run/GameMaster.hpp"

namespace qm {

void CharacterController2D::SetTouchInputMode(bool t_TouchInput) {
    m_PreferTouchInput = t_TouchInput;
    m_TouchInputMode = t_TouchInput;
}

bool CharacterController2D::GamePaused() {
    const GameMaster* master = GameMaster::m_Instance;
    return master && master->m_GameTimeScale <= 0.0f;
}

void CharacterController2D::Awake() {
    m_TouchInputMode = world().service<eng::Device>().touchDevice() || m_PreferTouchInput;
    if (!m_Character) m_Character = GetComponent<RangedPlayer>();
    if (!m_Skipper) m_Skipper = gameObject().GetComponentInChildren<SkipTurnController>(true);
    if (m_Skipper && !m_Skipper->m_TargetPlayer) m_Skipper->m_TargetPlayer = m_Character;
    if (m_Character && !m_Character->m_CharacterController2D) m_Character->m_CharacterController2D = this;
}

void CharacterController2D::OnDestroy() {
    // The handlers outlive a player that goes (a new run builds a new one): they must not keep
    // a door to it.
    for (HardwareInputHandler* keyboard : world().FindObjectsOfType<HardwareInputHandler>(true))
        if (keyboard->m_CharacterController == this) keyboard->m_CharacterController = nullptr;
    for (TouchInputHandler* touch : world().FindObjectsOfType<TouchInputHandler>(true)) {
        if (touch->m_CharacterController == this) touch->m_CharacterController = nullptr;
        if (m_Skipper && touch->m_SkipTurnController == m_Skipper) touch->m_SkipTurnController = nullptr;
    }
}

bool CharacterController2D::CanAct() const { return m_Character && !GamePaused() && m_Character->CanTakeAction(); }

void CharacterController2D::RequestMove2D(Vector2Int t_Direction) {
    if (t_Direction == Vector2Int{} || !CanAct() || m_Character->IsAiming()) return;
    m_Character->Move(t_Direction);
}

void CharacterController2D::RequestAim(Vector2 t_AimDirection) {
    if (!CanAct() || m_Character->IsMoving()) return;
    m_Character->RequestAim(t_AimDirection);
}

void CharacterController2D::RequestFire() {
    if (!CanAct()) return;
    m_Character->RequestFire();
}

bool CharacterController2D::IsAiming() const { return m_Character && m_Character->IsAiming(); }

void CharacterController2D::CancelAim() {
    if (m_Character) m_Character->CancelAim();
}

void CharacterController2D::SkipTurnDown() {
    if (m_Skipper) m_Skipper->RequestSkipDown();
}

void CharacterController2D::SkipTurnReleased() {
    if (m_Skipper) m_Skipper->RequestSkipUp();
}

}  // namespace qm
