#pragma once
// A music or ambience loop rendered as it plays. A whole song held as samples costs about 6 MB
// for half a minute, and a week has seven of them running together, so a sequence is kept as
// its notes and turned into sound one block (4096 samples, about 85 ms) at a time, when a source
// first reads that block. The last few blocks are kept, so the sources sharing a clip and the
// read across a block's edge cost nothing extra.
//
// Playing straight on costs only the notes that sound in the block. Reading a block out of order
// (a muted layer made audible half-way through, a setTime) winds the notes sounding there
// forward from their starts without sound, so every block is the same whichever way it is
// reached. Notes whose release runs past the loop's end sound again at its start (the loop joins
// seamlessly), as the whole-loop render always did.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioSynth.hpp"

namespace eng {

class SequenceStream {
public:
    static constexpr std::size_t kBlock = 4096;
    static constexpr std::size_t kKeptBlocks = 3;

    explicit SequenceStream(SynthSequence t_Sequence);
    // The notes point into the stream's own copy of the sequence.
    SequenceStream(const SequenceStream&) = delete;
    SequenceStream& operator=(const SequenceStream&) = delete;

    // Length of the loop in samples.
    std::size_t Frames() const { return m_Frames; }
    // The samples of block t_Index (kBlock of them, fewer for the last block; t_Length says how
    // many), clipped to -1..1. Valid until kKeptBlocks other blocks have been read. An index past
    // the end gives an empty block.
    const float* Block(std::size_t t_Index, std::size_t& t_Length);
    // Blocks rendered so far (a measure for tests and benchmarks).
    std::size_t BlocksRendered() const { return m_Rendered; }

private:
    // One note of one track, placed on the loop.
    struct Event {
        std::size_t start = 0;   // first sample
        std::size_t length = 0;  // samples of sound, release included
        const SynthVoice* voice = nullptr;
        float from = 0.0f;
        float to = 0.0f;
        double seconds = 0.0;
        float releaseAt = 0.0f;
    };
    struct Sounding {
        std::size_t event = 0;
        std::size_t offset = 0;  // where in the block it starts, for a note starting there
        VoiceCursor cursor;
    };
    struct Kept {
        std::size_t index = static_cast<std::size_t>(-1);
        std::size_t length = 0;
        unsigned long long used = 0;
        std::vector<float> samples;
    };

    void Seek(std::size_t t_Index);
    void RenderNext(Kept& t_Slot);

    SynthSequence m_Sequence;
    std::vector<Event> m_Events;  // by start
    std::size_t m_Frames = 0;

    static constexpr std::size_t kNotReady = static_cast<std::size_t>(-1);
    std::size_t m_Next = 0;  // the block the sounding notes are ready for
    std::size_t m_NextEvent = 0;
    std::vector<Sounding> m_Sounding;
    Kept m_Kept[kKeptBlocks];
    unsigned long long m_Clock = 0;
    std::size_t m_Rendered = 0;
};

}  // namespace eng
