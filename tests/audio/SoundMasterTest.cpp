/*
 * Drives the sound master as the game does, by volume requests, days, weeks and level ambience,
 * and reads the outcome from the mixer's parameters, the preferences and the state of the tracks.
 * A week's seven songs play together as layers, and all but the day's one are muted, so most music
 * tests look at two things: which tracks are audible and where their playback has got to.
 * SetMusicTracks loads a week's songs before RequestMusic picks the layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ButtonVolumeRequest.hpp"
#include "audio/SoundMaster.hpp"
#include "audio/SoundSetup.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

using namespace qm;

namespace {

// A world with a sound master whose songs are short, distinct constant clips, so a test can
// tell which one is heard.
class SoundMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AudioLibrary& library = world.GetService<eng::AudioLibrary>();
        // The library is filled before the master is installed, so that names looked up during the
        // install can be found.
        for (int w = 1; w <= 4; ++w)
            for (int d = 1; d <= 7; ++d)
                library.Add(Clip("music/week" + std::to_string(w) + "_day" + std::to_string(d), 4800));
        library.Add(Clip("music/save_theme", 4800));
        library.Add(Clip("ambience/default", 4800));
        library.Add(Clip("ambience/forest", 4800));
        master = &InstallSoundMaster(world);
        music = master->m_MusicMaster;
    }

    // The samples are the same in each clip; tests tell songs apart by clip pointer or track
    // index, not by loudness.
    static eng::AudioClip Clip(std::string t_Name, std::size_t t_Frames) {
        return eng::AudioClip{std::move(t_Name), std::vector<float>(t_Frames, 0.01f)};
    }
    const eng::AudioClip* Song(int t_Week, int t_Day) {
        return world.GetService<eng::AudioLibrary>().Find("music/week" + std::to_string(t_Week) + "_day" +
                                                          std::to_string(t_Day));
    }
    // Indices of the tracks that play unmuted, counted from 0: day 1 of a week is 0 and day 7 is
    // 6. A muted track may well be playing, so both conditions are needed.
    std::vector<int> Audible() const {
        std::vector<int> out;
        for (int i = 0; i < 7; ++i)
            if (music->m_MusicTracks[i]->IsPlaying() && !music->m_MusicTracks[i]->Mute()) out.push_back(i);
        return out;
    }
    float Decibels(const char* t_Parameter) {
        float db = 0.0f;
        EXPECT_TRUE(world.GetService<eng::AudioMixer>().GetFloat(t_Parameter, db));
        return db;
    }
    // The fallback of -1 lies outside the range of volumes, so a preference never written can't
    // pass for a stored 0.
    float Preference(const char* t_Key) {
        return world.GetService<eng::Storage>().Preferences().GetFloat(t_Key, -1.0f);
    }
    // Lets the tracks play on by this many frames, each of which takes two floats, left and right.
    // The mixed samples are thrown away.
    void Mix(int t_Frames) {
        std::vector<float> out(static_cast<std::size_t>(t_Frames) * 2);
        world.GetService<eng::AudioMixer>().Mix(out.data(), t_Frames);
    }

    eng::World world;
    SoundMaster* master = nullptr;
    MusicMaster* music = nullptr;
};

}  // namespace

TEST_F(SoundMasterTest, AFirstStartWritesTheDefaultVolumesAndASecondMasterRemovesItself) {
    EXPECT_FLOAT_EQ(Preference("Game_Volume"), 1.0f);
    EXPECT_FLOAT_EQ(Preference("Music_Volume"), 0.6f);
    EXPECT_FLOAT_EQ(Decibels("Game_Volume"), 0.0f);
    // The music range runs from -20 dB to -1 dB, so the default 0.6 gives -20 + 11.4 = -8.6 dB.
    EXPECT_NEAR(Decibels("Music_Volume"), -20.0f + 19.0f * 0.6f, 1e-5f);
    EXPECT_EQ(&InstallSoundMaster(world), master);

    auto& second = world.CreateObject("Another").AddComponent<SoundMaster>();
    // The extra master removes its object by the end of this frame, so the reference to it must
    // not be used afterwards.
    world.Frame(0.016f);
    EXPECT_EQ(SoundMaster::m_Instance, master);
    EXPECT_EQ(world.Find("Another"), nullptr);
    (void)second;
}

// Above 0, game volume maps to -20..0 dB and music to -20..-1 dB; music at 0.5 is -20 + 9.5 =
// -10.5 dB. Exactly 0 leaves that line and drops to -80 or -200 dB. Targets outside 0..1 are
// clamped before they are stored, so 1.7 is kept as 1 and -0.3 as 0.
TEST_F(SoundMasterTest, VolumesAreLinearInDecibelsAndSilentOnlyAtZero) {
    struct Case {
        bool music;
        float target;
        float decibels;
        float stored;
    };
    for (const Case& c : {Case{true, 0.0f, -200.0f, 0.0f}, Case{false, 0.0f, -80.0f, 0.0f},
                          Case{false, 1.0f, 0.0f, 1.0f}, Case{true, 1.0f, -1.0f, 1.0f}, Case{true, 0.5f, -10.5f, 0.5f},
                          Case{false, 1.7f, 0.0f, 1.0f}, Case{false, -0.3f, -80.0f, 0.0f}}) {
        if (c.music)
            master->RequestAdjustMusicVolume(c.target);
        else
            master->RequestAdjustGameVolume(c.target);
        const char* key = c.music ? "Music_Volume" : "Game_Volume";
        EXPECT_FLOAT_EQ(Decibels(key), c.decibels) << key << " " << c.target;
        EXPECT_FLOAT_EQ(c.music ? master->m_CurrentMusicDB : master->m_CurrentGameDB, c.decibels);
        EXPECT_FLOAT_EQ(Preference(key), c.stored) << key << " " << c.target;
    }
}

TEST_F(SoundMasterTest, VolumeButtonsStepATenthWithoutSnapping) {
    world.CreateObject("Game Down").AddComponent<ButtonVolumeRequest>();
    // No sound type is set on this button, so it also checks that game volume is the default.
    auto& game = *world.Find("Game Down")->GetComponent<ButtonVolumeRequest>();
    auto& musicButton = world.CreateObject("Music Down").AddComponent<ButtonVolumeRequest>();
    musicButton.m_SoundType = SoundMaster::SoundType::MUSIC;

    // A tenth has no exact float value, so repeated steps drift slightly. Nothing rounds the drift
    // away, and whether a step lands just above or just below 0 decides between about -20 dB and
    // silence.
    for (int i = 0; i < 9; ++i) game.RequestSoundDecrement();
    EXPECT_GT(Decibels("Game_Volume"), -20.0f);  // a tenth left: -18 dB
    game.RequestSoundDecrement();
    EXPECT_FLOAT_EQ(Decibels("Game_Volume"), -80.0f);  // just below 0: silence
    game.RequestSoundIncrement();
    EXPECT_NEAR(Decibels("Game_Volume"), -18.0f, 1e-4f);

    // From the first start's 0.6, six steps leave a sliver above 0 and the seventh silences.
    for (int i = 0; i < 6; ++i) musicButton.RequestSoundDecrement();
    EXPECT_NEAR(Decibels("Music_Volume"), -20.0f, 1e-4f);
    musicButton.RequestSoundDecrement();
    EXPECT_FLOAT_EQ(Decibels("Music_Volume"), -200.0f);
}

// The heard track is (day - 1) % 7, so day 8 is track 0 again and day 14 is track 6. Days 1 and 8
// put the tracks back to the start, while the others only change which one is muted.
TEST_F(SoundMasterTest, TheDayPicksTheHeardLayerAndTheFirstDayOfAWeekRestartsThemAll) {
    master->SetMusicTracks(1);
    struct Case {
        int day;
        int heard;
        bool restarted;
    };
    for (const Case& c :
         {Case{1, 0, true}, Case{2, 1, false}, Case{7, 6, false}, Case{8, 0, true}, Case{14, 6, false}}) {
        // Playing on first makes a restart visible: by day 8 the tracks have moved 3000 frames,
        // still short of the clips' 4800, so a time of 0 can't come from looping.
        Mix(1000);
        // Track 3 is not the heard one in these cases, so its time shows that muted layers move
        // and restart with the rest.
        const float before = music->m_MusicTracks[3]->GetTime();
        master->RequestMusic(c.day, (c.day - 1) / 7 + 1);
        EXPECT_EQ(Audible(), std::vector<int>{c.heard}) << "day " << c.day;
        if (c.restarted)
            EXPECT_EQ(music->m_MusicTracks[3]->GetTime(), 0.0f) << "day " << c.day;
        else
            EXPECT_EQ(music->m_MusicTracks[3]->GetTime(), before) << "day " << c.day;
        for (int i = 1; i < 7; ++i)
            EXPECT_EQ(music->m_MusicTracks[i]->GetTime(), music->m_MusicTracks[0]->GetTime()) << "in step";
    }
}

TEST_F(SoundMasterTest, WeeksPickTheirSongsAndOutOfRangeWeeksTheNearestOne) {
    // Each pair is the week asked for and the week whose songs are expected: 0 goes up to 1 and 9
    // comes down to 4.
    for (const auto& [week, songs] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 4}}) {
        master->SetMusicTracks(week);
        for (int d = 0; d < 7; ++d) EXPECT_EQ(music->m_MusicTracks[d]->Clip(), Song(songs, d + 1)) << week;
    }
}

// Day 10 is no first day of a week, so no restart is due, yet nothing is playing so far. The
// request has to start the tracks itself, the muted ones too, or a resumed run would stay silent
// until the next week.
TEST_F(SoundMasterTest, ARunResumedMidWeekHasMusic) {
    master->SetMusicTracks(2);
    master->RequestMusic(10, 2);
    EXPECT_EQ(Audible(), std::vector<int>{2});
    for (auto* track : music->m_MusicTracks) EXPECT_TRUE(track->IsPlaying());
}

TEST_F(SoundMasterTest, SaveThemeGameOverAndContinue) {
    master->SetMusicTracks(1);
    master->RequestMusic(3, 1);
    Mix(500);
    master->RequestSaveTheme();
    EXPECT_TRUE(Audible().empty());
    EXPECT_TRUE(music->m_DefaultMusicTrack->IsPlaying());
    EXPECT_FALSE(music->m_DefaultMusicTrack->Mute());
    EXPECT_EQ(music->m_DefaultMusicTrack->Clip(), world.GetService<eng::AudioLibrary>().Find("music/save_theme"));

    master->SetMusicTracks(2);
    master->RequestMusic(8, 2);  // the next week stops the theme and starts its own songs
    EXPECT_FALSE(music->m_DefaultMusicTrack->IsPlaying());
    EXPECT_EQ(Audible(), std::vector<int>{0});

    master->RequestMusic(9, 2);
    Mix(700);
    // Muting must not rewind: the position read after it has to be the same once day 9 is
    // requested again.
    master->MuteAllTracks();  // game over
    EXPECT_TRUE(Audible().empty());
    const float at = music->m_MusicTracks[1]->GetTime();
    master->RequestMusic(9, 2);  // continue: the same song, where it had got to
    EXPECT_EQ(Audible(), std::vector<int>{1});
    EXPECT_EQ(music->m_MusicTracks[1]->GetTime(), at);
}

TEST_F(SoundMasterTest, AmbienceFollowsTheLevelAndFallsBackToTheDefault) {
    eng::LogCapture log;
    master->SetAmbientTrack(std::string("ambience/forest"));
    EXPECT_EQ(master->m_AmbienceSource->Clip(), world.GetService<eng::AudioLibrary>().Find("ambience/forest"));
    EXPECT_TRUE(master->m_AmbienceSource->IsPlaying());
    master->ResetAmbience();
    EXPECT_EQ(master->m_AmbienceSource->Clip(), master->m_DefaultAmbienceClip);
    master->StopAmbience();
    EXPECT_FALSE(master->m_AmbienceSource->IsPlaying());

    master->SetAmbientTrack(std::string(""));
    EXPECT_EQ(master->m_AmbienceSource->Clip(), master->m_DefaultAmbienceClip);
    // A name the library lacks is logged and leaves an empty clip on the source, not the default
    // ambience.
    master->SetAmbientTrack(std::string("ambience/moon"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "ambience/moon"));
    EXPECT_TRUE(master->m_AmbienceSource->Clip()->empty());
}
