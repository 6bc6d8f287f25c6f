/*
 * Carries an enemy through its turns and its life in the pool. StartTurn() lets the brain decide,
 * the brain answers through Move(), RequestAttack() or a skip, and points left over are given up.
 * Spawn() puts the enemy on the grid and into the round order; Die(), RoadKill() and SilentKill()
 * end its life with different traces, and Reset() returns it to its pool. m_Dead ties these
 * together: it tells Reset() whether a tile may still have to be freed, and it makes the last two
 * kills run only once.
 */
#include "enemies/EnemyCharacter.hpp"

#include <cstdlib>

#include "core/Utilities.hpp"
#include "enemies/EnemyAnimator.hpp"
#include "enemies/SearchingBrain.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "movement/GridMover.hpp"

namespace qm {

namespace {

constexpr Vector2Int kUnplaced{0, 0};
constexpr Vector2 kFacingDown{0, -1};
// Blood of a road kill sprays the way the car drives.
constexpr Vector2 kRoadKillSpray{1, 0};

}  // namespace

void EnemyCharacter::Awake() {
    if (m_EnemyBrain == nullptr) m_EnemyBrain = GetComponent<EnemyBrain>();
    // A brain already tied to an enemy keeps it; otherwise both ends are linked before the base
    // Awake() runs.
    if (m_EnemyBrain && m_EnemyBrain->m_EnemyCharacter == nullptr) m_EnemyBrain->m_EnemyCharacter = this;
    Character::Awake();
}

void EnemyCharacter::SetDoors(const GameDoors& t_Doors) { Character::SetDoors(t_Doors); }

// Null when no data is set or when it is not EnemyData, so callers test the result.
const EnemyData* EnemyCharacter::GetEnemyData() const { return dynamic_cast<const EnemyData*>(m_CharacterData); }

Character* EnemyCharacter::LivingPlayer() const {
    Character* player = Doors().m_GameMaster->GetPlayer();
    return player != nullptr && !player->IsDead() ? player : nullptr;
}

void EnemyCharacter::StartTurn() {
    Character::StartTurn();
    if (m_DebugMode) eng::Log::Info(GetGameObject().Name() + " make decision");
    // The decision runs to its end here, with any hand-over of the turn it causes.
    if (m_EnemyBrain) m_EnemyBrain->RequestTurnDecision();
    // Catches a missing brain and a decision that spent nothing, such as RequestAttack() returning
    // early because there is no living player.
    if (HasActionPoints()) SkipTurn();
}

void EnemyCharacter::Move(Vector2Int t_Direction) {
    if (m_DebugMode) eng::Log::Info(GetGameObject().Name() + " attempting to move");
    // Without a mover or points, or in the middle of a step, the request is dropped at no cost.
    if (m_BodyMover == nullptr || !HasActionPoints() || m_BodyMover->IsMoving()) return;
    m_BodyMover->RequestMove(t_Direction);
    // The mover shows by moving that it accepted the step. Both tiles are settled before
    // UseActionPoint(), since the end of the turn can let others act inside this call.
    if (m_BodyMover->IsMoving()) {
        m_PreviousPosition = m_CurrentPosition;
        AnimatorPlayWalk(Vector2(t_Direction));
        if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetMoveClip(), kStepVolume);
        m_CurrentPosition = m_BodyMover->GetPosition();
    }
    // Moved or blocked, the step costs its point.
    UseActionPoint();
}

bool EnemyCharacter::CanStrike(Vector2Int t_PlayerTile) const {
    // The tiles decide: the one who strikes holds a tile beside its victim's, never the same one
    // nor a diagonal. Its body must also stand there, so the blow is seen coming from it.
    const Vector2Int toward = t_PlayerTile - m_CurrentPosition;
    // With the player on (5,3), an enemy on (4,3) gives 1 and passes; (4,2) gives 2 and (5,3)
    // gives 0, so both are refused.
    if (std::abs(toward.x) + std::abs(toward.y) != 1) return false;
    const eng::Vector3 here = GetTransform().Position();
    // A body still finishing its step counts once it is close enough: with the player at x 5 in
    // the same row, x 3.8 is 1.2 away and passes, x 3.7 is 1.3 away and fails.
    return (Vector2(here.x, here.y) - Vector2(t_PlayerTile)).Magnitude() <= kAttackReach;
}

