#include "characters/PlayerCharacter.hpp"

#include <algorithm>

#include "characters/PlayerData.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "movement/PlayerMover.hpp"

namespace qm {

eng::SaveStore& PlayerCharacter::Store() const { return GetWorld().GetService<eng::Storage>().Save(); }

PlayerData* PlayerCharacter::GetPlayerData() const { return dynamic_cast<PlayerData*>(m_CharacterData); }

PlayerMover* PlayerCharacter::GetPlayerMover() const { return dynamic_cast<PlayerMover*>(m_BodyMover); }

int PlayerCharacter::GetKnifeDamage() const {
    const PlayerData* data = GetPlayerData();
    return data ? data->GetKnifeDamage() : 1;
}

PlayerClass PlayerCharacter::GetClassType() const {
    const PlayerData* data = GetPlayerData();
    return data ? data->GetPlayerClass() : PlayerClass::NONE;
}

void PlayerCharacter::Awake() {
    Character::Awake();
    SetDoors(m_Doors);
    SetHeartBeatMuted(m_CurrentHealthPoints != 1);
}

void PlayerCharacter::SetDoors(const GameDoors& t_Doors) {
    Character::SetDoors(t_Doors);
    if (PlayerMover* mover = GetPlayerMover()) mover->m_Doors = t_Doors;
    if (PlayerData* data = GetPlayerData()) data->Bind(&Store(), m_Doors.m_UIMaster);
}

void PlayerCharacter::SetCharacterData(CharacterData* t_CharacterData) {
    Character::SetCharacterData(t_CharacterData);
    if (PlayerData* data = GetPlayerData()) data->Bind(&Store(), m_Doors.m_UIMaster);
}

// ---------------------------------------------------------------------------------------------
// Turns and steps

bool PlayerCharacter::HasActionPoints() {
    // The recovery step of the run controller: a player left without points outside a round
    // gets its turn back instead of waiting for a round that never comes.
    IGameMaster& run = *m_Doors.m_GameMaster;
    if (m_CurrentActionPoints <= 0 && !run.IsRoundInProgress()) run.DumbCheck();
    return Character::HasActionPoints();
}

void PlayerCharacter::Move(Vector2Int t_Direction) {
    PlayerMover* playerMover = GetPlayerMover();
    if (m_BodyMover == nullptr || !HasActionPoints() || m_BodyMover->IsMoving() || m_BodyMover->HasCollision() ||
        (playerMover && playerMover->HasMeleeCollision()))
        return;
    m_BodyMover->RequestMove(t_Direction);
    if (playerMover && playerMover->HasMeleeCollision()) {
        MeleeAttack();
        return;
    }
    if (!m_BodyMover->IsMoving()) {
        // A bump or an interaction costs nothing.
        AnimatorPlayIdle(m_BodyMover->GetDirection());
        return;
    }
    m_PreviousPosition = m_CurrentPosition;
    AnimatorPlayWalk(Vector2(t_Direction));
    if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetMoveClip(), kPlayerStepVolume);
    StartRoutine(BufferIdleAnimation());
    m_CurrentPosition = m_BodyMover->GetPosition();
    ReportPositionToRun();
    // The last point ends the turn; the enemies may act inside this call.
    UseActionPoint();
}

void PlayerCharacter::MeleeAttack() {
    if (m_CharacterData) PlaySoundPitchShift(m_CharacterData->GetAttackClip(), 1.0f);
    RequestDirectedAnimation("Melee_", m_BodyMover ? m_BodyMover->GetDirection() : Vector2{0, -1});
    m_CurrentActionPoints = 0;
    m_AttackedThisTurn = true;
    EndTurn();
    StartRoutine(BufferIdleAnimation());
}

void PlayerCharacter::SkipTurn() {
    m_CurrentActionPoints = 0;
    UpdateMazePosition(TileType::CHARACTER, m_PreviousPosition, m_CurrentPosition);
    PlaySoundPitchShift(m_SkipTurnClip, 1.0f);
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(SkipTurnRoutine());
        return;
    }
    // An inactive object runs no routine; the turn must still pass.
    m_Doors.m_GameMaster->EndTurn(this);
    ShowDamageText(-1, DamageType::MISS, ToWorld(m_CurrentPosition));
}

eng::Routine PlayerCharacter::SkipTurnRoutine() {
    // Never an attack pause after a skip: the turn passes at once.
    m_Doors.m_GameMaster->EndTurn(this);
    ShowDamageText(-1, DamageType::MISS, ToWorld(m_CurrentPosition));
    co_return;
}

void PlayerCharacter::Push(Vector2Int t_PushDirection) {
    Character::Push(t_PushDirection);
    if (m_BodyMover && m_BodyMover->IsPushed()) ReportPositionToRun();
}

