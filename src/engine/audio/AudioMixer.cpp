#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Mathf.hpp"

namespace eng {

namespace {
constexpr float kLoudestDecibels = 20.0f;
const std::string kMaster = "Master";
}  // namespace

AudioMixer::AudioMixer() {
    m_Groups[kMaster] = Group{};
    m_Groups["Game"] = Group{kMaster};
    m_Groups["Music"] = Group{kMaster};
    m_Parameters["Game_Volume"] = "Game";
    m_Parameters["Music_Volume"] = "Music";
}

bool AudioMixer::SetFloat(const std::string& t_Name, float t_Decibels) {
    const auto it = m_Parameters.find(t_Name);
    if (it == m_Parameters.end()) {
        Log::Warning("[AudioMixer:SetFloat] The mixer exposes no parameter \"" + t_Name + "\"");
        return false;
    }
    if (std::isnan(t_Decibels)) {
        Log::Warning("[AudioMixer:SetFloat] Ignored a value that is not a number for \"" + t_Name + "\"");
        return false;
    }
    m_Groups[it->second].decibels = std::min(t_Decibels, kLoudestDecibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& t_Name, float& t_Decibels) const {
    const auto it = m_Parameters.find(t_Name);
    if (it == m_Parameters.end()) return false;
    t_Decibels = m_Groups.at(it->second).decibels;
    return true;
}

float AudioMixer::GroupGain(const std::string& t_Group) const {
    auto it = m_Groups.find(t_Group);
    if (it == m_Groups.end()) {
        if (m_WarnedGroups.insert(t_Group).second)
            Log::Warning("[AudioMixer] There is no mixer group \"" + t_Group + "\"; its sources play through Master");
        it = m_Groups.find(kMaster);
    }
    float gain = 1.0f;
    for (;;) {
        gain *= it->second.decibels <= kSilentDecibels ? 0.0f : Mathf::DecibelToLinear(it->second.decibels);
        if (it->second.parent.empty()) return gain;
        it = m_Groups.find(it->second.parent);
    }
}

void AudioMixer::Mix(float* t_Stereo, int t_Frames) {
    if (!t_Stereo || t_Frames <= 0) return;
    std::fill(t_Stereo, t_Stereo + static_cast<std::size_t>(t_Frames) * 2, 0.0f);
    for (AudioSource* source : m_Sources)
        if (source->IsSounding()) source->Mix(t_Stereo, t_Frames, GroupGain(source->OutputGroup()));
    Limit(t_Stereo, t_Frames);
}

void AudioMixer::Advance(int t_Frames) {
    if (t_Frames <= 0) return;
    for (AudioSource* source : m_Sources)
        if (source->IsSounding()) source->Mix(nullptr, t_Frames, 0.0f);
}

// A peak limiter on the master output: when the sum of the sources would pass full scale (a shot,
// a blast and a hit in the same instant over the music) the whole mix is turned down at once by
// just enough, and comes back up over about a tenth of a second, instead of having its peaks cut
// flat, which is what a player hears as a crackle. Below full scale it does nothing at all.
void AudioMixer::Limit(float* t_Stereo, int t_Frames) {
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(t_Frames); ++frame) {
        float& left = t_Stereo[frame * 2];
        float& right = t_Stereo[frame * 2 + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        const float wanted = peak > 1.0f ? 1.0f / peak : 1.0f;
        if (wanted < m_LimiterGain)
            m_LimiterGain = wanted;
        else
            m_LimiterGain += (wanted - m_LimiterGain) * kLimiterRelease;
        left = std::clamp(left * m_LimiterGain, -1.0f, 1.0f);
        right = std::clamp(right * m_LimiterGain, -1.0f, 1.0f);
    }
}

void AudioMixer::Register(AudioSource& t_Source) {
    if (std::find(m_Sources.begin(), m_Sources.end(), &t_Source) == m_Sources.end()) m_Sources.push_back(&t_Source);
}

void AudioMixer::Unregister(AudioSource& t_Source) {
    m_Sources.erase(std::remove(m_Sources.begin(), m_Sources.end(), &t_Source), m_Sources.end());
}

}  // namespace eng
