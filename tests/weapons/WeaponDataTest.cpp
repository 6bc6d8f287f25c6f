/*
 * Checks that a gun's data stays usable wherever it comes from: shipped files, broken files,
 * hand-set fields, a damaged save or an unknown name. The loader and library tests read JSON from
 * a folder, while those that fire a shot or load a save go through an Arena and its gun. Where a
 * refusal or a fallback must be reported, the log capture is opened before the call under test, so
 * that it holds that call's lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../characters/PlayerFixture.hpp"
#include "../engine/store/TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "weapons/WeaponData.hpp"
#include "weapons/WeaponLibrary.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// The text is joined without escaping, so t_Table must already be a JSON array and the names must
// hold no quotes.
std::string GunFile(const std::string& t_Name, int t_Range, const std::string& t_Table,
                    const std::string& t_Flash = "PISTOL") {
    return "{\"WeaponName\": \"" + t_Name + "\", \"MaxAmmo\": 4, \"Range\": " + std::to_string(t_Range) +
           ", \"DamageIndex\": " + t_Table + ", \"MuzzleFlash\": \"" + t_Flash + "\"}";
}

}  // namespace

TEST(WeaponData, EveryShippedGunKeepsTheRangeAndTableRule) {
    const std::filesystem::path folder = std::filesystem::path(QM_SOURCE_ASSETS) / "weapons";
    int guns = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        eng::LogCapture log;
        bool failed = false;
        const WeaponData gun = WeaponData::LoadFile(entry.path().string(), nullptr, &failed);
        EXPECT_FALSE(failed);
        EXPECT_GE(gun.GetRange(), WeaponData::kMinimumRange);
        // The table may be longer than the range but not shorter: a range of 5 needs entries 0 to
        // 4.
        EXPECT_GE(static_cast<int>(gun.GetDamageIndex().size()), gun.GetRange());
        ++guns;
    }
    // The count is exact, so adding a gun to the folder means raising it. It also fails on an
    // empty folder, where the loop would check nothing.
    EXPECT_EQ(guns, 3);
}

TEST(WeaponData, AGunFileThatBreaksTheRulesIsRefusedNamingTheField) {
    struct Case {
        const char* what;
        std::string text;
        const char* field;
    };
    // Each row breaks a single rule, so the field named in the log can come from that rule alone.
    // The first row, for instance, gives range 4 four entries, so its table is not short as well.
    const std::vector<Case> cases{
        {"range below five", GunFile("Gun", 4, "[1, 1, 1, 1]"), "Range"},
        {"table shorter than the range", GunFile("Gun", 6, "[3, 2, 1, 1, 1]"), "DamageIndex"},
        {"negative damage", GunFile("Gun", 5, "[3, 2, -1, 1, 1]"), "DamageIndex[2]"},
        {"no table", "{\"WeaponName\": \"Gun\", \"MaxAmmo\": 4, \"Range\": 5}", "DamageIndex"},
        {"unknown flash", GunFile("Gun", 5, "[1, 1, 1, 1, 1]", "LASER"), "MuzzleFlash"},
        {"name and file differ", GunFile("Pistol", 5, "[1, 1, 1, 1, 1]"), "WeaponName"},
    };
    qmtest::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row overwrites the same Gun.json, which is why the last row, naming its gun
        // Pistol, clashes with the file name.
        const std::string path = (folder / "Gun.json").string();
        qmtest::WriteText(path, c.text);
        eng::LogCapture log;
        bool failed = false;
        const WeaponData gun = WeaponData::LoadFile(path, nullptr, &failed);
        EXPECT_TRUE(failed);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, path + ": " + c.field));
        EXPECT_EQ(gun.GetName(), "Gun") << "the stand-in keeps the file's name";
        // Even a refused file must yield a gun that keeps the range and table rule, for callers
        // that go on with it.
        EXPECT_GE(gun.GetRange(), WeaponData::kMinimumRange);
        EXPECT_GE(static_cast<int>(gun.GetDamageIndex().size()), gun.GetRange());
    }
}

TEST(WeaponData, DamageLookupsNeverReadPastTheTable) {
    WeaponData gun;
    gun.m_WeaponName = "Stub";
    // Setting the fields directly gets past the loader, which refuses a table shorter than the
    // range.
    gun.m_Range = 8;
    gun.m_DamageIndex = {3, 2};
    eng::LogCapture log;
    EXPECT_EQ(gun.GetDamage(0), 3);
    EXPECT_EQ(gun.GetDamage(1), 2);
    // Past the end the last entry answers, so 4 and 7 both give 2; below zero the first does, so
    // -1 gives 3.
    EXPECT_EQ(gun.GetDamage(4), 2);
    EXPECT_EQ(gun.GetDamage(7), 2);
    EXPECT_EQ(gun.GetDamage(-1), 3);
    EXPECT_EQ(log.Count("[WeaponData:GetDamage]"), 1u) << "one warning, not one per shot";
    EXPECT_FALSE(gun.AddDamage(4, 1)) << "the scope has no entry 4 to raise";
    EXPECT_EQ(gun.GetDamageIndex(), (std::vector<int>{3, 2}));

    WeaponData empty;
    EXPECT_EQ(empty.GetDamage(0), 0) << "the bare defaults have no table at all";
}

TEST(WeaponData, AShotWithAShortTableFarOutUsesTheLastEntry) {
    Arena a;
    a.Build({"#########", "#.......#", "#########"}, {1, 1});
    a.liveWeapon.m_DamageIndex = {4, 3};
    // The zombie stands 5 tiles away, which asks for entry 4. The table ends at entry 1, so its 3
    // is used and 9 health becomes 6.
    ProbeCharacter& far = a.Enemy("Zombie [0]", {6, 1}, 9);
    eng::LogCapture log;
    EXPECT_TRUE(a.gun->RequestFire({1, 1}, {1, 0}));
    EXPECT_EQ(far.GetHealthPoints(), 6);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "no damage entry 4"));
}

TEST(WeaponData, ResetCutsTheTableToTheRangeAndRestoresTheFlags) {
    WeaponData pristine = WeaponData::Defaults("Rifle");
    pristine.m_Range = 5;
    // Seven entries over a range of 5: the reset must drop the two 9s.
    pristine.m_DamageIndex = {1, 1, 2, 2, 2, 9, 9};
    pristine.m_MuzzleFlashType = FlashType::RIFLE;
    WeaponData live;
    live.m_DefaultWeaponData = &pristine;
    live.m_MuzzleFlashType = FlashType::SMG;
    live.SetPierce(true);
    live.SetKnockback(true);
    live.SetDestroyWalls(true);

    live.SetToDefaults();
    EXPECT_EQ(live.GetName(), "Rifle");
    EXPECT_EQ(live.GetDamageIndex(), (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_FALSE(live.HasPierce() || live.HasKnockback() || live.HasDestroyWalls());
    EXPECT_EQ(live.GetMuzzleFlash(), FlashType::SMG) << "the flash is not part of the reset";
    // Raising the live entry from 2 to 3 must leave the pristine 2 alone, which shows that the
    // reset copied the table and does not share it.
    live.AddDamage(4, 1);
    EXPECT_EQ(pristine.GetDamageIndex()[4], 2);

    pristine.SetToDefaults();
    // Had this call run the reset, the table would have been cut to 5 entries.
    EXPECT_EQ(pristine.GetDamageIndex().size(), 7u) << "a pristine asset never resets itself";
}

TEST(WeaponData, LoadingRelightsTheUpgradeIconsAndToleratesShortTables) {
    Arena a;
    a.Build({"#####", "#...#", "#####"}, {1, 1});
    eng::SaveStore& store = a.Store();
    const char* file = PlayerData::kPlayerFile;
    // The upgrade keys start with the gun's name, the round count does not. No pierce key is
    // written, so the load meets a missing one.
    store.Write<int>("Current_Ammo", 5, file);
    store.Write<int>("TestGun_MaxAmmo", 6, file);
    store.Write<std::vector<int>>("TestGun_DamageIndex", {6, 5, 3, 2, 2}, file);
    store.Write<bool>("TestGun_Knockback", true, file);

    // Drops the calls recorded so far, so the counts below come from LoadState alone.
    a.doors.calls.clear();
    a.gun->LoadState();
    EXPECT_EQ(a.gun->GetCurrentAmmo(), 5);
    // The saved magazine of 6 is two rounds above the gun's own 4, and two icons light.
    EXPECT_EQ(a.doors.Count("Status Ammo on"), 2);
    EXPECT_TRUE(a.doors.Has("Status Sawed Off on"));
    EXPECT_TRUE(a.doors.Has("Status Scope on"));
    EXPECT_TRUE(a.doors.Has("Status Knockback on"));
    EXPECT_FALSE(a.doors.Has("Status Pierce on")) << "a missing flag reads as off";
    EXPECT_TRUE(a.liveWeapon.HasKnockback());
    EXPECT_FALSE(a.liveWeapon.HasPierce());
    EXPECT_EQ(a.doors.calls.back(), "Weapon TestGun 5");

    // A damaged save with a two-entry table and more rounds than the magazine holds.
    store.Write<std::vector<int>>("TestGun_DamageIndex", {6, 5}, file);
    // The magazine saved as 6 is still in the store, so 40 rounds are cut to 6 and not to the
    // gun's own 4.
    store.Write<int>("Current_Ammo", 40, file);
    a.doors.calls.clear();
    eng::LogCapture log;
    a.gun->LoadState();
    EXPECT_FALSE(a.doors.Has("Status Scope on"));
    EXPECT_EQ(a.gun->GetCurrentAmmo(), 6);
    // Entry 4 is gone from the saved table, so the lookup falls back to its last entry, 5.
    EXPECT_EQ(a.liveWeapon.GetDamage(4), 5);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "saved damage table has 2 entries"));
}

TEST(WeaponLibrary, UnknownGunsGetASafeStandInThatStillResets) {
    qmtest::TempFolder folder;
    qmtest::WriteText(folder / "Gun.json", GunFile("Gun", 5, "[3, 2, 1, 1, 1]"));
    eng::World world;
    WeaponLibrary& library = world.GetService<WeaponLibrary>();
    // The folder holds one good file, so the 0 cannot be the number of guns read.
    EXPECT_EQ(library.LoadFolder(folder.Path().string()), 0);
    WeaponData* live = library.Live("Gun");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->m_DefaultWeaponData, library.Pristine("Gun"));

    eng::LogCapture log;
    WeaponData* standIn = library.Live("Blaster");
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Blaster"));
    EXPECT_TRUE(standIn->IsLive());
    EXPECT_EQ(library.Live("Blaster"), standIn);
    EXPECT_EQ(log.Count("Blaster"), 1u);
    EXPECT_EQ(library.Live("Gun"), live) << "earlier pointers stay valid";
}
