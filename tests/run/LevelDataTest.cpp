/*
 * Checks a level's data: how its enemy weights change by week, how enemies and tiles are drawn
 * from it, and how it is read from JSON and written back. The Weighted helper builds a level from
 * chosen weights, and the tests then apply a week or draw from it and compare weights and total.
 * Loading a damaged or absent file still returns a playable level made from the defaults and
 * reports the fault in the log, so those tests read the log next to the result. Tests that draw at
 * random seed the generator first, to get the same outcome each time.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "../engine/store/TempFolder.hpp"
#include "core/LevelData.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/Palette.hpp"
#include "run/LevelLibrary.hpp"

using namespace qm;

namespace {

// Types and weights belong together by index. The weights go into both lists, because the weekly
// rule starts from the default ones while draws use the current ones. UpdateEnemyBuckets comes
// last, as it takes the total from the weights set before it.
LevelData Weighted(std::vector<int> t_Tickets, EnvironmentType t_Type = EnvironmentType::FOREST,
                   std::vector<EnemyType> t_Types = {EnemyType::BUG, EnemyType::ZOMBIE, EnemyType::SPECIAL}) {
    LevelData level = LevelData::Defaults(t_Type);
    level.m_EnemyTypes = t_Types;
    level.m_EnemyTickets = t_Tickets;
    level.m_DefaultEnemyTickets = t_Tickets;
    level.UpdateEnemyBuckets();
    return level;
}

// These names serve twice, as input to ParseEnvironmentType and as file names of the shipped
// levels, so the spelling has to fit both.
const char* const kEnvironments[] = {"CITY",   "DESERT", "FOREST", "GRAVEYARD", "HOSPITAL",
                                     "SEWERS", "SWAMP",  "TEMPLE", "TUNDRA",    "VILLAGE"};

}  // namespace

TEST(LevelData, WeeklyWeightsStartFromTheDesignersWeights) {
    struct Case {
        int week;
        std::vector<int> expected;
    };
    // Week 1 comes back after week 4 and gives {5, 3, 0} again. Had it started from week 4's {2,
    // 7, 5}, the first two weights would have stayed 2 and 7.
    const std::vector<Case> cases{{1, {5, 3, 0}}, {2, {3, 4, 3}}, {3, {2, 6, 4}}, {4, {2, 7, 5}}, {1, {5, 3, 0}}};
    LevelData level = Weighted({5, 3, 2});
    for (const Case& c : cases) {
        level.SetEnemyTicketDistrobution(c.week);
        EXPECT_EQ(level.m_EnemyTickets, c.expected) << "week " << c.week;
        // The total has to follow the weights in the same call: 8, 10, 12, 14 and then 8 again. A
        // draw over an old total would not match the weights.
        int total = 0;
        for (int t : c.expected) total += t;
        EXPECT_EQ(level.m_EnemyTotalTickets, total);
        EXPECT_EQ(level.m_DefaultEnemyTickets, (std::vector<int>{5, 3, 2}));
    }
    // A city keeps its weights in all four weeks.
    LevelData city = Weighted({3, 4, 3}, EnvironmentType::CITY);
    for (int week = 1; week <= 4; ++week) {
        city.SetEnemyTicketDistrobution(week);
        EXPECT_EQ(city.m_EnemyTickets, (std::vector<int>{3, 4, 3})) << "week " << week;
    }
}

TEST(LevelData, TheFirstWeeksRuleRoundsDownExactly) {
    // floor(w x 0.35): 20 gives 7 (a float multiply would give 6.9999 and round down to 6).
    for (const auto& [weight, expected] : std::map<int, int>{{0, 0}, {2, 0}, {3, 1}, {20, 7}, {100, 35}, {101, 35}}) {
        // The weight under test is the third one, which is the entry the first week's rule
        // changes. 3 gives 1.05 and so 1, 2 gives 0.7 and so 0, and 101 gives 35.35 and so 35.
        LevelData level = Weighted({1, 1, weight});
        level.SetEnemyTicketDistrobution(1);
        EXPECT_EQ(level.m_EnemyTickets[2], expected) << weight;
    }
}

TEST(LevelData, MultipliersCarryOverToKindsWithoutOne) {
    // An entry of no known kind keeps the multiplier of the entry before it; one at the start
    // gets 0.
    LevelData level = Weighted({4, 4, 4, 4}, EnvironmentType::FOREST,
                               {EnemyType::UNKNOWN, EnemyType::ZOMBIE, EnemyType::UNKNOWN, EnemyType::BUG});
    level.SetEnemyTicketDistrobution(2);
    // In order: the leading UNKNOWN has nothing to take over and drops to 0, ZOMBIE goes from 4 to
    // 5, the second UNKNOWN repeats that 5, and BUG goes from 4 to 2.
    EXPECT_EQ(level.m_EnemyTickets, (std::vector<int>{0, 5, 5, 2}));
}

TEST(LevelData, ShortDataCannotBreakTheFirstWeek) {
    LevelData level = Weighted({4, 6}, EnvironmentType::FOREST, {EnemyType::BUG, EnemyType::ZOMBIE});
    eng::LogCapture capture;
    // The first week's rule works on the third entry and there are two here. The call has to
    // report that and leave weights and total as they were, not reach past the end.
    level.SetEnemyTicketDistrobution(1);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "at least three enemy entries"));
    EXPECT_EQ(level.m_EnemyTickets, (std::vector<int>{4, 6}));
    EXPECT_EQ(level.m_EnemyTotalTickets, 10);
    capture.clear();
    level.SetEnemyTicketDistrobution(0);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Warning, "is not a week of the run"));
}

TEST(LevelData, MismatchedTypesAndWeightsKeepTheOldTotal) {
    LevelData level = Weighted({5, 3, 2});
    // Two weights against three types. The update refuses them, so the total stays at the 10 of 5
    // + 3 + 2 and does not become 2.
    level.m_EnemyTickets = {1, 1};
    eng::LogCapture capture;
    level.UpdateEnemyBuckets();
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "FIX YOUR LEVEL DATA ENEMY TICKETS AND TYPES!!"));
    EXPECT_EQ(level.m_EnemyTotalTickets, 10);
    level.m_EnemyTypes.clear();
    level.m_EnemyTickets.clear();
    // Both lists are empty but the total is still 10, as nothing has updated it. The draw has to
    // cope with a positive total and no entry to land on.
    EXPECT_EQ(level.GetRandomEnemy(), EnemyType::UNKNOWN) << "a draw over no entries";
}

TEST(LevelData, TheDrawFollowsTheWeightsAndNeverPicksAZeroWeight) {
    eng::Random::Seed(11);
    // The single ticket lies between two zero weights, so a draw that is off by one at either edge
    // would pick a wrong kind.
    LevelData only = Weighted({0, 1, 0});
    for (int i = 0; i < 200; ++i) ASSERT_EQ(only.GetRandomEnemy(), EnemyType::ZOMBIE);

    // The total is 8, so the shares are 6/8 = 0.75 and 2/8 = 0.25. Over 4000 draws the standard
    // deviation is about 0.007, which makes a margin of 0.03 wide enough.
    LevelData mixed = Weighted({6, 0, 2});
    std::map<EnemyType, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[mixed.GetRandomEnemy()];
    // Uses count, because the [] operator would insert ZOMBIE into the map.
    EXPECT_EQ(counts.count(EnemyType::ZOMBIE), 0u);
    EXPECT_NEAR(counts[EnemyType::BUG] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(counts[EnemyType::SPECIAL] / 4000.0, 0.25, 0.03);

    LevelData none = Weighted({0, 0, 0});
    // A total of 0 leaves no ticket to draw, and UNKNOWN is the answer for that.
    EXPECT_EQ(none.GetRandomEnemy(), EnemyType::UNKNOWN);
}

TEST(LevelData, RandomTilesComeFromTheirList) {
    eng::Random::Seed(3);
    LevelData level = LevelData::Defaults(EnvironmentType::SWAMP);
    level.m_InnerWallTiles.clear();
    // The tile getters return a pointer, and null stands for no tile, so a caller has to check
    // before it reads the name. An empty fence name below counts as no tile too.
    EXPECT_EQ(level.GetRandomWallTile(), nullptr);
    level.m_InnerWallTiles = {"a"};
    EXPECT_EQ(*level.GetRandomWallTile(), "a");
    level.m_DecorationTiles = {"x", "y", "z"};
    std::set<std::string> seen;
    // With three tiles, the chance that 100 draws miss one of them is practically nil, so the set
    // shows that the whole list can be reached.
    for (int i = 0; i < 100; ++i) seen.insert(*level.GetRandomDecorationTile());
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y", "z"}));
    level.m_FenceTile.clear();
    EXPECT_EQ(level.GetFenceTile(), nullptr);
    EXPECT_EQ(*level.GetOuterWallTile(), "tiles/swamp_wall_outer");
}

TEST(LevelData, PrimaryColourIsThePalettesMiddlePixel) {
    LevelData level = LevelData::Defaults(EnvironmentType::DESERT);
    EXPECT_EQ(level.GetPrimaryColor(), (eng::Color{0, 0, 0, 255})) << "no palette yet: the cached colour";
    eng::Palette palette = eng::Palette::TwoTone({10, 20, 30, 255}, {200, 150, 100, 255});
    // The level keeps a pointer and not a copy, so the palette has to live for as long as the
    // level is asked for its colour.
    level.m_LevelPalette = &palette;
    EXPECT_EQ(level.GetPrimaryColor(), palette.GetPixel(128, 0));
    // Asking for the colour also stores it in the level, which is the value given back when there
    // is no palette.
    EXPECT_EQ(level.m_LevelPrimaryColor, palette.GetPixel(128, 0));
}

TEST(LevelData, TheShippedLevelsLoadCleanly) {
    eng::LogCapture capture;
    std::set<std::string> names;
    for (const char* environment : kEnvironments) {
        // The result is dereferenced unchecked, so each name in the table has to be one that the
        // parser knows.
        const EnvironmentType type = *ParseEnvironmentType(environment);
        const LevelData level =
            LevelData::LoadFile(LevelLibrary::DefaultLevelFolder() + "/" + environment + ".json", type);
        EXPECT_EQ(level.m_EnvironmentType, type);
        EXPECT_GE(level.m_WallRatio, 0.1f);
        EXPECT_LE(level.m_WallRatio, 0.35f);
        EXPECT_EQ(level.m_EnemyTypes.size(), 3u);
        // After loading, current and default weights agree, so the weekly rule starts from what
        // the file says.
        EXPECT_EQ(level.m_DefaultEnemyTickets, level.m_EnemyTickets);
        EXPECT_GT(level.m_EnemyTotalTickets, 0);
        EXPECT_EQ(level.m_LevelPaletteName, LevelData::Defaults(type).m_LevelPaletteName);
        EXPECT_EQ(*level.GetOuterWallTile(), LevelData::TileName(type, "wall_outer"));
        names.insert(level.m_LevelName);
    }
    EXPECT_EQ(names.size(), 10u) << "every level has its own name";
    // One capture spans all ten loads, so a single warning from any of them fails the test. The
    // message is built when the check fails, and then there is a first line to read.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
}

TEST(LevelData, ABrokenFileNamesFileAndFieldAndFallsBack) {
    // Each case starts from valid data and damages one thing, so the one log line can be traced to
    // that damage.
    const nlohmann::json good = LevelData::ToJson(LevelData::Defaults(EnvironmentType::TEMPLE));
    // The field is written with its quotes, as in the log. So 'EnemyTickets' does not match a line
    // about 'EnemyTickets[0]', and the test can tell a fault of the list from a fault of one
    // entry.
    struct Case {
        const char* field;
        std::function<void(nlohmann::json&)> damage;
    };
    const std::vector<Case> cases{
        {"'LevelName'", [](nlohmann::json& j) { j.erase("LevelName"); }},
        {"'WallRatio'", [](nlohmann::json& j) { j["WallRatio"] = 1.5; }},
        {"'WallRatio'", [](nlohmann::json& j) { j["WallRatio"] = "dense"; }},
        {"'EnvironmentType'", [](nlohmann::json& j) { j["EnvironmentType"] = "MOON"; }},
        {"'EnvironmentType'", [](nlohmann::json& j) { j["EnvironmentType"] = "CITY"; }},
        {"'InnerWallTiles'", [](nlohmann::json& j) { j["InnerWallTiles"] = nlohmann::json::array(); }},
        {"'DecorationTiles[1]'",
         [](nlohmann::json& j) {
             j["DecorationTiles"] = {"a", 3};
         }},
        {"'EnemyTypes[2]'", [](nlohmann::json& j) { j["EnemyTypes"][2] = "DRAGON"; }},
        {"'EnemyTickets'",
         [](nlohmann::json& j) {
             j["EnemyTickets"] = {1, 2};
         }},
        {"'EnemyTickets[0]'", [](nlohmann::json& j) { j["EnemyTickets"][0] = -4; }},
        {"'EnemyTickets'",
         [](nlohmann::json& j) {
             // Each weight is allowed by itself, but together they leave nothing to draw, so the
             // list as a whole is refused.
             j["EnemyTickets"] = {0, 0, 0};
         }},
        {"'EnemyTypes'",
         [](nlohmann::json& j) {
             // Both lists are cut to two so that their lengths still agree. The complaint is then
             // about too few kinds and not about a mismatch.
             j["EnemyTypes"] = {"BUG", "ZOMBIE"};
             j["EnemyTickets"] = {1, 1};
         }},
        {"'LevelPalette'", [](nlohmann::json& j) { j["LevelPalette"] = ""; }},
        {"'Wallratio'", [](nlohmann::json& j) { j["Wallratio"] = 0.2; }},
        {"'format'", [](nlohmann::json& j) { j["format"] = 2; }},
    };
    qmtest::TempFolder folder;
    const std::string path = (folder / "TEMPLE.json").string();
    for (const Case& c : cases) {
        // A fresh copy for each case, or the damages would add up and the log would name an
        // earlier one.
        nlohmann::json broken = good;
        c.damage(broken);
        qmtest::WriteText(path, broken.dump());
        eng::LogCapture capture;
        const LevelData level = LevelData::LoadFile(path, EnvironmentType::TEMPLE);
        // Exactly one line is expected, and the assert also guards the front() calls that follow.
        ASSERT_EQ(capture.Lines().size(), 1u) << c.field;
        const std::string& line = capture.Lines().front().text;
        EXPECT_EQ(capture.Lines().front().level, eng::LogLevel::Error);
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
        EXPECT_EQ(level.m_EnvironmentType, EnvironmentType::TEMPLE);
        EXPECT_EQ(level.m_LevelName, "Temple");
        EXPECT_EQ(level.m_EnemyTotalTickets, 10) << "the defaults are playable";
    }

    // These spoil the file as a whole and not one field: text that is cut off, a list where an
    // object belongs, and a number too large for a double. The log has to name the path here as
    // well.
    for (const std::string& text : {std::string("{\"LevelName\": "), std::string("[1, 2]"),
                                    std::string("{\"LevelName\": \"Temple\", \"WallRatio\": 1e400}")}) {
        qmtest::WriteText(path, text);
        eng::LogCapture capture;
        EXPECT_EQ(LevelData::LoadFile(path, EnvironmentType::TEMPLE).m_LevelName, "Temple");
        EXPECT_TRUE(capture.contains(eng::LogLevel::Error, path));
    }
    eng::LogCapture capture;
    LevelData::LoadFile((folder / "MISSING.json").string(), EnvironmentType::TEMPLE);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "cannot be opened"));
}

TEST(LevelData, AWrittenLevelReadsBackTheSame) {
    LevelData level = LevelData::Defaults(EnvironmentType::HOSPITAL);
    level.m_LevelName = "Ward";
    level.m_WallRatio = 0.3f;
    // The weights are changed without UpdateEnemyBuckets, so this level still has its old total.
    // The 8 expected from the copy, 7 + 0 + 1, has to be worked out while reading.
    level.m_EnemyTickets = level.m_DefaultEnemyTickets = {7, 0, 1};
    LevelData back;
    std::string error;
    ASSERT_TRUE(LevelData::FromJson(LevelData::ToJson(level), back, error)) << error;
    EXPECT_EQ(back.m_LevelName, "Ward");
    EXPECT_FLOAT_EQ(back.m_WallRatio, 0.3f);
    EXPECT_EQ(back.m_EnemyTickets, (std::vector<int>{7, 0, 1}));
    EXPECT_EQ(back.m_EnemyTotalTickets, 8);
    EXPECT_EQ(back.m_InnerWallTiles, level.m_InnerWallTiles);
    EXPECT_EQ(back.m_EnemySpecial, level.m_EnemySpecial);
}
