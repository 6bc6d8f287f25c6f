/*
 * Runs a character's turn from the grant of action points to the hand-over, and carries out steps,
 * pushes, placements, damage and death. Motion is asked of the mover, whose flags and tile are
 * then read back to decide what follows. StartTurn fills the points; once they are spent, EndTurn
 * passes the turn on, directly or through the AttackTurnDelay routine. Maze marks, pushes and
 * effects all work from m_PreviousPosition and m_CurrentPosition, so code that changes the tile
 * has to keep that pair up to date.
 */
#include "characters/Character.hpp"

#include <sstream>

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/SaveStore.hpp"
#include "movement/GridMover.hpp"

namespace qm {

namespace {

// Outside the grid's border: the maze's marking ignores it.
constexpr Vector2Int kUnplaced{0, 0};

std::string Written(Vector2Int t_Vector) {
    std::ostringstream text;
    text << t_Vector;
    return text.str();
}

}  // namespace

void Character::Awake() {
    if (m_BodyMover == nullptr) m_BodyMover = GetComponent<GridMover>();
    if (m_BodyMover == nullptr)
        eng::Log::Error("[Character] \"" + Name() + "\" has no mover: it cannot step, be pushed or be placed.");
    // Handing the character its own data back looks idle, but it copies health, points and
    // animation set out of the data, and the call is virtual, so an override runs too.
    if (m_CharacterData) SetCharacterData(m_CharacterData);
}

void Character::OnDestroy() { m_Doors.m_GameMaster->ForgetCharacter(this); }

void Character::RequestStartTurn() { StartTurn(); }

void Character::StartTurn() {
    m_CurrentActionPoints = m_ActionPoints;
    // The tile where the turn begins; EndTurn later reads the tile where it finished.
    if (m_BodyMover) m_PreviousPosition = m_BodyMover->GetPosition();
    m_AttackedThisTurn = false;
}

void Character::EndTurn() {
    if (m_BodyMover) m_CurrentPosition = m_BodyMover->GetPosition();
    m_CurrentActionPoints = 0;
    // An inactive object runs no routines; its pause would never end and the turn would stall.
    if (m_AttackedThisTurn && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(AttackTurnDelay());
        return;
    }
    m_Doors.m_GameMaster->EndTurn(this);
}

// The wait is built once, so changing m_AttackDelay after the first pause has no effect on later
// ones.
eng::Routine Character::AttackTurnDelay() {
    if (!m_AttackTurnWaitSeconds) m_AttackTurnWaitSeconds = eng::WaitForSeconds{m_AttackDelay};
    co_await *m_AttackTurnWaitSeconds;
    m_Doors.m_GameMaster->EndTurn(this);
}

// Refills health to the maximum and leaves no points, so the character cannot act until StartTurn.
// A load that also applies data must therefore restore the saved health afterwards. Null changes
// nothing but logs a warning.
void Character::SetCharacterData(CharacterData* t_CharacterData) {
    if (t_CharacterData == nullptr) {
        eng::Log::Warning("[Character] \"" + Name() + "\" was given no character data; it keeps its values.");
        return;
    }
    m_CharacterData = t_CharacterData;
    m_ActorName = t_CharacterData->GetCharacterName();
    m_HealthPoints = t_CharacterData->GetHealthPoints();
    m_CurrentHealthPoints = t_CharacterData->GetHealthPoints();
    m_ActionPoints = t_CharacterData->GetActionPoints();
    m_CurrentActionPoints = 0;
    AnimatorSetAnimationSet(t_CharacterData->GetAnimationSet());
}

// With 2 points the first call leaves 1 and the turn goes on; the second reaches 0 and ends the
// turn inside this call.
void Character::UseActionPoint() {
    --m_CurrentActionPoints;
    if (m_CurrentActionPoints <= 0) EndTurn();
}

bool Character::HasActionPoints() { return m_CurrentActionPoints > 0; }

void Character::UseAllActionPoints() {
    m_CurrentActionPoints = 0;
    EndTurn();
}

void Character::SkipTurn() {
    m_CurrentActionPoints = 0;
    // Marked before the hand-over, because other characters may act inside EndTurn.
    UpdateMazePosition(TileType::CHARACTER, m_PreviousPosition, m_CurrentPosition);
    EndTurn();
}

bool Character::CanTakeAction() {
    // Tested first because HasActionPoints is virtual and the player's version can ask the run
    // controller for a new turn, which must not happen during loading.
    if (m_Doors.m_GameMaster->IsLoading()) return false;
    return HasActionPoints() && !m_Dead;
}

bool Character::IsMoving() const { return m_BodyMover && m_BodyMover->IsMoving(); }

// Without a mover this is the zero vector, so callers must not count on a real direction.
Vector2 Character::GetCurrentDirection() const { return m_BodyMover ? m_BodyMover->GetDirection() : Vector2{}; }

void Character::Move(Vector2Int t_Direction) {
    if (m_BodyMover == nullptr || !HasActionPoints() || m_BodyMover->IsMoving() || m_BodyMover->HasCollision()) return;
    m_BodyMover->RequestMove(t_Direction);
    if (!m_BodyMover->IsMoving()) {
        // A blocked step costs nothing.
        AnimatorPlayIdle(m_BodyMover->GetDirection());
        return;
    }
    AnimatorPlayWalk(Vector2(t_Direction));
    if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetMoveClip(), kStepVolume);
    // Spending the last point runs EndTurn here, which also takes m_CurrentPosition from the
    // mover.
    UseActionPoint();
    StartRoutine(BufferIdleAnimation());
}

