/*
 * Runs the maze command in process and checks its exit status, its output and its error text. The
 * JSON form is the reference: it is compared with the level attributes of the day, with the text
 * form for the same seed and day, and with the maze a headless autoplay run leaves in its save
 * folder. Both forms come through one small wrapper that hands the command two string streams.
 * Seeds and days are fixed, so a failure can be repeated with the same numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/MazeCommand.hpp"
#include "doors/GameTypes.hpp"
#include "run/LevelAttributes.hpp"
#include "scenes/MainScene.hpp"

using namespace qm;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Keeps the two streams apart, so a test can demand that a refused call wrote nothing to the
// normal output.
Result RunCommand(const std::vector<std::string>& t_Args) {
    std::ostringstream out, err;
    const int status = RunMazeCommand(t_Args, out, err);
    return {status, out.str(), err.str()};
}

// A value-returning helper can't use ASSERT, so a bad status is only recorded here. The parse that
// follows throws if the command printed no JSON, which ends the calling test.
nlohmann::json RunJson(std::uint64_t t_Seed, int t_Day) {
    const Result r = RunCommand({"--seed", std::to_string(t_Seed), "--day", std::to_string(t_Day), "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// The maze a run of the seed saved at the level start of t_Day, after playing every day before it.
nlohmann::json MazeSavedByARun(std::uint64_t t_Seed, int t_Day, const std::string& t_Class) {
    qmtest::TempFolder folder;
    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;
    const qmtest::LaunchResult run =
        qmtest::LaunchGame({"--headless", "--autoplay", "--seed", std::to_string(t_Seed), "--class", t_Class,
                            "--quit-after-day", std::to_string(t_Day), "--quiet", "--data-dir", folder.Path().string()},
                           hooks);
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream file(folder.Path() / "Maze.json");
    // A run that wrote no file gives a null value, which the caller reports as a missing maze
    // instead of comparing it.
    if (!file) return nlohmann::json();
    // On this non-const value a missing object key reads as null, so a save without a maze ends in
    // the same null result as no file.
    return nlohmann::json::parse(file)["values"]["Maze"]["value"];
}

// The outer index is x and the inner one is y, because tiles is a list of columns. Only the first
// two elements of the point are read, so an enemy entry with its kind in third place works too.
int TileAt(const nlohmann::json& t_Maze, const nlohmann::json& t_Point) {
    return t_Maze["tiles"][t_Point[0].get<int>()][t_Point[1].get<int>()].get<int>();
}

}  // namespace

TEST(MazeCommand, PrintsTheDaysMazeAsOneJsonObject) {
    for (const int day : {1, 2, 8, 17, 28}) {
        const nlohmann::json maze = RunJson(123, day);
        const LevelAttributes attributes = LevelAttributes::ForDay(day);
        EXPECT_EQ(maze["seed"], 123);
        EXPECT_EQ(maze["day"], day);
        // The sizes are asserted, not just expected, because the checks below index into tiles
        // with the printed positions.
        ASSERT_EQ(maze["columns"], attributes.m_LevelColumns);
        ASSERT_EQ(maze["rows"], attributes.m_LevelRows);
        ASSERT_EQ(maze["tiles"].size(), static_cast<std::size_t>(attributes.m_LevelColumns));
        for (const auto& column : maze["tiles"])
            ASSERT_EQ(column.size(), static_cast<std::size_t>(attributes.m_LevelRows));
        EXPECT_EQ(maze["itemboxes"].size(), static_cast<std::size_t>(attributes.m_ItemBoxesPerWeek));
        EXPECT_EQ(maze["enemies"].size(), static_cast<std::size_t>(attributes.m_EnemyCount)) << "day " << day;
        EXPECT_FALSE(maze["level"].get<std::string>().empty());
        // Comparing two truth values tests both directions: of these days only 28 may be CITY, and
        // it must be.
        EXPECT_EQ(maze["environment"] == "CITY", day >= 22) << "week 4 is the city";

        // The grid holds what was placed.
        EXPECT_EQ(TileAt(maze, maze["car"]), static_cast<int>(TileType::PATH));
        EXPECT_EQ(TileAt(maze, maze["gas"]), static_cast<int>(TileType::PATH));
        EXPECT_EQ(TileAt(maze, maze["player"]), static_cast<int>(TileType::CHARACTER));
        for (const auto& box : maze["itemboxes"]) EXPECT_EQ(TileAt(maze, box), static_cast<int>(TileType::ITEM));
        for (const auto& enemy : maze["enemies"]) {
            EXPECT_EQ(TileAt(maze, enemy), static_cast<int>(TileType::CHARACTER));
            EXPECT_TRUE(enemy[2] == "BUG" || enemy[2] == "ZOMBIE" || enemy[2] == "SPECIAL") << enemy;
        }
    }
}

TEST(MazeCommand, TheSameSeedGivesTheSameMazeAndTheWeekKeepsItsLevel) {
    EXPECT_EQ(RunJson(9, 5).dump(), RunJson(9, 5).dump());
    // Only the tiles are compared here. The whole objects would differ through their seed field
    // even if the mazes were equal.
    EXPECT_NE(RunJson(9, 5)["tiles"], RunJson(10, 5)["tiles"]);
    // The level order is drawn first, so every day of a week shows the same level.
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        // Days 8 and 14 are the first and last day of week 2, while day 1 belongs to week 1 and
        // must show another level.
        const std::string week2 = RunJson(seed, 8)["level"];
        EXPECT_EQ(RunJson(seed, 14)["level"], week2);
        EXPECT_NE(RunJson(seed, 1)["level"], week2);
    }
}

// Each day's maze comes from the seed and the day alone: whatever the days before it drew (the
// fights, the drops, another class's moves), the run plays the maze the command prints.
TEST(MazeCommand, PrintsTheMazeARunOfTheSeedPlaysOnEveryDay) {
    // Seed 5 on day 5 appears with two classes, and both runs must match the one printout, which
    // takes no class at all.
    const struct {
        std::uint64_t seed;
        int day;
        const char* playerClass;
    } cases[] = {
        {5, 2, "SURVIVOR"}, {5, 5, "SURVIVOR"}, {5, 5, "HUNTER"}, {11, 3, "ASSAULT"}, {11, 9, "SURVIVOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seed) + " day " + std::to_string(c.day) + " " + c.playerClass);
        const nlohmann::json saved = MazeSavedByARun(c.seed, c.day, c.playerClass);
        ASSERT_FALSE(saved.is_null()) << "the run saved no maze";
        EXPECT_EQ(saved, RunJson(c.seed, c.day)["tiles"]);
    }
}

TEST(MazeCommand, TextShowsTheGridTopRowFirstWithALegend) {
    // The leading word "maze" and the swapped order of the options must be accepted as well as the
    // plain form used elsewhere.
    const Result text = RunCommand({"maze", "--day", "3", "--seed", "44"});
    ASSERT_EQ(text.status, 0) << text.err;
    const nlohmann::json maze = RunJson(44, 3);
    std::istringstream lines(text.out);
    std::string header, line;
    std::getline(lines, header);
    EXPECT_NE(header.find(maze["level"].get<std::string>()), std::string::npos) << header;
    const int rows = maze["rows"];
    const int columns = maze["columns"];
    // The first line after the header is y = rows - 1, so the loop counts down while it reads
    // forward.
    for (int y = rows - 1; y >= 0; --y) {
        ASSERT_TRUE(std::getline(lines, line));
        ASSERT_EQ(static_cast<int>(line.size()), columns);
        for (int x = 0; x < columns; ++x) {
            const int tile = maze["tiles"][x][y];
            const char shown = line[static_cast<std::size_t>(x)];
            // The marks < and > may stand on an outer wall tile, so they are let through; other
            // outer wall tiles must show #.
            if (tile == static_cast<int>(TileType::WALL_OUTER) && shown != '<' && shown != '>') {
                EXPECT_EQ(shown, '#') << x << "," << y;
            }
        }
    }
    EXPECT_NE(text.out.find('@'), std::string::npos);
    EXPECT_NE(text.out.find("legend:"), std::string::npos);
}

// The header counts with the right word for one and for many.
TEST(MazeCommand, TheHeaderCountsInTheSingularAndThePlural) {
    for (const int day : {1, 2, 3, 5, 9, 20}) {
        SCOPED_TRACE(day);
        const nlohmann::json maze = RunJson(1, day);
        const std::size_t enemies = maze["enemies"].size();
        const std::size_t boxes = maze["itemboxes"].size();
        const std::string expected = std::to_string(enemies) + (enemies == 1 ? " enemy, " : " enemies, ") +
                                     std::to_string(boxes) + (boxes == 1 ? " item box\n" : " item boxes\n");
        const Result text = RunCommand({"--seed", "1", "--day", std::to_string(day)});
        // The slice keeps the newline, and the expected text ends in one, so the counts must close
        // the header line. With no newline at all, npos + 1 wraps to 0 and the empty header fails
        // the search.
        const std::string header = text.out.substr(0, text.out.find('\n') + 1);
        EXPECT_NE(header.find(expected), std::string::npos) << header;
    }
    // A fixed day with one of each pins both singular words, whatever counts the days in the loop
    // have.
    const Result one = RunCommand({"--seed", "1", "--day", "2"});
    EXPECT_NE(one.out.find(", 1 enemy, 1 item box\n"), std::string::npos) << one.out.substr(0, 80);
}

TEST(MazeCommand, BadArgumentsExplainThemselvesAndReturnTwo) {
    // The numeric cases sit just outside the limits: days 0 and 29 around the range 1 to 28, and
    // 18446744073709551616, which is 2 to the power 64 and one more than an unsigned 64-bit seed
    // can hold. "12x" makes sure a number with a tail isn't read as 12.
    const std::vector<std::vector<std::string>> bad{
        {},
        {"--seed", "1"},
        {"--day", "3"},
        {"--seed", "1", "--day", "0"},
        {"--seed", "1", "--day", "29"},
        {"--seed", "1", "--day", "three"},
        {"--seed", "-1", "--day", "3"},
        {"--seed", "18446744073709551616", "--day", "3"},
        {"--seed", "12x", "--day", "3"},
        {"--seed", "1", "--day"},
        {"--seed", "1", "--day", "2", "--wide"},
    };
    for (const auto& args : bad) {
        const Result r = RunCommand(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("quellmoor maze: "), std::string::npos) << r.err;
    }
    // Help is a success, not a refusal: status 0, and the usage text goes to the normal output.
    const Result help = RunCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quellmoor maze"), std::string::npos);
}
