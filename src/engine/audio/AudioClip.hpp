#pragma once
// A sound ready to play: mono float samples in -1..1 at the engine's one sample rate, and the
// name it is known by ("sfx/step"). Clips are made once, at start-up, by synthesis from small
// parameter files (see AudioClipFile) and shared by every source that plays them; an empty clip
// is silence and plays as if it had ended at once.

#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    static constexpr int kSampleRate = 48000;

    std::string name;
    std::vector<float> samples;

    bool empty() const { return samples.empty(); }
    // Seconds.
    float length() const { return static_cast<float>(samples.size()) / static_cast<float>(kSampleRate); }
};

}  // namespace eng