void EnemyCharacter::StrikeTowards(Vector2Int t_PlayerTile) {
    const Vector2Int toward = t_PlayerTile - m_CurrentPosition;
    // The art has four facings; from a diagonal the enemy strikes the way it already faces.
    AnimatorPlayDirected(kAttackPrefix, Direction::IsFacing(toward) ? Vector2(toward) : Vector2{});
    if (m_BodyMover) {
        m_BodyMover->SetDirection(Vector2(toward));
        m_BodyMover->PunchDirection();
    }
    Doors().m_ParticleEffects->RequestSlashEffect(Vector2(t_PlayerTile));
}

void EnemyCharacter::RequestAttack() {
    Character* player = LivingPlayer();
    if (player == nullptr) return;
    const Vector2Int playerTile = Doors().m_GameMaster->GetPlayerPosition();
    // An attack asked for from out of reach becomes a skipped turn, so the player takes no damage.
    if (!CanStrike(playerTile)) {
        SkipTurn();
        return;
    }
    // The name goes in before the blow, so a killing blow is already credited when the death
    // sequence reads it.
    Doors().m_StatTracker->SetKilledByEnemy(m_CharacterData ? m_CharacterData->GetCharacterName() : m_ActorName);
    player->TakeDamage(1, DamageType::MELEE);
    m_AttackedThisTurn = true;
    if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetAttackClip(), 1.0f);
    StrikeTowards(playerTile);
    // An attack costs all the points left, be it 1 or 3. They are cleared before EndTurn(), so the
    // check at the end of StartTurn() does not skip a turn that is already over.
    m_CurrentActionPoints = 0;
    EndTurn();
}

void EnemyCharacter::SetCharacterData(CharacterData* t_CharacterData) {
    Character::SetCharacterData(t_CharacterData);
    const EnemyData* data = GetEnemyData();
    if (data == nullptr) return;
    m_EnemyType = data->GetEnemyType();
    // The brain gets its own copies of these numbers, and only if m_EnemyBrain is already set;
    // data handed over before that reaches the character alone.
    if (auto* brain = dynamic_cast<SearchingBrain*>(m_EnemyBrain)) {
        brain->m_DetectionRange = data->m_DetectionRange;
        brain->m_AttackRange = data->m_AttackRange;
        brain->m_MaxHuntingModeTurns = data->m_MaxHuntingModeTurns;
    }
}

void EnemyCharacter::TakeDamage(int t_Damage, DamageType t_Type) {
    // Remembered because the base call can kill: the hurt clip is for an enemy that was alive and
    // still is, and must not replace the death clip.
    const bool wasDead = m_Dead;
    Character::TakeDamage(t_Damage, t_Type);
    if (!wasDead && !m_Dead) AnimatorPlayDirected(kHurtPrefix, Vector2{});
}

void EnemyCharacter::Die() {
    Doors().m_CameraEffects->RequestStopMotion();
    Character::Die();
    SetColliders(false);
    Doors().m_StatTracker->EnemyDefeated();
}

void EnemyCharacter::SetColliders(bool t_Enabled) {
    if (m_BodyMover) m_BodyMover->SetCollider(t_Enabled);
    if (m_CarTrigger) m_CarTrigger->SetEnabled(t_Enabled);
}

void EnemyCharacter::Reset() {
    // A living enemy taken out of play (its pool entry reused during the day) leaves its tile;
    // otherwise the tile would stay a phantom blocker for the rest of the day.
    if (!m_Dead && m_CurrentPosition != kUnplaced && MazeTileIs(m_CurrentPosition, TileType::CHARACTER))
        UpdateMazePosition(TileType::PATH, kUnplaced, m_CurrentPosition);
    m_CurrentActionPoints = 0;
    m_AttackedThisTurn = false;
    // Set after the tile test above, which needs the old value. A second Reset() then finds
    // nothing to free.
    m_Dead = true;
    m_CurrentHealthPoints = m_HealthPoints;
    m_PreviousPosition = kUnplaced;
    m_CurrentPosition = kUnplaced;
    SetColliders(false);
    GetTransform().SetLocalPosition({0, 0, 0});
}

