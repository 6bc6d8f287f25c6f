/*
 * Builds a HUD in a bare world for tests to drive by frames and seconds. Build loads the asset
 * libraries and the layout, creates the coordinator, builds the widgets under it, hands it the two
 * doors and plays one frame. Tests then change the run door's fields, make requests on the
 * coordinator and read the widgets or the recorded sounds.
 */
#pragma once
// The day's HUD on its own: the real coordinator and every widget built from the shipped layout
// and content, drawn into the game's 384 x 216 picture, with a run controller door that says
// which week it is and whether the player lives, and a sound door that keeps every clip played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doors/IGameMaster.hpp"
#include "doors/ISoundMaster.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "ui/HudBuilder.hpp"
#include "ui/UIMaster.hpp"

namespace qm::test {

// A null clip is not recorded. Each other call adds one entry to both lists, so equal indexes
// describe the same sound until a test clears one of them.
class RecordingSound final : public NullSoundMaster {
public:
    std::vector<const eng::AudioClip*> played;
    std::vector<SoundPlay> plays;
    void PlaySound(const eng::AudioClip* t_Clip, SoundPlay t_Play) override {
        if (t_Clip == nullptr) return;
        played.push_back(t_Clip);
        plays.push_back(t_Play);
    }
};

// The fields are read at each call, so a test can change the week or the time scale after the HUD
// is built.
class HudRun final : public NullGameMaster {
public:
    int week = 1;
    float timeScale = 1.0f;
    int GetWeek() const override { return week; }
    float GetGameTimeScale() const override { return timeScale; }
};

class HudWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Build() {
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        // The libraries are filled before BuildHud runs, so that sprites, fonts and clips can be
        // found by name while the widgets are made.
        world.GetService<eng::SpriteLibrary>().LoadFolder(QM_SOURCE_ASSETS "/sprites");
        world.GetService<eng::AnimatorLibrary>().LoadFolder(QM_SOURCE_ASSETS "/anim");
        world.GetService<eng::TweenLibrary>().LoadFolder(QM_SOURCE_ASSETS "/tweens");
        world.GetService<eng::FontLibrary>().LoadFolder(QM_SOURCE_ASSETS "/fonts");
        world.GetService<eng::AudioLibrary>().LoadFolder(QM_SOURCE_ASSETS "/audio");
        layout = HudLayout::Load(QM_SOURCE_ASSETS "/" + std::string(HudLayout::kFile));
        {
            eng::World::ConstructionScope scope(world);
            hud = &world.CreateObject("HUD").AddComponent<UIMaster>();
        }
        BuildHud(world, *hud, layout);
        GameDoors doors;
        doors.m_GameMaster = run;
        doors.m_SoundMaster = sound;
        hud->SetDoors(doors);
        // One frame is played before the test begins, so its own timing starts on a HUD that has
        // already run once.
        Frames(1);
    }

    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(kFrame);
    }
    // Adding a half rounds to the nearest frame: 0.12 s is 7.2 frames and plays 7. Plain
    // truncation could lose a frame when a division such as 0.3 s by 1/60 s lands just under 18.
    void Seconds(float t_Seconds) { Frames(static_cast<int>(t_Seconds / kFrame + 0.5f)); }
    eng::GameObject& Find(const std::string& t_Name) {
        eng::GameObject* object = world.Find(t_Name);
        EXPECT_NE(object, nullptr) << t_Name;
        return *object;
    }

    eng::World world;
    HudLayout layout;
    HudRun run;
    RecordingSound sound;
    UIMaster* hud = nullptr;
};

class HudArena : public ::testing::Test, public HudWorld {
public:
    void SetUp() override { Build(); }
};

}  // namespace qm::test
