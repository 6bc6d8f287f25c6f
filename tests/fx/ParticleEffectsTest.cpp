/*
 * Damage numbers, pooled bursts and muzzle flashes are requested here through the one
 * ParticleEffectMaster that BuildEffects returns, and the outcome is read off transforms,
 * renderers and particle systems. An EffectsRig registers the presets, builds the effects and runs
 * one frame before a test makes its first request. The last test builds its own world from the
 * real sprite and tween folders, because it measures drawn sizes. Positions, sprites and rotations
 * are checked straight after a request, while anything that depends on time is reached by stepping
 * World::Frame at a fixed delta.
 */
#include <gtest/gtest.h>

#include "doors/GameDoors.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "fx/EffectsBuilder.hpp"
#include "fx/MuzzleFlash.hpp"
#include "fx/ParticleEffect.hpp"
#include "fx/ParticleEffectMaster.hpp"
#include "fx/TextDamage.hpp"

using namespace qm;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scene's particle effects, with a burst preset standing in for every look.
struct EffectsRig {
    EffectsRig() {
        eng::ParticleSettings burst;
        // A one-shot look: no loop and no steady emission, just four particles at time 0 that live
        // 0.5 s, or 30 frames. The restart test relies on that lifetime, since its first flash
        // must still be alive after 10 frames.
        burst.looping = false;
        burst.emissionRate = 0.0f;
        burst.bursts = {{0.0f, 4}};
        burst.lifetime = {0.5f, 0.5f};
        for (const char* name : {"gore", "blood", "wall_break", "slash", "shell_eject", "muzzle_flash"})
            world.GetService<eng::ParticleLibrary>().Add(name, burst);
        // The presets are added before this call so that they are in the library when the effects
        // are built.
        effects = BuildEffects(world, doors);
        world.Frame(kFrame);
    }
    ParticleEffectMaster& Particles() { return *effects.particles; }

    // Members are destroyed in reverse order, so the world declared first outlives the doors and
    // the effects that were built in it.
    eng::World world;
    GameDoors doors;
    SceneEffects effects;
};

// A sprite standing for a number or an icon; only its identity matters here.
struct Sprites {
    Sprites() {
        for (int i = 0; i < 11; ++i) numbers.push_back(eng::Sprite{});
    }
    // Tests keep pointers to these elements, so the vector is filled once in the constructor and
    // must not grow afterwards.
    std::vector<eng::Sprite> numbers;
    eng::Sprite skip, melee, ranged;
};

}  // namespace

// Sprite k shows the amount k; the last one stands for itself and everything above it.
TEST(TextDamage, TheAmountPicksItsOwnNumberAndNeverReadsOutsideTheList) {
    struct Case {
        int amount;
        int count;
        // -1 means there is no sprite to show, which happens when the list is empty.
        int index;
    };
    // The amount is clamped to 0..count-1: 12 of 11 gives 10, -5 gives 0, and 4 of 1 gives 0.
    for (const Case c : {Case{0, 11, 0}, Case{1, 11, 1}, Case{3, 11, 3}, Case{10, 11, 10}, Case{12, 11, 10},
                         Case{1000000, 11, 10}, Case{-5, 11, 0}, Case{4, 1, 0}, Case{2, 0, -1}})
        EXPECT_EQ(TextDamage::TextSpriteIndex(c.amount, c.count), c.index) << c.amount << " of " << c.count;
}

