/*
 * Chooses one enemy's action for a turn and passes it to the EnemyCharacter as an attack, a move
 * or a skipped turn. MakeDecision gathers the free neighbouring tiles once and hands them to the
 * chase, hunt or search step, which picks one of them. The modes share state across turns: a first
 * sighting clears the search path and arms hunting, and losing the player lets the hunt run down.
 * The helpers use m_EnemyCharacter untested, relying on MakeDecision's null check.
 */
#include "enemies/SearchingBrain.hpp"

#include <cmath>
#include <limits>

#include "doors/IGameMaster.hpp"
#include "enemies/EnemyCharacter.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Transform.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm {

namespace {

// Gives -1, 0 or 1, so a difference between tiles becomes a step of at most one per axis.
int Sign(float t_Value) { return t_Value > 0.0f ? 1 : (t_Value < 0.0f ? -1 : 0); }

bool Contains(const std::vector<MazeTile*>& t_Tiles, Vector2Int t_Tile) {
    for (const MazeTile* tile : t_Tiles)
        if (tile->Index == t_Tile) return true;
    return false;
}

}  // namespace

void SearchingBrain::MakeDecision() {
    if (m_EnemyCharacter == nullptr) return;
    const MazeGenerator* maze = MazeGenerator::m_Instance;
    const std::vector<MazeTile*> tiles = maze ? maze->GetPathNeighbors(EnemyTile()) : std::vector<MazeTile*>{};
    const float distance = GetDistanceToPlayer();
    if (distance < kPointBlank)
        m_HasLineOfSight = true;
    else
        CheckLineOfSight();

    // Attacking is tested before the free tiles, so an enemy that is boxed in can still strike.
    // This branch leaves m_Alerted alone, so an attack during a chase does not by itself raise the
    // alert again.
    if (distance <= m_AttackRange) {
        DebugLog(" decided to attack");
        m_EnemyCharacter->RequestAttack();
        return;
    }
    if (tiles.empty()) {
        DebugLog(" decided to skip");
        Skip();
        return;
    }
    if (distance <= m_DetectionRange && m_HasLineOfSight) {
        DebugLog(" decided to chase");
        ChasePlayerDecision(tiles);
        return;
    }
    // Reached only when the chase conditions fail, so the next sighting counts as new: it sounds
    // the alert, clears the path and rearms the hunting turns.
    m_Alerted = false;
    if (m_HuntingMode && m_HuntingModeTurns > 0) {
        DebugLog(" decided to hunt");
        HuntPlayerDecision(tiles);
    }
    DebugLog(" decided to search");
    SearchMazeDecision(tiles);
}

// The hunting turn count may stay above zero here, because MakeDecision also requires
// m_HuntingMode before it hunts.
void SearchingBrain::ResetBrain() {
    EnemyBrain::ResetBrain();
    m_VisitedPositions.clear();
    m_TraversingBackwards = false;
    m_HuntingMode = false;
}

void SearchingBrain::DrawDebugView(DebugCanvas& t_Canvas) const {
    if (m_EnemyCharacter == nullptr || m_EnemyCharacter->IsDead() || !Master().IsRoundInProgress()) return;
    const eng::Vector3 position = GetTransform().Position();
    const Vector2 here(position.x, position.y);
    const Vector2 hit(m_HitPosition.x, m_HitPosition.y);
    // The sight flag is the stored one, while the player's position and the neighbours are read
    // afresh for each drawing.
    if (m_HasLineOfSight) {
        t_Canvas.Line(here, Vector2(Master().GetPlayerPosition()), DebugPen::Solid);
    } else {
        if (m_HuntingMode) t_Canvas.Square(Vector2(m_LastSeenPosition), 0.5f, DebugPen::Dashed);
        t_Canvas.Line(here, hit, DebugPen::Dashed);
    }
    t_Canvas.Square(hit, 0.25f, DebugPen::Solid);
    const MazeGenerator* maze = MazeGenerator::m_Instance;
    if (maze == nullptr) return;
    for (const MazeTile* tile : maze->GetPathNeighbors(EnemyTile())) {
        t_Canvas.Line(here, Vector2(tile->Index), DebugPen::Dotted);
        t_Canvas.Square(Vector2(tile->Index), 0.25f, DebugPen::Dotted);
    }
}

void SearchingBrain::Skip() {
    ResetBrain();
    m_EnemyCharacter->SkipTurn();
}

void SearchingBrain::Step(Vector2Int t_Direction) { m_EnemyCharacter->Move(t_Direction); }

