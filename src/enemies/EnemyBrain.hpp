#pragma once
// The decision maker on every enemy's object. Once per turn the enemy asks it for a decision,
// which runs to its end (the step or attack, the end of the turn, and every later turn handed on
// inside that call) before the request returns. The base brain measures the distance to the
// player, tests sight lines through the physics world and remembers where the player was last
// seen and which tiles its search has chosen; SearchingBrain turns that into behaviour.
//
// The player's current and previous tiles come from the run controller (through the enemy's
// doors); the brain acts only through its enemy.

#include <string>
#include <vector>

#include "core/DebugObject.hpp"
#include "doors/GameTypes.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace qm {

class EnemyCharacter;
class IGameMaster;

class EnemyBrain : public DebugObject {
public:
    EnemyCharacter* m_EnemyCharacter = nullptr;
    // Layers the sight lines test: the player, the level's walls and the enemies.
    int m_LineOfSightMask = 0;
    bool m_HasLineOfSight = false;
    // The hits of the last sight line, nearest first.
    std::vector<eng::RaycastHit2D> m_LinecastHits2D;
    // Every tile the search has chosen since the last reset (used as a set).
    std::vector<Vector2> m_PositionHistory;
    // Where the last sight line reached the player or was stopped.
    Vector3 m_HitPosition{0, 0, 0};
    // The player's tile when last seen; (0, 0) = not seen since the last reset.
    Vector2Int m_LastSeenPosition{0, 0};

    void Awake() override;

    virtual void RequestTurnDecision();
    virtual void MakeDecision();
    virtual void ResetBrain();

    // Straight-line distance from the enemy to the centre of the player's tile.
    float GetDistanceToPlayer() const;
    // A sight line to the player's tile, else to the tile the player just left.
    bool CheckLineOfSight();
    // Nearest first: the player ends the search seen, another enemy is looked past, anything
    // else blocks.
    bool CheckLinecastHits(const std::vector<eng::RaycastHit2D>& t_LinecastHits2D);

protected:
    // The run controller as the enemy reaches it (its null object without an enemy).
    IGameMaster& Master() const;
    Vector2Int EnemyTile() const;
    bool InHistory(Vector2 t_Tile) const;
    // Writes "<brain object> <text>" in debug mode.
    void DebugLog(const std::string& t_Text) const;
    // Writes t_Before + "<brain object>" + t_After in debug mode.
    void NamedLog(const char* t_Before, const char* t_After) const;

private:
    bool LineTo(Vector2Int t_Target);
};

}  // namespace qm
