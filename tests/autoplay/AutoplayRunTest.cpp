#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../support/GameLaunch.hpp"
#include "../support/TempFolder.hpp"
#include "app/GameLauncher.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ResultScenes.hpp"

using namespace qm;

namespace {

using Result = qmtest::LaunchResult;
using qmtest::WithoutCpu;

// The line but for the count of resumes, which is all a resumed run's line may add.
std::string WithoutResumes(const std::string& t_Line) {
    return std::regex_replace(t_Line, std::regex("\"resumes\":[0-9]+,"), "");
}

Result Launch(const std::vector<std::string>& t_Args) {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterMainScene;
    hooks.firstScene = kMainScenePC;
    return qmtest::LaunchGame(t_Args, hooks);
}

}  // namespace

// The last day only, so the suite stays quick: a whole day with its enemies, the gas, the car and
// the win or the death.
TEST(AutoplayRun, ASeedPlaysTheSameRunTwiceAndPrintsOneLineOfResults) {
    std::string first;
    for (int i = 0; i < 2; ++i) {
        qmtest::TempFolder folder;
        const Result run = Launch({"--headless", "--autoplay", "--seed", "2", "--start-day", "28", "--quiet",
                                   "--data-dir", folder.Path().string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::regex shape(
            "\\{\"seed\":2,\"class\":\"SURVIVOR\",\"result\":\"(win|dead)\",\"days\":[0-9]+,\"rank\":\"(S|A|B|C|NONE)"
            "\","
            "\"kills\":[0-9]+,\"shots\":[0-9]+,\"continues\":[01],\"stalled\":false,\"resumes\":0,\"frames\":[1-9][0-9]"
            "*,"
            "\"game_seconds\":[0-9.]+,"
            "\"cpu_seconds\":[0-9.]+,\"share\":\"Quellmoor \\| Survivor "
            "\\\\n[^\"]*\",\"killed_by\":(null|\"[^\"]+\")\\}\n");
        ASSERT_TRUE(std::regex_match(run.out, shape)) << run.out;
        if (i == 0)
            first = run.out;
        else
            EXPECT_EQ(WithoutCpu(run.out), WithoutCpu(first));
    }
}

// Headless, a run draws its frames only for a screenshot and mixes its sound only for a WAV;
// neither may change what happens in it.
TEST(AutoplayRun, APictureOrASoundAskedForDoesNotChangeTheRun) {
    std::string lines[2];
    for (int i = 0; i < 2; ++i) {
        qmtest::TempFolder folder;
        std::vector<std::string> args{"--headless", "--autoplay",  "--seed",
                                      "4",          "--start-day", "28",
                                      "--quiet",    "--data-dir",  folder.Path().string()};
        if (i == 1) {
            args.insert(args.end(), {"--screenshot", (folder.Path() / "end.png").string(), "--wav",
                                     (folder.Path() / "run.wav").string()});
        }
        const Result run = Launch(args);
        ASSERT_EQ(run.status, 0) << run.err;
        lines[i] = WithoutCpu(run.out);
        if (i == 1) {
            EXPECT_TRUE(std::filesystem::file_size(folder.Path() / "end.png") > 0);
            EXPECT_TRUE(std::filesystem::file_size(folder.Path() / "run.wav") > 44);
        }
    }
    ASSERT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0], lines[1]);
}

TEST(AutoplayRun, StoppingAtASavePointPrintsNothingAndTheNextStartResumesTheRunsSeed) {
    qmtest::TempFolder folder;
    const Result stop = Launch({"--headless", "--autoplay", "--seed", "3", "--start-day", "27", "--quit-after-day",
                                "28", "--quiet", "--data-dir", folder.Path().string()});
    ASSERT_EQ(stop.status, 0) << stop.err;
    EXPECT_EQ(stop.out, "") << "a run stopped half way has no result yet";
    const Result resumed =
        Launch({"--headless", "--autoplay", "--seed", "77", "--quiet", "--data-dir", folder.Path().string()});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_NE(resumed.out.find("{\"seed\":3,\"class\":\"SURVIVOR\""), std::string::npos) << resumed.out;
}

