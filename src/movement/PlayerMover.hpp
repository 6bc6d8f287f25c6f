#pragma once
// The player's mover (known in the design as PlayerRB2DMover). Where the enemies' mover reads
// the maze grid, the player's step looks at the physics world: the collider found on the target
// tile decides between a knife attack (an enemy, tag "Character"), using an interactive object
// (tag "Collision_Interactable", an item box or the like), a bump into anything else solid, or a
// real step, during which a pick-up lying on the target tile (tag "Item", on the layers of
// m_DefaultLayerMask) is used at once. A tile the maze marks as a character's is refused as a
// bump even before that character's body has arrived, so two characters never share a tile.
// Each of the three refusals locks out the next step for its pause (bump m_MoveTime, knife
// 0.6 s, interaction 1 s), and every pause ends with all three flags clear. The player character
// reads the outcome from the flags right after the request.
//
// The mover also finds the direction of an enemy for the aim lock-on.

#include <optional>

#include "doors/GameDoors.hpp"
#include "engine/time/Routine.hpp"
#include "movement/GridMover.hpp"

namespace eng {
class Collider2D;
}

namespace qm {

class PlayerMover : public GridMover {
public:
    static constexpr float kMeleeDelay = 0.6f;
    static constexpr float kInteractionDelay = 1.0f;
    // The side of the square probed on the target tile.
    static constexpr float kProbeSize = 0.5f;
    // How far the lock-on looks along each of the four lines.
    static constexpr float kLockOnDistance = 4.0f;

    // The last step request was a knife attack; stays set during the knife pause.
    bool m_MeleeCollision = false;
    // The three pauses' waits, made on first use and reused.
    std::optional<eng::WaitForSeconds> m_CollisionWaitTime;
    std::optional<eng::WaitForSeconds> m_MeleeWaitTime;
    std::optional<eng::WaitForSeconds> m_InteractionWaitTime;
    eng::RoutineHandle m_MeleeDelayRoutine;
    // The layers searched for pick-ups on the target tile (the first layer only).
    int m_DefaultLayerMask = 1;
    // The knife cut-in, the shake, the slash effect and the knife-kill count (the player hands
    // its doors over).
    GameDoors m_Doors;

    void RequestMove(Vector2Int t_DesiredMove) override;
    eng::Routine CollisionDelay() override;
    virtual eng::Routine MeleeDelay();
    virtual eng::Routine InteractionDelay();

    bool HasMeleeCollision() const { return m_MeleeCollision; }
    // The last of up, down, left, right (in that order) whose 4-unit line from the player's tile
    // first meets an enemy; (0, 0) when none does. The argument plays no part.
    Vector2 GetLockOnEnemyDirection(Vector2 t_Direction = {});

protected:
    // The damage of the knife: the player's (IPlayerTraits on this object), 1 without one.
    int KnifeDamage() const;
    // The maze marks the tile as a character's (one standing there or one whose step into it
    // is under way).
    bool IsHeldByAnother(Vector2Int t_Tile) const;
    void KnifeAttack(eng::Collider2D& t_Target, Vector2Int t_Direction);
    static void UseItemOf(const eng::Collider2D& t_Collider);
};

// The name the design documents use for this mover.
using PlayerRB2DMover = PlayerMover;

}  // namespace qm
