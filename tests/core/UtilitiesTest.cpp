/*
 * Tests three helpers: snapping positions to a grid of 16 pixels per unit, shuffling a list so
 * that no entry keeps its place, and telling vowels from consonants. The shuffle tests fix the
 * random seed and check rules that hold for any draw, not one expected order.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "core/Utilities.hpp"

using namespace qm::Utilities;
using eng::Vector3;

TEST(PixelSnapper, SnapsToThePixelGrid) {
    struct Case {
        Vector3 in;
        PixelSnapper::SnapType type;
        Vector3 out;
    };
    // Values are scaled to pixels, rounded and scaled back: 0.53 is 8.48 pixels, rounds to 8 and
    // gives 0.5, while -0.01 is -0.16 pixels and floors to -1, or -0.0625. Depth is dropped to 0,
    // and an unknown snap type gives the zero vector.
    const Case cases[] = {
        {{0.53f, 1.0f, 5.0f}, PixelSnapper::SnapType::ROUND, {0.5f, 1.0f, 0.0f}},
        {{0.47f, 0.0f, 0.0f}, PixelSnapper::SnapType::CEILING, {0.5f, 0.0f, 0.0f}},
        {{0.49f, -0.01f, 0.0f}, PixelSnapper::SnapType::FLOOR, {0.4375f, -0.0625f, 0.0f}},
        // 1.5 pixels rounds to 2, 2.5 pixels to 2: halves go to even.
        {{1.5f / 16, 2.5f / 16, 0.0f}, PixelSnapper::SnapType::ROUND, {2.0f / 16, 2.0f / 16, 0.0f}},
        {{3.0f, 3.0f, 3.0f}, static_cast<PixelSnapper::SnapType>(7), {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelSnapper::PixelSnappedPosition(c.in, c.type), c.out) << c.in;
    static_assert(PixelSnapper::GetPixelsPerUnit() == 16.0f && PixelSnapper::GetPixelSnapFloat() == 0.0625f);
}

TEST(Randomizer, EveryEntryLeavesItsPlace) {
    eng::Random::Seed(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> v(6);
        std::iota(v.begin(), v.end(), 0);
        ASSERT_EQ(Randomizer::SortRandomList(&v), &v);
        // The list starts with each value equal to its index, so a match means that an entry
        // stayed put.
        for (int i = 0; i < 6; ++i) ASSERT_NE(v[static_cast<std::size_t>(i)], i);
    }
    std::vector<int> two{1, 2};
    Randomizer::SortRandomList(&two);
    // Two entries have only one order in which both move, so the result is certain.
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
}

// The last entry is swapped first and never again, so it ends up holding the entry drawn for it:
// over many shuffles that is every earlier entry, from the first to the one just before it.
TEST(Randomizer, TheLastEntryTakesEveryEarlierEntry) {
    eng::Random::Seed(11);
    std::set<int> last;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> v(5);
        std::iota(v.begin(), v.end(), 0);
        Randomizer::SortRandomList(&v);
        last.insert(v.back());
    }
    EXPECT_EQ(last, (std::set<int>{0, 1, 2, 3}));
}

TEST(Randomizer, ShortLengthsAndEmptyLists) {
    std::vector<int> v{1, 2, 3};
    // Fewer than two entries leave nothing to swap, so lengths of 1, 0 and below change nothing.
    Randomizer::SortRandomList(&v, 1);
    Randomizer::SortRandomList(&v, 0);
    Randomizer::SortRandomList(&v, -4);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    std::vector<int> empty;
    EXPECT_EQ(Randomizer::SortRandomList(&empty), nullptr);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(Randomizer::SortRandomList<int>(nullptr, 3), nullptr);
    std::vector<int> prefix{1, 2, 3, 4};
    Randomizer::SortRandomArray(&prefix, 2);
    // Only the first two entries take part; 3 and 4 lie beyond the length.
    EXPECT_EQ(prefix, (std::vector<int>{2, 1, 3, 4}));
}

TEST(EnglsihHelper, VowelsAreTheTenLetters) {
    EXPECT_TRUE(EnglsihHelper::IsVowel('E'));
    EXPECT_TRUE(EnglsihHelper::IsVowel('a'));
    EXPECT_FALSE(EnglsihHelper::IsVowel('y'));
    // Guards against a search through a C string, which would also match its terminator.
    EXPECT_FALSE(EnglsihHelper::IsVowel('\0'));
    // Whatever is not a vowel counts as a consonant, digits included.
    EXPECT_TRUE(EnglsihHelper::IsConsonant('7'));
}
