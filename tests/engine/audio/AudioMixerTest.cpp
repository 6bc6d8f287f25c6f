#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/headless/WavWriter.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

AudioClip Constant(std::size_t t_Samples, float t_Level) {
    return AudioClip{"constant", std::vector<float>(t_Samples, t_Level)};
}

// Sample i is i / n: every output sample shows exactly where in the clip playback was.
AudioClip Ramp(std::size_t t_Samples) {
    AudioClip clip{"ramp", {}};
    for (std::size_t i = 0; i < t_Samples; ++i)
        clip.samples.push_back(static_cast<float>(i) / static_cast<float>(t_Samples));
    return clip;
}

class AudioMixing : public ::testing::Test {
protected:
    AudioSource& MakeSource(const AudioClip* t_Clip, const std::string& t_Group = "Game") {
        AudioSource& s = world.CreateObject("Source").AddComponent<AudioSource>();
        s.SetClip(t_Clip);
        s.SetOutputGroup(t_Group);
        return s;
    }
    // The left channel of t_Frames mixed frames (both channels are checked equal).
    std::vector<float> Mix(int t_Frames) {
        std::vector<float> stereo(static_cast<std::size_t>(t_Frames) * 2, 123.0f);
        mixer.Mix(stereo.data(), t_Frames);
        std::vector<float> left;
        for (int i = 0; i < t_Frames; ++i) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
            left.push_back(stereo[2 * i]);
        }
        return left;
    }

    World world;
    AudioMixer& mixer = world.GetService<AudioMixer>();
    const AudioClip half = Constant(48000, 0.5f);
};

}  // namespace

TEST_F(AudioMixing, DecibelParametersScaleTheirGroups) {
    AudioSource& game = MakeSource(&half, "Game");
    AudioSource& music = MakeSource(&half, "Music");
    game.SetLoop(true);
    music.SetLoop(true);
    game.Play();
    EXPECT_EQ(Mix(4), std::vector<float>(4, 0.5f));  // 0 dB is unity, until anything is set

    struct Case {
        float decibels;
        float level;
    };
    for (const Case c : {Case{0.0f, 0.5f}, Case{-6.0206f, 0.25f}, Case{-20.0f, 0.05f}, Case{-80.0f, 0.0f},
                         Case{-200.0f, 0.0f}, Case{6.0206f, 1.0f}}) {
        ASSERT_TRUE(mixer.SetFloat("Game_Volume", c.decibels));
        float back = 1.0f;
        ASSERT_TRUE(mixer.GetFloat("Game_Volume", back));
        EXPECT_EQ(back, c.decibels);
        EXPECT_NEAR(Mix(1)[0], c.level, 1e-5f) << c.decibels << " dB";
    }

    // Music has its own parameter and leaves game sounds alone.
    ASSERT_TRUE(mixer.SetFloat("Game_Volume", 0.0f));
    game.Stop();
    music.Play();
    ASSERT_TRUE(mixer.SetFloat("Music_Volume", -6.0206f));
    EXPECT_NEAR(Mix(1)[0], 0.25f, 1e-5f);
    ASSERT_TRUE(mixer.SetFloat("Game_Volume", -80.0f));
    EXPECT_NEAR(Mix(1)[0], 0.25f, 1e-5f);
}

TEST_F(AudioMixing, BadParametersAndGroupsAreReportedNotFatal) {
    LogCapture cap;
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Master_Volume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("Master_Volume", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("Game_Volume", NAN));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "Master_Volume"));
    ASSERT_TRUE(mixer.SetFloat("Music_Volume", 100.0f));
    ASSERT_TRUE(mixer.GetFloat("Music_Volume", value));
    EXPECT_EQ(value, 20.0f);

    // An unknown group plays through Master, with one warning however often it is mixed.
    AudioSource& s = MakeSource(&half, "Sfx");
    s.Play();
    EXPECT_EQ(Mix(2), std::vector<float>(2, 0.5f));
    Mix(2);
    EXPECT_EQ(cap.Count("\"Sfx\""), 1u);
}

TEST_F(AudioMixing, VolumeAndClamping) {
    AudioSource& a = MakeSource(&half);
    a.SetVolume(0.5f);
    a.Play();
    EXPECT_EQ(Mix(1)[0], 0.25f);
    a.SetVolume(7.0f);  // held at 1
    const AudioClip loud = Constant(100, 0.8f);
    AudioSource& b = MakeSource(&loud);
    b.Play();
    EXPECT_NEAR(Mix(1)[0], 1.0f, 1e-6f);  // 0.5 + 0.8, turned down to full scale
    const AudioClip negative = Constant(100, -0.9f);
    b.SetClip(&negative);
    a.Stop();
    b.Play();
    AudioSource& c = MakeSource(&negative);
    c.Play();
    EXPECT_NEAR(Mix(1)[0], -1.0f, 1e-6f);
}

