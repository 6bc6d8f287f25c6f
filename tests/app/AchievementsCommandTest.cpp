/*
 * Runs the achievements command in-process on temporary folders and checks its exit status,
 * standard output and error output. The fixture writes a played profile for the two output
 * formats, while the plain tests cover a missing profile, a damaged one and bad arguments. Across
 * them, status 0 means success, 1 a profile that cannot be read and 2 wrong usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "app/AchievementsCommand.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/LocalAchievementStore.hpp"

using namespace qm;

namespace {

struct Printed {
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments leave out the program name. The leading word "achievements" is optional, and the
// tests use both forms.
Printed Achievements(const std::vector<std::string>& t_Args) {
    std::ostringstream out;
    std::ostringstream err;
    Printed printed;
    printed.status = RunAchievementsCommand(t_Args, out, err);
    printed.out = out.str();
    printed.err = err.str();
    return printed;
}

// A profile after a few runs: two achievements, two boards, a completed SURVIVOR run.
class PlayedProfile : public ::testing::Test {
protected:
    // The store is a local, so it is destroyed before a test runs the command on the same folder.
    void SetUp() override {
        eng::SaveStore store(folder.Path());
        // A fixed clock makes the dates in the text output predictable.
        LocalAchievementStore achievements{store, [] { return LocalDate{2026, 12, 24}; }};
        // Unlocked in the reverse of the order the JSON test expects, which shows that the output
        // does not follow the order of unlocking. The two boards below do the same.
        achievements.Unlock(AchievmentType::I_GIVE_UP);
        achievements.Unlock(AchievmentType::SURVIVALIST_I);
        achievements.Submit(LeaderboardType::ENEMIES_DEFEATED, 57);
        // In milliseconds: 21 minutes are 1260000, and the remaining 13899 are 13.899 seconds,
        // printed as 0:21:13.899.
        achievements.Submit(LeaderboardType::SURVIVOR_TIME, 1273899);
        store.WriteEnum("SURVIVOR_Rank", GameRank::B, "Save");
        store.Write("SURVIVOR_Hours", 0.0f, "Save");
        store.Write("SURVIVOR_Minutes", 21.0f, "Save");
        // The fraction shows that class times are cut, not rounded: 13.9 seconds must print as 13.
        store.Write("SURVIVOR_Seconds", 13.9f, "Save");
        // Unlocked but given no rank or time, so the JSON must show null for both.
        store.Write("ASSAULT_Unlocked", true, "Save");
    }
    std::string Dir() const { return folder.Path().string(); }

    qmtest::TempFolder folder;
};

}  // namespace

// Compares the whole output, so key order, spacing and the final newline are all fixed. HUNTER has
// nothing stored and must come out locked.
TEST_F(PlayedProfile, JsonIsOneLineWithEveryRecordOfTheProfile) {
    const Printed printed = Achievements({"--data-dir", Dir(), "--json"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, R"({"achievements":["SURVIVALIST_I","I_GIVE_UP"],)"
                           R"("leaderboards":{"SURVIVOR_TIME":1273899,"ENEMIES_DEFEATED":57},"classes":{)"
                           R"("SURVIVOR":{"unlocked":true,"rank":"B","time":"00:21:13"},)"
                           R"("ASSAULT":{"unlocked":true,"rank":null,"time":null},)"
                           R"("HUNTER":{"unlocked":false,"rank":null,"time":null}}})"
                           "\n");
}

// Looks for chosen lines only, so other text may change freely; the newline inside most of them
// pins the end of the line.
TEST_F(PlayedProfile, TextMarksWhatIsUnlockedAndDatesEachBest) {
    const Printed printed = Achievements({"achievements", "--data-dir", Dir()});
    EXPECT_EQ(printed.status, 0) << printed.err;
    for (const char* line :
         {"Achievements (2 of 16):", "  [x] SURVIVALIST_I\n", "  [ ] SURVIVALIST_II\n", "  [x] I_GIVE_UP\n",
          "  SURVIVOR_TIME: 0:21:13.899 (2026-12-24)\n", "  ENEMIES_DEFEATED: 57 (2026-12-24)\n",
          "  SURVIVOR: unlocked, rank B, time 00:21:13\n", "  HUNTER: locked, rank --, time --:--:--\n"})
        EXPECT_NE(printed.out.find(line), std::string::npos) << line << "\n" << printed.out;
}

TEST(AchievementsCommand, AFolderWithoutAProfileIsAFreshOneAndStaysUntouched) {
    qmtest::TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "never-played";
    const Printed printed = Achievements({"--json", "--data-dir", missing.string()});
    EXPECT_EQ(printed.status, 0);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(printed.out.rfind(R"({"achievements":[],"leaderboards":{},"classes":{"SURVIVOR":{"unlocked":true,)", 0),
              0u)
        << printed.out;
    EXPECT_FALSE(std::filesystem::exists(missing)) << "reading a profile makes none";
}

TEST(AchievementsCommand, ADamagedProfileReadsAsFreshWithStatusOneAndIsKept) {
    qmtest::TempFolder folder;
    // The store supplies the path, so the test does not depend on how profile files are named or
    // placed.
    const std::filesystem::path profile = eng::SaveStore(folder.Path()).PathOf("Save");
    std::filesystem::create_directories(profile.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the command reads it.
    std::ofstream(profile) << "{ not json";
    const Printed printed = Achievements({"--data-dir", folder.Path().string(), "--json"});
    EXPECT_EQ(printed.status, 1);
    EXPECT_NE(printed.err.find("cannot be read"), std::string::npos) << printed.err;
    // A complaint on the error output does not suppress the JSON, which still appears with no
    // achievements.
    EXPECT_EQ(printed.out.rfind(R"({"achievements":[],)", 0), 0u);
    std::ifstream kept(profile);
    // The damaged text must survive unchanged, not be replaced by a fresh profile.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{ not json");
}

// Covers an unknown option, an option without its value, an empty value and a stray word. Each
// must leave standard output empty.
TEST(AchievementsCommand, BadArgumentsPrintTheUsageWithStatusTwo) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--frobnicate"}, {"--data-dir"}, {"--data-dir", ""}, {"json"}}) {
        const Printed printed = Achievements(args);
        EXPECT_EQ(printed.status, 2) << args.front();
        EXPECT_NE(printed.err.find("usage: quellmoor achievements"), std::string::npos) << printed.err;
        EXPECT_TRUE(printed.out.empty());
    }
    // Help that was asked for is a success, so the same usage text goes to standard output with
    // status 0.
    const Printed help = Achievements({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quellmoor achievements"), std::string::npos);
}