// A kill at a level start's save point: the next start, given no seed, plays the run out to the
// unbroken run's line.
TEST(AutoplayRun, AResumedRunFinishesWithTheLineOfTheUnbrokenOne) {
    struct Case {
        const char* seed;
        const char* playerClass;
        const char* day;
    };
    const Case cases[] = {
        // Seed 5 carries an alerted enemy entry from day 2 into day 3: a resume that forgot what
        // the pools' brains carry, or the order the enemies entered the level, plays another run.
        {"5", "SURVIVOR", "3"},
        // Late in week 1 the item box holds the week's upgrade: its draws are in the Items file.
        {"4", "ASSAULT", "6"},
        // The day after an accepted continue (the death on day 5).
        {"10", "HUNTER", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.playerClass) + " seed " + c.seed + " from day " + c.day);
        qmtest::TempFolder whole, broken;
        const Result unbroken = Launch({"--headless", "--autoplay", "--seed", c.seed, "--class", c.playerClass,
                                        "--quiet", "--data-dir", whole.Path().string()});
        ASSERT_EQ(unbroken.status, 0) << unbroken.err;
        const Result stop = Launch({"--headless", "--autoplay", "--seed", c.seed, "--class", c.playerClass,
                                    "--quit-after-day", c.day, "--quiet", "--data-dir", broken.Path().string()});
        ASSERT_EQ(stop.status, 0) << stop.err;
        ASSERT_EQ(stop.out, "") << "the run reached the day and stopped there";
        const Result resumed = Launch({"--headless", "--autoplay", "--quiet", "--data-dir", broken.Path().string()});
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        ASSERT_FALSE(unbroken.out.empty());
        EXPECT_NE(unbroken.out.find("\"resumes\":0,"), std::string::npos) << unbroken.out;
        EXPECT_NE(resumed.out.find("\"resumes\":1,"), std::string::npos)
            << "the line counts the resume: " << resumed.out;
        EXPECT_EQ(WithoutResumes(WithoutCpu(resumed.out)), WithoutResumes(WithoutCpu(unbroken.out)));
    }
}

// A kill at the save point made before the upgrade menu opens, at the menu's close, or at the
// first death: the next start, given another seed, plays the run out to the unbroken run's line.
// Each case plays about three whole runs, so the cases are split over a few tests to keep each
// quick under the sanitizers.
namespace {

struct SavePointKill {
    const char* seed;
    const char* playerClass;
    const char* moment;
};

void ExpectEachKillResumesToTheUnbrokenLine(const std::vector<SavePointKill>& t_Cases) {
    for (const SavePointKill& c : t_Cases) {
        SCOPED_TRACE(std::string(c.playerClass) + " seed " + c.seed + " at " + c.moment);
        qmtest::TempFolder whole, broken;
        const Result unbroken = Launch({"--headless", "--autoplay", "--seed", c.seed, "--class", c.playerClass,
                                        "--quiet", "--data-dir", whole.Path().string()});
        ASSERT_EQ(unbroken.status, 0) << unbroken.err;
        ASSERT_FALSE(unbroken.out.empty());
        const Result stop = Launch({"--headless", "--autoplay", "--seed", c.seed, "--class", c.playerClass, "--quit-at",
                                    c.moment, "--quiet", "--data-dir", broken.Path().string()});
        ASSERT_EQ(stop.status, 0) << stop.err;
        ASSERT_EQ(stop.out, "") << "the run reached the save point and stopped there";
        const Result resumed =
            Launch({"--headless", "--autoplay", "--seed", "999", "--quiet", "--data-dir", broken.Path().string()});
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_NE(resumed.out.find("\"resumes\":1,"), std::string::npos) << resumed.out;
        EXPECT_EQ(WithoutResumes(WithoutCpu(resumed.out)), WithoutResumes(WithoutCpu(unbroken.out)));
    }
}

}  // namespace

TEST(AutoplayRun, AKillBeforeTheUpgradeMenuOpensResumesToTheUnbrokenLine) {
    ExpectEachKillResumesToTheUnbrokenLine({
        {"1", "SURVIVOR", "upgrade-menu"},
        {"3", "SURVIVOR", "upgrade-menu"},
        // On day 12 a bloater's blast meets an enemy standing on the gas can.
        {"7", "SURVIVOR", "upgrade-menu"},
    });
}

TEST(AutoplayRun, AKillAtTheUpgradeMenusCloseResumesToTheUnbrokenLine) {
    ExpectEachKillResumesToTheUnbrokenLine({
        {"1", "SURVIVOR", "upgrade-choice"},
        {"5", "SURVIVOR", "upgrade-choice"},
        // An upgrade taken at the day-7 menu is spared by its first decline, after the resume
        // too.
        {"30", "SURVIVOR", "upgrade-choice"},
    });
}

