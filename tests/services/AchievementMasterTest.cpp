/*
 * These tests drive the achievement and leaderboard front through its public calls and then check
 * what it left behind in the profile, the log and a connected game service. A fixture builds a
 * world whose storage lives in a temporary folder, adds the front to it and supplies the date.
 * Tests that need a restart open a second world on the same folders. The front is also reachable
 * through a static instance shared by all worlds, so the order in which fronts are made and
 * destroyed matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "services/AchievementMaster.hpp"
#include "services/AchievementNames.hpp"

using namespace qm;

namespace {

// A game service that writes down what reached it.
struct ServiceJournal final : IGameServiceProvider {
    bool connected = true;
    std::vector<AchievmentType> unlocked;
    std::vector<std::pair<LeaderboardType, std::int64_t>> scores;
    bool IsConnected() const override { return connected; }
    void UnlockAchievment(AchievmentType t_Achievement) override { unlocked.push_back(t_Achievement); }
    void SetLeaderboardScore(LeaderboardType t_Board, std::int64_t t_Score) override {
        scores.emplace_back(t_Board, t_Score);
    }
    void SubmitRun(const std::string&, const std::string&) override {}
    bool ShowAchievmentsGUI() override { return true; }
    bool ShowLeaderboardGUI() override { return true; }
};

class AchievementScene : public ::testing::Test {
protected:
    // Storage is opened before the front is made, because the front already deals with the profile
    // as it is set up.
    void SetUp() override {
        Open(world);
        front = &MakeFront(world);
    }

    // Each world gets the same two folders, which lets a second world read what the first one
    // saved.
    void Open(eng::World& t_World) { t_World.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"}); }

    AchievementMaster& MakeFront(eng::World& t_World) {
        AchievementMaster& made = t_World.CreateObject("Achievement Master").AddComponent<AchievementMaster>();
        // The lambda reads the fixture's date at call time, so assigning to today moves the
        // calendar for a front that already exists. It holds the fixture's pointer and must not
        // outlive it.
        made.m_Today = [this] { return today; };
        return made;
    }

    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }

    // Members are destroyed in reverse order, so the world goes before the folder its storage was
    // opened on.
    qmtest::TempFolder folder;
    eng::World world;
    LocalDate today{2025, 3, 14};
    AchievementMaster* front = nullptr;
};

}  // namespace

TEST(CompletionTime, IsCountedInMillisecondsTheWayTheServiceExpects) {
    struct Case {
        float hours, minutes, seconds;
        // No value means the time is refused; zero is an accepted time.
        std::optional<std::int64_t> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions of a millisecond are cut off, not rounded: 21 min is 1260000 ms and 13.9f s gives
    // 13899, hence 1273899. The last case would be 1.08e14 ms, which fits in 64 bits but is still
    // refused.
    const std::vector<Case> cases{
        {0, 0, 59.999f, 59999}, {1, 2, 3.25f, 3723250},   {0, 21, 13.9f, 1273899},  // 13.9f is a hair below 13.9
        {0, 0, 0, 0},           {-1, 0, 0, std::nullopt}, {0, nan, 0, std::nullopt}, {3.0e7f, 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompletionTimeMilliseconds(c.hours, c.minutes, c.seconds), c.expected)
            << c.hours << " h " << c.minutes << " min " << c.seconds << " s";
}

TEST_F(AchievementScene, AnUnlockIsLoggedEveryTimeAndKeptInTheProfileOnce) {
    eng::LogCapture log;
    front->UnlockAchievment(AchievmentType::SURVIVALIST_II);
    front->UnlockAchievment(AchievmentType::SURVIVALIST_II);
    EXPECT_EQ(log.Count("[AchievementMaster:UnlockAchievment] SURVIVALIST_II"), 2u);
    EXPECT_TRUE(Store().Read<bool>("Achievement_SURVIVALIST_II", "Save"));

    // The first world is still alive here, so the unlock must already be on disk and not wait for
    // shutdown.
    eng::World later;
    Open(later);
    const eng::SaveStore& reopened = later.GetService<eng::Storage>().Save();
    EXPECT_TRUE(LocalAchievementStore::IsUnlocked(reopened, AchievmentType::SURVIVALIST_II))
        << "the profile outlives the process";
    EXPECT_FALSE(LocalAchievementStore::IsUnlocked(reopened, AchievmentType::SURVIVALIST_I));
}

TEST_F(AchievementScene, EachClassCompletesItsOwnAchievementAndNoneCompletesNothing) {
    struct Case {
        PlayerClass playerClass;
        std::optional<AchievmentType> achievement;
    };
    for (const Case& c : std::vector<Case>{{PlayerClass::SURVIVOR, AchievmentType::SURVIVOR},
                                           {PlayerClass::ASSAULT, AchievmentType::ASSAULT},
                                           {PlayerClass::HUNTER, AchievmentType::HUNTER},
                                           {PlayerClass::NONE, std::nullopt}}) {
        // A fresh capture per pass keeps the unlock lines of earlier classes out of the check for
        // NONE.
        eng::LogCapture log;
        front->UnlockCompleteGameAchievment(c.playerClass);
        if (c.achievement)
            EXPECT_TRUE(front->IsUnlocked(*c.achievement)) << ToString(c.playerClass);
        else
            EXPECT_FALSE(log.contains("[AchievementMaster:UnlockAchievment]"));
    }
}

TEST_F(AchievementScene, EachBoardKeepsItsBestValueAndTheDayItWasSet) {
    front->RequestSetLeaderboard(LeaderboardType::ENEMIES_DEFEATED, 40);
    // The day moves on before the tie, so a record wrongly rewritten by an equal score would show
    // the 15th.
    today = {2025, 3, 15};
    front->RequestSetLeaderboard(LeaderboardType::ENEMIES_DEFEATED, 40);
    front->RequestSetLeaderboard(LeaderboardType::ENEMIES_DEFEATED, 12);
    EXPECT_EQ(front->Best(LeaderboardType::ENEMIES_DEFEATED),
              (LeaderboardRecord{LeaderboardType::ENEMIES_DEFEATED, 40, {2025, 3, 14}}))
        << "a count board keeps the largest count; a tie keeps the first day";

    // The three times are 1273500, 1500000 and 1140250 ms: the second is slower and changes
    // nothing, the third replaces the first and takes the new date.
    front->RequestSetCompletionTimeLeaderboard(PlayerClass::ASSAULT, 0, 21, 13.5f);
    front->RequestSetCompletionTimeLeaderboard(PlayerClass::ASSAULT, 0, 25, 0);
    today = {2025, 4, 1};
    front->RequestSetCompletionTimeLeaderboard(PlayerClass::ASSAULT, 0, 19, 0.25f);
    EXPECT_EQ(front->Best(LeaderboardType::ASSAULT_TIME),
              (LeaderboardRecord{LeaderboardType::ASSAULT_TIME, 1140250, {2025, 4, 1}}))
        << "a time board keeps the shortest time";
    EXPECT_EQ(front->Best(LeaderboardType::SURVIVOR_TIME), std::nullopt);

    eng::LogCapture log;
    front->RequestSetCompletionTimeLeaderboard(PlayerClass::NONE, 0, 10, 0);
    front->RequestSetLeaderboard(LeaderboardType::KNIFE_KILLS, -3);
    EXPECT_TRUE(
        log.contains("[AchievementMaster:RequestSetCompletionTimeLeaderboard] Unable to set Completion Time for NONE"));
    EXPECT_EQ(front->Best(LeaderboardType::KNIFE_KILLS), std::nullopt) << "a negative score is no record";
}

TEST_F(AchievementScene, AServiceHearsEveryReportOnlyWhileSignedIn) {
    ServiceJournal service;
    // The checks below read this local object, so the provider must refer to it and not to a copy.
    front->m_Provider = service;
    service.connected = false;
    front->UnlockAchievment(AchievmentType::TLDR);
    front->RequestSetLeaderboard(LeaderboardType::ROAD_KILLS, 3);
    EXPECT_TRUE(service.unlocked.empty());
    EXPECT_TRUE(service.scores.empty());
    EXPECT_TRUE(front->IsUnlocked(AchievmentType::TLDR)) << "the profile keeps it all the same";

    service.connected = true;
    front->UnlockAchievment(AchievmentType::TLDR);
    // A score of 1 is below the earlier 3 and is still passed on. The single entry also shows that
    // the 3 reported while signed out is not sent later.
    front->RequestSetLeaderboard(LeaderboardType::ROAD_KILLS, 1);
    EXPECT_EQ(service.unlocked, std::vector<AchievmentType>{AchievmentType::TLDR}) << "reported again";
    EXPECT_EQ(service.scores.size(), 1u) << "the service decides what a best score is";
    EXPECT_TRUE(front->RequestShowAchievments());

    front->m_Provider = IGameServiceProvider::Null();
    EXPECT_FALSE(front->RequestShowLeaderboard()) << "no service: the game shows its own screens";
}

TEST_F(AchievementScene, ALaterFrontRemovesItselfAndTheFirstOutlivesSceneLoads) {
    world.RegisterScene("Title Screen", [](eng::World&) {});
    ASSERT_TRUE(world.LoadSceneNow("Title Screen"));
    AchievementMaster& second = MakeFront(world);
    EXPECT_EQ(AchievementMaster::m_Instance, front);
    EXPECT_EQ(&AchievementMaster::Front(), static_cast<IAchievementMaster*>(front));
    EXPECT_TRUE(second.GetGameObject().Destroyed());
}

TEST_F(AchievementScene, ADamagedProfileIsSetAsideAndTheGameGoesOnWithAFreshOne) {
    ASSERT_TRUE(Store().Write("SURVIVOR_Unlocked", true, "Save"));
    const std::filesystem::path profile = Store().PathOf("Save");
    qmtest::WriteText(profile, R"({"format": 1, "values": {"SURVIVOR_Unl)");

    // The next start of the game: its front is the first to wake.
    world.Destroy(front->GetGameObject());
    // The frame lets the destruction finish and frees the static instance; otherwise the next
    // front would count as a later one and remove itself.
    world.Frame(0.1f);
    eng::World later;
    Open(later);
    // Capturing starts after the storage is opened, so the damage has to be reported while the
    // front is being made.
    eng::LogCapture log;
    AchievementMaster& woken = MakeFront(later);
    ASSERT_EQ(AchievementMaster::m_Instance, &woken);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "[Profile] The profile is damaged and starts afresh"));
    EXPECT_EQ(qmtest::ReadText(std::filesystem::path(profile.string() + ".damaged")),
              R"({"format": 1, "values": {"SURVIVOR_Unl)");

    // Setting the damaged text aside is not enough; the replacement must also accept writes.
    woken.UnlockAchievment(AchievmentType::NINE_LIVES);
    EXPECT_TRUE(woken.IsUnlocked(AchievmentType::NINE_LIVES)) << "the fresh profile keeps unlocks again";
}
