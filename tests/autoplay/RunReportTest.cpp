/*
 * Checks the end of the JSON line that RunReport builds, where the share text and the killer
 * stand, for lost, abandoned, won and unfinished runs. LineAfter puts the statistics into a small
 * world, sets the end by hand and returns the line, and Tail cuts off the fields before the share
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/RunReport.hpp"
#include "engine/scene/World.hpp"
#include "stats/StatTracker.hpp"

using namespace qm;

namespace {

// The report's line once a run ended with these statistics (none: no tracker at all).
std::string LineAfter(RunReport::End t_End, const RunStatistics* t_Stats) {
    eng::World world;
    if (t_Stats) world.CreateObject("Stat Tracker").AddComponent<StatTracker>().SetStatistics(*t_Stats);
    RunReport& report = world.GetService<RunReport>();
    // One frame passes with the run still open and one after the end is set, so the line is taken
    // from a world that has run a frame past its end.
    world.Frame(1.0f / 60.0f);
    report.m_End = t_End;
    world.Frame(1.0f / 60.0f);
    return report.ToJson(0.5);
}

// If the field is absent, substr throws for the position npos, and the test fails instead of
// comparing something else.
std::string Tail(const std::string& t_Line) { return t_Line.substr(t_Line.find(",\"share\":")); }

}  // namespace

TEST(RunReport, EndsWithTheShareTextAndWhoEndedTheRunAsTheResultsShowThem) {
    RunStatistics lost;
    // The share text shows one day fewer than this number: 2 becomes "1 Day Survived".
    lost.m_DaysSurvived = 2;
    // The quotation marks test the escaping, in the share text as well as in killed_by.
    lost.m_KilledByEnemy = "imp \"the quick\"";
    const std::string line = LineAfter(RunReport::End::Dead, &lost);
    EXPECT_EQ(line.find("{\"seed\":0,\"class\":\"SURVIVOR\",\"result\":\"dead\""), 0u) << "the fields before stay";
    EXPECT_EQ(
        Tail(line),
        ",\"share\":\"Quellmoor | Survivor \\n----------------------------\\n"
        "💀 Died to an imp \\\"the quick\\\"\\n🗓 1 Day Survived\\n⏱ 00:00:00\\n⚔️ 0 Enemies Defeated\\n"
        "🔫 0 Shots Fired\\n🗡 0 Knife Kills\\n🚗 0 Road Kills\\n💥 0 Damage Taken\\n💊 0 Heals Used\\n\","
        "\"killed_by\":\"imp \\\"the quick\\\"\"}");

    // The killer's name stays in the copy on purpose: giving up has to win over it, so killed_by
    // becomes "player".
    RunStatistics gaveUp = lost;
    gaveUp.m_Suicide = true;
    const std::string gaveUpTail = Tail(LineAfter(RunReport::End::Dead, &gaveUp));
    EXPECT_NE(gaveUpTail.find("💀 Ended it early \\n"), std::string::npos) << gaveUpTail;
    EXPECT_EQ(gaveUpTail.substr(gaveUpTail.rfind(",\"killed_by\"")), ",\"killed_by\":\"player\"}");
}

TEST(RunReport, AWonRunNamesNoKillerAndARunWithoutStatisticsSharesNothing) {
    RunStatistics won;
    won.m_DaysSurvived = 29;
    won.m_PlaytimeMinutes = 14;
    const std::string winLine = LineAfter(RunReport::End::Win, &won);
    EXPECT_NE(winLine.find("🏅 Rank: S\\n"), std::string::npos) << winLine;
    EXPECT_EQ(winLine.substr(winLine.rfind(",\"killed_by\"")), ",\"killed_by\":null}");
    // Without a tracker the fields are still written, as an empty text and null, so the line keeps
    // its shape.
    EXPECT_EQ(Tail(LineAfter(RunReport::End::Quit, nullptr)), ",\"share\":\"\",\"killed_by\":null}");
}