void PlayerCharacter::ReportPositionToRun() const {
    m_Doors.m_GameMaster->SetPlayerPositions(m_CurrentPosition, m_PreviousPosition);
}

// ---------------------------------------------------------------------------------------------
// Health

void PlayerCharacter::TakeDamage(int t_Damage, DamageType t_Type) {
    // A dead player takes nothing more: no shake, no count, no health shown.
    if (m_Dead) return;
    // Counted before the blow lands: a fatal one saves the run (the first death's save point)
    // inside the call, and the count must be in that save.
    m_Doors.m_StatTracker->DamageTaken(t_Damage);
    Hurt(t_Damage, t_Type);
}

void PlayerCharacter::Hurt(int t_Damage, DamageType t_Type) {
    Character::TakeDamage(t_Damage, t_Type);
    ShakeCamera();
    m_Doors.m_Haptics->PlayerHit();
    ShowHealth();
    SetHeartBeatMuted(m_CurrentHealthPoints != 1);
}

void PlayerCharacter::GiveUp(DamageType t_Type) {
    if (m_Dead) return;
    Hurt(m_CurrentHealthPoints, t_Type);
    if (!m_Dead) m_Doors.m_StatTracker->SuicidePrevented();
}

void PlayerCharacter::Die() {
    PlayerData* data = GetPlayerData();
    if (data && data->HasMedkit()) {
        // The medkit turns the death into a full heal; nothing else of dying happens.
        Heal();
        data->UseMedkit();
        m_Doors.m_UIMaster->ShowNotice(Notices::kMedkitSaved);
        return;
    }
    // The player's save entries stay: the continue restarts the level from them.
    m_Dead = true;
    UpdateMazePosition(TileType::PATH, m_PreviousPosition, m_CurrentPosition);
    AnimatorRequestDeath();
    if (m_BodyMover) m_BodyMover->SetCollider(false);
    if (m_CharacterData) PlaySoundDelayed(m_CharacterData->GetDeathClip());
    RequestGoreEffect(Vector2(m_CurrentPosition));
    SetHeartBeatMuted(true);
    m_Doors.m_Haptics->PlayerDied();
    m_Doors.m_GameMaster->RequestGameOver();
}

bool PlayerCharacter::AddHealth(int t_HealAmount) {
    if (m_CurrentHealthPoints == m_HealthPoints) return false;
    m_CurrentHealthPoints = std::min(m_HealthPoints, m_CurrentHealthPoints + t_HealAmount);
    ShowHealth();
    // Off the last point, the heart calms down.
    SetHeartBeatMuted(m_CurrentHealthPoints != 1);
    m_Doors.m_StatTracker->HealthUsed();
    return true;
}

bool PlayerCharacter::Heal() {
    if (m_CurrentHealthPoints == m_HealthPoints) return false;
    m_CurrentHealthPoints = m_HealthPoints;
    ShowHealth();
    ShowCutIn(AnimatedPlayerAction::HEAL, PlayerClass::NONE);
    if (const PlayerData* data = GetPlayerData()) PlaySound(data->GetHealClip());
    SetHeartBeatMuted(true);
    m_Dead = false;
    m_Doors.m_StatTracker->HealthUsed();
    return true;
}

void PlayerCharacter::SilentHeal() {
    m_CurrentHealthPoints = m_HealthPoints;
    ShowHealth();
    SetHeartBeatMuted(true);
}

void PlayerCharacter::Revive() {
    m_Dead = false;
    AnimatorClearDeath();
    m_CurrentHealthPoints = m_HealthPoints;
    ShowHealth();
    SetHeartBeatMuted(true);
    if (m_BodyMover) m_BodyMover->SetCollider(true);
}

void PlayerCharacter::RequestSuicide() {
    if (m_Dead) return;
    m_Doors.m_StatTracker->Suicide();
    GiveUp(DamageType::MELEE);
}

void PlayerCharacter::SetHeartBeatMuted(bool t_Muted) {
    if (m_HeartBeatSource) m_HeartBeatSource->SetMute(t_Muted);
}

bool PlayerCharacter::IsHeartBeatAudible() const { return m_HeartBeatSource != nullptr && !m_HeartBeatSource->Mute(); }

void PlayerCharacter::ShowHealth() const {
    const int maximum = m_CharacterData ? m_CharacterData->GetHealthPoints() : m_HealthPoints;
    m_Doors.m_UIMaster->SetHealth(m_CurrentHealthPoints, maximum);
}

// ---------------------------------------------------------------------------------------------
// View, animation, effects

