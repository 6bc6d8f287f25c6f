/*
 * Checks how class files turn into player data: the shipped ones must load without errors, a
 * broken one must be reported and replaced by usable values, and live data must stay apart from
 * its pristine source. ClassFile supplies the JSON for the error table and the reload test, valid
 * except for the one field a case changes. Each log capture is opened before the loading whose
 * messages it checks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../engine/store/TempFolder.hpp"
#include "characters/PlayerData.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/scene/World.hpp"
#include "weapons/WeaponLibrary.hpp"

using namespace qm;

namespace {

// NONE is left out, as it has no data of its own: the library answers it with the survivor.
const PlayerClass kClasses[] = {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER};

// A valid class file with one field replaced (or removed, with an empty value).
std::string ClassFile(const std::string& t_Field = "", const std::string& t_Value = "") {
    // Values are raw JSON, so a string brings its own quotes. A pair of quotes is therefore an
    // empty JSON string that stays in the file, while an empty C++ string drops the field.
    std::vector<std::pair<std::string, std::string>> fields{{"PlayerClass", "\"ASSAULT\""},
                                                            {"CharacterName", "\"Assault\""},
                                                            {"HealthPoints", "4"},
                                                            {"ActionPoints", "1"},
                                                            {"KnifeDamage", "2"},
                                                            {"Flashlight", "false"},
                                                            {"Medkits", "0"},
                                                            {"Weapon", "\"Shotgun\""}};
    std::string text = "{";
    for (const auto& [name, value] : fields) {
        const std::string v = name == t_Field ? t_Value : value;
        if (v.empty()) continue;
        // A size above 1 means that a field already follows the opening brace. Testing the text
        // and not the loop position keeps the commas right even when the first field is dropped.
        if (text.size() > 1) text += ", ";
        text += "\"" + name + "\": " + v;
    }
    return text + "}";
}

}  // namespace

TEST(PlayerData, TheShippedClassesLoadCleanlyAndPlayDifferently) {
    eng::World world;
    world.GetService<eng::ContentFolder>().SetRoot(QM_SOURCE_ASSETS);
    eng::LogCapture log;
    PlayerDataLibrary& players = world.GetService<PlayerDataLibrary>();
    WeaponLibrary& weapons = world.GetService<WeaponLibrary>();

    // A set keeps equal entries once, so three entries remain only if all classes differ. Values
    // of 4 health, 2 knife damage, no flashlight, no medkits and a Shotgun would give
    // "4/2/0/0/Shotgun". Names and action points are not part of the profile, so a difference in
    // those alone would not count.
    std::set<std::string> profiles;
    for (const PlayerClass type : kClasses) {
        const PlayerData& data = players.Pristine(type);
        EXPECT_EQ(data.GetPlayerClass(), type);
        ASSERT_NE(weapons.Pristine(data.m_WeaponName), nullptr) << "the class's gun ships: " << data.m_WeaponName;
        profiles.insert(std::to_string(data.GetHealthPoints()) + "/" + std::to_string(data.GetKnifeDamage()) + "/" +
                        std::to_string(data.GetFlashlight()) + "/" + std::to_string(data.GetMedkits()) + "/" +
                        data.m_WeaponName);
    }
    EXPECT_EQ(profiles.size(), 3u);
    for (const eng::LogLine& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

// For each broken file the loader has to set the failure flag, log an error with the path, name
// the culprit and still return data of the requested class with at least 1 health point, 1 action
// point and a gun.
TEST(PlayerData, ABrokenClassFileNamesFileAndFieldAndFallsBackToSafeDefaults) {
    struct Case {
        const char* what;
        std::string text;
        const char* named;
    };
    // Zero health and negative medkits are well-formed numbers, so these cases test the range and
    // not the type. In the last case the stray word stands on the third line of the text, which is
    // the line the message must name.
    const std::vector<Case> cases{
        {"health missing", ClassFile("HealthPoints", ""), "HealthPoints"},
        {"health not a number", ClassFile("HealthPoints", "\"four\""), "HealthPoints"},
        {"no health at all", ClassFile("HealthPoints", "0"), "HealthPoints"},
        {"negative medkits", ClassFile("Medkits", "-1"), "Medkits"},
        {"unknown class", ClassFile("PlayerClass", "\"WIZARD\""), "PlayerClass"},
        {"another class's file", ClassFile("PlayerClass", "\"HUNTER\""), "PlayerClass"},
        {"no gun", ClassFile("Weapon", "\"\""), "Weapon"},
        {"not JSON", "{\n\"HealthPoints\": 4,\n oops", "line 3"},
    };
    qmtest::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (folder / "assault.json").string();
        qmtest::WriteText(path, c.text);
        // A new capture for each case keeps a message from an earlier one from satisfying the
        // checks, as all cases write to the same path.
        eng::LogCapture log;
        bool failed = false;
        const PlayerData data = PlayerData::LoadFile(path, PlayerClass::ASSAULT, nullptr, &failed);
        EXPECT_TRUE(failed);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, path));
        EXPECT_TRUE(log.contains(c.named));
        EXPECT_EQ(data.GetPlayerClass(), PlayerClass::ASSAULT);
        EXPECT_GE(data.GetHealthPoints(), 1);
        EXPECT_GE(data.GetActionPoints(), 1);
        EXPECT_FALSE(data.m_WeaponName.empty());
    }

    bool failed = false;
    eng::LogCapture log;
    // A file that does not exist counts as a failure too and is named in the log; the returned
    // data is not looked at here.
    PlayerData::LoadFile((folder / "missing.json").string(), PlayerClass::HUNTER, nullptr, &failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.contains("missing.json"));
}

TEST(PlayerData, LiveAssetsPointAtTheirPristineOnesAndSurviveAReload) {
    qmtest::TempFolder folder;
    qmtest::WriteText(folder / "assault.json", ClassFile());
    eng::World world;
    PlayerDataLibrary& players = world.GetService<PlayerDataLibrary>();
    eng::LogCapture log;
    // The return value counts the classes that failed to load: one file for three classes leaves
    // 2.
    EXPECT_EQ(players.LoadFolder(folder.Path().string()), 2) << "survivor and hunter files are missing";

    PlayerData& live = players.Live(PlayerClass::ASSAULT);
    EXPECT_EQ(live.GetDefaultData(), &players.Pristine(PlayerClass::ASSAULT));
    // The file gives knife damage 2. The change to 5 must stay in the live copy, and the reload
    // below sets that copy back to 2.
    live.SetKnifeDamage(5);
    live.AddMedkit();
    EXPECT_EQ(players.Pristine(PlayerClass::ASSAULT).GetKnifeDamage(), 2);

    players.LoadFolder(folder.Path().string());
    // Players keep pointers to the live data, so a reload has to refill the same object; a new one
    // at another address would leave them with the old one.
    EXPECT_EQ(&players.Live(PlayerClass::ASSAULT), &live) << "a reload keeps the asset players hold";
    EXPECT_EQ(live.GetDefaultData(), &players.Pristine(PlayerClass::ASSAULT));
    EXPECT_EQ(live.GetKnifeDamage(), 2);
    EXPECT_EQ(players.Live(PlayerClass::NONE).GetPlayerClass(), PlayerClass::SURVIVOR);
}
