/*
 * Pins down the number rules that other code builds on: how halves round, how close two vectors
 * must be to count as equal, which ends a random range includes, and how random streams stay
 * apart. The random tests reseed the shared rules stream before they compare draws, so they don't
 * depend on what ran earlier.
 */
#include <gtest/gtest.h>

#include "engine/base/Mathf.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/Vector.hpp"

using namespace eng;

// Only exact ties go to the even neighbour: 0.5 gives 0 and 1.5 gives 2, while 2.5001 is past the
// tie and gives 3.
TEST(Rounding, HalvesGoToEven) {
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {-0.5f, 0},
                          {-1.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Vectors, FloatEqualityUsesTolerance) {
    // A difference of about 0.000001 counts as equal, and one of 0.0001 on the next line does not.
    EXPECT_EQ(Vector2(1.0f, 2.0f), Vector2(1.000001f, 2.0f));
    EXPECT_FALSE(Vector2(1.0f, 2.0f) == Vector2(1.0001f, 2.0f));
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f));
}

TEST(RandomRanges, IntegerExcludesUpperFloatIncludesBoth) {
    RandomStream r(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        const float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed integer range returns its lower argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomRanges, SameSeedSameSequenceAndStreamsIndependent) {
    Random::Seed(7);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) Random::Cosmetic().NextU32();  // effects must not move the rules
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

// A scoped stream draws the same for the same seed wherever the rules' stream stood, and leaves
// the rules' stream where it found it, also when scopes nest.
TEST(RandomRanges, AScopedStreamDrawsItsOwnAndLeavesTheRulesWhereTheyStood) {
    const auto drawScoped = [](std::uint64_t t_Seed) {
        // The scope needs a name: an unnamed temporary would end on this line, and the draws below
        // would come from the rules' stream.
        const ScopedRulesStream scope(t_Seed);
        std::vector<int> drawn;
        for (int i = 0; i < 8; ++i) drawn.push_back(Random::Range(0, 1000));
        return drawn;
    };
    Random::Seed(3);
    std::vector<int> unbroken;
    for (int i = 0; i < 6; ++i) unbroken.push_back(Random::Range(0, 1000));

    Random::Seed(3);
    std::vector<int> interrupted;
    interrupted.push_back(Random::Range(0, 1000));
    const std::vector<int> first = drawScoped(Random::DeriveSeed(3, 2));
    for (int i = 0; i < 5; ++i) Random::Range(0, 1000);  // the rules move on between the two scopes
    {
        const ScopedRulesStream outer(99);
        EXPECT_EQ(drawScoped(Random::DeriveSeed(3, 2)), first);
    }
    Random::Seed(3);
    // Replaces the draw kept from the first pass, so the list holds 1 + 5 = 6 values, as many as
    // the unbroken run.
    interrupted.assign(1, Random::Range(0, 1000));
    drawScoped(Random::DeriveSeed(3, 2));
    for (int i = 0; i < 5; ++i) interrupted.push_back(Random::Range(0, 1000));
    EXPECT_EQ(interrupted, unbroken);
    EXPECT_NE(drawScoped(Random::DeriveSeed(3, 3)), first) << "the next part gets a stream of its own";
}
