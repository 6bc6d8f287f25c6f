/*
 * Holds the game and music volumes, plays the ambience and hands out one-shot effects, passing
 * music requests on to the MusicMaster. Each volume change goes through one of the two adjust
 * methods, which clamp it, store it in the preferences and send decibels to the mixer. Awake
 * claims the shared instance first, then loads the stored volumes through those same methods.
 */
#include "audio/SoundMaster.hpp"

#include <algorithm>

#include "core/PreferenceKeys.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

namespace {

// Decibels for a volume: silence at or below 0, else linear across the range.
float Decibels(float t_Target, float t_Volume, eng::Vector2 t_Range, float t_Silence) {
    // Written as a negation so that NaN counts as silence too. Otherwise the volume runs along the
    // range: with -40 to 0, say, a volume of 0.5 gives -20.
    if (!(t_Target > 0.0f)) return t_Silence;
    return t_Range.x + (t_Range.y - t_Range.x) * t_Volume;
}

// NaN is the one value unequal to itself; std::clamp would let it through and it would end up in
// the preferences.
float Clamp01(float t_Value) { return t_Value != t_Value ? 0.0f : std::clamp(t_Value, 0.0f, 1.0f); }

}  // namespace

void SoundMaster::Awake() {
    // An object that fails to claim the instance stops here, before it touches the preferences or
    // the mixer.
    if (!eng::ClaimInstance(m_Instance, *this)) return;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    if (!m_MusicMaster) m_MusicMaster = GetGameObject().GetComponentInChildren<MusicMaster>(true);
    // Ten divisions give steps of 0.1; zero or less keeps the increment as it was and avoids a
    // division by zero.
    if (m_VolumeDivisions > 0.0f) m_VolumeIncrement = 1.0f / m_VolumeDivisions;
    eng::PreferenceStore& preferences = GetWorld().GetService<eng::Storage>().Preferences();
    // Adjusting also writes back, so on a first start the default volumes become stored ones.
    RequestAdjustGameVolume(preferences.GetFloat(PreferenceKeys::kGameVolume, kDefaultGameVolume));
    RequestAdjustMusicVolume(preferences.GetFloat(PreferenceKeys::kMusicVolume, kDefaultMusicVolume));
}

void SoundMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

// What is stored is the clamped 0 to 1 volume, not the decibels, so the range can change without
// spoiling saved settings.
void SoundMaster::RequestAdjustGameVolume(float t_TargetVolume) {
    m_GameVolume = Clamp01(t_TargetVolume);
    GetWorld().GetService<eng::Storage>().Preferences().SetFloat(PreferenceKeys::kGameVolume, m_GameVolume);
    m_CurrentGameDB = Decibels(t_TargetVolume, m_GameVolume, m_GameVolumeRangeDB, kGameSilenceDB);
    GetWorld().GetService<eng::AudioMixer>().SetFloat("Game_Volume", m_CurrentGameDB);
}

void SoundMaster::RequestAdjustMusicVolume(float t_TargetVolume) {
    m_MusicVolume = Clamp01(t_TargetVolume);
    GetWorld().GetService<eng::Storage>().Preferences().SetFloat(PreferenceKeys::kMusicVolume, m_MusicVolume);
    m_CurrentMusicDB = Decibels(t_TargetVolume, m_MusicVolume, m_MusicVolumeRangeDB, kMusicSilenceDB);
    GetWorld().GetService<eng::AudioMixer>().SetFloat("Music_Volume", m_CurrentMusicDB);
}

void SoundMaster::RequestIncrementVolume(SoundType t_Type) {
    if (t_Type == SoundType::GAME)
        RequestAdjustGameVolume(m_GameVolume + m_VolumeIncrement);
    else if (t_Type == SoundType::MUSIC)
        RequestAdjustMusicVolume(m_MusicVolume + m_VolumeIncrement);
}

void SoundMaster::RequestDecrementVolume(SoundType t_Type) {
    if (t_Type == SoundType::GAME)
        RequestAdjustGameVolume(m_GameVolume - m_VolumeIncrement);
    else if (t_Type == SoundType::MUSIC)
        RequestAdjustMusicVolume(m_MusicVolume - m_VolumeIncrement);
}

void SoundMaster::RefreshAudio() {
    // Sends the volumes already held to the mixer again, and stores them again on the way.
    RequestAdjustMusicVolume(m_MusicVolume);
    RequestAdjustGameVolume(m_GameVolume);
}

void SoundMaster::SetAmbientTrack(const eng::AudioClip* t_AmbientClip) {
    if (!m_AmbienceSource) return;
    m_AmbienceSource->Stop();
    m_AmbienceSource->SetClip(t_AmbientClip);
    m_AmbienceSource->Play();
}

void SoundMaster::SetAmbientTrack(const std::string& t_AmbientClip) {
    if (t_AmbientClip.empty()) {
        eng::Log::Warning("[SoundMaster:SetAmbientTrack] The level names no ambience; playing the default one");
        ResetAmbience();
        return;
    }
    SetAmbientTrack(GetWorld().GetService<eng::AudioLibrary>().Get(t_AmbientClip));
}

void SoundMaster::ResetAmbience() { SetAmbientTrack(m_DefaultAmbienceClip); }

void SoundMaster::StopAmbience() {
    if (m_AmbienceSource) m_AmbienceSource->Stop();
}

// Takes the entities in turn, so with three of them the indices go 0, 1, 2, 0. The modulo on
// reading keeps the index valid if the list has become shorter since the last call.
SoundEntity* SoundMaster::NextEffectEntity() {
    if (m_EffectEntities.empty()) return nullptr;
    SoundEntity* entity = m_EffectEntities[m_NextEffect % m_EffectEntities.size()];
    m_NextEffect = (m_NextEffect + 1) % m_EffectEntities.size();
    return entity;
}

void SoundMaster::PlaySound(const eng::AudioClip* t_Clip, SoundPlay t_Play) {
    if (!t_Clip) return;
    SoundEntity* entity = NextEffectEntity();
    if (!entity) return;
    // Entities are reused and keep their pitch, so a plain sound must reset it or it would play at
    // an earlier sound's shift.
    if (t_Play.m_PitchShift)
        entity->PitchShift();
    else
        entity->ResetPitch();
    if (t_Play.m_Delayed)
        entity->RequestPlaySoundDelayed(t_Clip, t_Play.m_VolumeScale);
    else
        entity->RequestPlaySound(t_Clip, t_Play.m_VolumeScale);
}

void SoundMaster::PlayRandomSound(const std::vector<const eng::AudioClip*>& t_Clips, SoundPlay t_Play) {
    // Returning on an empty list avoids the error line GetRandomClip would log. The front entity
    // just draws the clip; PlaySound chooses the one that plays it.
    if (t_Clips.empty() || m_EffectEntities.empty()) return;
    PlaySound(m_EffectEntities.front()->GetRandomClip(t_Clips), t_Play);
}

void SoundMaster::SetMusicTracks(int t_WeekNumber) {
    // Without a music master, this and the music requests below do nothing.
    if (m_MusicMaster) m_MusicMaster->SetMusicTracks(t_WeekNumber);
}

void SoundMaster::RequestMusic(int t_DayNumber, int t_WeekNumber) {
    if (m_MusicMaster) m_MusicMaster->RequestMusic(t_DayNumber, t_WeekNumber);
}

void SoundMaster::RequestSaveTheme() {
    if (m_MusicMaster) m_MusicMaster->RequestSaveTheme();
}

void SoundMaster::MuteAllTracks() {
    if (m_MusicMaster) m_MusicMaster->MuteAllTracks();
}

}  // namespace qm