// Two loud sources together pass full scale: the limiter turns the mix down by just enough at
// once, so nothing is cut flat and the shape of the sound stays, then gives the level back.
TEST_F(AudioMixing, TheLimiterKeepsPeaksWithinFullScaleWithoutCuttingThemFlat) {
    AudioClip wave{"wave", {}};
    for (int i = 0; i < 4800; ++i) wave.samples.push_back(0.9f * std::sin(static_cast<float>(i) * 0.05f));
    AudioSource& a = MakeSource(&wave);
    AudioSource& b = MakeSource(&wave);
    a.Play();
    b.Play();
    const std::vector<float> loud = Mix(4800);
    float peak = 0.0f;
    int atFullScale = 0;
    for (const float s : loud) {
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) >= 0.9999f) ++atFullScale;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f) << "turned down by just enough";
    // Cut at full scale, this sine (peaks at 1.8) would sit there for about 3,000 samples.
    EXPECT_LT(atFullScale, 500) << "the peaks are turned down, not cut flat";

    // Quiet again: a level of 0.5 comes back whole within a second.
    a.Stop();
    b.Stop();
    AudioSource& c = MakeSource(&half);
    c.SetLoop(true);
    c.Play();
    Mix(48000);
    EXPECT_NEAR(Mix(1)[0], 0.5f, 0.001f);
}

TEST_F(AudioMixing, PitchChangesThePlaybackRate) {
    const AudioClip ramp = Ramp(1000);
    AudioSource& s = MakeSource(&ramp);
    s.SetPitch(2.0f);
    s.Play();
    const std::vector<float> out = Mix(600);
    for (int k = 0; k < 500; ++k) ASSERT_EQ(out[k], ramp.samples[2 * k]) << k;
    for (int k = 500; k < 600; ++k) ASSERT_EQ(out[k], 0.0f) << k;
    EXPECT_FALSE(s.IsPlaying());  // the clip lasted half as long

    // Half speed reads between samples.
    s.SetPitch(0.5f);
    s.Play();
    const std::vector<float> slow = Mix(4);
    EXPECT_FLOAT_EQ(slow[1], (ramp.samples[0] + ramp.samples[1]) / 2.0f);
    EXPECT_FLOAT_EQ(slow[2], ramp.samples[1]);
    EXPECT_NEAR(s.GetTime(), 2.0f / 48000.0f, 1e-7f);

    s.SetPitch(-1.0f);
    EXPECT_EQ(s.Pitch(), 0.0f);
    s.SetPitch(10.0f);
    EXPECT_EQ(s.Pitch(), AudioSource::kMaximumPitch);
}

TEST_F(AudioMixing, OneShotsOverlapWithoutTakingTheClip) {
    const AudioClip quarter = Constant(100, 0.25f);
    const AudioClip longer = Constant(200, 0.1f);
    AudioSource& s = MakeSource(nullptr);
    s.PlayOneShot(&quarter);
    s.PlayOneShot(&quarter, 0.5f);
    EXPECT_EQ(s.Clip(), nullptr);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsSounding());
    EXPECT_NEAR(Mix(1)[0], 0.375f, 1e-6f);

    // A one-shot goes on over the source's own clip, and past its end.
    s.SetClip(&longer);
    s.Play();
    EXPECT_NEAR(Mix(99)[0], 0.375f + 0.1f, 1e-6f);  // the two quarters end here
    s.PlayOneShot(&longer);
    std::vector<float> out = Mix(150);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[100], 0.2f, 1e-6f);  // the clip's last sample
    EXPECT_NEAR(out[101], 0.1f, 1e-6f);  // then only the one-shot
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsSounding());
    Mix(50);
    EXPECT_FALSE(s.IsSounding());

    // A pitch change bends the one-shots already sounding.
    const AudioClip ramp = Ramp(1000);
    s.PlayOneShot(&ramp);
    Mix(10);
    s.SetPitch(2.0f);
    EXPECT_EQ(Mix(1)[0], ramp.samples[10]);
    EXPECT_EQ(Mix(1)[0], ramp.samples[12]);
}

