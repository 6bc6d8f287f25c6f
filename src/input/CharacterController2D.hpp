#pragma once
// The input's only door to the player: it sits on the player object, and both input paths (the
// keyboard and gamepad handler, the on-screen controls) ask it, never the player, to move, aim,
// fire or skip. It applies the turn rules first, so a request that the moment does not allow
// (no action points, dead, a level loading, aiming when a step is asked for, between two tiles
// when an aim is asked for) is dropped here, silently.
//
// The turn rules it reads from the run go through the player's door onto the run controller
// (loading, the game's time scale); which input path acts is the world's InputMode.

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class RangedPlayer;
class SkipTurnController;

class CharacterController2D : public eng::Component {
public:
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
    bool GamePaused() const;
    // The car prompt or the upgrade menu is up: the keys and buttons belong to it, so the
    // player neither steps, aims, fires nor skips behind it.
    bool MenuOpen() const;
    // Which input path acts in this world: the on-screen controls (true) or the keyboard and
    // gamepad (false); see InputMode.
    bool TouchInputMode() const;

private:
    // The turn rules every request passes: a player that can take an action, the game running.
    bool CanAct() const;
};

}  // namespace qm
