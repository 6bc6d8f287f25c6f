#include "movement/GridMover.hpp"

#include <cmath>

#include "core/Utilities.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Mathf.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"

namespace qm {

namespace {

// Below this a step would take no time at all; the speed is capped so a slide still ends.
constexpr float kShortestMoveTime = 0.0001f;
// A direction component beyond this names the axis the body travels along.
constexpr float kAxisThreshold = 0.1f;

bool Near(float a, float b) { return std::fabs(a - b) < 0.00001f; }

}  // namespace

void GridMover::Awake() {
    if (m_MoveTime < kShortestMoveTime) {
        eng::Log::Warning("[GridMover] \"" + Name() + "\" has a move time of " + std::to_string(m_MoveTime) +
                          " s; steps take the shortest time instead.");
        m_MoveTime = kShortestMoveTime;
    }
    m_MoveSpeed = 1.0f / m_MoveTime;
    if (m_Collider2D == nullptr) m_Collider2D = GetComponent<eng::Collider2D>();
    if (m_Body2D == nullptr) m_Body2D = GetComponent<eng::Rigidbody2D>();
    SetDirection(Vector2{0, -1});
}

Vector2Int GridMover::GetPosition() {
    if (m_CurrentPosition == Vector2Int{0, 0}) m_CurrentPosition = ToTile(GetTransform().Position());
    return m_CurrentPosition;
}

void GridMover::SetDirection(Vector2 t_Direction) {
    const float length = t_Direction.Magnitude();
    // A diagonal or a zero vector never becomes the facing.
    if (length <= 0.0f || length > 1.0f) return;
    m_CurrentDirection = t_Direction;
}

bool GridMover::CanEnter(Vector2Int t_Tile) {
    MazeGenerator* maze = MazeGenerator::m_Instance;
    if (maze == nullptr) return false;
    const MazeTile* tile = maze->GetMazeTile(t_Tile);
    return tile != nullptr && IsWalkable(tile->Value);
}

void GridMover::RequestMove(Vector2Int t_DesiredMove) {
    if (m_Moving || t_DesiredMove == Vector2Int{0, 0}) return;
    m_Moving = false;
    const Vector2Int target = GetPosition() + t_DesiredMove;
    if (!CanEnter(target)) {
        SetDirection(Vector2(t_DesiredMove));
        PunchDirection();
        m_Collision = true;
        StartRoutine(CollisionDelay());
        return;
    }

    m_Collision = false;
    const Vector2Int oldTile = m_CurrentPosition;
    m_Moving = true;
    m_CurrentPosition = target;
    if (MazeGenerator* maze = MazeGenerator::m_Instance) maze->UpdateMazePosition(TileType::CHARACTER, oldTile, target);
    // The facing turns only when the body arrives.
    m_MoveRoutine = StartRoutine(LerpMovePosition(Vector2(t_DesiredMove), Vector2(oldTile), Vector2(target)));
}

void GridMover::RequestPush(Vector2Int t_DesiredMove, Vector2Int t_PreviousPosition) {
    // (0, 0) is "not determined yet", never a tile to push from: take it from the world position
    // as a step does, or a push on an unplaced mover would aim at the maze's corner.
    const Vector2Int target = GetPosition() + t_DesiredMove;
    if (!CanEnter(target)) {
        m_Pushed = false;
        return;
    }
    m_Moving = false;
    m_Pushed = true;
    // A step in progress is cut short at its destination, which the character already holds.
    MoveBody(Vector2(t_PreviousPosition));
    m_CurrentPosition = target;
    if (GetWorld().GetScheduler().IsRunning(m_MoveRoutine)) {
        StopRoutine(m_MoveRoutine);
        // The stopped routine may have been a pause that would have cleared the collision flag
        // when it ended (the player's interaction pause); clear it here, or steps would stay
        // refused for good.
        m_Collision = false;
    }
    m_MoveRoutine = StartRoutine(PushPosition(Vector2(t_DesiredMove), Vector2(t_PreviousPosition), Vector2(target)));
}

Vector2 GridMover::SlidePoint(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition, float t_Elapsed) {
    Vector2 position = t_StartPosition + (t_NextPosition - t_StartPosition) * eng::Mathf::Clamp01(t_Elapsed);
    if (std::fabs(t_DesiredMove.x) > kAxisThreshold)
        position.y = eng::Mathf::RoundHalfEven(position.y);
    else if (std::fabs(t_DesiredMove.y) > kAxisThreshold)
        position.x = eng::Mathf::RoundHalfEven(position.x);
    return position;
}

eng::Routine GridMover::Slide(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition) {
    const float threshold = Utilities::PixelSnapper::GetPixelSnapFloat();
    float elapsed = 0.0f;
    Vector2 position = t_StartPosition;
    while (Vector2::Distance(position, t_NextPosition) > threshold) {
        position = SlidePoint(t_DesiredMove, t_StartPosition, t_NextPosition, elapsed);
        elapsed += m_MoveSpeed * GetWorld().GetTime().DeltaTime();
        MoveBody(position);
        co_await eng::EndOfFrame{};
    }
    MoveBody(Vector2(m_CurrentPosition));
}

eng::Routine GridMover::LerpMovePosition(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition) {
    if (t_DesiredMove.Magnitude() == 0.0f) co_return;
    co_await Slide(t_DesiredMove, t_StartPosition, t_NextPosition);
    SetDirection(t_DesiredMove);
    m_Moving = false;
}

eng::Routine GridMover::PushPosition(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition) {
    if (t_DesiredMove.Magnitude() == 0.0f) co_return;
    // A push neither turns the character nor touches a flag.
    co_await Slide(t_DesiredMove, t_StartPosition, t_NextPosition);
}

eng::Routine GridMover::CollisionDelay() {
    co_await eng::WaitForSeconds{m_MoveTime};
    // The pause is over: the character may try again (its Move refuses while the flag is set).
    m_Moving = false;
    m_Collision = false;
}

std::string GridMover::PunchId(Vector2 t_Direction) {
    if (Near(t_Direction.y, 1.0f)) return "Punch_Up";
    if (Near(t_Direction.y, -1.0f)) return "Punch_Down";
    if (Near(t_Direction.x, -1.0f)) return "Punch_Left";
    if (Near(t_Direction.x, 1.0f)) return "Punch_Right";
    return "Punch_";
}

void GridMover::PunchDirection(Vector2 t_Direction) { RestartPunchTween(PunchId(t_Direction)); }

void GridMover::PunchDirection() { PunchDirection(m_CurrentDirection); }

void GridMover::PunchPosition() { RestartPunchTween("Punch_Death"); }

void GridMover::SetCollider(bool t_Enabled) {
    if (m_Collider2D) m_Collider2D->SetEnabled(t_Enabled);
}

void GridMover::Move(Vector2Int t_Position) {
    GetTransform().SetPosition(ToWorld(t_Position));
    m_CurrentPosition = t_Position;
}

void GridMover::MoveBody(Vector2 t_Position) {
    if (m_Body2D) {
        m_Body2D->MovePosition(t_Position);
        return;
    }
    const Vector3 current = GetTransform().Position();
    GetTransform().SetPosition(Vector3{t_Position.x, t_Position.y, current.z});
}

void GridMover::RestartPunchTween(const std::string& t_Id) {
    // The punches nudge the sprite, which sits below the body; an id the object lacks is no error.
    eng::GameObject& target = m_PunchAnimation ? *m_PunchAnimation : GetGameObject();
    GetWorld().GetService<eng::TweenPlayer>().RestartById(target, t_Id, true);
}

}  // namespace qm
