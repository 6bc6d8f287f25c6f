#pragma once
// A component that plays clips. It has its own clip, played with Play (from the start, looping if
// asked) and stopped with Stop, and it plays any number of one-shots over it (PlayOneShot) that
// neither replace its clip nor loop. Volume, pitch and mute are the source's and apply to
// everything it is playing: a pitch change also bends the one-shots still sounding. Pitch is the
// playback rate (2 plays twice as fast, an octave up). A muted source keeps playing silently, so
// it stays in step with others started with it. Disabling the source or its object stops it.
//
// Clips are borrowed: a clip must outlive the sources playing it (the AudioLibrary's live as long
// as the world). A null clip plays nothing.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class AudioMixer;

class AudioSource : public Component {
public:
    static constexpr float kMaximumPitch = 3.0f;
    // One-shots beyond this on one source cut the oldest, so a burst cannot grow without bound.
    static constexpr std::size_t kMaximumOneShots = 32;

    AudioSource() = default;
    ~AudioSource() override;

    const AudioClip* Clip() const { return m_Clip; }
    // Changing the clip stops the source's own playback (one-shots go on).
    void SetClip(const AudioClip* t_Clip);
    float Volume() const { return m_Volume; }
    void SetVolume(float t_Volume);  // clamped to 0..1
    float Pitch() const { return m_Pitch; }
    void SetPitch(float t_Pitch);  // clamped to 0..kMaximumPitch
    bool Loop() const { return m_Loop; }
    void SetLoop(bool t_Loop) { m_Loop = t_Loop; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool t_Mute) { m_Mute = t_Mute; }
    // Plays the clip each time the source becomes enabled and active.
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool t_Play) { m_PlayOnAwake = t_Play; }
    // The mixer group: "Game" (the default), "Music" or "Master".
    const std::string& OutputGroup() const { return m_OutputGroup; }
    void SetOutputGroup(std::string t_Group) { m_OutputGroup = std::move(t_Group); }

    // Starts the clip from its beginning (again, if it was playing). Nothing without a clip, or
    // while the source is disabled or its object inactive.
    void Play();
    void PlayOneShot(const AudioClip* t_Clip, float t_VolumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // Whether the source's own clip is playing (one-shots do not count; see isSounding).
    bool IsPlaying() const { return m_Playing; }
    // Whether anything is playing, one-shots included.
    bool IsSounding() const { return m_Playing || !m_OneShots.empty(); }
    // Position in the clip, in seconds.
    float GetTime() const;
    void SetTime(float t_Seconds);

    void OnEnable() override;
    void OnDisable() override;

    // Called by the mixer: adds this source's sound, times t_Gain, into t_Stereo and advances.
    void Mix(float* t_Stereo, int t_Frames, float t_Gain);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in samples
        float volumeScale = 1.0f;
    };

    // Mixes or only advances (t_Stereo null) one voice; false once it has ended.
    bool MixVoice(Voice& t_Voice, bool t_Loop, float* t_Stereo, int t_Frames, float t_Gain) const;
    void Attach();
    void Detach();

    const AudioClip* m_Clip = nullptr;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = false;
    std::string m_OutputGroup = "Game";

    bool m_Playing = false;
    Voice m_Main;
    std::vector<Voice> m_OneShots;
    AudioMixer* m_Mixer = nullptr;  // set while registered
};

}  // namespace eng
