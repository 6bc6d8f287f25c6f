#pragma once
// The input's only door to the player: it sits on the player object, and both input paths (the
// keyboard and gamepad handler, the on-screen controls) ask it, never the player, to move, aim,
// fire or skip. It applies the turn rules first, so a request that the moment does not allow
// (no action points, dead, a level loading, aiming when a step is asked for, between two tiles
// when an aim is asked for) is dropped here, silently.
//
// It also holds the process-wide choice of input path, m_TouchInputMode, which the HUD reads to
// show or hide the on-screen controls.

#include "core/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class RangedPlayer;
class SkipTurnController;

class CharacterController2D : public eng::Component {
public:
    // Which input path acts, for the whole process: the on-screen controls (true) or the
    // keyboard and gamepad (false). Fixed when a controller first wakes: the touch path on a
    // touch device, or wherever the on-screen controls were asked for with SetTouchInputMode.
    static inline bool m_TouchInputMode = true;
    // The on-screen controls were asked for (a setting, a test): they act even on a desktop,
    // with the mouse as the finger.
    static inline bool m_PreferTouchInput = false;
    static void SetTouchInputMode(bool t_TouchInput);

    // The controlled player; found on this object when the scene left it unset.
    RangedPlayer* m_Character = nullptr;
    // The player's hold-to-skip control; found on this object or below it when left unset.
    SkipTurnController* m_Skipper = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void RequestMove2D(Vector2Int t_Direction);
    // A zero direction starts aiming and keeps the current facing.
    void RequestAim(Vector2 t_AimDirection);
    void RequestFire();
    bool IsAiming() const;
    // Leaves aim mode without firing (the window lost focus with the fire control held).
    void CancelAim();
    void SkipTurnDown();
    void SkipTurnReleased();
    SkipTurnController* GetSkipTurnController() const { return m_Skipper; }

    // The game is paused (the options menu is open): no request reaches the player, so nothing
    // can happen behind the menu.
    static bool GamePaused();

private:
    // The turn rules every request passes: a player that can take an action, the game running.
    bool CanAct() const;
};

}  // namespace qm
