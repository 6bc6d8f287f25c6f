/*
 * Takes, declines, saves and resumes upgrades on a built game day and checks what changes on the
 * player, the gun, the HUD and the store. An upgrade is paid for with one held upgrade and loses
 * one use; declining it sets its uses to -1, unless a mark from an earlier purchase spares it
 * once. Closing the menu declines what was not taken and writes the state to the cache, and a
 * separate commit moves it to the stored file. The resume tests follow that order: save, commit,
 * sometimes empty the cache, then load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "../items/ItemFixture.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "upgrades/UpgradeLibrary.hpp"

namespace qm::test {

namespace {

// Kept free of gtest's Test class so that the effects table can build a new arena for each row,
// while UpgradeDay adds that base for the fixture tests. The plain arena does not set itself up:
// SetUp must be called before any accessor, as these reach into the HUD and the world.
class UpgradeArena : public ItemArena {
public:
    // The day must lie outside week 1, since in week 1 the menu's LoadState ignores the stored
    // upgrades and starts afresh.
    void SetUp() { BuildDay(8, 2); }
    GUIUpgradeMenuV2& Menu() { return *hud->m_UpgradeMenu; }
    eng::SaveStore& Store() { return world.GetService<eng::Storage>().Save(); }
    // Returns a reference, so the name must be one the menu still has; FindUpgrade gives null for
    // an upgrade that was removed.
    UpgradeData& Upgrade(const std::string& t_Name) {
        UpgradeData* upgrade = Menu().FindUpgrade(t_Name);
        EXPECT_NE(upgrade, nullptr) << t_Name;
        return *upgrade;
    }
    UpgradeContext Context() {
        UpgradeContext context;
        context.player = player;
        context.ui = *hud;
        context.items = *items;
        return context;
    }
    // Held upgrades are the currency of the menu: each UseUpgrade spends one.
    void Hold(int t_Upgrades) {
        for (int i = 0; i < t_Upgrades; ++i) items->RequestAddUpgrade();
    }
};

class UpgradeDay : public ::testing::Test, public UpgradeArena {
public:
    // Both bases have a SetUp, and the qualified name picks the arena's; without it this function
    // would call itself.
    void SetUp() override { UpgradeArena::SetUp(); }
};

}  // namespace

TEST(UpgradeEffects, EachUpgradeChangesThePlayerOrItsGunAndLightsItsStatus) {
    // The status light has its own name, which can differ from the upgrade's: "Knife" lights
    // "Melee" and "SawedOff" lights "Sawed Off".
    struct Case {
        const char* upgrade;
        const char* status;
        std::function<void(UpgradeArena&)> check;
    };
    const Case cases[] = {
        {"Ammo", "Ammo",
         [](UpgradeArena& d) {
             EXPECT_EQ(d.liveWeapon.GetMaxAmmo(), 5);
             EXPECT_EQ(d.gun->GetCurrentAmmo(), 5) << "the bigger magazine is filled";
         }},
        {"Flashlight", "Flashlight", [](UpgradeArena& d) { EXPECT_TRUE(d.liveData.GetFlashlight()); }},
        {"Health", "Health",
         [](UpgradeArena& d) {
             EXPECT_EQ(d.liveData.GetHealthPoints(), 5);
             EXPECT_EQ(d.player->GetHealthPoints(), 5) << "healed to the new maximum";
             EXPECT_EQ(d.hud->m_Remembered.maxHealth, 5);
         }},
        {"Knife", "Melee", [](UpgradeArena& d) { EXPECT_EQ(d.liveData.GetKnifeDamage(), 2); }},
        {"Knockback", "Knockback", [](UpgradeArena& d) { EXPECT_TRUE(d.liveWeapon.HasKnockback()); }},
        {"Medkit", "Medkit", [](UpgradeArena& d) { EXPECT_EQ(d.liveData.GetMedkits(), 1); }},
        {"Pierce", "Pierce", [](UpgradeArena& d) { EXPECT_TRUE(d.liveWeapon.HasPierce()); }},
        {"SawedOff", "Sawed Off",
         [](UpgradeArena& d) {
             // Compared with the scope's list below, the first two entries are higher and the last
             // three lower.
             EXPECT_EQ(d.liveWeapon.GetDamageIndex(), (std::vector<int>{6, 5, 3, 2, 1}));
         }},
        {"Scope", "Scope",
         [](UpgradeArena& d) {
             EXPECT_EQ(d.liveWeapon.GetDamageIndex(), (std::vector<int>{5, 4, 4, 3, 2}));
         }},
        {"Sledgehammer", "Sledgehammer", [](UpgradeArena& d) { EXPECT_TRUE(d.liveWeapon.HasDestroyWalls()); }},
    };
    for (const Case& c : cases) {
        // Upgrades change the player and the weapon for good, and the counts below expect exactly
        // one purchase, so each row gets its own arena.
        UpgradeArena day;
        day.SetUp();
        // Below the maximum, so that the health upgrade's healing to 5 can be seen.
        day.player->m_CurrentHealthPoints = 2;
        day.Hold(1);
        UpgradeData& upgrade = day.Upgrade(c.upgrade);
        // Read beforehand because upgrades differ in their uses: Ammo starts with two, Pierce with
        // one.
        const int uses = upgrade.GetUses();
        upgrade.UseUpgrade(day.Context());
        SCOPED_TRACE(c.upgrade);
        c.check(day);
        EXPECT_TRUE(day.hud->ItemStatus(c.status));
        EXPECT_EQ(upgrade.GetUses(), uses - 1);
        EXPECT_EQ(day.items->GetAvailableUpgrades(), 0) << "one held upgrade spent";
        EXPECT_EQ(day.stats.upgradesPurchased, 1);
    }
}

TEST_F(UpgradeDay, DecliningRemovesANewUpgradeButSparesOneTakenBeforeOnce) {
    UpgradeData& fresh = Upgrade("Pierce");
    fresh.RemoveUpgrade();
    EXPECT_EQ(fresh.GetUses(), -1);
    fresh.RemoveUpgrade();
    EXPECT_EQ(fresh.GetUses(), -1) << "gone stays gone";

    Hold(1);
    UpgradeData& taken = Upgrade("Ammo");  // two uses
    // Two uses become one and the upgrade is marked as acquired; that mark is what the next
    // decline uses up.
    taken.UseUpgrade(Context());
    taken.RemoveUpgrade();
    EXPECT_EQ(taken.GetUses(), 1) << "the first decline only clears the mark";
    taken.RemoveUpgrade();
    EXPECT_EQ(taken.GetUses(), -1);

    // Brings the upgrade back from -1 to its two uses. With no mark set, the decline after it
    // removes the upgrade at once.
    Menu().ResetUpgradesDefault();
    EXPECT_FALSE(taken.m_Acquired) << "a new run starts with nothing acquired";
    EXPECT_EQ(taken.GetUses(), 2);
    taken.RemoveUpgrade();
    EXPECT_EQ(taken.GetUses(), -1) << "nothing from the last run spares it";
}

// The mark decides what the next menu's decline does: a resumed run reads it back with the uses,
// or the upgrade taken before the save point would be gone at the next decline.
TEST_F(UpgradeDay, AnUpgradeTakenBeforeASavePointIsStillSparedOnceAfterTheResume) {
    Hold(1);
    UpgradeData& taken = Upgrade("Ammo");  // two uses
    taken.UseUpgrade(Context());
    // The save point commits what was cached; the resumed process reads it back.
    const auto savePointThenResume = [&](UpgradeData& t_Upgrade) {
        ASSERT_TRUE(Store().Commit(UpgradeData::kUpgradesFile));
        t_Upgrade.LoadState();
    };
    savePointThenResume(taken);
    EXPECT_TRUE(taken.m_Acquired);
    EXPECT_EQ(taken.GetUses(), 1);
    taken.RemoveUpgrade();
    EXPECT_EQ(taken.GetUses(), 1) << "the first decline after the resume only clears the mark";
    savePointThenResume(taken);
    EXPECT_FALSE(taken.m_Acquired) << "the cleared mark is kept too";

    Hold(1);
    UpgradeData& older = Upgrade("Knife");
    older.UseUpgrade(Context());
    // Removes the mark from the cache before the commit, so the stored file has the uses but no
    // mark. The object in memory is still marked, so loading has to clear it and not just skip the
    // absent key.
    Store().DeleteKey(older.AcquiredKey(), UpgradeData::kUpgradesFile, eng::Location::Cache);
    savePointThenResume(older);
    EXPECT_FALSE(older.m_Acquired) << "a run stored without the mark resumes as such runs always did";
    EXPECT_EQ(older.GetUses(), 1);
}

TEST_F(UpgradeDay, TheMenuNeverOffersTheTwoVisionUpgradesWhileAThirdIsLeft) {
    Menu().ResetUpgradesDefault();
    // Leaves three upgrades, two of them for vision, so each pair the menu may offer has to
    // include Knife.
    std::erase_if(Menu().m_AvailableUpgrades, [](const UpgradeData* u) {
        return u->GetUpgradeName() != "Flashlight" && u->GetUpgradeName() != "Scope" && u->GetUpgradeName() != "Knife";
    });
    // Fixed seeds make a failure repeatable. A shuffle without the rule would offer the two vision
    // upgrades together in about one menu of three, so 30 menus would show it.
    for (int seed = 1; seed <= 30; ++seed) {
        eng::Random::Seed(static_cast<std::uint64_t>(seed));
        hud->ShowUpgradeMenu();
        const UpgradeData* first = Menu().m_UpgradeOption_1->m_UpgradeData;
        const UpgradeData* second = Menu().m_UpgradeOption_2->m_UpgradeData;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(first->IsVisionUpgrade() && second->IsVisionUpgrade()) << "seed " << seed;
        Menu().m_MenuActive = false;  // reopen without the close's declines
    }
}

TEST_F(UpgradeDay, WithOneUpgradeLeftTheSecondOfferIsBlank) {
    Menu().ResetUpgradesDefault();
    Menu().m_AvailableUpgrades.resize(1);
    // With an upgrade to spend, the second button can only be disabled because its offer is blank,
    // not for lack of payment.
    Hold(1);
    hud->ShowUpgradeMenu();
    EXPECT_NE(Menu().m_UpgradeOption_1->m_UpgradeData, nullptr);
    EXPECT_EQ(Menu().m_UpgradeOption_2->m_UpgradeData, nullptr);
    EXPECT_FALSE(Menu().m_UpgradeOption_2->m_UpgradeButton->Interactable());
}

TEST_F(UpgradeDay, PickingWithThePointerSpendsTheHeldUpgradeAndLocksTheOtherOffer) {
    Menu().ResetUpgradesDefault();
    Hold(1);
    hud->ShowUpgradeMenu();
    ASSERT_TRUE(hud->UpgradeMenuActive());
    GUIUpgradeButton& first = *Menu().m_UpgradeOption_1;
    GUIUpgradeButton& second = *Menu().m_UpgradeOption_2;
    first.m_UpgradeButton->Click();
    EXPECT_TRUE(first.Acquired());
    EXPECT_EQ(first.m_ButtonFace->GetSprite(), first.m_AcquiredSprite);
    EXPECT_FALSE(second.m_UpgradeButton->Interactable()) << "nothing left to pay with";
    EXPECT_EQ(second.m_ButtonFace->GetSprite(), second.m_LockedSprite);
    // Goes past the disabled button, so the offer itself has to refuse when nothing is held.
    second.UseUpgrade();
    EXPECT_FALSE(second.Acquired());

    // Remembered before the close, which declines this offer and takes it off the list of
    // available upgrades.
    UpgradeData* declined = second.m_UpgradeData;
    Menu().m_ContinueButton->Click();
    EXPECT_FALSE(hud->UpgradeMenuActive());
    EXPECT_EQ(run->startLevelRequests, 1);
    EXPECT_EQ(declined->GetUses(), -1);
    EXPECT_EQ(std::count(Menu().m_AvailableUpgrades.begin(), Menu().m_AvailableUpgrades.end(), declined), 0);
    EXPECT_TRUE(Store().FileExists(UpgradeData::kUpgradesFile, eng::Location::Cache)) << "closing caches the upgrades";
    EXPECT_FALSE(Store().FileExists(UpgradeData::kUpgradesFile)) << "the run's save point commits them, stamped";
    Menu().m_ContinueButton->Click();
    EXPECT_EQ(run->startLevelRequests, 1) << "a closed menu does not close again";
}

// An upgrade with a second use taken at this menu stays on offer for a later one, and keeps its
// mark: the next menu's decline spares it once.
TEST_F(UpgradeDay, ClosingTheMenuKeepsTheSecondUseOfAnUpgradeTakenThisTime) {
    Menu().ResetUpgradesDefault();
    UpgradeData& ammo = Upgrade("Ammo");  // two uses
    UpgradeData& pierce = Upgrade("Pierce");
    Menu().m_AvailableUpgrades = {&ammo, &pierce};
    Hold(1);
    hud->ShowUpgradeMenu();
    ASSERT_TRUE(hud->UpgradeMenuActive());
    // The menu shuffles, so either button may hold Ammo.
    GUIUpgradeButton* taken = Menu().m_UpgradeOption_1;
    if (taken->m_UpgradeData != &ammo) taken = Menu().m_UpgradeOption_2;
    ASSERT_EQ(taken->m_UpgradeData, &ammo);
    taken->m_UpgradeButton->Click();
    Menu().m_ContinueButton->Click();

    EXPECT_EQ(ammo.GetUses(), 1);
    // Pierce was not taken and is gone. Ammo stays because one use is left, and closing the menu
    // that sold it does not use up its mark.
    EXPECT_EQ(Menu().m_AvailableUpgrades, (std::vector<UpgradeData*>{&ammo}));
    Store().Commit(UpgradeData::kUpgradesFile);
    EXPECT_EQ(Store().Read<int>("Ammo_Upgrade", UpgradeData::kUpgradesFile), 1);
    ammo.RemoveUpgrade();
    EXPECT_EQ(ammo.GetUses(), 1) << "declined at the next menu, it is spared once";
}

// The heart beats at the last point; the health upgrade heals to the new maximum, so it stops.
TEST_F(UpgradeDay, TheHealthUpgradeTakenOnTheLastPointSilencesTheHeartbeat) {
    // Leaves exactly one health point, whatever the player started with.
    player->TakeDamage(player->GetHealthPoints() - 1, DamageType::MELEE);
    ASSERT_TRUE(player->IsHeartBeatAudible());
    Hold(1);
    Upgrade("Health").UseUpgrade(Context());
    EXPECT_EQ(player->GetHealthPoints(), 5);
    // No frame runs after the upgrade, so the healing itself has to stop the sound.
    EXPECT_FALSE(player->IsHeartBeatAudible());
}

TEST_F(UpgradeDay, TheKeyboardTakesAnOfferAndClosingWithoutAPickDeclinesBoth) {
    Menu().ResetUpgradesDefault();
    Hold(2);
    hud->ShowUpgradeMenu();
    eng::EventSystem& events = world.GetService<eng::EventSystem>();
    EXPECT_EQ(events.Selected(), Menu().m_UpgradeOption_1->m_UpgradeButton) << "the first offer has the focus";
    // Presses and releases a key over one frame each. The edges are cleared after each frame, or
    // the next one would see the same press or release again.
    const auto key = [this](eng::Key t_Key) {
        eng::Input& input = world.GetService<eng::Input>();
        input.SetKey(t_Key, true);
        Frames(1);
        input.ClearEdges();
        input.SetKey(t_Key, false);
        Frames(1);
        input.ClearEdges();
    };
    key(eng::Key::Right);
    key(eng::Key::Return);
    EXPECT_TRUE(Menu().m_UpgradeOption_2->Acquired());
    // Two were held and one is spent, so the first offer is declined below although it could still
    // have been paid for.
    EXPECT_EQ(items->GetAvailableUpgrades(), 1);

    UpgradeData* first = Menu().m_UpgradeOption_1->m_UpgradeData;
    hud->m_UpgradeMenu->CloseMenu();
    EXPECT_EQ(first->GetUses(), -1) << "the offer not taken is gone";
    EXPECT_EQ(items->GetAvailableUpgrades(), 1) << "the unspent upgrade is kept";
}

// A week-1 resume starts the upgrades afresh in the cache only: the stored file is the save
// point's until the next one replaces it, or a quit before then would leave it unstamped.
TEST_F(UpgradeDay, AResumedRunKeepsDeclinedUpgradesOutButWeekOneStartsAfresh) {
    Menu().ResetUpgradesDefault();
    // Sets Scope's uses to -1, the value the stored file must keep to the end of the test.
    Upgrade("Scope").RemoveUpgrade();
    Menu().SaveState();
    Store().Commit(UpgradeData::kUpgradesFile);  // the save point after the menu
    Menu().LoadState();
    EXPECT_EQ(Menu().m_AvailableUpgrades.size(), Menu().m_Upgrades.size() - 1);

    master->m_Calendar.m_Week = 1;
    // The same stored file now gives the full list: in week 1 Scope is back with its one use,
    // although the file still says -1.
    Menu().LoadState();
    EXPECT_EQ(Menu().m_AvailableUpgrades.size(), Menu().m_Upgrades.size());
    EXPECT_EQ(Upgrade("Scope").GetUses(), 1);
    EXPECT_EQ(Store().Read<int>("Scope_Upgrade", UpgradeData::kUpgradesFile), -1) << "the stored file is untouched";
}

// Each menu shuffles on from the order the last one left, and the menu's close commits the whole
// cached Upgrades file, which a new process starts empty.
TEST_F(UpgradeDay, AResumedRunOffersFromTheLastMenusOrderAndItsNextCloseKeepsEveryUpgrade) {
    Menu().ResetUpgradesDefault();
    // An order other than the default, so a load that rebuilt the list from scratch would not
    // match.
    std::reverse(Menu().m_AvailableUpgrades.begin(), Menu().m_AvailableUpgrades.end());
    std::vector<std::string> left;
    for (const UpgradeData* upgrade : Menu().m_AvailableUpgrades) left.push_back(upgrade->GetUpgradeName());
    Menu().SaveState();
    Store().Commit(UpgradeData::kUpgradesFile);  // the save point after the menu

    // A new process has an empty cache, so LoadState has to work from the stored file alone.
    Store().DeleteFile(UpgradeData::kUpgradesFile, eng::Location::Cache);  // the next start of the game
    Menu().LoadState();
    std::vector<std::string> resumed;
    for (const UpgradeData* upgrade : Menu().m_AvailableUpgrades) resumed.push_back(upgrade->GetUpgradeName());
    EXPECT_EQ(resumed, left);

    // Nothing was cached by hand after the load, so this save has to cover every upgrade; the
    // commit would otherwise replace the stored file with one that lacks some of them.
    Menu().SaveState();
    Store().Commit(UpgradeData::kUpgradesFile);
    for (const std::string& name : left)
        EXPECT_TRUE(Store().KeyExists(name + "_Upgrade", UpgradeData::kUpgradesFile)) << name;
}

TEST_F(UpgradeDay, AfterAResumeInWeekTwoAUsedUpUpgradeIsNoLongerOfferedAndAHalfUsedOneIs) {
    Menu().ResetUpgradesDefault();
    Hold(2);
    // Knockback goes from one use to 0 and Ammo from two to 1, so only Ammo may come back on
    // offer.
    Upgrade("Knockback").UseUpgrade(Context());
    Upgrade("Ammo").UseUpgrade(Context());
    Menu().SaveState();
    Store().Commit(UpgradeData::kUpgradesFile);  // the save point after the menu

    Store().DeleteFile(UpgradeData::kUpgradesFile, eng::Location::Cache);  // the next start of the game
    Menu().LoadState();
    const auto offered = [this](const char* t_Name) {
        // Compares pointers: a spent upgrade can still be found by name in the menu and is only
        // absent from the available list.
        return std::count(Menu().m_AvailableUpgrades.begin(), Menu().m_AvailableUpgrades.end(), &Upgrade(t_Name));
    };
    EXPECT_EQ(offered("Knockback"), 0) << "its one use is spent";
    EXPECT_EQ(offered("Ammo"), 1) << "one of its two uses is left";
    EXPECT_EQ(Upgrade("Ammo").GetUses(), 1);
}

TEST_F(UpgradeDay, AClassWithAFlashlightNeverSeesTheFlashlightOffered) {
    Menu().ResetUpgradesDefault();
    // The upgrade has to leave both the menu's full set and the list of current offers, which are
    // checked separately below.
    hud->RemoveUpgrade("Flashlight");
    hud->RemoveAvailableUpgrade("Flashlight");
    EXPECT_EQ(Menu().FindUpgrade("Flashlight"), nullptr);
    for (const UpgradeData* upgrade : Menu().m_AvailableUpgrades) EXPECT_NE(upgrade->GetUpgradeName(), "Flashlight");
    // A name the menu does not have is passed over without an error.
    hud->RemoveUpgrade("NoSuchUpgrade");
}

TEST(UpgradeCatalogue, BrokenEntriesAreNamedAndLeftOut) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is valid JSON, so the refusal comes from the entry's content. The flashlight's
    // name is fixed because the HUD is asked to remove it by that name; zero uses are refused too.
    const Case cases[] = {
        {R"({"name": "X"})", "kind: missing"},
        {R"({"kind": "LaserUpgrade", "name": "X"})", "kind: unknown"},
        {R"({"kind": "FlashlightUpgrade", "name": "Torch"})", "must be named \"Flashlight\""},
        {R"({"kind": "AmmoUpgrade", "name": "Ammo", "uses": 0})", "uses:"},
    };
    for (const Case& c : cases) {
        UpgradeEntry entry;
        std::string error;
        EXPECT_FALSE(UpgradeLibrary::EntryFromJson(nlohmann::json::parse(c.json), entry, error)) << c.json;
        // Only a part of the message is compared, enough to name the field at fault.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    eng::World world;
    UpgradeLibrary& library = world.GetService<UpgradeLibrary>();
    // LoadFile returns the number of errors, so 0 means that each entry was accepted. The ten
    // entries match the ten rows of the effects table above.
    EXPECT_EQ(library.LoadFile(QM_SOURCE_ASSETS "/upgrades/catalogue.json"), 0);
    EXPECT_EQ(library.Entries().size(), 10u);
    EXPECT_EQ(library.LoadFile("/no/such/catalogue.json"), 1);
    // A failed load also drops the ten entries read before it, so the library does not keep an old
    // catalogue.
    EXPECT_TRUE(library.Entries().empty());
}

}  // namespace qm::test
