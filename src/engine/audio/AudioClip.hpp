#pragma once
// A sound ready to play: mono float samples in -1..1 at the engine's one sample rate, and the
// name it is known by ("sfx/step"). Clips are read once, at start-up, from small parameter files
// (see AudioClipFile) and shared by every source that plays them; an empty clip is silence and
// plays as if it had ended at once. A clip made in code holds its samples; a sound effect read
// from a file holds its voice, synthesized the first time it is heard (LazySound); a music or
// ambience loop holds a stream, which renders it block by block as it is played (SequenceStream).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/LazySound.hpp"
#include "engine/audio/SequenceStream.hpp"

namespace eng {

struct AudioClip {
    static constexpr int kSampleRate = 48000;

    std::string name;
    std::vector<float> samples;
    std::shared_ptr<SequenceStream> stream = nullptr;  // set for loops rendered as they play; samples stay empty
    std::shared_ptr<LazySound> sound = nullptr;        // set for effects rendered when first heard; samples stay empty

    std::size_t Frames() const {
        if (stream) return stream->Frames();
        return sound ? sound->Frames() : samples.size();
    }
    // A held clip's samples, rendering a sound effect's on the first call (not for streams).
    const std::vector<float>& Samples() const { return sound ? sound->Samples() : samples; }
    bool empty() const { return Frames() == 0; }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(kSampleRate); }
    // Every sample at once (tools and tests; playback reads a stream block by block).
    std::vector<float> Rendered() const {
        if (!stream) return Samples();
        std::vector<float> out;
        out.reserve(stream->Frames());
        std::size_t length = 0;
        for (std::size_t b = 0; const float* block = stream->Block(b, length); ++b)
            out.insert(out.end(), block, block + length);
        return out;
    }
};

}  // namespace eng