TEST(AutoplayRun, AKillAtTheFirstDeathResumesToTheUnbrokenLine) {
    ExpectEachKillResumesToTheUnbrokenLine({
        {"2", "SURVIVOR", "first-death"},
        {"1", "ASSAULT", "first-death"},
        {"4", "ASSAULT", "first-death"},
        {"2", "HUNTER", "first-death"},
        // The enemies left in the fatal round act around the body until the continue is
        // answered; the restarted day must not draw on from where their turns left the stream.
        {"12", "ASSAULT", "first-death"},
        // The player dies under a held skip: a hold never let go skips nothing on the next day.
        {"10", "HUNTER", "first-death"},
    });
}

TEST(AutoplayRun, AKillAtADeathByABlastResumesToTheUnbrokenLine) {
    ExpectEachKillResumesToTheUnbrokenLine({
        // A knife kill sets off the blast: that kill is in the save point.
        {"4", "HUNTER", "first-death"},
        // The blast kills the player, then an enemy on a later tile: that kill is in it too.
        {"10", "ASSAULT", "first-death"},
    });
}

// Resumed at a death on a week's last day, the continued day ends in the upgrade menu: its save
// point is made, a kill there resumes, and the run ends on the unbroken run's line.
TEST(AutoplayRun, ARunResumedAtItsDeathAndContinuedSavesBeforeTheNextUpgradeMenu) {
    const struct {
        const char* seed;
        const char* playerClass;
    } cases[] = {{"1", "HUNTER"}, {"12", "SURVIVOR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.playerClass) + " seed " + c.seed);
        qmtest::TempFolder whole, broken;
        const std::string dir = broken.Path().string();
        const Result unbroken = Launch({"--headless", "--autoplay", "--seed", c.seed, "--class", c.playerClass,
                                        "--quiet", "--data-dir", whole.Path().string()});
        ASSERT_EQ(unbroken.status, 0) << unbroken.err;
        ASSERT_EQ(Launch({"--headless", "--autoplay", "--seed", c.seed, "--class", c.playerClass, "--quit-at",
                          "first-death", "--quiet", "--data-dir", dir})
                      .out,
                  "");
        const Result atMenu = Launch(
            {"--headless", "--autoplay", "--seed", "999", "--quit-at", "upgrade-menu", "--quiet", "--data-dir", dir});
        ASSERT_EQ(atMenu.status, 0) << atMenu.err;
        ASSERT_EQ(atMenu.out, "") << "the continued day's way to the menu made its save point";
        const Result resumed = Launch({"--headless", "--autoplay", "--seed", "999", "--quiet", "--data-dir", dir});
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_NE(resumed.out.find("\"resumes\":2,"), std::string::npos) << resumed.out;
        EXPECT_EQ(WithoutResumes(WithoutCpu(resumed.out)), WithoutResumes(WithoutCpu(unbroken.out)));
    }
}

// The resumed day is quit before its next save point (a closed window, a kill): the next start
// still resumes the run and plays it out as the unbroken run. Only the time differs, since the
// quit day's minutes count.
TEST(AutoplayRun, QuittingAResumedWeekOneDayLosesNoRun) {
    const auto playOnly = [](const std::string& t_Line) {
        return std::regex_replace(WithoutResumes(WithoutCpu(t_Line)), std::regex("\"game_seconds\":[0-9.]+|⏱ [0-9:]+"),
                                  "");
    };
    qmtest::TempFolder whole, broken;
    const std::string dir = broken.Path().string();
    const Result unbroken =
        Launch({"--headless", "--autoplay", "--seed", "5", "--quiet", "--data-dir", whole.Path().string()});
    ASSERT_EQ(unbroken.status, 0) << unbroken.err;
    ASSERT_EQ(Launch({"--headless", "--autoplay", "--seed", "5", "--quit-after-day", "3", "--quiet", "--data-dir", dir})
                  .status,
              0);
    ASSERT_EQ(Launch({"--headless", "--autoplay", "--frames", "600", "--quiet", "--data-dir", dir}).status, 0);
    eng::LogCapture log;
    const Result resumed = Launch({"--headless", "--autoplay", "--quiet", "--data-dir", dir});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_FALSE(log.contains("Failed to load game"));
    ASSERT_FALSE(unbroken.out.empty());
    EXPECT_EQ(playOnly(resumed.out), playOnly(unbroken.out));
}

// Seed 100 met an enemy pacing the pocket of the gas can on day 12, and seed 4096 as ASSAULT one
// between two corridors on day 6: the built-in player turned with it, back and forth, for ever.
TEST(AutoplayRun, RunsThatOnceWentOnForEverEnd) {
    for (const std::vector<std::string>& asked : {std::vector<std::string>{"--seed", "100"},
                                                  std::vector<std::string>{"--seed", "4096", "--class", "ASSAULT"}}) {
        qmtest::TempFolder folder;
        std::vector<std::string> args{"--headless", "--autoplay", "--quiet", "--data-dir", folder.Path().string()};
        args.insert(args.end(), asked.begin(), asked.end());
        const Result run = Launch(args);
        EXPECT_EQ(run.status, 0) << asked[1] << ": " << run.err;
        EXPECT_TRUE(std::regex_search(run.out, std::regex("\"result\":\"(win|dead)\""))) << run.out;
    }
}

// A headless run of the built-in player goes on through the results screen, so it keeps what a
// player's run keeps there, and no run is left to resume.
TEST(AutoplayRun, AHeadlessRunGoesThroughItsResultsAndLeavesNoRunBehind) {
    const struct {
        std::vector<std::string> asked;
        const char* result;
        bool completed;
    } cases[] = {
        {{"--seed", "2", "--start-day", "28"}, "win", true},
        {{"--seed", "6", "--class", "SURVIVOR"}, "dead", false},
    };
    LaunchHooks hooks;
    hooks.registerScenes = [](eng::World& t_World) {
        RegisterMainScene(t_World);
        RegisterResultScenes(t_World);
    };
    hooks.firstScene = kMainScenePC;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        qmtest::TempFolder folder;
        std::vector<std::string> args{"--headless", "--autoplay", "--quiet", "--data-dir", folder.Path().string()};
        args.insert(args.end(), c.asked.begin(), c.asked.end());
        const Result run = qmtest::LaunchGame(args, hooks);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("\"result\":\"") + c.result + "\""), std::string::npos) << run.out;
        eng::SaveStore profile(folder.Path());
        EXPECT_EQ(profile.KeyExists("SURVIVOR_Rank", "Save"), c.completed) << "the best rank";
        EXPECT_EQ(profile.KeyExists("SURVIVOR_Best_Time", "Save"), c.completed) << "the best time";
        EXPECT_EQ(profile.KeyExists("ASSAULT_Unlocked", "Save"), c.completed) << "a lost run unlocks no class";
        EXPECT_EQ(profile.KeyExists("Leaderboard_ENEMIES_DEFEATED", "Save"), c.completed);
        EXPECT_FALSE(profile.FileExists("Game", eng::Location::File)) << "the run files are gone";
    }
}

