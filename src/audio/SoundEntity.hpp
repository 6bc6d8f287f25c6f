#pragma once
// The sound of one object that makes sound (a character, a gun, an item, the run controller, a
// typewriter, a menu): it wraps one audio source and plays one-shot clips on it, optionally a
// random clip from a list, optionally at a random pitch, optionally after a short delay.
//
// One-shots overlap and never change the source's own clip. The pitch belongs to the source, so
// a pitch shift also bends one-shots still sounding, and it stays until the next shift or
// ResetPitch. The delay is one reusable wait of m_DelayTime seconds of scaled time, made on the
// first delayed play and kept: changing m_DelayTime afterwards changes nothing, SetDelayTime
// does. Delayed plays are routines of this component, so they end with its object. A null clip
// is ignored everywhere; pitches come from the cosmetic random stream.

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"

namespace qm {

class SoundEntity : public eng::Component {
public:
    static constexpr float kDefaultDelayTime = 0.625f;
    static inline const eng::Vector2 kDefaultPitchShiftRange{0.9f, 1.1f};

    using Clips = std::vector<const eng::AudioClip*>;

    bool m_PlayOnEnable = false;
    eng::AudioSource* m_AudioSource = nullptr;  // found or added on the object when left unset
    float m_DelayTime = kDefaultDelayTime;
    eng::Vector2 m_PitchShiftRange = kDefaultPitchShiftRange;

    void Awake() override;
    void OnEnable() override;

    void RequestPlaySound(const eng::AudioClip* t_Clip, float t_VolumeScale = 1.0f);
    void RequestPlaySoundDelayed(const eng::AudioClip* t_Clip, float t_VolumeScale = 1.0f);
    void RequestPlaySoundPitchShift(const eng::AudioClip* t_Clip, float t_VolumeScale = 1.0f);
    void RequestPlaySoundPitchShiftDelayed(const eng::AudioClip* t_Clip, float t_VolumeScale = 1.0f);
    void RequestPlayRandomSound(const Clips& t_Clips);
    void RequestPlayRandomSoundDelayed(const Clips& t_Clips);
    void RequestPlayRandomSoundPitchShift(const Clips& t_Clips);
    void RequestPlayRandomSoundPitchShiftDelayed(const Clips& t_Clips);
    // A sound that never overlaps itself: nothing while the source plays its own clip; otherwise
    // the clip becomes the source's own and plays, pitch-shifted.
    void RequestPlayOnce(const eng::AudioClip* t_Clip);

    void PitchShift();
    void ResetPitch();
    void ResetPitchRange() { m_PitchShiftRange = kDefaultPitchShiftRange; }
    void SetDelayTime(float t_DelayTime);
    // One clip of the list: none (with an error line) for an empty list, the only one without
    // drawing a number, otherwise a uniform pick.
    const eng::AudioClip* GetRandomClip(const Clips& t_Clips) const;

    eng::AudioSource& Source();

private:
    eng::Routine PlayDelayed(const eng::AudioClip* t_Clip, float t_VolumeScale);

    std::optional<eng::WaitForSeconds> m_Delayer;
};

}  // namespace qm
