#pragma once
// An actor that takes turns and steps from tile to tile: the player and every enemy. The
// character decides; its mover (GridMover) carries out the motion and reports back through its
// flags and its tile. This class holds the turn contract with the run controller: action points
// granted at the start of a turn, spent by actions, and the hand-over of the turn when they run
// out, at once or after the attack pause when the character attacked during the turn, all
// through the run controller's door (Doors().m_GameMaster).

#include <optional>
#include <string>

#include "characters/AnimatedActor.hpp"
#include "characters/CharacterData.hpp"
#include "doors/IGridTarget.hpp"
#include "engine/time/Routine.hpp"

namespace qm {

class GridMover;

class Character : public AnimatedActor, public IGridTarget {
public:
    // The designer data in use (the player's is a live copy that upgrades change).
    CharacterData* m_CharacterData = nullptr;
    // Taken from the object's own components when the scene left it unset.
    GridMover* m_BodyMover = nullptr;
    int m_ActionPoints = 0;
    int m_CurrentActionPoints = 0;
    // Seconds between the end of a turn with an attack and the hand-over of the turn.
    float m_AttackDelay = 0.5f;
    bool m_AttackedThisTurn = false;
    // Made from m_AttackDelay on the first attack pause and reused afterwards.
    std::optional<eng::WaitForSeconds> m_AttackTurnWaitSeconds;

    // When the object first becomes active: find the mover, apply the data if any.
    void Awake() override;
    // A character that goes leaves the run controller's lists, so they never name a dead object.
    void OnDestroy() override;

    virtual void RequestStartTurn();
    virtual void StartTurn();
    virtual void EndTurn();
    virtual void SetCharacterData(CharacterData* t_CharacterData);
    virtual void UseActionPoint();
    virtual bool HasActionPoints();
    virtual void Move(Vector2Int t_Direction);
    void Push(Vector2Int t_PushDirection) override;
    virtual eng::Routine BufferIdleAnimation();
    virtual void SkipTurn();
    // Placement without motion (spawning, loading, the player beside the car at a level start).
    virtual void MoveDirect(Vector2Int t_Position);
    virtual void RefreshAnimation();
    virtual eng::Routine AttackTurnDelay();

    void Die() override;
    void TakeDamage(int t_Damage, DamageType t_Type) override;
    void LoadState() override;

    bool CanTakeAction();
    bool IsMoving() const;
    Vector2Int GetTilePosition() const override { return m_CurrentPosition; }
    bool IsDead() const override { return Actor::IsDead(); }
    int GetHealthPoints() const override { return Actor::GetHealthPoints(); }
    Vector2Int GetPreviousTilePosition() const { return m_PreviousPosition; }
    void RequestAnimation(const std::string& t_AnimName);
    void RequestDirectedAnimation(const std::string& t_AnimName, Vector2 t_Direction);
    CharacterData* GetCharacterData() const { return m_CharacterData; }
    Vector2 GetCurrentDirection() const;
    void UseAllActionPoints();
    void Knockback(Vector2Int t_KnockbackDirection);

protected:
    // Effects the character asks for, through the particle door.
    virtual void RequestBloodEffect(Vector2 t_Position, Vector2 t_Direction);
    virtual void RequestGoreEffect(Vector2 t_Position);
    // The step clip is played at this volume.
    static constexpr float kStepVolume = 0.25f;
};

}  // namespace qm