// From (0, 0) towards (3, 1), the tile (1, 0) is about 2.24 away and (0, 1) is 3 away, so the
// result is (1, 0). A random value is drawn only on an exact tie. With three equal tiles the later
// one replaces the choice half the time, giving odds of 1/4, 1/4 and 1/2 in list order.
Vector2Int SearchingBrain::NearestDirection(const std::vector<MazeTile*>& t_Tiles, Vector2Int t_Target,
                                            const Vector2Int* t_Trail) const {
    const Vector2Int here = EnemyTile();
    Vector2Int choice{0, 0};
    float best = std::numeric_limits<float>::max();
    for (const MazeTile* tile : t_Tiles) {
        if (t_Trail && tile->Index == *t_Trail) return tile->Index - here;
        const float e = (Vector2(tile->Index) - Vector2(t_Target)).Magnitude();
        if (e < best) {
            choice = tile->Index - here;
            best = e;
        } else if (e == best && eng::Random::Value() < 0.5f) {
            choice = tile->Index - here;
        }
    }
    return choice;
}

void SearchingBrain::ChasePlayerDecision(const std::vector<MazeTile*>& t_Tiles) {
    // Runs on the first turn of a chase only; clearing both lists makes a later search start from
    // wherever the chase ended.
    if (!m_Alerted) {
        m_Alerted = true;
        m_EnemyCharacter->RequestEnemyAlertedSound();
        m_PositionHistory.clear();
        m_VisitedPositions.clear();
        m_HuntingMode = true;
        m_HuntingModeTurns = m_MaxHuntingModeTurns;
    }
    const Vector2Int trail = Master().GetPlayerPreviousPosition();
    const Vector2Int choice = NearestDirection(t_Tiles, Master().GetPlayerPosition(), &trail);
    // With no tile to choose, the previous direction is kept, and the turn is skipped only if that
    // is zero too.
    if (choice != Vector2Int{0, 0}) m_CurrentDirection = choice;
    if (m_CurrentDirection == Vector2Int{0, 0}) {
        NamedLog("Chase: ", " decided to skip turn");
        Skip();
        return;
    }
    NamedLog("Chase: ", " decided to move");
    Step(m_CurrentDirection);
}

void SearchingBrain::HuntPlayerDecision(const std::vector<MazeTile*>& t_Tiles) {
    // Tile (0, 0) stands for no known sighting, so the hunt ends at once instead of heading there.
    if (m_LastSeenPosition == Vector2Int{0, 0}) {
        m_HuntingModeTurns = 0;
        Skip();
    } else {
        // With 2 turns armed, the first hunt leaves 1 and the second leaves 0, which switches the
        // mode off below.
        --m_HuntingModeTurns;
        m_CurrentDirection = NearestDirection(t_Tiles, m_LastSeenPosition, nullptr);
        Step(m_CurrentDirection);
    }
    if (m_HuntingModeTurns <= 0) m_HuntingMode = false;
}

void SearchingBrain::SearchMazeDecision(const std::vector<MazeTile*>& t_Tiles) {
    if (t_Tiles.empty()) return;
    const Vector2Int here = EnemyTile();
    // From tile (4, 2) to a chosen (4, 3) the step is (0, 1).
    const auto stepTo = [&](Vector2 t_Chosen) {
        NamedLog("Search: ", " decided to move");
        Step({Sign(t_Chosen.x - static_cast<float>(here.x)), Sign(t_Chosen.y - static_cast<float>(here.y))});
    };

    // A fresh start: any free neighbour.
    if (m_PositionHistory.empty()) {
        // The upper bound passed is the list's size, which must be above zero; the empty check at
        // the top ensures that.
        const Vector2 first(
            t_Tiles[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(t_Tiles.size())))]->Index);
        m_VisitedPositions.clear();
        m_PositionHistory.push_back(first);
        m_VisitedPositions.push_back(first);
        return stepTo(first);
    }
    // Deeper: the first neighbour, in neighbour order, not chosen before.
    for (const MazeTile* tile : t_Tiles) {
        const Vector2 candidate(tile->Index);
        if (InHistory(candidate)) continue;
        m_PositionHistory.push_back(candidate);
        m_VisitedPositions.push_back(candidate);
        m_TraversingBackwards = false;
        return stepTo(candidate);
    }
    // A dead end: walk back along the path. The first step back drops the tile the enemy stands
    // on; a path tile that is no longer free (another enemy took it) is dropped too.
    while (!m_VisitedPositions.empty()) {
        // With a path of A, B, C and the enemy on C, the first pass drops C and steps to B; the
        // next dead-end turn finds the flag set and takes A directly. Choosing a new tile clears
        // the flag, since the path's end is then the enemy's own tile again.
        if (!m_TraversingBackwards) {
            m_TraversingBackwards = true;
            m_VisitedPositions.pop_back();
        }
        if (m_VisitedPositions.empty()) break;
        const Vector2 back = m_VisitedPositions.back();
        m_VisitedPositions.pop_back();
        if (Contains(t_Tiles, ToTile(back))) return stepTo(back);
    }
    // No tile of the path could be reached, so the search is forgotten and the turn is spent
    // standing still.
    ResetBrain();
    NamedLog("Search: ", " decided to skip");
    m_EnemyCharacter->SkipTurn();
}

}  // namespace qm
