#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

namespace eng {

float AnimationClip::TrackLength() const {
    float length = 0.0f;
    for (const PositionTrack& t : tracks)
        if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
    return length;
}

AnimationClip AnimationClip::FromSprites(std::string t_Name, const std::vector<std::string>& t_Sprites, float t_Fps,
                                         bool t_Loop) {
    AnimationClip clip;
    clip.name = std::move(t_Name);
    clip.loop = t_Loop;
    // A non-positive rate would make frames last forever or no time at all; one frame a second
    // keeps a mistake visible without stalling anything.
    const float duration = t_Fps > 0.0f ? 1.0f / t_Fps : 1.0f;
    for (const std::string& s : t_Sprites) clip.frames.push_back({s, duration});
    return clip;
}

}  // namespace eng