TEST(TextDamage, AHitShowsItsNumberAndKindAndASkipShowsOnlyTheHourglass) {
    EffectsRig rig;
    Sprites sprites;
    TextDamageMaster& master = *rig.Particles().m_TextDamageMaster;
    // Each pooled number gets the local sprites in place of its own, so comparing pointers later
    // tells exactly which one was picked. The cast is unchecked and needs a pool that holds
    // nothing but TextDamage.
    for (PooledObject* member : master.m_TextObjectPool->m_PooledObjs) {
        auto& text = static_cast<TextDamage&>(*member);
        text.m_TextSprites.clear();
        for (const eng::Sprite& s : sprites.numbers) text.m_TextSprites.push_back(&s);
        text.m_SkipTurnSprite = &sprites.skip;
        text.m_MeleeSprite = &sprites.melee;
        text.m_RangedSprite = &sprites.ranged;
    }
    // The pool hands out members in order, so the first request lands on member 0 and the second
    // on member 1.
    auto& first = static_cast<TextDamage&>(*master.m_TextObjectPool->m_PooledObjs[0]);
    auto& second = static_cast<TextDamage&>(*master.m_TextObjectPool->m_PooledObjs[1]);

    rig.Particles().RequestTextDamage({3, 4, 0}, 2, DamageType::MELEE);
    EXPECT_EQ(first.GetTransform().Position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(first.m_TextSpriteRenderer->GetSprite(), &sprites.numbers[2]);
    EXPECT_EQ(first.m_DamageTypeRenderer->GetSprite(), &sprites.melee);
    EXPECT_TRUE(first.m_TextSpriteRenderer->Enabled());

    // An amount of -1 would clamp to numbers[0] if it went through the index alone; a miss shows
    // the skip sprite instead and leaves the kind empty.
    rig.Particles().RequestTextDamage({1, 1, 0}, -1, DamageType::MISS);
    EXPECT_EQ(second.m_TextSpriteRenderer->GetSprite(), &sprites.skip);
    EXPECT_EQ(second.m_DamageTypeRenderer->GetSprite(), nullptr);

    // 70 frames are about 1.17 s, enough to pass the one-second life with some margin.
    for (int i = 0; i < 70; ++i) rig.world.Frame(kFrame);
    EXPECT_FALSE(first.m_Spawned) << "a number hides itself after a second";
    EXPECT_FALSE(first.m_TextSpriteRenderer->Enabled());
    EXPECT_EQ(first.m_TextSpriteRenderer->GetSprite(), nullptr);
}

TEST(ParticleEffectPool, RequestsTakeMembersInTurnAndTheOldestStartsOver) {
    EffectsRig rig;
    ParticleEffectPool& pool = *rig.Particles().m_GoreEffectPool;
    const std::size_t size = pool.m_PooledObjs.size();
    // With a single member, taking turns and starting over would look the same.
    ASSERT_GE(size, 2u);
    for (PooledObject* member : pool.m_PooledObjs)
        EXPECT_FALSE(member->GetGameObject().ActiveSelf()) << "members wait switched off";

    std::vector<PooledObject*> handed;
    // The loop runs size + 1 times on purpose, so that the last request wraps round to member 0.
    for (std::size_t i = 0; i <= size; ++i)
        handed.push_back(rig.Particles().m_GoreEffectPool->RequestSpawn(Vector2{static_cast<float>(i), 2.0f}));
    for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(handed[i], pool.m_PooledObjs[i]);
    EXPECT_EQ(handed[size], handed[0]) << "past the last member comes the first again";
    // Request i asked for x = i, so member 0 standing at x = size, not 0, shows that the wrapped
    // request really moved it.
    EXPECT_EQ(handed[0]->GetTransform().Position(), (Vector3{static_cast<float>(size), 2, 0}));
    EXPECT_TRUE(handed[0]->GetGameObject().ActiveSelf());
    // No frame has run since the request, so the burst at time 0 must be emitted by the spawn
    // itself.
    EXPECT_GT(handed[0]->GetComponent<eng::ParticleSystem>()->ParticleCount(), 0) << "a spawned effect plays";
}

TEST(ParticleEffectMaster, BloodSpraysAlongItsDirectionAndAZeroDirectionLeavesItUnturned) {
    EffectsRig rig;
    ParticleEffectPool& pool = *rig.Particles().m_BloodEffectPool;
    rig.Particles().RequestBloodEffect({2, 2}, {1, 0});
    // The look points up when unturned and positive angles turn counterclockwise, so facing right
    // is -90.
    EXPECT_FLOAT_EQ(pool.m_PooledObjs[0]->GetTransform().Rotation(), -90.0f) << "the up axis turned to the right";
    rig.Particles().RequestBloodEffect({2, 2}, {0, 0});
    EXPECT_FLOAT_EQ(pool.m_PooledObjs[1]->GetTransform().Rotation(), 0.0f);
}

TEST(MuzzleFlash, EachShotDirectionTurnsTheFlashAndAnOddOneIsLoggedAndUnturned) {
    EffectsRig rig;
    MuzzleFlash& flash = *rig.Particles().m_MuzzleFlasher;
    struct Case {
        Vector2 direction;
        float rotation;
    };
    // All four shots reuse the same pistol flash, so each rotation must replace the last one;
    // adding them up would give 180 + 90 = 270 on the third shot.
    for (const Case c : {Case{{0, 1}, 0.0f}, Case{{0, -1}, 180.0f}, Case{{-1, 0}, 90.0f}, Case{{1, 0}, -90.0f}}) {
        rig.Particles().RequestMuzzleFlash(FlashType::PISTOL, {4, 5.5f}, c.direction);
        eng::GameObject* pistol = flash.FlashFor(FlashType::PISTOL);
        EXPECT_FLOAT_EQ(pistol->GetTransform().Rotation(), c.rotation);
        EXPECT_EQ(pistol->GetTransform().Position(), (Vector3{4, 5.5f, 0}));
        EXPECT_TRUE(pistol->ActiveSelf());
    }
    // Capturing starts after the four valid shots, so the warning can come only from the diagonal
    // one. The rifle's flash has not been used yet, which makes 0 its untouched rotation.
    eng::LogCapture log;
    rig.Particles().RequestMuzzleFlash(FlashType::RIFLE, {1, 1}, {1, 1});
    EXPECT_TRUE(log.contains("Unknown direction sent to Muzzle Flash"));
    EXPECT_FLOAT_EQ(flash.FlashFor(FlashType::RIFLE)->GetTransform().Rotation(), 0.0f);
    EXPECT_NE(flash.FlashFor(FlashType::RIFLE), flash.FlashFor(FlashType::PISTOL)) << "each kind has its own look";
}

TEST(MuzzleFlash, ASecondShotRestartsAFlashStillPlaying) {
    EffectsRig rig;
    rig.Particles().RequestMuzzleFlash(FlashType::PISTOL, {1, 1}, {0, 1});
    // 10 frames are about 0.17 s, well inside the 0.5 s lifetime.
    for (int i = 0; i < 10; ++i) rig.world.Frame(kFrame);
    auto* system = rig.Particles().m_MuzzleFlasher->FlashFor(FlashType::PISTOL)->GetComponent<eng::ParticleSystem>();
    ASSERT_GT(system->ParticleCount(), 0) << "the first flash still plays";
    rig.Particles().RequestMuzzleFlash(FlashType::PISTOL, {1, 1}, {0, 1});
    rig.world.Frame(kFrame);
    ASSERT_GT(system->ParticleCount(), 0);
    // After one frame a new particle is one kFrame old, and the half frame on top absorbs
    // rounding. A leftover from the first flash would be about 11 frames old and fail.
    for (const eng::Particle& p : system->Particles())
        EXPECT_LE(p.age, kFrame * 1.5f) << "only the new flash's particles";
}

// A damage number floats over the one who was hit and stays inside its tile for the whole float
// (a pixel of give each way), so it never covers a neighbour.
TEST(TextDamage, TheNumberStaysOverTheTileOfTheOneWhoWasHit) {
    eng::World world;
    world.GetService<eng::SpriteLibrary>().LoadFolder(QM_SOURCE_ASSETS "/sprites");
    world.GetService<eng::TweenLibrary>().LoadFolder(QM_SOURCE_ASSETS "/tweens");
    GameDoors doors;
    SceneEffects effects = BuildEffects(world, doors);
    world.Frame(kFrame);
    effects.particles->RequestTextDamage({5, 5, 0}, 3, DamageType::MELEE);
    // Sprites are drawn at 16 pixels to a world unit, which is also one tile.
    constexpr float kPixel = 1.0f / 16.0f;
    int seen = 0;
    for (int frame = 0; frame < 70; ++frame) {
        world.Frame(kFrame);
        for (const eng::SpriteRenderer* renderer : world.FindObjectsOfType<eng::SpriteRenderer>()) {
            const eng::Sprite* sprite = renderer->GetSprite();
            const std::string& name = renderer->GetGameObject().Name();
            // The pool's waiting members have renderers too, so hidden or empty ones are skipped,
            // and the names keep the check to the digits and the kind icon.
            if (!renderer->Enabled() || sprite == nullptr || (name != "Number" && name != "Type")) continue;
            ++seen;
            const eng::Vector3 at = renderer->GetTransform().Position();
            // The pivot is counted in pixels from the sprite's lower left corner. A 16-pixel
            // sprite with its pivot at 8, placed at x = 5, runs from 4.5 to 5.5, exactly the width
            // of the tile at (5, 5).
            const float left = at.x - sprite->pivot.x * kPixel, bottom = at.y - sprite->pivot.y * kPixel;
            const float right = left + sprite->width * kPixel, top = bottom + sprite->height * kPixel;
            EXPECT_GE(left, 4.5f - kPixel) << name << " at frame " << frame;
            EXPECT_LE(right, 5.5f + kPixel) << name << " at frame " << frame;
            EXPECT_GE(bottom, 4.5f - kPixel) << name << " at frame " << frame;
            EXPECT_LE(top, 5.5f + 2 * kPixel) << name << " at frame " << frame;
        }
    }
    // Without this the test would pass even if no renderer ever matched the filter.
    EXPECT_GT(seen, 0) << "the number was drawn";
}
