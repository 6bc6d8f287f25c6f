#pragma once
// The mixer: every playing source of the world, summed into interleaved stereo at 48000 Hz.
// Sources feed one of three groups, "Game" (sound effects), "Music" and "Master"; the first two
// feed Master. The game sets a group's level through the exposed parameters "Game_Volume" and
// "Music_Volume", in decibels: 0 dB is unity and -80 dB or less is silence.
//
// There is no audio thread: the platform asks for a frame's worth of sound on the game thread
// (Mix) and queues it with the device, so sources are read and changed without locks. A
// source's playback advances only as sound is rendered, which is why even the headless platform
// renders, into nothing or into a WAV file.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/World.hpp"

namespace eng {

class AudioSource;

class AudioMixer : public Service {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kSilentDecibels = -80.0f;

    AudioMixer();

    // Sets an exposed parameter; false (with a warning) for an unknown name or a value that is
    // not a number. Values above +20 dB are held at +20.
    bool SetFloat(const std::string& t_Name, float t_Decibels);
    // The value last set (0 dB until then); false for an unknown name.
    bool GetFloat(const std::string& t_Name, float& t_Decibels) const;

    // The linear gain a source routed to t_Group gets from the groups (its own group and every
    // group above it). An unknown group feeds Master, with one warning per name.
    float GroupGain(const std::string& t_Group) const;
    bool HasGroup(const std::string& t_Group) const { return m_Groups.count(t_Group) != 0; }

    // Mixes t_Frames frames of every playing source into t_Stereo (left, right, left, ...),
    // overwriting it; a peak limiter keeps every sample within -1..1 without cutting the peaks
    // flat. Advances the sources.
    void Mix(float* t_Stereo, int t_Frames);
    // Advances every source by t_Frames frames as Mix would, without making any sound: for a run
    // that nobody hears. Clips end and loops wrap exactly as when they are mixed.
    void Advance(int t_Frames);

    // Kept by the sources themselves, while they are enabled.
    void Register(AudioSource& t_Source);
    void Unregister(AudioSource& t_Source);
    std::size_t SourceCount() const { return m_Sources.size(); }

private:
    struct Group {
        std::string parent;  // empty for Master
        float decibels = 0.0f;
    };

    std::map<std::string, Group> m_Groups;
    std::map<std::string, std::string> m_Parameters;  // exposed name -> group
    std::vector<AudioSource*> m_Sources;              // in the order they were enabled
    mutable std::set<std::string> m_WarnedGroups;
    // The limiter's gain recovers by this share of the way to 1 each sample (about 0.1 s).
    static constexpr float kLimiterRelease = 1.0f / (0.1f * kSampleRate);
    float m_LimiterGain = 1.0f;
    void Limit(float* t_Stereo, int t_Frames);
};

}  // namespace eng
