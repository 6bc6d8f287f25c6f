/*
 * Covers the weather over the maze and the darkness around the player. EnvironmentRig builds the
 * effects with a run whose player a test can set or remove, and with default particle settings, so
 * the sizes and rates found later come from the code. The weather tests ask for an environment,
 * resize it to a maze and read the particle settings. The death tests give the player a masked
 * light and count the pixels that the shroud leaves open in the renderer's mask buffer.
 */
#include <gtest/gtest.h>

#include "characters/Character.hpp"
#include "doors/GameDoors.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/DeathEffects.hpp"
#include "fx/EffectsBuilder.hpp"
#include "fx/EnvironmentEffect.hpp"
#include "fx/EnvironmentMaster.hpp"
#include "fx/ViewShroud.hpp"

using namespace qm;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The run's player as the environment master finds it.
class PlayerDoor : public NullGameMaster {
public:
    Character* GetPlayer() const override { return m_Player; }
    // Null stands for a run without a player, which is how each rig starts.
    Character* m_Player = nullptr;
};

// A solid square picture, for the masks.
eng::Sprite Square(int t_Size) {
    eng::Sprite s;
    s.name = "square";
    s.width = t_Size;
    s.height = t_Size;
    // The pivot in the centre puts the mask evenly around its object. With all pixels opaque, a
    // square of size n opens exactly n x n pixels when it lies wholly inside the picture.
    s.pivot = {t_Size / 2.0f, t_Size / 2.0f};
    s.luminance.assign(static_cast<std::size_t>(t_Size * t_Size), 255);
    s.alpha.assign(static_cast<std::size_t>(t_Size * t_Size), 255);
    return s;
}

struct EnvironmentRig {
    EnvironmentRig() {
        // The four weathers get default settings under the names they are looked up by. They must
        // be in the library before BuildEffects runs.
        for (const char* name : {"rain", "leaves", "snow", "sand"})
            world.GetService<eng::ParticleLibrary>().Add(name, eng::ParticleSettings{});
        // The door has to be set before BuildEffects, which is handed the doors to build from.
        doors.m_GameMaster = run;
        effects = BuildEffects(world, doors);
        world.Frame(kFrame);
    }
    EnvironmentMaster& Master() { return *effects.environment; }

    eng::World world;
    PlayerDoor run;
    GameDoors doors;
    SceneEffects effects;
};

}  // namespace

TEST(EnvironmentEffect, TheWeatherCoversTheMazeAndGrowsWithItsArea) {
    EnvironmentRig rig;
    struct Case {
        int columns, rows;
        int particles, perSecond;
    };
    // 81 x 0.16 = 12.96 -> 13, 6.5 -> 6; 289 x 0.16 = 46.24 -> 46, 23.
    for (const Case c : {Case{9, 9, 13, 6}, Case{17, 17, 46, 23}, Case{10, 8, 13, 6}}) {
        // Requested before the resize, since ResizeEffects works on the current environment. The
        // three cases share one rig, so going from 289 tiles down to 80 also shows that a resize
        // starts from the area afresh and does not add to the last one: 80 x 0.16 = 12.8 gives 13
        // again.
        rig.Master().RequestEnvironmentEffects(EnvironmentType::TUNDRA);
        rig.Master().ResizeEffects(c.columns, c.rows);
        EnvironmentEffect& snow = *rig.Master().m_TundraEffects;
        const eng::ParticleSettings& s = snow.m_ParticleEffects->Settings();
        EXPECT_EQ(s.maxParticles, c.particles) << c.columns << " x " << c.rows;
        EXPECT_FLOAT_EQ(s.emissionRate, static_cast<float>(c.perSecond));
        // Tile centres run from 0 to size - 1: the box is as wide as the columns, as tall as the rows.
        EXPECT_EQ(s.shapeScale, (Vector3{static_cast<float>(c.columns), static_cast<float>(c.rows), 0}));
        // The box is centred between the first and the last tile: a maze of 10 x 8 has its middle
        // at (4.5, 3.5), not at (5, 4).
        EXPECT_EQ(snow.GetTransform().Position(), (Vector3{(c.columns - 1) * 0.5f, (c.rows - 1) * 0.5f, 0}));
    }
}

