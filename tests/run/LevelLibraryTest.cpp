/*
 * Exercises a LevelLibrary inside a live World: lookup by environment, the random pick within a
 * family, and the order of levels drawn for a run. Picks and order draws shuffle the library's own
 * family lists in place, so list order is only checked before the first draw. The randomized tests
 * seed the global random stream themselves, which makes every run repeat exactly. Two of them look
 * at no level at all and instead count how far the stream moved, working the number of shuffles
 * back from that.
 */
#include <gtest/gtest.h>

#include <set>

#include "../support/StreamDraws.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "run/LevelLibrary.hpp"

using namespace qm;

namespace {

class LevelLibraryTest : public ::testing::Test {
protected:
    // The constructor body runs after the member initializers, so the nullptr given to library
    // below does not overwrite this pointer.
    LevelLibraryTest() { library = &world.CreateObject("Level Library").AddComponent<LevelLibrary>(); }
    eng::World world;
    LevelLibrary* library = nullptr;
};

// Looks the level up by pointer in the three lists, so the answer stays right however they have
// been shuffled. A level found nowhere gives "?", which equals no family name and fails the
// caller's comparison.
std::string Family(const LevelLibrary& t_Library, const LevelData* t_Level) {
    auto in = [&](const std::vector<LevelData*>& t_List) {
        return std::find(t_List.begin(), t_List.end(), t_Level) != t_List.end();
    };
    if (in(t_Library.m_ImpLevels)) return "Imp";
    if (in(t_Library.m_BloaterLevels)) return "Bloater";
    if (in(t_Library.m_SkellyLevels)) return "Skelly";
    return t_Level == t_Library.City ? "City" : "?";
}

}  // namespace

TEST_F(LevelLibraryTest, HoldsTheTenEnvironmentsInTheirFamilies) {
    EXPECT_EQ(LevelLibrary::m_Instance, library);
    EXPECT_EQ(library->GetLevelData(EnvironmentType::CITY), library->City);
    EXPECT_EQ(library->GetFinalLevel(), library->City);
    EXPECT_EQ(library->GetLevelData(EnvironmentType::UNKNOWN), nullptr);
    // The ten real environments are 1 to 10, so 11 lies just past the end and -3 below the start;
    // both must give null.
    EXPECT_EQ(library->GetLevelData(static_cast<EnvironmentType>(11)), nullptr);
    EXPECT_EQ(library->GetLevelData(static_cast<EnvironmentType>(-3)), nullptr);
    for (int value = 1; value <= 10; ++value) {
        const auto type = static_cast<EnvironmentType>(value);
        // Stops the test on null, because the next line dereferences the result.
        ASSERT_NE(library->GetLevelData(type), nullptr);
        EXPECT_EQ(library->GetLevelData(type)->m_EnvironmentType, type);
    }
    // Vector equality compares order too; it holds here because nothing has been drawn from the
    // fresh library yet.
    EXPECT_EQ(library->m_ImpLevels, (std::vector<LevelData*>{library->Forest, library->Tundra, library->Temple}));
    EXPECT_EQ(library->m_BloaterLevels, (std::vector<LevelData*>{library->Swamp, library->Sewers, library->Hospital}));
    EXPECT_EQ(library->m_SkellyLevels,
              (std::vector<LevelData*>{library->Desert, library->Graveyard, library->Village}));
    EXPECT_TRUE(world.Find("Level Library")->DontDestroyOnLoad());
}

TEST_F(LevelLibraryTest, RandomLevelsComeFromTheNamedFamilyAndAllOfItAppears) {
    eng::Random::Seed(5);
    for (const std::string family : {"Imp", "Bloater", "Skelly"}) {
        std::set<LevelData*> seen;
        // With three levels, 200 picks make missing one practically impossible, and the fixed seed
        // keeps the outcome the same each run.
        for (int i = 0; i < 200; ++i) {
            LevelData* level = library->GetRandomLevel(family);
            ASSERT_EQ(Family(*library, level), family);
            seen.insert(level);
        }
        EXPECT_EQ(seen.size(), 3u) << family;
    }
    eng::LogCapture capture;
    EXPECT_EQ(library->GetRandomLevel("Dragon"), nullptr);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "Unknown Enemy requested: Dragon"));
}

// A pick from a family of three shuffles it k times (two draws each) between the draw of k and the
// draw of the index; k runs from 0 to 3, both ends included.
TEST_F(LevelLibraryTest, ARandomLevelShufflesItsFamilyFromNoneToThreeTimes) {
    std::set<int> shuffles;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        eng::Random::Seed(seed);
        // Held by value, so it keeps the stream's starting state while the pick advances the real
        // one.
        const eng::RandomStream before = eng::Random::Rules();
        library->GetRandomLevel("Imp");
        const int draws = qmtest::DrawsBetween(before, eng::Random::Rules());
        // An odd count would mean a stray draw, which the integer division below would silently
        // round away.
        ASSERT_EQ(draws % 2, 0) << "seed " << seed;
        // Takes off the draw of k and the draw of the index: 6 draws give (6 - 2) / 2 = 2
        // shuffles.
        shuffles.insert((draws - 2) / 2);
    }
    EXPECT_EQ(shuffles, (std::set<int>{0, 1, 2, 3}));
}

// After the three family picks come the draw of k and k shuffles of the three (two draws each);
// k runs from 2 to 5, both ends included. The picks are replayed from the same seed and lists to
// find where the order's own draws begin.
TEST_F(LevelLibraryTest, TheLevelOrderIsShuffledFromTwoToFiveTimes) {
    std::set<int> shuffles;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Copies, since drawing the order reshuffles the lists and the replay must start from the
        // same ones.
        const auto imps = library->m_ImpLevels, bloaters = library->m_BloaterLevels, skellies = library->m_SkellyLevels;
        eng::Random::Seed(seed);
        library->DrawLevelOrder();
        const eng::RandomStream after = eng::Random::Rules();

        library->m_ImpLevels = imps;
        library->m_BloaterLevels = bloaters;
        library->m_SkellyLevels = skellies;
        eng::Random::Seed(seed);
        for (const char* family : {"Imp", "Bloater", "Skelly"}) library->GetRandomLevel(family);
        const int draws = qmtest::DrawsBetween(eng::Random::Rules(), after);
        ASSERT_EQ(draws % 2, 1) << "seed " << seed;
        // Only the draw of k comes off here: 7 draws give (7 - 1) / 2 = 3 shuffles.
        shuffles.insert((draws - 1) / 2);
    }
    EXPECT_EQ(shuffles, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(LevelLibraryTest, TheLevelOrderIsARotationOfTheFamiliesThenTheCity) {
    std::set<std::string> orders;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        eng::Random::Seed(seed);
        const std::vector<LevelData*> order = library->DrawLevelOrder();
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(order[3], library->City);
        orders.insert(Family(*library, order[0]) + "-" + Family(*library, order[1]) + "-" + Family(*library, order[2]));
    }
    // Set equality works both ways: each rotation must turn up, and a reversed order such as
    // Imp-Skelly-Bloater would be an extra entry and fail.
    EXPECT_EQ(orders, (std::set<std::string>{"Imp-Bloater-Skelly", "Bloater-Skelly-Imp", "Skelly-Imp-Bloater"}));
}

TEST_F(LevelLibraryTest, ASecondLibraryRemovesItself) {
    eng::GameObject& other = world.CreateObject("Second Library");
    other.AddComponent<LevelLibrary>();
    // Adding the component is enough to mark its object destroyed, with no frame run in between.
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(LevelLibrary::m_Instance, library);
}
