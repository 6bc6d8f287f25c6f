/*
 * Plays clips of constant samples through a SoundEntity and reads the peak of the mixer's output,
 * so the level alone tells which clips are sounding. Time passes by hand: Wait runs world frames
 * until a delay is over, then Heard mixes a short block. Picks from a list are checked directly,
 * against the log and the state of the cosmetic random stream.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/SoundEntity.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace qm;

namespace {

class SoundEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The voice hangs under a parent because the error for an empty list has to name its
        // owner, Zombie.
        eng::GameObject& zombie = world.CreateObject("Zombie");
        entity = &world.CreateObject("Voice", &zombie).AddComponent<SoundEntity>();
        world.Frame(0.0f);
    }
    // Loudest sample of the next few frames of the mix.
    float Heard() {
        std::vector<float> out(2 * 64);
        world.GetService<eng::AudioMixer>().Mix(out.data(), 64);
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, s);
        return peak;
    }
    void Wait(float t_Seconds) {
        // The slack keeps float rounding from adding a frame: 0.05 seconds is two steps of 0.025.
        for (float t = 0.0f; t < t_Seconds - 1e-4f; t += 0.025f) world.Frame(0.025f);
    }

    eng::World world;
    SoundEntity* entity = nullptr;
    // The values differ and add up to 0.75, so one peak tells beep, boop or both.
    const eng::AudioClip beep{"beep", std::vector<float>(48000, 0.25f)};
    const eng::AudioClip boop{"boop", std::vector<float>(48000, 0.5f)};
};

}  // namespace

TEST_F(SoundEntityTest, DelayedPlaysWaitTheDelayAndKeepTheirFirstWait) {
    entity->RequestPlaySoundDelayed(&beep);
    Wait(0.6f);
    EXPECT_EQ(Heard(), 0.0f);
    Wait(0.05f);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);

    // The wait was made from the first delay; changing the field now does nothing.
    entity->m_DelayTime = 0.1f;
    // The beep would still be sounding and spoil the silence expected next.
    entity->Source().Stop();
    entity->RequestPlaySoundDelayed(&boop, 0.5f);
    Wait(0.2f);
    EXPECT_EQ(Heard(), 0.0f);
    Wait(0.45f);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);  // at half volume

    entity->Source().Stop();
    // Unlike writing the field, the setter does replace the wait: the beep is heard by 0.125
    // seconds.
    entity->SetDelayTime(0.1f);
    entity->RequestPlaySoundDelayed(&beep);
    entity->RequestPlaySoundDelayed(nullptr);
    Wait(0.125f);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
}

TEST_F(SoundEntityTest, OneShotsOverlapAndPlayOnceNeverOverlapsItself) {
    entity->RequestPlaySound(&beep);
    entity->RequestPlaySound(&boop);
    EXPECT_FLOAT_EQ(Heard(), 0.75f);
    entity->Source().Stop();

    entity->RequestPlayOnce(&beep);
    entity->RequestPlayOnce(&boop);  // still playing the beep: nothing
    EXPECT_EQ(entity->Source().Clip(), &beep);
    EXPECT_GE(entity->Source().Pitch(), 0.9f);
    EXPECT_LE(entity->Source().Pitch(), 1.1f);
    entity->ResetPitch();
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
}

TEST_F(SoundEntityTest, RandomPicksNameTheOwnerOfAnEmptyListAndSpareTheStreamForOne) {
    eng::LogCapture log;
    EXPECT_EQ(entity->GetRandomClip({}), nullptr);
    EXPECT_TRUE(
        log.contains(eng::LogLevel::Error, "SoundEntiy:GetRandomClip(): No Clips in AudioClips array! (Zombie)"));

    // A list of one leaves no choice, so it must not draw and shift later random results.
    const auto before = eng::Random::Cosmetic().State();
    EXPECT_EQ(entity->GetRandomClip({&boop}), &boop);
    EXPECT_EQ(eng::Random::Cosmetic().State(), before);

    bool sawBeep = false, sawBoop = false;
    for (int i = 0; i < 64; ++i) {
        const eng::AudioClip* c = entity->GetRandomClip({&beep, &boop});
        sawBeep |= c == &beep;
        sawBoop |= c == &boop;
    }
    EXPECT_TRUE(sawBeep && sawBoop);
}
