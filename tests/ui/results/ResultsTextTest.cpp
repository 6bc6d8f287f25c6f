/*
 * Turns the statistics of a run into the text to share, the lines of the results screen and the
 * steps of its counting numbers, and compares each with fixed values. The text tests start from
 * one lost run and change only the fields a case is about, so the rest of the output stays known.
 * The counting tests need no run: they check the sequence of shown numbers, the time per step and
 * the pitch of the tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/results/ResultsText.hpp"

using namespace qm;

namespace {

// A run that fell on day 20 to a shambler, with every counter different.
RunStatistics LostOnDayTwenty() {
    RunStatistics stats;
    stats.m_PlayerClass = PlayerClass::ASSAULT;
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

// The lines of the share text from the third on: how the run ended and the days survived.
std::string EndingLines(const RunStatistics& t_Stats) {
    const std::string text = GenerateShareableStats(t_Stats, GameRank::NONE);
    // Cuts from just after the dashed rule to the clock sign of the play time. Both marks must be
    // in the text. The offsets are bytes, as substr counts them, so the emoji in between do not
    // shift the cut.
    const std::size_t start = text.find("-\n") + 2;
    const std::size_t end = text.find("⏱");
    return text.substr(start, end - start);
}

}  // namespace

TEST(ShareableStats, ACompletedRunReadsLineByLineWithItsRank) {
    RunStatistics stats = LostOnDayTwenty();
    stats.m_PlayerClass = PlayerClass::HUNTER;
    // Day 29 alone turns the lost run into a won one: the killer's name is still set, but neither
    // it nor a count of days appears.
    stats.m_DaysSurvived = 29;
    stats.m_PlaytimeHours = 0;
    stats.m_PlaytimeMinutes = 21;
    stats.m_PlaytimeSeconds = 13.5f;
    EXPECT_EQ(GenerateShareableStats(stats, GameRank::B),
              "Quellmoor | Hunter \n"
              "----------------------------\n"
              "🏆 Survived the Apocalypse\n"
              "🏅 Rank: B\n"
              "⏱ 00:21:13\n"
              "⚔️ 41 Enemies Defeated\n"
              "🔫 120 Shots Fired\n"
              "🗡 9 Knife Kills\n"
              "🚗 3 Road Kills\n"
              "💥 37 Damage Taken\n"
              "💊 4 Heals Used\n");
}

TEST(ShareableStats, ALostRunSaysWhatEndedItAndHowManyDaysPassed) {
    // The day a run ended on is not counted as survived, so day 20 gives 19 and day 2 gives the
    // singular "1 Day". Giving up goes before the killer's name, and "UNKNOWN" means that no
    // killer was recorded.
    const struct {
        const char* name;
        bool suicide;
        const char* killer;
        int day;
        const char* lines;
    } cases[] = {
        {"a vowel takes an", false, "imp", 20, "💀 Died to an imp\n🗓 19 Days Survived\n"},
        {"a capital vowel too", false, "Imp", 20, "💀 Died to an Imp\n🗓 19 Days Survived\n"},
        {"a consonant takes a", false, "Shambler", 20, "💀 Died to a Shambler\n🗓 19 Days Survived\n"},
        {"a give-up names no killer", true, "Shambler", 5, "💀 Ended it early \n🗓 4 Days Survived\n"},
        {"nobody ever hit the player", false, "UNKNOWN", 3, "💀 Died to ... ? \n🗓 2 Days Survived\n"},
        {"one day survived is singular", false, "imp", 2, "💀 Died to an imp\n🗓 1 Day Survived\n"},
        {"no day survived is plural", false, "imp", 1, "💀 Died to an imp\n🗓 0 Days Survived\n"},
        {"the last day", false, "imp", 28, "💀 Died to an imp\n🗓 27 Days Survived\n"},
    };
    for (const auto& c : cases) {
        RunStatistics stats = LostOnDayTwenty();
        stats.m_Suicide = c.suicide;
        stats.m_KilledByEnemy = c.killer;
        stats.m_DaysSurvived = c.day;
        EXPECT_EQ(EndingLines(stats), c.lines) << c.name;
    }
    // The heading is 20 characters and its line break, hence 21.
    EXPECT_EQ(GenerateShareableStats(LostOnDayTwenty(), GameRank::NONE).substr(0, 21), "Quellmoor | Assault \n");
}

TEST(ShareableStats, ARunWithoutAClassNamesNone) {
    RunStatistics stats = LostOnDayTwenty();
    stats.m_PlayerClass = PlayerClass::NONE;
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with a heading that has no class name.
    EXPECT_EQ(GenerateShareableStats(stats, GameRank::NONE).rfind("Quellmoor | \n", 0), 0u);
}

TEST(ResultLines, TheScreenNamesTheKillerAndCountsTheDaysCompleted) {
    RunStatistics stats = LostOnDayTwenty();
    EXPECT_EQ(KilledByText(stats), "Shambler");
    stats.m_Suicide = true;
    EXPECT_EQ(KilledByText(stats), "player");
    stats.m_Suicide = false;
    stats.m_KilledByEnemy = "UNKNOWN";
    // The screen shows this name as it is stored, while the share text replaces it with "... ?".
    EXPECT_EQ(KilledByText(stats), "UNKNOWN");

    // The shown count is the day less one, held between 0 and 28: day 0 does not give -1, and day
    // 40 gives 28 rather than 39.
    const struct {
        int day;
        int shown;
    } days[] = {{0, 0}, {1, 0}, {2, 1}, {28, 27}, {29, 28}, {40, 28}};
    for (const auto& d : days) {
        stats.m_DaysSurvived = d.day;
        EXPECT_EQ(StageEndValue(TypingStage::DAYS_SURVIVED, stats), d.shown) << "day " << d.day;
    }
    EXPECT_EQ(StageEndValue(TypingStage::KNIFE_KILLS, LostOnDayTwenty()), 9);
    EXPECT_EQ(StageEndValue(TypingStage::PLAY_TIME, LostOnDayTwenty()), 0) << "typed, not counted";
    EXPECT_EQ(GetPlayTimeString(LostOnDayTwenty()), "01:05:07");
    EXPECT_EQ(StageLabel(TypingStage::ENEMIES_SLAIN), "enemies slain");
    EXPECT_EQ(StageLabel(TypingStage::FINISHED), "");
}

TEST(Counting, NumbersCountUpByThreeAndStopOnTheValue) {
    EXPECT_EQ(CountSteps(0), std::vector<int>{});
    EXPECT_EQ(CountSteps(2), std::vector<int>{2});
    EXPECT_EQ(CountSteps(9), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(CountSteps(10), (std::vector<int>{3, 6, 9, 10}));
    const std::vector<int> hundred = CountSteps(100);
    // 33 steps of three reach 99 and one more of 1 reaches 100.
    EXPECT_EQ(hundred.size(), 34u);
    EXPECT_EQ(hundred.back(), 100);
    EXPECT_EQ(NextCount(2147483646, 2147483647), 2147483647) << "the last step does not overflow";
}

TEST(Counting, StepsAreShortForBigNumbersButNeverShorterThanTheFloor) {
    EXPECT_FLOAT_EQ(CountStepTime(100, 1.0f, 0.1f), 0.1f) << "100 kills take 34 steps of 0.1 s";
    // The total time is divided by the value, not by its number of steps: 1.0 / 5 is 0.2, although
    // 5 is reached in two steps. For 100 that gives 0.01, which the floor raises to 0.1.
    EXPECT_FLOAT_EQ(CountStepTime(5, 1.0f, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(CountStepTime(1, 1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(CountStepTime(1, 5.0f, 0.1f), 1.0f) << "never longer than a second";
    // The pitch moves from 0.5 to 1.5 with the share of the count done: 3 of 10 gives 0.5 + 0.3.
    // 12 of 10 would give 1.7 and is held at 1.5.
    EXPECT_FLOAT_EQ(TickPitch(3, 10, 0.5f, 1.5f), 0.8f);
    EXPECT_FLOAT_EQ(TickPitch(12, 10, 0.5f, 1.5f), 1.5f) << "the last step of a count overshoots E";
}