TEST_F(AudioMixing, LoopingClipsWrapAndOthersEnd) {
    const AudioClip ramp = Ramp(100);
    AudioSource& s = MakeSource(&ramp);
    s.SetLoop(true);
    s.Play();
    const std::vector<float> out = Mix(250);
    for (int k = 0; k < 250; ++k) ASSERT_EQ(out[k], ramp.samples[k % 100]) << k;
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.GetTime(), 50.0f / 48000.0f, 1e-7f);

    s.SetLoop(false);
    const std::vector<float> tail = Mix(100);
    EXPECT_EQ(tail[49], ramp.samples[99]);
    EXPECT_EQ(tail[50], 0.0f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.GetTime(), 0.0f);
}

TEST_F(AudioMixing, MutedSourcesKeepTimeWithTheOthers) {
    const AudioClip ramp = Ramp(1000);
    AudioSource& audible = MakeSource(&ramp);
    AudioSource& muted = MakeSource(&ramp);
    muted.SetMute(true);
    audible.Play();
    muted.Play();
    const std::vector<float> out = Mix(300);
    EXPECT_EQ(out[299], ramp.samples[299]);  // only the audible one
    EXPECT_EQ(muted.GetTime(), audible.GetTime());
    EXPECT_TRUE(muted.IsPlaying());

    audible.SetMute(true);
    muted.SetMute(false);
    EXPECT_EQ(Mix(1)[0], ramp.samples[300]);  // the layer comes in where the other left off

    // Silenced by its group, a source also keeps moving.
    ASSERT_TRUE(mixer.SetFloat("Game_Volume", -80.0f));
    Mix(99);
    ASSERT_TRUE(mixer.SetFloat("Game_Volume", 0.0f));
    EXPECT_EQ(Mix(1)[0], ramp.samples[400]);
}

TEST_F(AudioMixing, StopSilencesEverything) {
    AudioSource& s = MakeSource(&half);
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(&half);
    Mix(10);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsSounding());
    EXPECT_EQ(s.GetTime(), 0.0f);
    EXPECT_EQ(Mix(5), std::vector<float>(5, 0.0f));
    s.Play();  // and a new Play starts from the beginning
    EXPECT_EQ(s.GetTime(), 0.0f);
    EXPECT_EQ(Mix(1)[0], 0.5f);
}

TEST_F(AudioMixing, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject& object = world.CreateObject("Ambience");
    object.SetActive(false);
    AudioSource& s = object.AddComponent<AudioSource>();
    s.SetClip(&half);
    s.SetLoop(true);
    s.SetPlayOnAwake(true);
    s.Play();  // an inactive object plays nothing
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(mixer.SourceCount(), 0u);

    object.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(Mix(1)[0], 0.5f);

    object.SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(mixer.SourceCount(), 0u);
    EXPECT_EQ(Mix(1)[0], 0.0f);

    object.SetActive(true);  // every enable plays again
    EXPECT_TRUE(s.IsPlaying());
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    s.PlayOneShot(&half);
    EXPECT_FALSE(s.IsSounding());

    s.SetEnabled(true);
    world.Destroy(object);
    world.Frame(0.016f);
    EXPECT_EQ(mixer.SourceCount(), 0u);
    EXPECT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(AudioMixing, WrittenToAWavFileWithTheRightHeaderAndLength) {
    const auto path = std::filesystem::temp_directory_path() / ("quellmoor-mix-" + std::to_string(::getpid()) + ".wav");
    AudioSource& s = MakeSource(&half);
    s.SetLoop(true);
    s.Play();
    {
        WavWriter wav;
        ASSERT_TRUE(wav.Open(path.string(), AudioMixer::kSampleRate));
        std::vector<float> block(2 * 800);
        for (int i = 0; i < 3; ++i) {
            mixer.Mix(block.data(), 800);
            wav.Write(block.data(), 800);
        }
        ASSERT_TRUE(wav.Close());
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    const auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    const auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };

    const std::uint32_t dataBytes = 2400 * 2 * 2;  // frames x channels x 16 bits
    ASSERT_EQ(bytes.size(), 44u + dataBytes);
    EXPECT_EQ(tag(0), "RIFF");
    EXPECT_EQ(u32(4), 36u + dataBytes);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 2u);  // stereo
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u32(28), 48000u * 4);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), dataBytes);
    for (std::size_t at = 44; at < bytes.size(); at += 2)
        ASSERT_EQ(static_cast<std::int16_t>(u16(at)), 16384) << at;  // 0.5 of full scale
}
