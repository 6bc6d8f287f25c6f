#pragma once
// The narrow doors through which the player, its mover and its gun reach the subsystems around
// them: the HUD, the camera effects and cut-ins, the run statistics, the particle effects, the
// run controller's game over, the death view and the items on the grid. Each subsystem implements
// its door; the player's components hold plain pointers that the scene sets (RangedPlayer::
// SetSeams hands one set to all three). A door left unset is skipped: the rules of a step, a
// shot or a heal run the same without it, which is how the tests run them.

#include <string>

#include "core/GameTypes.hpp"

namespace qm {

class WeaponData;
enum class FlashType : int;

// The HUD coordinator's operations that the player and the gun call (UIMaster).
class IPlayerHud {
public:
    virtual ~IPlayerHud() = default;
    virtual void SetHealth(int t_Health, int t_MaxHealth) = 0;
    // Names: "Medkit", "Health", "Flashlight", "Melee", "Ammo", "Sawed Off", "Scope", "Pierce",
    // "Knockback", "Sledgehammer".
    virtual void SetItemStatus(const std::string& t_ItemName, bool t_Enabled) = 0;
    // Forwarded to the upgrade menu: an upgrade the class starts with is never offered.
    virtual void RemoveUpgrade(const std::string& t_UpgradeName) = 0;
    virtual void RemoveAvailableUpgrade(const std::string& t_UpgradeName) = 0;
    // While the car prompt is up the player does not start aiming.
    virtual bool CarMenuVisible() const = 0;
    virtual void SetAmmoGUI(int t_CurrentAmmo) = 0;
    // The weapon panel for a fresh magazine, and for a count loaded from a save.
    virtual void SetWeaponGUI(const WeaponData& t_WeaponData) = 0;
    virtual void SetWeaponGUI(const WeaponData& t_WeaponData, int t_CurrentAmmo) = 0;
};

// The camera effects coordinator: the shake and the action cut-ins.
class IPlayerCameraEffects {
public:
    virtual ~IPlayerCameraEffects() = default;
    virtual void RequestShake() = 0;
    virtual void RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) = 0;
};

// The run statistics the player's actions count.
class IPlayerStats {
public:
    virtual ~IPlayerStats() = default;
    virtual void ShotFired() = 0;
    virtual void KnifeKill() = 0;
    virtual void HealthUsed() = 0;
    virtual void DamageTaken(int t_DamageAmount) = 0;
    virtual void Suicide() = 0;
};

// The particle effects coordinator's effects of a knife cut and a shot.
class IPlayerParticles {
public:
    virtual ~IPlayerParticles() = default;
    virtual void RequestMuzzleFlash(FlashType t_FlashType, Vector2 t_WorldPosition, Vector2 t_Direction) = 0;
    virtual void RequestShellEject(Vector2 t_WorldPosition) = 0;
    virtual void RequestSlashEffect(Vector2 t_WorldPosition) = 0;
};

// The run controller's answer to the player's death.
class IPlayerRunControl {
public:
    virtual ~IPlayerRunControl() = default;
    virtual void RequestGameOver() = 0;
};

// The view masks of a lost run (the death view swaps the living masks for the death mask).
class IDeathView {
public:
    virtual ~IDeathView() = default;
    virtual void RequestDeathEffects() = 0;
};

// An item the player uses by stepping onto it ("Item") or walking into it
// ("Collision_Interactable"). The item component on the collider's object implements it; an
// item with no uses left ignores the request.
class IUsableItem {
public:
    virtual ~IUsableItem() = default;
    virtual void RequestUseItem() = 0;
};

struct PlayerSeams {
    IPlayerHud* hud = nullptr;
    IPlayerCameraEffects* camera = nullptr;
    IPlayerStats* stats = nullptr;
    IPlayerParticles* particles = nullptr;
    IPlayerRunControl* run = nullptr;
    IDeathView* deathView = nullptr;
};

}  // namespace qm
