/*
 * Plays clips through one audio source, which Source() finds or adds on first use and then caches.
 * The many request methods are combinations of three steps: GetRandomClip picks, PitchShift bends
 * the source, and RequestPlaySound or the PlayDelayed routine plays.
 */
#include "audio/SoundEntity.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

void SoundEntity::Awake() { Source(); }

// Callers go through here instead of m_AudioSource, so a request works even before Awake has run.
eng::AudioSource& SoundEntity::Source() {
    if (!m_AudioSource) m_AudioSource = GetGameObject().GetComponent<eng::AudioSource>();
    if (!m_AudioSource) m_AudioSource = &GetGameObject().AddComponent<eng::AudioSource>();
    return *m_AudioSource;
}

void SoundEntity::OnEnable() {
    if (!m_PlayOnEnable) return;
    PitchShift();
    Source().Play();
}

void SoundEntity::RequestPlaySound(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    if (!t_Clip) return;
    Source().PlayOneShot(t_Clip, t_VolumeScale);
}

// The null check comes first so that no routine is started for nothing.
void SoundEntity::RequestPlaySoundDelayed(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    if (!t_Clip) return;
    StartRoutine(PlayDelayed(t_Clip, t_VolumeScale));
}

void SoundEntity::RequestPlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    if (!t_Clip) return;
    PitchShift();
    RequestPlaySound(t_Clip, t_VolumeScale);
}

void SoundEntity::RequestPlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    if (!t_Clip) return;
    // The pitch is drawn at the request, not when the sound starts, so another shift or a reset
    // during the wait changes how this clip will sound.
    PitchShift();
    RequestPlaySoundDelayed(t_Clip, t_VolumeScale);
}

void SoundEntity::RequestPlayRandomSound(const Clips& t_Clips) { RequestPlaySound(GetRandomClip(t_Clips)); }
void SoundEntity::RequestPlayRandomSoundDelayed(const Clips& t_Clips) {
    RequestPlaySoundDelayed(GetRandomClip(t_Clips));
}

void SoundEntity::RequestPlayRandomSoundPitchShift(const Clips& t_Clips) {
    // Shifts before the clip is chosen, so even an empty list changes the source's pitch.
    PitchShift();
    RequestPlaySound(GetRandomClip(t_Clips));
}

void SoundEntity::RequestPlayRandomSoundPitchShiftDelayed(const Clips& t_Clips) {
    PitchShift();
    RequestPlaySoundDelayed(GetRandomClip(t_Clips));
}

void SoundEntity::RequestPlayOnce(const eng::AudioClip* t_Clip) {
    if (!t_Clip) return;
    eng::AudioSource& s = Source();
    // One-shots leave the source's own clip alone, so that clip must be set here before Play.
    if (s.IsPlaying()) return;
    s.Stop();
    s.SetClip(t_Clip);
    PitchShift();
    s.Play();
}

void SoundEntity::PitchShift() {
    Source().SetPitch(eng::Random::Cosmetic().Range(m_PitchShiftRange.x, m_PitchShiftRange.y));
}

void SoundEntity::ResetPitch() { Source().SetPitch(1.0f); }

void SoundEntity::SetDelayTime(float t_DelayTime) { m_Delayer = eng::WaitForSeconds{t_DelayTime}; }

const eng::AudioClip* SoundEntity::GetRandomClip(const Clips& t_Clips) const {
    if (t_Clips.empty()) {
        const eng::GameObject* parent = GetGameObject().Parent();
        eng::Log::Error("SoundEntiy:GetRandomClip(): No Clips in AudioClips array! (" +
                        (parent ? parent->Name() : GetGameObject().Name()) + ")");
        return nullptr;
    }
    // A single clip skips the draw and leaves the random stream where it was.
    if (t_Clips.size() == 1) return t_Clips.front();
    return t_Clips[static_cast<std::size_t>(eng::Random::Cosmetic().Range(0, static_cast<int>(t_Clips.size())))];
}

eng::Routine SoundEntity::PlayDelayed(const eng::AudioClip* t_Clip, float t_VolumeScale) {
    if (!m_Delayer) m_Delayer = eng::WaitForSeconds{m_DelayTime};
    // The clip is held by pointer across the wait, so it must still exist when the routine goes
    // on.
    co_await *m_Delayer;
    RequestPlaySound(t_Clip, t_VolumeScale);
}

}  // namespace qm