TEST(EnvironmentMaster, EachEnvironmentHasItsWeatherAndAnUnknownOneStopsIt) {
    EnvironmentRig rig;
    EnvironmentMaster& m = rig.Master();
    struct Case {
        EnvironmentType type;
        EnvironmentEffect* effect;
    };
    // Ten environments share four weathers. UNKNOWN and the raw value 11 both give null, so
    // callers have to expect an environment without an effect.
    for (const Case c :
         {Case{EnvironmentType::CITY, m.m_CityEffects}, Case{EnvironmentType::GRAVEYARD, m.m_CityEffects},
          Case{EnvironmentType::FOREST, m.m_ForestEffects}, Case{EnvironmentType::SWAMP, m.m_ForestEffects},
          Case{EnvironmentType::VILLAGE, m.m_ForestEffects}, Case{EnvironmentType::TEMPLE, m.m_TundraEffects},
          Case{EnvironmentType::TUNDRA, m.m_TundraEffects}, Case{EnvironmentType::DESERT, m.m_DesertEffects},
          Case{EnvironmentType::HOSPITAL, m.m_DesertEffects}, Case{EnvironmentType::SEWERS, m.m_DesertEffects},
          Case{EnvironmentType::UNKNOWN, nullptr}, Case{static_cast<EnvironmentType>(11), nullptr}})
        EXPECT_EQ(m.GetEnvironmentEffect(c.type), c.effect) << static_cast<int>(c.type);

    EXPECT_FALSE(m.m_CityEffects->IsPlaying()) << "no weather before the run asks for it";
    m.RequestEnvironmentEffects(EnvironmentType::CITY);
    m.ResizeEffects(9, 9);
    m.PlayEffects();
    EXPECT_TRUE(m.m_CityEffects->IsPlaying());
    // No frame is needed: asking for an environment without weather stops the old one at once and
    // leaves nothing current.
    m.RequestEnvironmentEffects(EnvironmentType::UNKNOWN);
    EXPECT_FALSE(m.m_CityEffects->IsPlaying());
    EXPECT_EQ(m.m_CurrentEffect, nullptr);
    m.PlayEffects();
    m.ResizeEffects(9, 9);  // nothing current: nothing to do, nothing breaks
}

// A player with its field of view, as the player templates make it.
class DeathViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The living light and the death light differ in size, 32 against 8, so the number of open
        // pixels tells which of them is showing.
        view = std::make_unique<eng::Sprite>(Square(32));
        death = std::make_unique<eng::Sprite>(Square(8));
        eng::GameObject& body = rig.world.CreateObject("Player");
        body.GetTransform().SetPosition({3, 2, 0});
        // A child of the body, so the light stands where the player stands.
        eng::GameObject& light = rig.world.CreateObject("Field Of View", &body);
        fieldOfView = &light.AddComponent<eng::SpriteMask>(view.get());
        player = &body.AddComponent<Character>();
        // Swaps the death view's own picture for the small square, which makes its open area a
        // known number.
        rig.Master().m_DeathEffects->m_DeathMask->GetComponent<eng::SpriteMask>()->SetSprite(death.get());
        rig.run.m_Player = player;
        // The player was set after the rig's first frame, so another is needed for the shroud to
        // find it.
        rig.world.Frame(kFrame);
    }
    // How many pixels of the last frame the shroud left open.
    long OpenPixels() {
        // A frame is drawn first, so the count shows the state a test has just set up.
        rig.world.Frame(kFrame);
        long open = 0;
        for (std::uint8_t m : rig.world.GetService<eng::Renderer>().MaskBuffer()) open += m != 0;
        return open;
    }

    EnvironmentRig rig;
    std::unique_ptr<eng::Sprite> view, death;
    eng::SpriteMask* fieldOfView = nullptr;
    Character* player = nullptr;
};

