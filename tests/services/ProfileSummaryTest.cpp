/*
 * Fills a profile on disk key by key and compares the summary read from it, mostly as one exact
 * JSON text. Achievements and leaderboard values go in through the achievement store, while ranks,
 * times and unlock keys are written straight into the "Save" file. Because the whole text is
 * compared, a change in the order of classes, records or fields fails here too. The last two tests
 * cover single values that cannot be used and a file that cannot be parsed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../support/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/LocalAchievementStore.hpp"
#include "services/ProfileSummary.hpp"

using namespace qm;

namespace {

// The members depend on each other in this order: the store lies inside the folder, and the
// achievement store writes through the store. C++ builds them as declared, so moving one up would
// hand it something not yet constructed.
class ProfileOnDisk : public ::testing::Test {
protected:
    qmtest::TempFolder folder;
    eng::SaveStore store{folder / "saves"};
    // A fixed day instead of today's, so that the date of a submitted record can be compared.
    LocalAchievementStore achievements{store, [] { return LocalDate{2025, 6, 1}; }};
};

}  // namespace

TEST_F(ProfileOnDisk, ANewProfileOffersOnlyTheFirstClassAndNothingElse) {
    EXPECT_EQ(ProfileSummaryToJson(ReadProfileSummary(store)),
              R"({"achievements":[],"leaderboards":{},"classes":{)"
              R"("SURVIVOR":{"unlocked":true,"rank":null,"time":null},)"
              R"("ASSAULT":{"unlocked":false,"rank":null,"time":null},)"
              R"("HUNTER":{"unlocked":false,"rank":null,"time":null}}})");
}

TEST_F(ProfileOnDisk, AFullProfileListsEveryRecordInOrder) {
    // Unlocked in the reverse of the expected output, and the scores below are shuffled too: the
    // summary's order must not depend on when a record was made.
    achievements.Unlock(AchievmentType::NINE_LIVES);
    achievements.Unlock(AchievmentType::SURVIVALIST_I);
    achievements.Submit(LeaderboardType::SHOTS_FIRED, 310);
    achievements.Submit(LeaderboardType::SURVIVOR_TIME, 1273899);
    achievements.Submit(LeaderboardType::ENEMIES_DEFEATED, 88);
    store.WriteEnum("SURVIVOR_Rank", GameRank::B, "Save");
    // 21 minutes and 13.9 seconds show as 00:21:13; the fraction is dropped, not rounded.
    store.Write("SURVIVOR_Hours", 0.0f, "Save");
    store.Write("SURVIVOR_Minutes", 21.0f, "Save");
    store.Write("SURVIVOR_Seconds", 13.9f, "Save");
    // A best time without a rank, and hours only: the missing parts count 0.
    store.Write("ASSAULT_Hours", 12.0f, "Save");
    // A best time as it is written now, one value, over an older profile's parts.
    store.Write("HUNTER_Best_Time", 3910.5f, "Save");
    // 3910.5 seconds make 01:05:10, which is what the summary shows; these 7 hours are ignored
    // once the single value exists.
    store.Write("HUNTER_Hours", 7.0f, "Save");

    // The survivor's rank opens ASSAULT. HUNTER stays locked although it has a best time, because
    // ASSAULT has a time but no rank.
    EXPECT_EQ(ProfileSummaryToJson(ReadProfileSummary(store)),
              R"({"achievements":["SURVIVALIST_I","NINE_LIVES"],)"
              R"("leaderboards":{"SURVIVOR_TIME":1273899,"ENEMIES_DEFEATED":88,"SHOTS_FIRED":310},"classes":{)"
              R"("SURVIVOR":{"unlocked":true,"rank":"B","time":"00:21:13"},)"
              R"("ASSAULT":{"unlocked":true,"rank":null,"time":"12:00:00"},)"
              R"("HUNTER":{"unlocked":false,"rank":null,"time":"01:05:10"}}})");
    const ProfileSummary summary = ReadProfileSummary(store);
    ASSERT_EQ(summary.m_Leaderboards.size(), 3u);
    EXPECT_EQ(summary.m_Leaderboards[0].m_Date.ToString(), "2025-06-01");
}

TEST_F(ProfileOnDisk, ClassesUnlockAsTheCharacterSelectUnlocksThem) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        std::vector<bool> unlocked;  // SURVIVOR, ASSAULT, HUNTER
    };
    const std::vector<Case> cases{
        {"an unlock key, whatever its value", {"HUNTER_Unlocked"}, {true, false, true}},
        {"a best rank unlocks the next class", {"SURVIVOR_Rank"}, {true, true, false}},
        {"an assault best rank unlocks the hunter", {"ASSAULT_Rank"}, {true, false, true}},
    };
    for (const Case& c : cases) {
        qmtest::TempFolder own;
        eng::SaveStore profile(own / "saves");
        for (const char* key : c.keys) {
            // A rank key gets a real rank, any other key false: HUNTER_Unlocked still unlocks, so
            // its presence counts and not its value.
            if (std::string(key).ends_with("_Rank"))
                profile.WriteEnum(key, GameRank::A, "Save");
            else
                profile.Write(key, false, "Save");
        }
        std::vector<bool> unlocked;
        for (const ClassRecord& record : ReadProfileSummary(profile).m_Classes) unlocked.push_back(record.m_Unlocked);
        EXPECT_EQ(unlocked, c.unlocked) << c.name;
    }
}

TEST_F(ProfileOnDisk, ValuesThatCannotBeUsedAreLeftOutWithALogLine) {
    // Neither 9 nor the text "S" reads as a rank, so both ranks come out null. The keys are there
    // all the same, and that is enough to unlock ASSAULT and HUNTER below.
    store.Write("SURVIVOR_Rank", 9, "Save");
    store.Write("ASSAULT_Rank", "S", "Save");
    store.Write("ASSAULT_Hours", -4.0f, "Save");
    store.Write("Leaderboard_ROAD_KILLS", std::vector<int>{5}, "Save");
    store.Write("Achievement_TLDR", 1, "Save");
    // Begun after the writes, so the lines found below come from reading the summary.
    eng::LogCapture log;
    const std::string json = ProfileSummaryToJson(ReadProfileSummary(store));
    EXPECT_EQ(json, R"({"achievements":[],"leaderboards":{},"classes":{)"
                    R"("SURVIVOR":{"unlocked":true,"rank":null,"time":null},)"
                    R"("ASSAULT":{"unlocked":true,"rank":null,"time":null},)"
                    R"("HUNTER":{"unlocked":true,"rank":null,"time":null}}})");
    EXPECT_TRUE(log.contains("SURVIVOR_Rank holds no rank"));
    EXPECT_TRUE(log.contains("is out of range"));
    EXPECT_TRUE(log.contains("Leaderboard_ROAD_KILLS is not a [best, yyyymmdd] record"));
    EXPECT_TRUE(log.contains("Achievement_TLDR"));
}

TEST_F(ProfileOnDisk, ADamagedProfileReadsAsNewWithoutBeingTouched) {
    // The text is put into the file directly, cut off in the middle of its JSON, and then read
    // through a store opened afterwards.
    qmtest::WriteText(store.PathOf("Save"), "{\"format\": 1, \"values\": ");
    eng::SaveStore reopened(folder / "saves");
    eng::LogCapture log;
    const ProfileSummary summary = ReadProfileSummary(reopened);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "[Profile] The profile cannot be read; it shows as new"));
    EXPECT_TRUE(summary.m_Achievements.empty());
    EXPECT_TRUE(summary.m_Classes.at(0).m_Unlocked);
    EXPECT_EQ(qmtest::ReadText(store.PathOf("Save")), "{\"format\": 1, \"values\": ") << "reading repairs nothing";
}