// Being a Move, this needs an action point and spends one; Push does neither.
void Character::Knockback(Vector2Int t_KnockbackDirection) { Move(t_KnockbackDirection); }

void Character::Push(Vector2Int t_PushDirection) {
    if (m_BodyMover == nullptr) return;
    if (m_DebugMode) {
        eng::Log::Info("[BEFORE PUSH] Previous Position: " + Written(m_PreviousPosition));
        eng::Log::Info("[BEFORE PUSH] Current Position: " + Written(m_CurrentPosition));
        eng::Log::Info("[PUSH DIRECTION] " + Written(t_PushDirection));
    }
    m_BodyMover->RequestPush(t_PushDirection, m_CurrentPosition);
    if (!m_BodyMover->IsPushed()) {
        if (m_DebugMode) eng::Log::Info("Was note pushed");
        return;
    }
    // For a push of (1, 0) from (3, 4) that ends on (4, 4), previous becomes (3, 4), current (4,
    // 4), and the character faces (-1, 0).
    m_PreviousPosition = m_CurrentPosition;
    m_CurrentPosition = m_BodyMover->GetPosition();
    // The pushed character faces back towards where the push came from.
    AnimatorPlayIdle(-Vector2(t_PushDirection));
    UpdateMazePosition(m_Dead ? TileType::PATH : TileType::CHARACTER, m_PreviousPosition, m_CurrentPosition);
    if (m_DebugMode) {
        eng::Log::Info("[AFTER PUSH] Previous Position: " + Written(m_PreviousPosition));
        eng::Log::Info("[AFTER PUSH] Current Position: " + Written(m_CurrentPosition));
    }
}

eng::Routine Character::BufferIdleAnimation() {
    while (m_BodyMover && (m_BodyMover->IsMoving() || m_BodyMover->HasCollision())) co_await eng::NextFrame{};
    // Death may come during the wait; idling then would replace the death animation.
    if (!m_Dead && m_BodyMover) AnimatorPlayIdle(m_BodyMover->GetDirection());
}

void Character::MoveDirect(Vector2Int t_Position) {
    if (m_BodyMover == nullptr) return;
    const Vector2Int previous = ToTile(GetTransform().Position());
    // The tile under the old placement is freed only when it is this character's own mark on
    // the grid in play. A placement at a level start or a load comes from the previous maze, a
    // template or a pool's rest position; freeing that tile would open a wall of the new maze.
    const bool ownMark = previous == m_CurrentPosition && MazeTileIs(previous, TileType::CHARACTER);
    m_PreviousPosition = previous;
    m_BodyMover->Move(t_Position);
    m_CurrentPosition = t_Position;
    UpdateMazePosition(TileType::CHARACTER, ownMark ? previous : kUnplaced, t_Position);
}

void Character::RefreshAnimation() { AnimatorPlayWalk(Vector2{0, -1}); }

void Character::TakeDamage(int t_Damage, DamageType t_Type) {
    // Read before the base call, which can itself kill. A fatal blow still draws blood but plays
    // no hurt clip; a blow to a body does neither.
    const bool wasDead = m_Dead;
    AnimatedActor::TakeDamage(t_Damage, t_Type);
    if (wasDead) return;
    RequestBloodEffect(Vector2(m_CurrentPosition), -GetCurrentDirection());
    if (!m_Dead && m_CharacterData) PlaySoundPitchShiftDelayed(m_CharacterData->GetHurtClip());
}

void Character::Die() {
    AnimatedActor::Die();
    if (m_BodyMover) m_BodyMover->SetCollider(false);
    if (m_CharacterData) PlaySoundPitchShiftDelayed(m_CharacterData->GetDeathClip());
    RequestGoreEffect(Vector2(m_CurrentPosition));
    if (m_BodyMover) m_BodyMover->PunchPosition();
}

void Character::LoadState() {
    const eng::SaveStore& store = SaveStoreOfRun();
    if (!store.FileExists(kActorsFile, eng::Location::File)) return;
    const Vector3 position = store.Read<Vector3>(PositionKey(), kActorsFile);
    // Placing through MoveDirect also marks the tile in the maze.
    MoveDirect(ToTile(position));
    m_CurrentHealthPoints = store.Read<int>(HealthKey(), kActorsFile);
}

void Character::RequestAnimation(const std::string& t_AnimName) { AnimatorPlay(t_AnimName); }

void Character::RequestDirectedAnimation(const std::string& t_AnimName, Vector2 t_Direction) {
    AnimatorPlayDirected(t_AnimName, t_Direction);
}

}  // namespace qm