TEST_F(DeathViewTest, TheShroudDarkensOnlyWhileTheRunsPlayerHasALight) {
    ViewShroud& shroud = *rig.Master().m_ViewShroud;
    EXPECT_TRUE(shroud.IsLit());
    // The whole 32 x 32 light is open, 1024 pixels, so none of it is cut off by the picture's edge
    // and the count can be exact.
    EXPECT_EQ(OpenPixels(), 32 * 32);

    // IsLit looks at the light at the moment of the call: it turns false with no frame in between.
    fieldOfView->SetSprite(nullptr);
    EXPECT_FALSE(shroud.IsLit()) << "a light without a picture never blacks out the game";
    fieldOfView->SetSprite(view.get());

    // Unlike the light's picture, the loss of the player is checked only after a frame.
    rig.run.m_Player = nullptr;
    rig.world.Frame(kFrame);
    EXPECT_FALSE(shroud.IsLit()) << "no player, no shroud";
}

TEST_F(DeathViewTest, DeathPutsOutTheLivingLightOnceAndLeavesASmallOneOnTheBody) {
    rig.Master().RequestDeathEffects();
    // The request itself makes the switch: the living light is off and the death view on, at the
    // body's position, before another frame runs.
    EXPECT_FALSE(fieldOfView->GetGameObject().ActiveSelf());
    eng::GameObject& deathView = *rig.Master().m_DeathEffects->m_DeathMask;
    EXPECT_TRUE(deathView.ActiveSelf());
    EXPECT_EQ(deathView.GetTransform().Position(), (Vector3{3, 2, 0}));
    EXPECT_TRUE(rig.Master().m_ViewShroud->IsLit());
    // Only the small light is left, 64 pixels; had the living one stayed on as well, the count
    // would be far higher.
    EXPECT_EQ(OpenPixels(), 8 * 8);

    // A second request changes nothing, even after the light was put back by hand.
    fieldOfView->GetGameObject().SetActive(true);
    rig.Master().RequestDeathEffects();
    EXPECT_TRUE(fieldOfView->GetGameObject().ActiveSelf());
}

// The shipped rain and snow stand over a maze in numbers, not as a stray drop or two: once the
// weather has settled, most of its particles are out at any moment.
TEST(EnvironmentEffect, TheShippedRainAndSnowFillTheirShareOfTheMaze) {
    struct Case {
        EnvironmentType type;
        const char* name;
    };
    for (const Case c : {Case{EnvironmentType::CITY, "rain"}, Case{EnvironmentType::TUNDRA, "snow"}}) {
        SCOPED_TRACE(c.name);
        eng::World world;
        // This world loads the shipped particle files instead of default settings, as the test is
        // about their real values. They must be loaded before BuildEffects.
        ASSERT_EQ(world.GetService<eng::ParticleLibrary>().LoadFolder(std::string(QM_SOURCE_ASSETS) + "/particles"), 0);
        GameDoors doors;
        SceneEffects effects = BuildEffects(world, doors);
        EnvironmentMaster& master = *effects.environment;
        master.RequestEnvironmentEffects(c.type);
        master.ResizeEffects(17, 17);
        master.PlayEffects();
        // Six seconds let the weather settle. A maze of 17 x 17 allows 46 particles and emits 23
        // per second, so the cap could be reached after about two.
        for (int i = 0; i < 6 * 60; ++i) world.Frame(kFrame);
        const eng::ParticleSystem& weather = *master.GetEnvironmentEffect(c.type)->m_ParticleEffects;
        // In a steady state the count is about the rate times the lifetime. At 23 per second,
        // particles must live for about a second or more to keep half of the 46 in view.
        EXPECT_GE(weather.ParticleCount(), weather.Settings().maxParticles / 2);
    }
}