// The date gives the seed; the profile tells the first attempt of the date from practice, and a
// recording keeps which it was, so its replay ends on the same line.
TEST(AutoplayRun, ADailyRunIsSeededByItsDateAndItsSecondAttemptIsPractice) {
    qmtest::TempFolder folder;
    const std::vector<std::string> daily{"--headless", "--autoplay", "--daily",    "--date",
                                         "2027-01-04", "--quiet",    "--data-dir", folder.Path().string()};
    const Result first = Launch(daily);
    std::vector<std::string> recorded = daily;
    recorded.insert(recorded.end(), {"--record", (folder.Path() / "second.txt").string()});
    const Result second = Launch(recorded);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(first.out.find(",\"daily\":\"2027-01-04\",\"practice\":false}"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"share\":\"Quellmoor | Daily 2027-01-04 | Survivor"), std::string::npos);
    EXPECT_NE(second.out.find(",\"daily\":\"2027-01-04\",\"practice\":true}"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("Daily 2027-01-04 (practice) | "), std::string::npos);
    const std::string seed = first.out.substr(0, first.out.find(','));
    EXPECT_EQ(second.out.substr(0, second.out.find(',')), seed) << "the same seed on the same date";

    const Result replay = Launch({"--headless", "--quiet", "--replay", (folder.Path() / "second.txt").string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(WithoutCpu(replay.out), WithoutCpu(second.out));
}

TEST(AutoplayRun, BadCombinationsOfTheOptionsAreRefused) {
    const std::vector<std::vector<std::string>> bad{
        {"--autoplay", "--runs", "3"},
        {"--headless", "--runs", "3"},
        {"--headless", "--autoplay", "--runs", "0"},
        {"--headless", "--autoplay", "--quit-after-day", "29"},
        {"--headless", "--autoplay", "--runs", "2", "--quit-after-day", "3"},
        {"--headless", "--autoplay", "--quit-at", "day-3"},
        {"--headless", "--autoplay", "--runs", "2", "--quit-at", "first-death"},
    };
    for (const auto& args : bad) {
        const Result run = Launch(args);
        EXPECT_EQ(run.status, 2) << args.front() << " " << args.back();
        EXPECT_EQ(run.err.rfind("quellmoor: ", 0), 0u) << run.err;
    }
}
