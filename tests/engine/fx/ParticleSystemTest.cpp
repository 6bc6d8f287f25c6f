/*
 * Drives particle systems through whole world frames and checks how many particles live, where
 * they start, how they move and which pixels they light. The fixture supplies one world and one
 * object, and the tests build their settings mostly from Steady(), which takes chance out of
 * lifetime and speed so that counts can be worked out by hand. The later tests load presets
 * through the library, both broken texts and the shipped folder, and use the resulting settings in
 * the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

// Equal minimum and maximum leave nothing to chance. With the default lifetime of 100 s no
// particle dies during these short runs, so the live count equals the number emitted, up to the
// maximum.
ParticleSettings Steady(float t_Rate, float t_Lifetime = 100.0f, int t_Max = 1000) {
    ParticleSettings s;
    s.emissionRate = t_Rate;
    s.lifetime = {t_Lifetime, t_Lifetime};
    s.maxParticles = t_Max;
    s.startSpeed = {0.0f, 0.0f};
    return s;
}

class ParticleFixture : public ::testing::Test {
protected:
    void Run(float t_Seconds, float t_Delta = 1.0f / 60.0f) {
        // Adding 0.5 rounds to the nearest frame count. Plain truncation would drop a frame
        // whenever the division came out just under a whole number.
        const int frames = static_cast<int>(t_Seconds / t_Delta + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(t_Delta);
    }
    ParticleSystem& Add(const ParticleSettings& t_Settings) { return object.AddComponent<ParticleSystem>(t_Settings); }

    World world;
    // Must stay below the world, because members are initialised in the order they are declared
    // and this one is created from it.
    GameObject& object = world.CreateObject("Effect");
};

}  // namespace

TEST_F(ParticleFixture, MaximumParticlesIsNeverExceeded) {
    // 1000 a second for half a second would be 500 particles, a hundred times the limit, so the
    // limit is what decides the count.
    ParticleSystem& ps = Add(Steady(1000.0f, 100.0f, 5));
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    ps.Emit(10);
    EXPECT_EQ(ps.ParticleCount(), 5);
    // Lowering the limit removes the surplus at once, without waiting for a frame.
    ps.SetMaxParticles(2);
    EXPECT_EQ(ps.ParticleCount(), 2);
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 2);
}

TEST_F(ParticleFixture, RateOverTimeEmitsTheExpectedCount) {
    struct Case {
        float rate;
        float seconds;
        float delta;
        int expected;
    };
    // Each expected count is rate times seconds, for instance 6.5 x 2 = 13. Most frames are due
    // only a fraction of a particle, such as 10 / 60, so the fraction has to carry over between
    // frames.
    const Case cases[] = {{10.0f, 1.0f, 1.0f / 60.0f, 10},
                          {6.5f, 2.0f, 1.0f / 30.0f, 13},
                          {3.0f, 3.0f, 0.1f, 9},
                          {0.0f, 1.0f, 0.02f, 0},
                          {46.0f, 0.5f, 1.0f / 90.0f, 23}};
    for (const Case& c : cases) {
        GameObject& o = world.CreateObject("Weather");
        ParticleSystem& ps = o.AddComponent<ParticleSystem>(Steady(c.rate));
        Run(c.seconds, c.delta);
        EXPECT_EQ(ps.ParticleCount(), c.expected) << "rate " << c.rate << " for " << c.seconds << " s";
        world.Destroy(o);
    }
}

TEST_F(ParticleFixture, BurstsFireAtTheirTimeInEveryCycle) {
    ParticleSettings s = Steady(0.0f);
    s.duration = 1.0f;
    s.bursts = {{0.0f, 4}, {0.5f, 2}};
    ParticleSystem& ps = Add(s);
    EXPECT_EQ(ps.ParticleCount(), 4);  // a burst at the start shows in the frame it is played
    // The time is now 0.4 s, short of the second burst. The next two runs reach 0.6 s, giving 4 +
    // 2 = 6, and 1.1 s, giving 6 + 4 = 10.
    Run(0.4f);
    EXPECT_EQ(ps.ParticleCount(), 4);
    Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 6);
    Run(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 10);  // the second cycle began with its own burst
}

TEST_F(ParticleFixture, StopEndsEmissionAndLetsParticlesLiveOut) {
    // At 20 a second and half a second of life, about 10 particles are alive once the count has
    // settled.
    ParticleSystem& ps = Add(Steady(20.0f, 0.5f));
    Run(1.0f);
    ASSERT_GT(ps.ParticleCount(), 5);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    const int before = ps.ParticleCount();
    world.Frame(1.0f / 60.0f);
    EXPECT_LE(ps.ParticleCount(), before);
    EXPECT_GT(ps.ParticleCount(), 0);
    // Longer than the 0.5 s lifetime, so even the particle emitted last before Stop() has died.
    Run(0.6f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleFixture, OneCycleEffectStopsEmittingByItself) {
    ParticleSettings s = Steady(10.0f);
    s.looping = false;
    s.duration = 0.5f;
    ParticleSystem& ps = Add(s);
    Run(2.0f);
    // 10 a second over the single 0.5 s cycle makes 5. They outlive the cycle, so the count still
    // stands after 2 s.
    EXPECT_EQ(ps.ParticleCount(), 5);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleFixture, PlayRestartsFromNothing) {
    ParticleSettings s = Steady(0.0f);
    s.looping = false;
    s.bursts = {{0.0f, 3}};
    ParticleSystem& ps = Add(s);
    ps.Emit(5);
    Run(1.5f);
    // 3 from the burst and 5 emitted by hand. The system has stopped playing, but its particles
    // live on.
    EXPECT_EQ(ps.ParticleCount(), 8);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    // Only the new burst is left, so Play() dropped the 8 old particles before it began again.
    EXPECT_EQ(ps.ParticleCount(), 3);
}

TEST_F(ParticleFixture, SwitchingOffClearsAndSwitchingOnReplays) {
    ParticleSettings s = Steady(0.0f);
    s.bursts = {{0.0f, 3}};
    ParticleSystem& ps = Add(s);
    ps.Emit(4);
    object.SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);
    object.SetActive(true);
    // The 4 particles emitted by hand don't come back: switching on starts a fresh play, which
    // fires only the burst at time 0.
    EXPECT_EQ(ps.ParticleCount(), 3);
    EXPECT_TRUE(ps.IsPlaying());

    ParticleSettings quiet = s;
    // The settings still hold a burst at time 0, so a count of 0 shows that it waits for Play().
    quiet.playOnEnable = false;
    GameObject& other = world.CreateObject("Quiet");
    ParticleSystem& q = other.AddComponent<ParticleSystem>(quiet);
    EXPECT_FALSE(q.IsPlaying());
    EXPECT_EQ(q.ParticleCount(), 0);
}

TEST_F(ParticleFixture, ShapeScaleBoundsTheStartPositions) {
    object.GetTransform().SetPosition({10.0f, 5.0f, 0.0f});
    ParticleSystem& ps = Add(Steady(0.0f));
    // The scale is the full width and height around the object: 4 x 2 around (10, 5) spans 8 to 12
    // across and 4 to 6 up.
    ps.SetShapeScale({4.0f, 2.0f, 0.0f});
    // No frame runs after this, so the positions read below are still the starting ones. With 300
    // particles spread evenly, an edge strip left empty by chance is next to impossible.
    ps.Emit(300);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Particle& p : ps.Particles()) {
        const Vector2 w = ps.WorldPosition(p);
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
    }
    EXPECT_GE(minX, 8.0f);
    EXPECT_LE(maxX, 12.0f);
    EXPECT_GE(minY, 4.0f);
    EXPECT_LE(maxY, 6.0f);
    // The box is filled, not only its middle.
    EXPECT_LT(minX, 8.5f);
    EXPECT_GT(maxX, 11.5f);
    EXPECT_LT(minY, 4.3f);
    EXPECT_GT(maxY, 5.7f);
}

TEST_F(ParticleFixture, SameSeedGivesTheSameEffect) {
    // The settings below give speed, direction, drift, place and size a range to draw from. With
    // fixed values, different seeds could yield equal results and the last check would mean
    // nothing.
    ParticleSettings s = Steady(30.0f, 1.0f);
    s.startSpeed = {1.0f, 3.0f};
    s.spreadAngle = 360.0f;
    s.gravityModifier = 0.3f;
    s.wander = 2.0f;
    s.shapeScale = {2.0f, 2.0f, 0.0f};
    s.startSize = {1, 3};
    auto run = [&](std::uint64_t t_Seed) {
        // Seeding comes before the system is added, since adding it starts play and may already
        // draw.
        Random::Seed(t_Seed);
        GameObject& o = world.CreateObject("Seeded");
        ParticleSystem& ps = o.AddComponent<ParticleSystem>(s);
        Run(0.75f);
        std::vector<float> out;
        for (const Particle& p : ps.Particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
            out.push_back(static_cast<float>(p.size));
        }
        world.Destroy(o);
        world.Frame(0.0f);  // gone before the next run draws from the stream
        return out;
    };
    const auto a = run(99), b = run(99), c = run(100);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleFixture, EmissionFollowsTheObjectsDirectionAndSpace) {
    ParticleSettings s = Steady(0.0f);
    s.startSpeed = {2.0f, 2.0f};
    ParticleSystem& ps = Add(s);
    ps.SetEmissionDirection({1.0f, 0.0f});
    ps.Emit(1);
    EXPECT_NEAR(ps.Particles()[0].velocity.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ps.Particles()[0].velocity.y, 0.0f, 1e-4f);
    world.Frame(0.25f);
    // A speed of 2 for 0.25 s moves the particle 0.5 to the right.
    EXPECT_NEAR(ps.WorldPosition(ps.Particles()[0]).x, 0.5f, 1e-4f);
    object.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(ps.WorldPosition(ps.Particles()[0]).x, 0.5f, 1e-4f);  // world space stays put

    ParticleSettings local = Steady(0.0f);
    local.space = SimulationSpace::Local;
    GameObject& muzzle = world.CreateObject("Muzzle");
    ParticleSystem& lp = muzzle.AddComponent<ParticleSystem>(local);
    lp.Emit(1);
    muzzle.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    // The particle was emitted at the object's origin with no speed, so its world position is
    // exactly where the object went.
    EXPECT_EQ(lp.WorldPosition(lp.Particles()[0]), Vector2(3.0f, 4.0f));  // carried along
}

TEST_F(ParticleFixture, DrawsWholePixelSquaresInOneLuminanceAndHonoursMasks) {
    ParticleSettings s = Steady(0.0f);
    s.luminance = 200;
    s.startSize = {3, 3};
    ParticleSystem& ps = Add(s);
    ps.Emit(1);

    Framebuffer fb(32, 32);
    auto litPixels = [&] {
        // Counts every pixel that isn't 0, which is why the buffer is cleared before each later
        // draw.
        return std::count_if(fb.Pixels().begin(), fb.Pixels().end(), [](std::uint8_t v) { return v != 0; });
    };
    ps.Draw(DrawContext{fb});
    EXPECT_EQ(litPixels(), 9);
    // The world origin lands on pixel (16, 16) of the 32 x 32 buffer, and a size of 3 covers 15 to
    // 17 both ways, 9 pixels in all.
    EXPECT_EQ(fb.Get(16, 16), 200);
    EXPECT_EQ(fb.Get(15, 15), 200);
    EXPECT_EQ(fb.Get(17, 17), 200);

    std::vector<std::uint8_t> mask(32 * 32, 0);
    // Row 16, column 16: one masked pixel in the middle of the square. Drawing inside the mask
    // leaves that 1 pixel, drawing outside it leaves the other 8.
    mask[16 * 32 + 16] = 1;
    ps.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    fb.Clear(0);
    ps.Draw(DrawContext{fb, nullptr, &mask});
    EXPECT_EQ(litPixels(), 1);
    ps.SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    fb.Clear(0);
    ps.Draw(DrawContext{fb, nullptr, &mask});
    EXPECT_EQ(litPixels(), 8);
}

TEST_F(ParticleFixture, ParticleSpriteIsDrawnTintedByItsLuminance) {
    Sprite spark;
    spark.name = "fx/spark";
    spark.width = 2;
    spark.height = 2;
    // Full white, so the tint alone sets the result: 255 scaled by 128 out of 255 is 128. The
    // second alpha value is 0, which leaves 3 of the 4 pixels to draw.
    spark.luminance = {255, 255, 255, 255};
    spark.alpha = {255, 0, 255, 255};
    spark.pivot = {1.0f, 1.0f};
    world.GetService<SpriteLibrary>().Add(spark);
    ParticleSettings s = Steady(0.0f);
    s.sprite = "fx/spark";
    s.luminance = 128;
    ParticleSystem& ps = Add(s);
    ps.Emit(1);
    Framebuffer fb(32, 32);
    ps.Draw(DrawContext{fb});
    EXPECT_EQ(std::count(fb.Pixels().begin(), fb.Pixels().end(), 128), 3);  // the clear pixel stays clear
}

TEST_F(ParticleFixture, BadSettingsFromCodeAreMadeSafe) {
    ParticleSettings s;
    s.maxParticles = 5000000;
    s.emissionRate = std::numeric_limits<float>::quiet_NaN();
    s.duration = 0.0f;
    // Must exist before the system is added, because the warning is logged while the settings are
    // taken in.
    LogCapture cap;
    ParticleSystem& ps = Add(s);
    EXPECT_EQ(ps.Settings().maxParticles, ParticleSettings::kMaxParticlesLimit);
    // NaN fails every ordinary comparison, so a plain clamp could let it through; it has to come
    // out as 0. The setter treats a negative rate the same way further down.
    EXPECT_EQ(ps.Settings().emissionRate, 0.0f);
    EXPECT_GE(ps.Settings().duration, 0.01f);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "the maximum must lie in 0 ... 10000"));
    ps.SetEmissionRate(-4.0f);
    EXPECT_EQ(ps.Settings().emissionRate, 0.0f);
    Run(0.1f);
}

TEST(ParticleLibrary, BrokenPresetsNameFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text breaks one rule, and the message must name the file, the field and, inside a list,
    // the entry. The burst at 0.75 is wrong only in relation to the duration of 0.5.
    const Case cases[] = {
        {R"({ "rate": )", "blood.json: line 1: not valid JSON"},
        {R"({ "maxParticles": 20000 })", "blood.json: maxParticles: must lie in 0 ... 10000"},
        {R"({ "maxParticles": 2.5 })", "blood.json: maxParticles: must be a whole number"},
        {R"({ "lifetime": [2, 1] })", "blood.json: lifetime: minimum 2 is above maximum 1"},
        {R"({ "lifetime": "long" })", "blood.json: lifetime: must be a number or [min, max]"},
        {R"({ "size": [1, 40] })", "blood.json: size: must lie in 0 ... 16"},
        {R"({ "size": 1.5 })", "blood.json: size: must be whole pixels"},
        {R"({ "luminance": "grey" })", "blood.json: luminance: must be 0 ... 255 or \"dark\""},
        {R"({ "luminance": 300 })", "blood.json: luminance: must lie in 0 ... 255"},
        {R"({ "space": "Screen" })", "blood.json: space: must be \"World\" or \"Local\""},
        {R"({ "direction": [0, 0] })", "blood.json: direction: must not be zero"},
        {R"({ "duration": 0.5, "bursts": [ { "time": 0.75, "count": 3 } ] })",
         "blood.json: bursts[0].time: must lie in"},
        {R"({ "bursts": [ { "time": 0 } ] })", "blood.json: bursts[0].count: is missing"},
        {R"({ "shape": "big" })", "blood.json: shape: must be [x, y] or [x, y, z]"},
    };
    for (const Case& c : cases) {
        // A new world for each case gives an empty library, so a preset left over from an earlier
        // case can't be found.
        World world;
        ParticleLibrary& library = world.GetService<ParticleLibrary>();
        LogCapture cap;
        EXPECT_FALSE(library.LoadText(c.text, "blood.json", "blood")) << c.text;
        EXPECT_TRUE(cap.contains(LogLevel::Error, c.expected))
            << c.text << "\n got: " << (cap.Lines().empty() ? "" : cap.Lines().back().text);
        EXPECT_EQ(library.Find("blood"), nullptr);
        // Get() still returns usable settings for an unknown name, so callers needn't check for
        // null as they must with Find().
        EXPECT_EQ(library.Get("blood").maxParticles, 0);  // an effect that shows nothing
    }
}

TEST(ParticleLibrary, ShippedPresetsLoadAndPlayWithinTheirLimits) {
    World world;
    ParticleLibrary& library = world.GetService<ParticleLibrary>();
    LogCapture cap;
    EXPECT_EQ(library.LoadFolder(QM_SOURCE_ASSETS "/particles"), 0);
    EXPECT_FALSE(cap.contains(LogLevel::Warning, "")) << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
    const char* names[] = {"rain", "snow",  "sand",        "fog",       "embers",       "blood",
                           "gore", "slash", "shell_eject", "explosion", "muzzle_flash", "wall_break"};
    for (const char* name : names) {
        ASSERT_NE(library.Find(name), nullptr) << name;
        GameObject& o = world.CreateObject(name);
        ParticleSystem& ps = library.AddTo(o, name);
        int most = 0;
        for (int i = 0; i < 60; ++i) {
            world.Frame(1.0f / 30.0f);
            // The peak is kept because a short effect may be over before the 60 frames, 2 s in
            // all, have run.
            most = std::max(most, ps.ParticleCount());
        }
        EXPECT_GT(most, 0) << name;
        EXPECT_LE(most, ps.Settings().maxParticles) << name;
    }
}

TEST(ParticleLibrary, WeatherSizedToAMaze) {
    // The weather box is given the maze's rows and columns; every particle starts inside it.
    World world;
    ParticleLibrary& library = world.GetService<ParticleLibrary>();
    ASSERT_EQ(library.LoadFolder(QM_SOURCE_ASSETS "/particles"), 0);
    GameObject& o = world.CreateObject("Weather");
    ParticleSystem& ps = library.AddTo(o, "snow");
    // The box is centred on the object, so 8.5 plus or minus half of 17 spans exactly 0 to 17.
    o.GetTransform().SetPosition({8.5f, 8.5f, 0.0f});
    ps.SetShapeScale({17.0f, 17.0f, 0.0f});
    ps.SetMaxParticles(46);
    ps.SetEmissionRate(23.0f);
    // Play() has to follow the new sizes and come before Emit(): it clears particles that may have
    // started in the preset's own box, and would clear the emitted ones too if it came later.
    ps.Play();
    ps.Emit(46);
    for (const Particle& p : ps.Particles()) {
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 17.0f);
        EXPECT_GE(p.position.y, 0.0f);
        EXPECT_LE(p.position.y, 17.0f);
    }
    // The emission filled the system exactly to its new maximum, so the loop above did have
    // particles to check.
    EXPECT_EQ(ps.ParticleCount(), 46);
}