void EnemyCharacter::Spawn(Vector2 t_Position) {
    // The tile has to be set first, because Spawn() marks m_CurrentPosition in the maze.
    MoveDirect(ToTile(t_Position));
    Spawn();
}

void EnemyCharacter::Spawn() {
    AnimatorRevive();
    AnimatorPlayWalk(kFacingDown);
    Doors().m_GameMaster->AddCharacter(this);
    UpdateMazePosition(TileType::CHARACTER, m_PreviousPosition, m_CurrentPosition);
    SetColliders(true);
    m_Dead = false;
    m_CurrentActionPoints = 0;
    m_CurrentHealthPoints = m_HealthPoints;
    // A pooled enemy may have lived before; its old search history and last seen tile must not
    // steer the new life.
    if (m_EnemyBrain) m_EnemyBrain->ResetBrain();
}

void EnemyCharacter::LoadState() {
    const eng::SaveStore& store = SaveStoreOfRun();
    if (!store.FileExists(kActorsFile, eng::Location::File)) return;
    MoveDirect(ToTile(store.Read<Vector3>(PositionKey(), kActorsFile)));
    Spawn();
    // Read after Spawn(), which sets full health and would overwrite the saved value.
    m_CurrentHealthPoints = store.Read<int>(HealthKey(), kActorsFile);
}

void EnemyCharacter::RequestEnemyAlertedSound() {
    if (const EnemyData* data = GetEnemyData()) PlaySoundPitchShift(data->GetAlertClip(), 1.0f);
}

void EnemyCharacter::SilentKill() {
    if (m_Dead) return;
    m_CurrentHealthPoints = 0;
    m_Dead = true;
    // The tile becomes walkable again here, whereas RoadKill() leaves its mark in place.
    UpdateMazePosition(TileType::PATH, m_PreviousPosition, m_CurrentPosition);
    SetColliders(false);
    Hide();
}

void EnemyCharacter::RoadKill() {
    if (m_Dead) return;
    m_CurrentHealthPoints = 0;
    // Set before the effects and counts, so another contact with the car returns at the top and
    // the kill is counted once. Die() is not called, which is why the sound, the gore and the
    // statistics are requested here.
    m_Dead = true;
    if (m_CharacterData) PlaySoundPitchShiftDelayed(m_CharacterData->GetDeathClip());
    SetColliders(false);
    Doors().m_CameraEffects->RequestStopMotion();
    RequestGoreEffect(Vector2(m_CurrentPosition));
    RequestBloodEffect(Vector2(m_CurrentPosition), kRoadKillSpray);
    Doors().m_StatTracker->EnemyDefeated();
    Doors().m_StatTracker->RoadKill();
    Hide();
}

void EnemyCharacter::OnTriggerEnter2D(eng::Collider2D& t_Other) {
    if (t_Other.CompareTag("Car")) RoadKill();
}

void EnemyCharacter::ShowDamageText(int t_Damage, DamageType t_Type, Vector3 t_Position) {
    Doors().m_ParticleEffects->RequestTextDamage(t_Position, t_Damage, t_Type);
}
// The first flag of SoundPlay shifts the pitch, the second delays the sound and the last value
// scales the volume; the next two helpers differ only in these.
void EnemyCharacter::PlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    Doors().m_SoundMaster->PlaySound(t_Clip, SoundPlay{true, false, t_VolumeScale});
}
void EnemyCharacter::PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip) {
    Doors().m_SoundMaster->PlaySound(t_Clip, SoundPlay{true, true, 1.0f});
}
void EnemyCharacter::PlaySoundDelayed(const eng::AudioClip* t_Clip) {
    Doors().m_SoundMaster->PlaySound(t_Clip, SoundPlay{false, true, 1.0f});
}
void EnemyCharacter::RequestBloodEffect(Vector2 t_Position, Vector2 t_Direction) {
    Doors().m_ParticleEffects->RequestBloodEffect(t_Position, t_Direction);
}
void EnemyCharacter::RequestGoreEffect(Vector2 t_Position) { Doors().m_ParticleEffects->RequestGoreEffect(t_Position); }

void EnemyCharacter::AnimatorRevive() {
    // Any other kind of animator is left as it is.
    if (auto* front = dynamic_cast<EnemyAnimator*>(m_ActorAnimator)) front->ReviveFront();
}

}  // namespace qm
