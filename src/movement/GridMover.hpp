#pragma once
// The mover of a character (known in the design as Rigidbody2DMover): it holds the character's
// body and collider, knows the tile the character occupies and the way it faces, and carries out
// the two motions of the grid: a step of one tile that the character asked for and a push of one
// tile that something else inflicted. It reports back through three flags (moving, pushed, in
// collision) and through its tile, which changes the moment a motion is accepted, while the body
// still slides there for m_MoveTime seconds.
//
// This base mover is the enemies': a tile can be entered only when the maze grid holds a path or
// a decoration there. The player's mover replaces the step request and the bump pause.

#include <string>

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"

namespace eng {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace qm {

class GridMover : public eng::Component {
public:
    // The body that is moved; without one the object's own placement is moved.
    eng::Rigidbody2D* m_Body2D = nullptr;
    // Layers that block the player's steps and its lock-on rays; the base mover does not use it.
    int m_MovementCollisionMask = 0;
    // One of the four unit grid vectors once set.
    Vector2 m_CurrentDirection{0, 0};
    // (0, 0) means "not determined yet": it is then taken from the world position.
    Vector2Int m_CurrentPosition{0, 0};
    eng::Collider2D* m_Collider2D = nullptr;
    // Duration of one step and of the pause after a bump.
    float m_MoveTime = 0.2f;
    float m_MoveSpeed = 5.0f;
    bool m_Moving = false;
    bool m_Pushed = false;
    bool m_Collision = false;
    // The motion in progress, so that a push can stop a step.
    eng::RoutineHandle m_MoveRoutine;
    // The object whose punch tweens are restarted by id (with its children); the mover's own
    // object when unset.
    eng::GameObject* m_PunchAnimation = nullptr;

    void Awake() override;

    virtual void RequestMove(Vector2Int t_DesiredMove);
    virtual void RequestPush(Vector2Int t_DesiredMove, Vector2Int t_PreviousPosition);
    virtual eng::Routine LerpMovePosition(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition);
    virtual eng::Routine PushPosition(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition);
    virtual eng::Routine CollisionDelay();

    Vector2Int GetPosition();
    Vector2 GetDirection() const { return m_CurrentDirection; }
    void SetDirection(Vector2 t_Direction);
    bool IsMoving() const { return m_Moving; }
    bool IsPushed() const { return m_Pushed; }
    bool HasCollision() const { return m_Collision; }
    float GetMoveTime() const { return m_MoveTime; }
    void PunchDirection(Vector2 t_Direction);
    void PunchDirection();
    void PunchPosition();
    void SetCollider(bool t_Enabled);
    void Move(Vector2Int t_Position);

    // The id of the punch tween towards a direction: "Punch_" + "Up", "Down", "Left" or "Right",
    // or "Punch_" alone for anything else.
    static std::string PunchId(Vector2 t_Direction);

protected:
    // Whether the maze lets a character enter the tile (a path or a decoration).
    static bool CanEnter(Vector2Int t_Tile);
    // Places the body (or the object) at a point of the plane; depth stays.
    void MoveBody(Vector2 t_Position);
    // The one call into the tween player.
    virtual void RestartPunchTween(const std::string& t_Id);

private:
    // One frame of the slide shared by steps and pushes: the point at t_Elapsed (0..1) of the way
    // from start to end, kept exactly on the grid line it travels along.
    // The slide both motions share: along the grid line, one frame at a time, until the body is
    // within one pixel of the next tile, then exactly on it.
    eng::Routine Slide(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition);
    static Vector2 SlidePoint(Vector2 t_DesiredMove, Vector2 t_StartPosition, Vector2 t_NextPosition, float t_Elapsed);
};

// The name the design documents use for this mover.
using Rigidbody2DMover = GridMover;

}  // namespace qm
