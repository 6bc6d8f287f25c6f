/*
 * Checks the board rules that need no store or service: how the statistics of a run become one
 * optional value per board, and how board names, dates and clock times are read and written.
 */
#include <gtest/gtest.h>

#include "board/Boards.hpp"

using namespace qm::board;

TEST(Boards, AWonRunEntersItsClassTimeBoardAndTheCountsALostRunNone) {
    qm::RunStatistics stats;
    stats.m_PlayerClass = qm::PlayerClass::ASSAULT;
    stats.m_PlaytimeHours = 1;
    stats.m_PlaytimeMinutes = 2;
    stats.m_PlaytimeSeconds = 3.25f;
    stats.m_EnemiesDefeated = 40;
    stats.m_KnifeKills = 12;
    stats.m_RoadKills = 3;
    stats.m_HealthItemsUsed = 5;
    stats.m_ShotsFired = 70;
    const auto won = ScoreValues(stats, true);
    const auto at = [&won](BoardKind t_Board) { return won[static_cast<std::size_t>(t_Board)]; };
    EXPECT_FALSE(at(BoardKind::SURVIVOR_TIME));
    // 1 h 2 min 3.25 s in milliseconds, 3723250 in all; the quarter second must survive.
    EXPECT_EQ(at(BoardKind::ASSAULT_TIME), 3600000 + 120000 + 3000 + 250);
    EXPECT_FALSE(at(BoardKind::HUNTER_TIME));
    EXPECT_EQ(at(BoardKind::ENEMIES_DEFEATED), 40);
    EXPECT_EQ(at(BoardKind::KNIFE_KILLS), 12);
    EXPECT_EQ(at(BoardKind::ROAD_KILLS), 3);
    EXPECT_EQ(at(BoardKind::HEALTH_USED), 5);
    EXPECT_EQ(at(BoardKind::SHOTS_FIRED), 70);
    // A lost run gets no value at all, not even for the counts that are set above.
    for (const auto& value : ScoreValues(stats, false)) EXPECT_FALSE(value);
}

TEST(Boards, NamesDatesAndClocksReadAsTheServiceServesThem) {
    // The bound is inclusive, so the kind numbered kScoreBoards must also survive the trip to its
    // name and back.
    for (int board = 0; board <= kScoreBoards; ++board)
        EXPECT_EQ(ParseBoard(BoardName(static_cast<BoardKind>(board))), static_cast<BoardKind>(board));
    EXPECT_FALSE(ParseBoard("daily"));
    EXPECT_FALSE(ParseBoard(""));

    EXPECT_TRUE(IsDate("2027-01-04"));
    // 2028 is a leap year and 2027 is not, so the day is checked against its month and year and
    // not just against 31.
    EXPECT_TRUE(IsDate("2028-02-29"));
    EXPECT_FALSE(IsDate("2027-02-29"));
    EXPECT_FALSE(IsDate("2027-13-01"));
    EXPECT_FALSE(IsDate("2027-1-04"));
    EXPECT_FALSE(IsDate("2027-01-04'"));

    // The fraction is cut, not rounded: 35.9 shows 35. 3723 is 3600 + 2 * 60 + 3, and a negative
    // time shows as zero.
    EXPECT_EQ(ClockText(35.9), "00:00:35");
    EXPECT_EQ(ClockText(3723.0), "01:02:03");
    EXPECT_EQ(ClockText(-1.0), "00:00:00");
}
