#pragma once
// The player: a character whose step can turn into a knife attack, which skips turns, heals and
// carries medkits (each one turns a death into a full heal), can be revived after a continue,
// sees the maze through its field of view and hears its heart beat at its last health point.
// The player acts only on requests from the input façade on its object (CharacterController2D),
// which checks CanTakeAction first.
//
// Its data is the live PlayerData of its class (see PlayerData.hpp). It keeps its tile and its
// health in the Player save file under its object's name, which comes from the class template.
// Everything it shows or counts outside itself (HUD, cut-ins, shake, statistics, its turns and
// game over) goes through the doors the run controller hands it when it spawns it (SetDoors),
// which it passes on to its mover and its data.

#include "characters/Character.hpp"
#include "doors/IPlayerTraits.hpp"

namespace eng {
class AudioSource;
class SaveStore;
class SpriteMask;
struct Sprite;
}  // namespace eng

namespace qm {

class CharacterController2D;
class PlayerData;
class PlayerMover;

class PlayerCharacter : public Character, public IPlayerTraits {
public:
    // The input façade on the player object.
    CharacterController2D* m_CharacterController2D = nullptr;
    // Set while the car prompt is up: no shot goes off.
    bool m_StopAttacking = false;
    const eng::AudioClip* m_SkipTurnClip = nullptr;
    // A looping source, audible exactly at 1 health.
    eng::AudioSource* m_HeartBeatSource = nullptr;
    // The field of view: only what lies inside its sprite is visible.
    eng::SpriteMask* m_SpriteMask = nullptr;
    // Plays the player's own clips (steps, hurt, death, heal, skip) until the sound entities
    // carry them; none: silent.
    eng::AudioSource* m_VoiceSource = nullptr;

    void Awake() override;

    virtual void RequestSuicide();
    // A new run: the live data reset from the class's pristine data, then applied.
    virtual void SetDefaults();

    void TakeDamage(int t_Damage, DamageType t_Type) override;
    void Move(Vector2Int t_Direction) override;
    bool AddHealth(int t_HealAmount) override;
    bool Heal() override;
    // With no action point left and no round running, the run controller's recovery runs first.
    bool HasActionPoints() override;
    // A medkit turns the death into a full heal; otherwise the run is lost.
    void Die() override;
    void RefreshAnimation() override;
    void CacheState() override;
    void LoadState() override;
    void Push(Vector2Int t_PushDirection) override;
    // Ends the turn at once, never with an attack pause.
    void SkipTurn() override;
    // Binds the live data to the world's save store and the HUD as it is applied.
    void SetCharacterData(CharacterData* t_CharacterData) override;

    // Full health without sound, cut-in or count (after the health upgrade raised the maximum).
    void SilentHeal();
    // After an accepted continue: alive, full health, collider on.
    void Revive();
    void RequestStopAttacking(bool t_StopAttacking) { m_StopAttacking = t_StopAttacking; }
    void SetFieldOfView(const eng::Sprite* t_Sprite);
    // The field of view that fits the data's flashlight, when the sprite library holds it.
    void RefreshFieldOfView();
    CharacterController2D* GetCharacterController() const { return m_CharacterController2D; }
    PlayerClass GetClassType() const override;
    // The live data's knife damage; 1 without data.
    int GetKnifeDamage() const override;
    // Switches the view to the death mask, once per run.
    void RequestDeathEffects();

    PlayerData* GetPlayerData() const;
    PlayerMover* GetPlayerMover() const;
    bool IsHeartBeatAudible() const;
    // The doors of the player, its mover and its data (and, for the ranged player, its gun).
    void SetDoors(const GameDoors& t_Doors) override;

    // The save store the player's entries go to (the world's).
    eng::SaveStore& Store() const;

protected:
    // The knife turn: the damage was dealt by the mover.
    virtual void MeleeAttack();
    virtual eng::Routine SkipTurnRoutine();
    // Copies the player's tiles into the run controller, which the enemies read.
    void ReportPositionToRun() const;
    void SetHeartBeatMuted(bool t_Muted);
    void ShowHealth() const;
    void ShowCutIn(AnimatedPlayerAction t_Action, PlayerClass t_Class) const;
    void ShakeCamera() const;
    // The give-up's blow: all the health the player has left. It is no damage taken (nothing hit
    // the player). A medkit prevents this death like any other; then the run goes on and the
    // statistics forget the give-up, so it cannot name a later death.
    void GiveUp(DamageType t_Type);

    // Clears the animator front's death mark (revival).
    virtual void AnimatorClearDeath();

    // A clip without a pitch shift; the other sound hooks are the actor's.
    virtual void PlaySound(const eng::AudioClip* t_Clip);
    void PlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale) override;
    void PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip) override;
    void PlaySoundDelayed(const eng::AudioClip* t_Clip) override;

    // The step clip is played at this volume.
    static constexpr float kPlayerStepVolume = 0.35f;

private:
    void Hurt(int t_Damage, DamageType t_Type);

    bool m_DeathEffectsShown = false;
};

}  // namespace qm
