/*
 * Tests the settings file: what is written must come back from disk with its type, and bad content
 * must cost as little as possible. A store reads settings.json when it is constructed, so a
 * restart is played by making a second store on the same folder, and a LogCapture must exist
 * before the store to see load warnings. Setters write through and return whether that worked. A
 * file unusable as a whole is moved aside, while one bad value loses just its own key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/PreferenceStore.hpp"

using namespace eng;
using qmtest::ReadText;
using qmtest::TempFolder;
using qmtest::WriteText;

TEST(PreferenceStore, SettingsSurviveARestart) {
    TempFolder dir;
    {
        // The store lives in its own block, so that everything read further down has to come from
        // the file.
        PreferenceStore prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("Frame_Rate", 120), 120);
        EXPECT_FLOAT_EQ(prefs.GetFloat("Music_Volume", 0.6f), 0.6f);
        EXPECT_FALSE(prefs.HasKey("Screenshake"));
        ASSERT_TRUE(prefs.SetInt("Screenshake", 0));
        ASSERT_TRUE(prefs.SetInt("Follow_Mode", 1));
        ASSERT_TRUE(prefs.SetFloat("Game_Volume", 0.7f));
        ASSERT_TRUE(prefs.SetFloat("Music_Volume", 1.0f));
        ASSERT_TRUE(prefs.SetString("Name", "zo\u00eb"));
    }
    PreferenceStore prefs(dir.Path());
    EXPECT_TRUE(prefs.HasKey("Screenshake"));
    EXPECT_EQ(prefs.GetInt("Screenshake", 1), 0);
    EXPECT_EQ(prefs.GetInt("Follow_Mode", 0), 1);
    EXPECT_EQ(prefs.GetFloat("Game_Volume", 1.0f), 0.7f);   // exactly
    EXPECT_EQ(prefs.GetFloat("Music_Volume", 0.6f), 1.0f);  // a whole float stays a float
    // The 1.0f was stored as a float, so asking for an int yields the default. Had it been written
    // as a plain 1, this would return 1.
    EXPECT_EQ(prefs.GetInt("Music_Volume", -1), -1);
    EXPECT_EQ(prefs.GetString("Name"), "zo\u00eb");
    // Types do not mix, except that a whole number is a fine float.
    EXPECT_EQ(prefs.GetInt("Game_Volume", 5), 5);
    EXPECT_EQ(prefs.GetString("Screenshake", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("Follow_Mode", 0.0f), 1.0f);
    // The file stays readable by a person.
    EXPECT_NE(ReadText(prefs.Path()).find("0.7"), std::string::npos);
    // 0.7f widened to double is about 0.699999988. Printing that double would put these digits in
    // the file, so the float has to be written in its own short form.
    EXPECT_EQ(ReadText(prefs.Path()).find("0.69999"), std::string::npos);
}

TEST(PreferenceStore, DeletingKeysIsWrittenThrough) {
    TempFolder dir;
    {
        PreferenceStore prefs(dir.Path());
        ASSERT_TRUE(prefs.SetInt("A", 1));
        ASSERT_TRUE(prefs.SetInt("B", 2));
        ASSERT_TRUE(prefs.DeleteKey("A"));
        // Removing a key that is not there counts as success: the wanted state already holds.
        EXPECT_TRUE(prefs.DeleteKey("Never_Set"));
    }
    {
        PreferenceStore prefs(dir.Path());
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_EQ(prefs.GetInt("B"), 2);
        ASSERT_TRUE(prefs.DeleteAll());
    }
    EXPECT_FALSE(PreferenceStore(dir.Path()).HasKey("B"));
}

TEST(PreferenceStore, ADamagedFileIsKeptAsideAndTheDefaultsApply) {
    // Each text is unusable as a whole: nothing in it, no JSON, cut off, without a format, holding
    // a number beyond double, or with an unknown format number.
    const std::vector<std::string> fixtures = {
        "",
        "Game_Volume=1",
        R"({"format": 1, "values": {"Game_Volume": 0.5)",
        R"({"Game_Volume": 0.5})",
        R"({"format": 1, "values": {"Game_Volume": 1e400}})",
        R"({"format": 7, "values": {}})",
    };
    for (const std::string& text : fixtures) {
        SCOPED_TRACE(text);
        TempFolder dir;
        WriteText(dir / "settings.json", text);
        // Must come before the store, whose constructor does the reading and the warning.
        LogCapture cap;
        PreferenceStore prefs(dir.Path());
        EXPECT_TRUE(cap.contains(LogLevel::Warning, "settings.json")) << "no warning names the file";
        EXPECT_FALSE(prefs.HasKey("Game_Volume"));
        EXPECT_EQ(prefs.GetFloat("Game_Volume", 1.0f), 1.0f);
        // The damaged text is moved aside byte for byte, so it can still be looked at or rescued.
        EXPECT_EQ(ReadText(dir / "settings.json.bad"), text);

        // The store stays usable after the damage: this write makes a new settings.json and must
        // leave the copy alone.
        ASSERT_TRUE(prefs.SetFloat("Game_Volume", 0.3f));
        EXPECT_EQ(PreferenceStore(dir.Path()).GetFloat("Game_Volume"), 0.3f);
        EXPECT_EQ(ReadText(dir / "settings.json.bad"), text);  // the player's old file is still there
    }
}

// A value that fits none of the store's types costs only its own key: it reads as its default,
// with a warning, and neither the other settings nor the file on disk are given up for it.
TEST(PreferenceStore, AValueOutOfItsTypesRangeFallsBackAloneAndIsNeverWrittenBackAsNull) {
    // The value is raw JSON text, pasted into the file as it stands.
    struct Case {
        const char* value;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"18446744073709551615", "above the range of any integer (would wrap to -1)"},
        {"-9999999999", "below the range of int"},
        {"2147483648", "just above the range of int"},
        {"1e39", "above the range of float (would become infinity)"},
        {"-3.5e38", "below the range of float"},
        {"null", "what an older build wrote for infinity"},
        {"true", "a boolean"},
        {"[0.5]", "an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + ": " + c.what);
        TempFolder dir;
        // Two sound settings sit beside the bad one, to show that they survive it.
        const std::string text = std::string(R"({"format": 1, "values": {"Frame_Rate": )") + c.value +
                                 R"(, "Game_Volume": 0.25, "Name": "ada"}})";
        WriteText(dir / "settings.json", text);
        LogCapture cap;
        PreferenceStore prefs(dir.Path());
        EXPECT_TRUE(cap.contains(LogLevel::Warning, "\"Frame_Rate\""));
        EXPECT_EQ(prefs.GetInt("Frame_Rate", 120), 120);
        // The float read falls back too, even for 2147483648, which a float could hold. A value
        // turned down at loading is gone for both getters.
        EXPECT_EQ(prefs.GetFloat("Frame_Rate", 2.0f), 2.0f);
        EXPECT_EQ(prefs.GetFloat("Game_Volume"), 0.25f);
        EXPECT_EQ(prefs.GetString("Name"), "ada");
        EXPECT_EQ(ReadText(dir / "settings.json"), text) << "the file must stay in place";
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad"));

        // One write puts the whole file out again, so this is where a rejected value could slip
        // back in as null. The key must be missing from the new text altogether.
        ASSERT_TRUE(prefs.SetString("Name", "bo"));
        const std::string written = ReadText(dir / "settings.json");
        EXPECT_EQ(written.find("null"), std::string::npos) << written;
        EXPECT_EQ(written.find("Frame_Rate"), std::string::npos) << written;
        PreferenceStore again(dir.Path());
        EXPECT_EQ(again.GetFloat("Game_Volume"), 0.25f);
        EXPECT_EQ(again.GetString("Name"), "bo");
    }
}

TEST(PreferenceStore, TheEdgesOfEachRangeStillRead) {
    TempFolder dir;
    // The two ints are the exact limits of a 32-bit int, and 3.4e38 lies just under the largest
    // float, about 3.4028e38.
    WriteText(dir / "settings.json",
              R"({"format": 1, "values": {"Max": 2147483647, "Min": -2147483648, "Big": 3.4e38}})");
    LogCapture cap;
    PreferenceStore prefs(dir.Path());
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(prefs.GetInt("Max"), 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int, so its negation would
    // not be an int either.
    EXPECT_EQ(prefs.GetInt("Min"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Big"), 3.4e38f);
}

TEST(PreferenceStore, ASecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder dir;
    LogCapture cap;
    WriteText(dir / "settings.json", "first");
    // Constructing the store is enough to move the damaged file aside, so the temporary is dropped
    // at once.
    PreferenceStore{dir.Path()};
    WriteText(dir / "settings.json", "second");
    PreferenceStore{dir.Path()};
    EXPECT_EQ(ReadText(dir / "settings.json.bad"), "first");
    // The name ".bad" is taken by then, so a number is added rather than losing the first file.
    EXPECT_EQ(ReadText(dir / "settings.json.bad.1"), "second");
}

TEST(PreferenceStore, AFailedWriteIsReportedAndTheValueStillHolds) {
    TempFolder dir;
    PreferenceStore prefs(dir.Path());
    ASSERT_TRUE(prefs.SetInt("Frame_Rate", 60));
    // A folder under the temporary file's name cannot be opened for writing, whoever runs the
    // test.
    std::filesystem::create_directory(dir / "settings.json.tmp");  // blocks the replacement
    LogCapture cap;
    EXPECT_FALSE(prefs.SetInt("Frame_Rate", 30));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "settings"));
    // The new value holds in memory for this run although it did not reach the disk, where a fresh
    // store finds 60 below.
    EXPECT_EQ(prefs.GetInt("Frame_Rate"), 30);
    std::filesystem::remove(dir / "settings.json.tmp");
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("Frame_Rate"), 60);

    // Unlike a failed write, a NaN is refused outright: it is not kept in memory either.
    EXPECT_FALSE(prefs.SetFloat("Game_Volume", NAN));
    EXPECT_FALSE(prefs.HasKey("Game_Volume"));
}
