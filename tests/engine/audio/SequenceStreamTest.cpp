/*
 * Parses a JSON sequence into a clip that has a stream and no held samples, then checks the stream
 * against the same loop rendered whole. The first test compares single blocks, the second compares
 * two looping sources in a mixer. Both take the output of Rendered() as the truth, so they show
 * that the two ways of rendering agree, not that the tune itself is right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClipFile.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

// Two bars with a long vibrato pad whose release runs over the loop's end, a sliding noise
// drum and an arpeggio: every kind of state a note carries from one block to the next.
const char* const kLoop = R"({"kind": "sequence", "tempo": 150, "steps": 32, "volume": 0.8, "tracks": [
    {"instrument": {"wave": "square", "duty": 0.25, "attack": 0.05, "release": 0.6, "volume": 0.3,
                    "vibrato": {"depth": 0.3, "rate": 5}},
     "pattern": "A3 - - - - - - - - - - - - - - - . . . . . . . . . . . . C4 - - -"},
    {"instrument": {"wave": "noise", "decay": 0.08, "sustain": 0, "volume": 0.4, "seed": 3}, "slide": -12,
     "pattern": "C6 . . . C7 . . ."},
    {"instrument": {"wave": "triangle", "decay": 0.1, "sustain": 0.4, "release": 0.05, "volume": 0.4,
                    "arpeggio": {"steps": [0, 3, 7], "step_time": 0.03}},
     "pattern": "E3 - . E3 . . G3 -"}]})";

// The stream sets the length, which is shorter for the last block and 0 past the end, where the
// result is an empty vector. Copying keeps the samples apart from whatever the stream does with
// its memory later.
std::vector<float> Block(SequenceStream& t_Stream, std::size_t t_Index) {
    std::size_t length = 0;
    const float* b = t_Stream.Block(t_Index, length);
    return std::vector<float>(b, b + length);
}

}  // namespace

TEST(SequenceStream, EveryBlockIsTheSameReachedInOrderOutOfOrderOrOnTheNextPass) {
    AudioClip clip;
    ASSERT_TRUE(AudioClipFile::Parse(kLoop, "loop.json", "loop", clip));
    ASSERT_TRUE(clip.stream && clip.samples.empty());
    const std::vector<float> whole = clip.Rendered();
    ASSERT_EQ(whole.size(), clip.Frames());
    // Rounds up so that a partly filled last block counts: 10 samples in blocks of 4 give 13 / 4 =
    // 3.
    const std::size_t blocks = (whole.size() + SequenceStream::kBlock - 1) / SequenceStream::kBlock;
    // With five or more blocks, the four indices read out of order below are all different and
    // jump both backwards and forwards.
    ASSERT_GT(blocks, 4u);

    const auto expectBlock = [&](const std::vector<float>& t_Got, std::size_t t_Index) {
        const std::size_t begin = t_Index * SequenceStream::kBlock;
        ASSERT_EQ(t_Got.size(), std::min(SequenceStream::kBlock, whole.size() - begin));
        for (std::size_t i = 0; i < t_Got.size(); ++i)
            ASSERT_NEAR(t_Got[i], whole[begin + i], 1e-5f) << t_Index << ":" << i;
    };
    // A second stream read out of order, then on round the loop twice (the wrapped tails).
    SequenceStream& stream = *clip.stream;
    for (const std::size_t index : {blocks / 2, std::size_t{1}, blocks - 1, std::size_t{0}})
        expectBlock(Block(stream, index), index);
    for (std::size_t pass = 0; pass < 2; ++pass)
        for (std::size_t b = 0; b < blocks; ++b) expectBlock(Block(stream, b), b);
    EXPECT_EQ(Block(stream, blocks).size(), 0u);
}

TEST(SequenceStream, AMutedLayerRendersNothingAndSoundsInStepWhenUnmuted) {
    World world;
    AudioMixer& mixer = world.GetService<AudioMixer>();
    AudioClip streamed, held;
    ASSERT_TRUE(AudioClipFile::Parse(kLoop, "loop.json", "loop", streamed));
    held = AudioClip{"held", streamed.Rendered()};
    // Read after Rendered() has run, so anything that call may have added to the count is already
    // in the baseline.
    const std::size_t before = streamed.stream->BlocksRendered();

    auto& a = world.CreateObject("Streamed").AddComponent<AudioSource>();
    auto& b = world.CreateObject("Held").AddComponent<AudioSource>();
    for (auto* s : {&a, &b}) {
        s->SetLoop(true);
        s->SetMute(true);
    }
    a.SetClip(&streamed);
    b.SetClip(&held);
    a.Play();
    b.Play();
    std::vector<float> out(2 * 1000);
    for (int i = 0; i < 50; ++i) mixer.Mix(out.data(), 1000);  // past the loop's end while muted
    // The mixes moved the muted source's time on by 50,000 frames without a single block being
    // rendered for it.
    EXPECT_EQ(streamed.stream->BlocksRendered(), before);

    // The streamed layer, unmuted there, plays what the same loop held whole plays from that point.
    const float at = a.GetTime();
    a.SetMute(false);
    std::vector<float> fromStream(2 * 1000), fromHeld(2 * 1000);
    mixer.Mix(fromStream.data(), 1000);
    a.SetMute(true);
    b.SetMute(false);
    // The held source kept moving, muted, while the streamed one was heard, so it is now 1000
    // frames ahead and must be set back to the noted time.
    b.SetTime(at);
    mixer.Mix(fromHeld.data(), 1000);
    float loudest = 0.0f;
    for (std::size_t i = 0; i < fromHeld.size(); ++i) {
        // The position went through a float in seconds, which can land a fraction of a sample off,
        // hence a wider tolerance than in the block test.
        ASSERT_NEAR(fromStream[i], fromHeld[i], 2e-3f) << i;
        loudest = std::max(loudest, std::fabs(fromHeld[i]));
    }
    // Without this, two silent outputs would agree and the test would pass having compared
    // nothing.
    EXPECT_GT(loudest, 0.05f);
}
