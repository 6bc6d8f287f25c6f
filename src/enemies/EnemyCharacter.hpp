#pragma once
// An enemy: a character that takes its turn without input. When its turn starts its brain picks
// one action (attack, step or skip) and the enemy carries it out; any action points left after
// that are given up. Unlike the player's, an enemy's blocked step still costs its point. Enemies
// come from the enemy master's pools: a spawn places a pooled enemy on a tile and brings it to
// life, a reset takes it out of play (dead, off the grid, resting at its pool, drawn nowhere).
//
// Three kinds add rules of their own (EnemyKinds.hpp): the imp pushes the player, the skeleton
// raises a bug when hurt, the bloater explodes when it dies. Everything else (names, health,
// action points, clips, animation sets, which template is which category) is designer data.
//
// Every call out goes through the doors the enemy master hands over: the run controller for the
// player and the round order, the statistics, the sounds, the particle and camera effects, and
// the enemy master itself for the skeleton's bug.

#include "characters/Character.hpp"
#include "doors/IRoadKillTarget.hpp"
#include "enemies/EnemyData.hpp"

namespace eng {
class Collider2D;
}

namespace qm {

class EnemyBrain;

class EnemyCharacter : public Character, public IRoadKillTarget {
public:
    // How far (world units) the body may be from the player's tile for an attack to land.
    static constexpr float kAttackReach = 1.25f;
    static constexpr const char* kHurtPrefix = "Base Layer.Hurt_";
    static constexpr const char* kAttackPrefix = "Base Layer.Attack_";

    // Found on the object when the scene left it unset.
    EnemyBrain* m_EnemyBrain = nullptr;
    EnemyType m_EnemyType = EnemyType::UNKNOWN;
    // The trigger that meets the leaving car; switched with the body's collider.
    eng::Collider2D* m_CarTrigger = nullptr;

    void Awake() override;
    void SetDoors(const GameDoors& t_Doors) override;

    void StartTurn() override;
    void Move(Vector2Int t_Direction) override;
    void SetCharacterData(CharacterData* t_CharacterData) override;
    void Die() override;
    void TakeDamage(int t_Damage, DamageType t_Type) override;
    void LoadState() override;

    // Out of play: dead, full health, no tile, collider off, resting at its pool. A living enemy
    // that is taken out of play frees its tile on the grid first.
    virtual void Reset();
    virtual void RequestAttack();

    // Onto the tile at t_Position (rounded), then alive.
    void Spawn(Vector2 t_Position);
    // Alive where it stands: in the round order, its tile marked, full health, a fresh brain.
    void Spawn();
    void RequestEnemyAlertedSound();
    // Gone without a trace (no sound, effect, statistic or key removal).
    void SilentKill();
    // Run over by the leaving car: counted, hidden; the tile and the keys stay.
    void RoadKill() override;
    EnemyType GetEnemyType() const { return m_EnemyType; }
    const EnemyData* GetEnemyData() const;

    void OnTriggerEnter2D(eng::Collider2D& t_Other) override;

protected:
    // The player, or null when there is none or it is dead.
    Character* LivingPlayer() const;
    // An attack lands only from a tile beside the player's, with the body standing on it.
    bool CanStrike(Vector2Int t_PlayerTile) const;
    // Faces the target, plays the attack towards it, nudges the sprite and slashes the tile.
    void StrikeTowards(Vector2Int t_PlayerTile);
    void SetColliders(bool t_Enabled);

    // Presentation through the doors.
    void ShowDamageText(int t_Damage, DamageType t_Type, Vector3 t_Position) override;
    void PlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale) override;
    void PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip) override;
    void PlaySoundDelayed(const eng::AudioClip* t_Clip) override;
    void RequestBloodEffect(Vector2 t_Position, Vector2 t_Direction) override;
    void RequestGoreEffect(Vector2 t_Position) override;
    // Clears the front's death look so a reused entry is drawn alive again.
    virtual void AnimatorRevive();
};

}  // namespace qm