void PlayerCharacter::RefreshAnimation() {
    if (m_Dead) {
        AnimatorRequestDeath();
        return;
    }
    AnimatorPlayIdle(Vector2{0, -1});
}

void PlayerCharacter::SetFieldOfView(const eng::Sprite* t_Sprite) {
    if (m_SpriteMask) m_SpriteMask->SetSprite(t_Sprite);
}

void PlayerCharacter::RefreshFieldOfView() {
    const PlayerData* data = GetPlayerData();
    const eng::SpriteLibrary* sprites = GetWorld().FindService<eng::SpriteLibrary>();
    if (m_SpriteMask == nullptr || data == nullptr || sprites == nullptr) return;
    // A light the library does not draw leaves the view as the scene made it.
    if (const eng::Sprite* view = sprites->Find(data->GetFieldOfViewSprite())) m_SpriteMask->SetSprite(view);
}

void PlayerCharacter::RequestDeathEffects() {
    if (m_DeathEffectsShown) return;
    m_DeathEffectsShown = true;
    m_Doors.m_EnvironmentMaster->RequestDeathEffects();
}

void PlayerCharacter::ShowCutIn(AnimatedPlayerAction t_Action, PlayerClass t_Class) const {
    m_Doors.m_CameraEffects->RequestPlayCutscene(t_Action, t_Class);
}

void PlayerCharacter::ShakeCamera() const { m_Doors.m_CameraEffects->RequestShake(); }

// The player's sound entity (pitch range, delay) is not part of the game yet; until it is, the
// clips play plainly on the player's own source.
void PlayerCharacter::PlaySound(const eng::AudioClip* t_Clip) {
    if (m_VoiceSource && t_Clip) m_VoiceSource->PlayOneShot(t_Clip);
}
void PlayerCharacter::PlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    if (m_VoiceSource && t_Clip) m_VoiceSource->PlayOneShot(t_Clip, t_VolumeScale);
}
void PlayerCharacter::PlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip) { PlaySound(t_Clip); }
void PlayerCharacter::PlaySoundDelayed(const eng::AudioClip* t_Clip) { PlaySound(t_Clip); }

// ---------------------------------------------------------------------------------------------
// A new run and the save

void PlayerCharacter::SetDefaults() {
    PlayerData* data = GetPlayerData();
    if (data == nullptr) return;
    data->Bind(&Store(), m_Doors.m_UIMaster);
    data->SetToDefaults();
    SetCharacterData(data);
    // The live data may still carry the last run's flashlight; the view follows the reset.
    RefreshFieldOfView();
    m_Dead = false;
    ShowHealth();
    SetHeartBeatMuted(m_CurrentHealthPoints != 1);
}

void PlayerCharacter::CacheState() {
    eng::SaveStore& store = Store();
    store.Write<Vector3>(PositionKey(), ToWorld(m_CurrentPosition), PlayerData::kPlayerFile, eng::Location::Cache);
    store.Write<int>(HealthKey(), m_CurrentHealthPoints, PlayerData::kPlayerFile, eng::Location::Cache);
    if (PlayerData* data = GetPlayerData()) {
        data->Bind(&store, m_Doors.m_UIMaster);
        data->CacheState();
    }
}

void PlayerCharacter::LoadState() {
    // A damaged file or a missing key throws eng::SaveError: the resume's broken-save handling.
    eng::SaveStore& store = Store();
    if (!store.FileExists(PlayerData::kPlayerFile, eng::Location::File)) return;
    const Vector3 position = store.Read<Vector3>(PositionKey(), PlayerData::kPlayerFile);
    MoveDirect(ToTile(position));
    if (PlayerData* data = GetPlayerData()) {
        data->Bind(&store, m_Doors.m_UIMaster);
        data->LoadState();
        SetCharacterData(data);
        RefreshFieldOfView();
    }
    m_CurrentHealthPoints = store.Read<int>(HealthKey(), PlayerData::kPlayerFile);
    m_Dead = m_CurrentHealthPoints < 1;
    // The heart beats at the last point only, never for a player lying dead.
    SetHeartBeatMuted(m_CurrentHealthPoints != 1);
    ShowHealth();
    if (m_Dead) {
        PlayerData* data = GetPlayerData();
        if (data && data->HasMedkit()) {
            // A medkit still saves the player.
            Die();
            return;
        }
        // The death was seen before the save: the body lies where it fell, without its sound,
        // its gore or a second request to end the run; the run controller offers the continue.
        UpdateMazePosition(TileType::PATH, m_PreviousPosition, m_CurrentPosition);
        AnimatorRequestDeath();
        if (m_BodyMover) m_BodyMover->SetCollider(false);
        SetHeartBeatMuted(true);
        return;
    }
    RefreshAnimation();
}

}  // namespace qm
