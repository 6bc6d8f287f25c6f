#pragma once
// The brain every enemy uses. Once a turn, in this order of precedence:
//  - attack when the player is within m_AttackRange;
//  - skip when no neighbouring tile is free (and forget the search);
//  - chase while the player is within m_DetectionRange and in sight (or closer than 1.5): first
//    onto the tile the player just left, otherwise the free tile nearest the player; the first
//    chasing turn raises the alert and arms m_MaxHuntingModeTurns turns of hunting;
//  - otherwise hunt towards the tile where the player was last seen while hunting turns remain,
//    and search: a depth-first walk over tiles not chosen before, walking back along its path
//    at dead ends, and starting afresh once the path is used up.
// Ties between equally good tiles are settled by successive coin flips on the rules' stream.
//
// After a hunting step the search still runs on the tiles gathered before the step: it records
// its choice, and the step it asks for lands only while the enemy has a point left. With one
// action point that is never, so a hunt leaves one unwalked tile in the search's memory, which
// its backtracking drops when it gets there.

#include <vector>

#include "enemies/EnemyBrain.hpp"

namespace qm {

class MazeTile;

class SearchingBrain : public EnemyBrain {
public:
    // Closer than this, the player counts as in sight without a sight line.
    static constexpr float kPointBlank = 1.5f;

    float m_DetectionRange = 4.0f;
    float m_AttackRange = 1.0f;
    bool m_Alerted = false;
    // The search's path, newest tile last.
    std::vector<Vector2> m_VisitedPositions;
    bool m_TraversingBackwards = false;
    Vector2Int m_CurrentDirection{0, 0};
    int m_MaxHuntingModeTurns = 2;
    bool m_HuntingMode = false;
    int m_HuntingModeTurns = 0;

    void MakeDecision() override;
    void ResetBrain() override;
    // While a round is in progress and the enemy lives: a solid line to the player in sight;
    // out of sight, a dashed line to where the sight line was stopped and, while hunting, a
    // dashed square on the tile where the player was last seen; a small square where the sight
    // line ended; and a dotted line and square for every free neighbouring tile it could take.
    void DrawDebugView(DebugCanvas& t_Canvas) const override;

    void ChasePlayerDecision(const std::vector<MazeTile*>& t_Tiles);
    void HuntPlayerDecision(const std::vector<MazeTile*>& t_Tiles);
    void SearchMazeDecision(const std::vector<MazeTile*>& t_Tiles);

private:
    // The tile of t_Tiles nearest t_Target (Euclidean), ties by coin flips; t_Trail, when one of
    // the tiles, wins at once. The direction towards it, or (0, 0) for no tiles.
    Vector2Int NearestDirection(const std::vector<MazeTile*>& t_Tiles, Vector2Int t_Target,
                                const Vector2Int* t_Trail) const;
    void Skip();
    void Step(Vector2Int t_Direction);
};

}  // namespace qm
