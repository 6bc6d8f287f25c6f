/*
 * Checks what the player sees when a run ends, first as plain text and then by playing through to
 * it. The text tests feed hand-made statistics to the line, subtitle and log functions. The played
 * tests load the main scene, step it at sixty frames a second, kill the player or skip to the last
 * day, and look at which scene is active afterwards. Game state is reached through static
 * instances that scene loads replace, so the tests fetch them anew after time has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "characters/Character.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIText.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelAttributes.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "stats/StatTracker.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/UIMaster.hpp"

namespace {

using qm::ResultLine;

// The counters all differ from one another except where a 1 stands for both hours and continues,
// so a value shown beside the wrong label is noticed. The seconds carry a fraction to show how the
// playtime is cut.
qm::RunStatistics LostOnDayTwenty() {
    qm::RunStatistics stats;
    stats.m_PlayerClass = qm::PlayerClass::ASSAULT;
    stats.m_DaysSurvived = 20;
    stats.m_PlaytimeHours = 1;
    stats.m_PlaytimeMinutes = 5;
    stats.m_PlaytimeSeconds = 7.9f;
    stats.m_EnemiesDefeated = 41;
    stats.m_ShotsFired = 120;
    stats.m_KnifeKills = 9;
    stats.m_RoadKills = 3;
    stats.m_HealthItemsUsed = 4;
    stats.m_DamageTaken = 37;
    stats.m_Continues = 1;
    stats.m_KilledByEnemy = "Shambler";
    return stats;
}

}  // namespace

TEST(ResultLines, ALostRunNamesItsKillerAndEveryCounter) {
    // The order of the lines is part of the expectation. Day 20 was not finished, so 19 days count
    // as survived, and 7.9 seconds are cut, not rounded, which gives 01:05:07. The rank passed in
    // is NONE and a lost run has no rank line.
    const std::vector<ResultLine> expected = {
        {"killed by", "Shambler"}, {"days survived", "19"}, {"playtime", "01:05:07"}, {"continues", "1"},
        {"enemies slain", "41"},   {"shots fired", "120"},  {"knife kills", "9"},     {"road kills", "3"},
        {"damage taken", "37"},    {"heals", "4"}};
    EXPECT_EQ(qm::ResultLines(LostOnDayTwenty(), qm::GameRank::NONE, false), expected);
    EXPECT_EQ(qm::ResultSubtitle(LostOnDayTwenty(), false), "Assault, fell on day 20");
}

TEST(ResultLines, WhoEndedTheRunAndHowFarItWent) {
    // Suicide outranks a recorded killer, so "Shambler" is replaced by "player". Both "UNKNOWN"
    // and an empty name come out as "unknown". The days shown are one fewer than the day reached,
    // but stop at zero: day 1 and day 0 both give "0".
    const struct {
        const char* name;
        bool suicide;
        const char* killer;
        int days;
        const char* shownKiller;
        const char* shownDays;
    } cases[] = {
        {"the player's own hand", true, "Shambler", 5, "player", "4"},
        {"nobody recorded", false, "UNKNOWN", 1, "unknown", "0"},
        {"an empty name", false, "", 0, "unknown", "0"},
        {"the last day", false, "Mire Bug", 28, "Mire Bug", "27"},
    };
    for (const auto& c : cases) {
        qm::RunStatistics stats = LostOnDayTwenty();
        stats.m_Suicide = c.suicide;
        stats.m_KilledByEnemy = c.killer;
        stats.m_DaysSurvived = c.days;
        const auto lines = qm::ResultLines(stats, qm::GameRank::NONE, false);
        EXPECT_EQ(lines[0], (ResultLine{"killed by", c.shownKiller})) << c.name;
        EXPECT_EQ(lines[1], (ResultLine{"days survived", c.shownDays})) << c.name;
    }
}

TEST(ResultLines, AWonRunHasNoKillerAndEndsWithItsRank) {
    qm::RunStatistics stats = LostOnDayTwenty();
    // Day 29 means that day 28 was completed, so the same subtraction of one gives the full 28.
    // With no killer line, the days move up to the front.
    stats.m_DaysSurvived = 29;
    const auto lines = qm::ResultLines(stats, qm::GameRank::A, true);
    EXPECT_EQ(lines.front(), (ResultLine{"days survived", "28"}));
    EXPECT_EQ(lines.back(), (ResultLine{"rank", "A"}));
    EXPECT_EQ(qm::ResultSubtitle(stats, true), "Assault, all 28 days survived");
    EXPECT_NE(qm::RunEndedLine(stats, qm::GameRank::A, true).find("The run ended: won, rank A"), std::string::npos);
}

namespace {

// The whole game as the program runs it: the game scene and both result scenes registered,
// content loaded, stores on a fresh folder.
struct RunToTheEnd : ::testing::Test {
    eng::World world;
    TempFolder folder;

    void SetUp() override {
        eng::Random::Seed(7);
        world.service<eng::Storage>().Open({folder.path() / "saves", folder.path() / "settings"});
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
        qm::RegisterResultScenes(world);
        // Registration and content have to be in place before the scene is loaded by name. The six
        // seconds that follow are 360 frames, enough for the loading phase to end, which the last
        // check confirms.
        ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
        Seconds(6.0f);
        ASSERT_NE(Master(), nullptr);
        ASSERT_FALSE(Master()->IsLoading());
    }
    void Seconds(float t_Seconds) {
        // The time is turned into whole frames, so 2.0f / 60.0f gives two of them. Clearing the
        // edges after each frame makes a key press count as new in one frame only; without it a
        // single tap would be seen as pressed again in the next.
        for (int i = 0; i < static_cast<int>(t_Seconds * 60.0f); ++i) {
            world.Frame(1.0f / 60.0f);
            world.service<eng::Input>().ClearEdges();
        }
    }
    void Tap(eng::Key t_Key) {
        world.service<eng::Input>().SetKey(t_Key, true);
        // Two frames held and two released give the game time to see both the press and the
        // release, so a second tap starts from a key that is up.
        Seconds(2.0f / 60.0f);
        world.service<eng::Input>().SetKey(t_Key, false);
        Seconds(2.0f / 60.0f);
    }
    qm::GameMaster* Master() const { return qm::GameMaster::m_Instance; }
    qm::GUIContinuePrompt* Prompt() const {
        return qm::UIMaster::m_Instance ? qm::UIMaster::m_Instance->m_ContinuePrompt : nullptr;
    }
    // Hits the player until it dies (a medkit turns the first death into a heal).
    void KillPlayer() {
        qm::Character* player = Master()->m_Player;
        ASSERT_NE(player, nullptr);
        // The damage is far above what a player is expected to withstand, and the loop stops at
        // the first hit that leaves it dead. The limit of four keeps a player that cannot die from
        // hanging the test.
        for (int i = 0; i < 4 && !player->m_Dead; ++i) player->TakeDamage(1000, qm::DamageType::MELEE);
        ASSERT_TRUE(player->m_Dead);
    }
    std::string Values() const {
        const eng::GameObject* values = world.Find("Values");
        // The fallback text contains none of the values searched for, so a missing object fails
        // the check and is named in its message.
        return values ? values->GetComponent<eng::UIText>()->text() : "(no values)";
    }
};

}  // namespace

TEST_F(RunToTheEnd, LettingThePromptRunOutShowsTheNumbersAndAKeyStartsANewRun) {
    eng::LogCapture log;
    KillPlayer();
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_TRUE(Prompt()->Visible());
    Seconds(9.0f);
    // By now the prompt has run out, but the scene change may or may not have happened: either the
    // game master is gone with its scene or it reports game over. Five seconds later the result
    // scene must be active.
    EXPECT_TRUE(Master() == nullptr || Master()->IsGameOver());
    Seconds(5.0f);
    ASSERT_EQ(world.activeSceneName(), qm::GameMaster::kGameOverScene);
    // Only some seconds were played, so hours and minutes are zero; the seconds themselves are
    // left unchecked.
    EXPECT_NE(Values().find("00:00:"), std::string::npos) << Values();
    EXPECT_TRUE(log.contains("[ResultScreen] The run ended: lost"));

    // A key still pressed from the game does nothing at first; a press later starts a new run.
    Tap(eng::Key::Space);
    EXPECT_EQ(world.activeSceneName(), qm::GameMaster::kGameOverScene);
    // Once the delay has passed, the same kind of tap that was ignored above is accepted.
    Seconds(qm::ResultScreen::kInputDelay);
    Tap(eng::Key::Return);
    Seconds(6.0f);
    EXPECT_EQ(world.activeSceneName(), qm::kMainScenePC);
    ASSERT_NE(Master(), nullptr);
    EXPECT_EQ(Master()->m_Calendar.m_Day, 1);
    EXPECT_EQ(qm::StatTracker::m_Instance->GetStatistics().m_EnemiesDefeated, 0) << "a fresh tracker";
}

TEST_F(RunToTheEnd, ASecondDeathAfterTheContinueGoesStraightToGameOver) {
    KillPlayer();
    Tap(eng::Key::Return);  // "Continue" has the focus
    Seconds(8.0f);
    ASSERT_FALSE(Master()->IsLoading());
    ASSERT_FALSE(Master()->m_Player->m_Dead);
    // The count is taken after the continue was used and before the second death, so an unchanged
    // value proves that the prompt was not raised again, even briefly.
    const int promptsBefore = qm::UIMaster::m_Instance->m_Remembered.continuePrompts;

    KillPlayer();
    EXPECT_FALSE(Prompt()->Visible());
    EXPECT_EQ(qm::UIMaster::m_Instance->m_Remembered.continuePrompts, promptsBefore);
    Seconds(6.0f);
    ASSERT_EQ(world.activeSceneName(), qm::GameMaster::kGameOverScene);
    const eng::GameObject* labels = world.Find("Labels");
    ASSERT_NE(labels, nullptr);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with the killer line.
    EXPECT_EQ(labels->GetComponent<eng::UIText>()->text().rfind("killed by", 0), 0u);
    EXPECT_EQ(qm::StatTracker::m_Instance->GetStatistics().m_Continues, 1);
}

TEST_F(RunToTheEnd, SurvivingDayTwentyEightOpensGameWinWithTheRank) {
    eng::LogCapture log;
    // Setting the calendar to the last day spares the test 27 played levels; asking for the next
    // level from there has to end the run as won.
    Master()->m_Calendar = qm::LevelAttributes::ForDay(28);
    Master()->RequestNextLevel();
    Seconds(4.0f);
    ASSERT_EQ(world.activeSceneName(), qm::GameMaster::kGameWinScene);
    EXPECT_TRUE(log.contains("[ResultScreen] The run ended: won, rank"));
    const eng::GameObject* labels = world.Find("Labels");
    ASSERT_NE(labels, nullptr);
    const std::string text = labels->GetComponent<eng::UIText>()->text();
    // The text after the last line break is the last label. It has to be the rank, which only the
    // won screen shows.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "rank");
}

TEST(ResultScreenAlone, OpenedWithoutARunItSaysSoAndStillLeadsOn) {
    eng::World world;
    TempFolder folder;
    world.service<eng::Storage>().Open({folder.path() / "saves", folder.path() / "settings"});
    qm::LoadContent(world);
    qm::RegisterMainScene(world);
    qm::RegisterResultScenes(world);
    eng::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow(qm::GameMaster::kGameOverScene));
    // Two seconds pass before the press, since the screen does not react to input straight after
    // opening.
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("No run statistics to show"));
    world.service<eng::Input>().SetPointerInside(true);
    // A pointer press leads on just as a key does, and it starts a new run even though none came
    // before.
    world.service<eng::Input>().SetPointer({10, 10}, true);
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(world.activeSceneName(), qm::kMainScenePC);
}
