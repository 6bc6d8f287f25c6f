#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../engine/store/TempFolder.hpp"
#include "audio/SoundSetup.hpp"
#include "engine/audio/AudioLevels.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/headless/WavWriter.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

using namespace qm;

namespace {

constexpr int kRate = eng::AudioClip::kSampleRate;

// The volumes of one run of the test, in the preferences before the sound master starts, and
// whether the first moves of play sound over the level start (their pitches are random).
struct Volumes {
    float game = 1.0f;
    float music = 1.0f;
    bool effects = false;
};

// What a level start on the forest's first day sounds like through the headless WAV: the level's
// ambience, the week's songs with day 1 heard, and the first moves of the day's play (a step, a
// shot with its falling shell, an enemy alerted), mixed and written as the game writes it.
std::vector<float> LevelStartWav(const qmtest::TempFolder& t_Folder, Volumes t_Volumes, const std::string& t_Name) {
    // The pitches come from the cosmetic stream: seeded here, every render sounds the same
    // whatever ran before it.
    eng::Random::Seed(7);
    eng::World world;
    world.GetService<eng::Storage>().Preferences().SetFloat("Game_Volume", t_Volumes.game);
    world.GetService<eng::Storage>().Preferences().SetFloat("Music_Volume", t_Volumes.music);
    eng::AudioLibrary& library = world.GetService<eng::AudioLibrary>();
    EXPECT_EQ(library.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/audio"), 0);
    std::ifstream level(std::string(QM_SOURCE_ASSETS) + "/levels/FOREST.json");
    const std::string ambience = nlohmann::json::parse(level).at("LevelAmbience").get<std::string>();

    SoundMaster& master = InstallSoundMaster(world);
    master.SetAmbientTrack(ambience);
    master.SetMusicTracks(1);
    master.RequestMusic(1, 1);
    if (t_Volumes.effects) {
        master.PlaySound(library.Get("sfx/players/hunter_step_1"), SoundPlay{true, false, 0.35f});
        master.PlaySound(library.Get("sfx/weapons/rifle_fire"), SoundPlay{true, false, 1.0f});
        master.PlaySound(library.Get("sfx/weapons/rifle_shell"), SoundPlay{true, true, 1.0f});
        master.PlayRandomSound({library.Get("sfx/enemies/zombie_alert")}, SoundPlay{true, false, 1.0f});
    }

    eng::WavWriter wav;
    const std::string path = t_Folder.File(t_Name);
    EXPECT_TRUE(wav.Open(path, kRate));
    std::vector<float> frame(2 * 800);
    for (int f = 0; f < 60 * 4; ++f) {  // four seconds at 60 frames a second
        world.Frame(1.0f / 60.0f);
        world.GetService<eng::AudioMixer>().Mix(frame.data(), 800);
        wav.Write(frame.data(), 800);
    }
    EXPECT_TRUE(wav.Close());

    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 44u + 60u * 4u * 800u * 4u);
    std::vector<float> samples;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                 (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
        samples.push_back(static_cast<float>(v) / 32767.0f);
    }
    return samples;
}

float RmsDecibels(const std::vector<float>& t_Samples) { return eng::levels::ToDecibels(eng::levels::Rms(t_Samples)); }

}  // namespace

TEST(LevelStartSound, AmbienceAndTheDaysSongAreHeardAndNothingClips) {
    const qmtest::TempFolder folder;
    const std::vector<float> everything = LevelStartWav(folder, {1.0f, 1.0f, true}, "all.wav");
    const std::vector<float> ambienceOnly = LevelStartWav(folder, {1.0f, 0.0f}, "ambience.wav");
    const std::vector<float> musicOnly = LevelStartWav(folder, {0.0f, 1.0f}, "music.wav");

    EXPECT_GT(RmsDecibels(ambienceOnly), -55.0f);
    EXPECT_GT(RmsDecibels(musicOnly), -40.0f);
    // The music's day-1 layer is a drone on the week's root (A) with a pad above it.
    const std::vector<float> music = eng::levels::LeftChannel(musicOnly);
    EXPECT_GT(eng::levels::Tone(music, 110.0, kRate), 10.0 * eng::levels::Tone(music, 155.56, kRate));
    // Peak at most 0 dBFS after the mixer, with room to spare: no sample reached full scale.
    EXPECT_LT(eng::levels::Peak(everything), 0.95f);
    EXPECT_GT(eng::levels::Peak(everything), eng::levels::Peak(musicOnly));  // the shot stands out
}

TEST(LevelStartSound, EachVolumeStepMovesItsPartByTheSteppedDecibels) {
    const qmtest::TempFolder folder;
    const float music = RmsDecibels(LevelStartWav(folder, {0.0f, 1.0f}, "m10.wav"));
    const float musicStepDown = RmsDecibels(LevelStartWav(folder, {0.0f, 0.9f}, "m9.wav"));
    const float musicFirstStart = RmsDecibels(LevelStartWav(folder, {0.0f, 0.6f}, "m6.wav"));
    EXPECT_NEAR(music - musicStepDown, 1.9f, 0.05f);  // (-1 - -20) / 10
    EXPECT_NEAR(music - musicFirstStart, 7.6f, 0.05f);

    const float ambience = RmsDecibels(LevelStartWav(folder, {1.0f, 0.0f}, "a10.wav"));
    const float ambienceStepDown = RmsDecibels(LevelStartWav(folder, {0.9f, 0.0f}, "a9.wav"));
    EXPECT_NEAR(ambience - ambienceStepDown, 2.0f, 0.05f);  // (0 - -20) / 10
    EXPECT_LT(RmsDecibels(LevelStartWav(folder, {0.0f, 0.0f}, "none.wav")), -150.0f);
}
