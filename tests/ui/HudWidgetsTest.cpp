// The status widgets as the game drives them through the coordinator: hearts, the pulse monitor
// and the portrait for health reports, the weapon panel and its shells for shots and reloads, the
// item indicators by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/base/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "ui/GUIItemStatus.hpp"
#include "ui/HealthWidgets.hpp"
#include "ui/ShellPoolGUI.hpp"
#include "ui/WeaponWidgets.hpp"
#include "weapons/WeaponData.hpp"

namespace qm::test {

namespace {

// One character a cell: '#' filled, 'o' empty but shown, '.' hidden.
std::string Cells(const std::vector<GUIFilledElement*>& t_Cells) {
    std::string out;
    // Visibility is tested before m_Filled, so a hidden cell reads '.' whatever its fill flag
    // still holds. The order of the string is the order of the vector, which lets a test name a
    // cell by its position.
    for (const GUIFilledElement* cell : t_Cells) out += !cell->IsVisible() ? '.' : cell->m_Filled ? '#' : 'o';
    return out;
}

// Only the magazine size varies between tests. Eight is the largest useful value here, because the
// bar shows eight cells: the default of 6 reads "######.." when full.
WeaponData Revolver(int t_MaxAmmo = 6) {
    WeaponData weapon;
    weapon.m_WeaponName = "Revolver";
    weapon.m_MaxAmmo = t_MaxAmmo;
    weapon.m_WeaponSprite = "ui/weapons/revolver";
    weapon.m_WeaponFireSprite = "ui/weapons/revolver_fire";
    weapon.m_BulletSprite = "ui/weapons/revolver_round";
    return weapon;
}

// Each helper goes through hud again when it is called and keeps nothing, so a string or count
// shows the widgets at that moment. Calls made before and after a report can therefore be compared
// directly.
class HudWidgets : public HudArena {
public:
    std::string Hearts() const { return Cells(hud->m_HealthGUI->m_HealthBar->m_HealthElements); }
    std::string Rounds() const { return Cells(hud->m_WeaponGUI->m_AmmoGUI->m_BulletElements); }
    GUIHealthPulse& Pulse() const { return *hud->m_HealthGUI->m_HealthPulse; }
    std::string Portrait() const { return hud->m_HealthGUI->m_HealthPortrait->m_PortraitAnimator->CurrentStateName(); }
    int ShellsInTheAir() const {
        int flying = 0;
        // IsFlying adds 1 for a shell in the air and 0 for one at rest in the pool.
        for (const EjectedShell2D* shell : hud->m_ShellPool->m_PooledObjs) flying += shell->IsFlying();
        return flying;
    }
};

}  // namespace

// Each row plays its reports in order, and only the state after the last one is compared. {5, 5}
// then {4, 5} gives "####o...": four filled, one lost but still shown, three beyond the maximum
// and hidden. Zero health differs from a plain loss, since it hides the five cells instead of
// leaving them empty, and a maximum of 10 is cut to the eight cells there are.
TEST(HudHearts, FollowEveryHealthReport) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> reports;
        const char* hearts;
    };
    const std::vector<Case> cases = {
        {"full health", {{5, 5}}, "#####..."},
        {"one hit taken", {{5, 5}, {4, 5}}, "####o..."},
        {"dead: every heart goes", {{5, 5}, {0, 5}}, "........"},
        {"healed after a hit", {{5, 5}, {3, 5}, {5, 5}}, "#####..."},
        {"a health upgrade adds a heart", {{5, 5}, {6, 6}}, "######.."},
        {"more health than cells", {{10, 10}}, "########"},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the hearts of one row from being the starting point of
        // the next.
        HudWorld fresh;
        fresh.Build();
        for (const auto& [health, max] : c.reports) fresh.hud->SetHealth(health, max);
        EXPECT_EQ(Cells(fresh.hud->m_HealthGUI->m_HealthBar->m_HealthElements), c.hearts) << c.name;
    }
}

// The first half feeds 4, 2, 4, 3, 1 out of 4 and follows the low point: 4 is remembered, 2 lowers
// it and shakes, 4 and 3 leave it at 2, and 1 lowers it again. The second half checks that colour,
// speed, heart and frame follow from the report itself.
TEST_F(HudWidgets, PulseShakesOnlyBelowItsLowestPointAndSpeedsUpWithMissingHealth) {
    Frames(1);
    eng::Tween& shake = *Pulse().m_ShakeAnimation;
    const auto shookAfter = [&](int t_Health) {
        // A shake left over from the previous report is ended first, so IsPlaying can be true only
        // because of the report made here.
        shake.Complete();
        hud->SetHealth(t_Health, 4);
        return shake.IsPlaying();
    };
    EXPECT_FALSE(shookAfter(4)) << "the first report only remembers";
    EXPECT_TRUE(shookAfter(2));
    EXPECT_FALSE(shookAfter(4)) << "healing does not shake";
    EXPECT_FALSE(shookAfter(3)) << "3 is above the low point 2";
    EXPECT_TRUE(shookAfter(1));

    struct Case {
        int health, max;
        eng::Color color;
        float speed;
        bool heart;
    };
    // Colour goes by the share of health left: 5/6 is still healthy, 3/4 is damaged and 17/50, a
    // share of 0.34, has the dead colour although the heart still shows. One missing point gives
    // speed 1.5 with a maximum of 6 as well as of 4. At zero the speed falls back to 1 and the
    // heart goes out.
    for (const Case& c : std::vector<Case>{{6, 6, GUIHealthPulse::kHealthyColor, 1.0f, true},
                                           {5, 6, GUIHealthPulse::kHealthyColor, 1.5f, true},
                                           {3, 4, GUIHealthPulse::kDamagedColor, 1.5f, true},
                                           {1, 6, GUIHealthPulse::kDeadColor, 3.5f, true},
                                           {17, 50, GUIHealthPulse::kDeadColor, 22.0f, true},
                                           {0, 6, GUIHealthPulse::kDeadColor, 1.0f, false}}) {
        hud->SetHealth(c.health, c.max);
        EXPECT_EQ(Pulse().m_CurrentHealthColor, c.color) << c.health << "/" << c.max;
        EXPECT_FLOAT_EQ(Pulse().m_PulseSpeed, c.speed) << c.health << "/" << c.max;
        EXPECT_FLOAT_EQ(Pulse().m_PulseTween->TimeScale(), c.speed) << c.health << "/" << c.max;
        EXPECT_EQ(Pulse().m_HeartImage->Enabled(), c.heart) << c.health << "/" << c.max;
        // The frame is picked by the health count, not by its share of the maximum, and is held to
        // the last sprite. Without the min a report such as 17 could index past the end of
        // m_PulseSprites.
        const int frame = std::min(c.health, static_cast<int>(Pulse().m_PulseSprites.size()) - 1);
        EXPECT_EQ(Pulse().m_PulseImage->GetSprite(), Pulse().m_PulseSprites[static_cast<std::size_t>(frame)]);
    }
    // A dark tint would make the light monitor vanish on a one-bit picture.
    EXPECT_GE(eng::ColorLuminance(Pulse().m_PulseMask->GetColor()), 128);
}

// The portrait compares a report with the one just before it, while the pulse compares it with the
// lowest so far. The reports are 4, 2, 4, 3, 0, so the 3 is a drop for the portrait even though 2
// was reached earlier.
TEST_F(HudWidgets, PortraitWincesOnEveryDropAndFallsAtZero) {
    hud->SetCharacterPortrait("portrait_hunter");
    Frames(1);
    hud->SetHealth(4, 4);
    EXPECT_EQ(Portrait(), "Idle");
    hud->SetHealth(2, 4);
    EXPECT_EQ(Portrait(), "Hurt");
    // The wince has to run out here; otherwise "Hurt" further down could be left over from the
    // drop to 2.
    Seconds(1.0f);
    EXPECT_EQ(Portrait(), "Idle") << "the wince ends";
    hud->SetHealth(4, 4);
    hud->SetHealth(3, 4);
    EXPECT_EQ(Portrait(), "Hurt") << "unlike the monitor, every drop";
    hud->SetHealth(0, 4);
    EXPECT_EQ(Portrait(), "Dead");
}

// The widgets are told only the new count. A lower count is taken as a shot, a higher one as a
// reload, and an equal one as neither, so the order of the SetAmmoGUI calls is what the test is
// about.
TEST_F(HudWidgets, AmmunitionBarEmptiesPerShotThrowsAShellAndRefillsOnReload) {
    const WeaponData revolver = Revolver();
    // With no count given the weapon arrives full: 6 of 6, with the last two of the eight cells
    // hidden.
    hud->SetWeaponGUI(revolver);
    Frames(1);
    EXPECT_EQ(Rounds(), "######..");
    EXPECT_EQ(ShellsInTheAir(), 0);

    eng::Tween& fire = *hud->m_WeaponGUI->m_FireAnimation;
    hud->SetAmmoGUI(5);
    EXPECT_EQ(Rounds(), "#####o..");
    EXPECT_TRUE(fire.IsPlaying());
    EXPECT_EQ(ShellsInTheAir(), 1);
    EXPECT_TRUE(hud->m_WeaponGUI->m_WeaponFireImage->Enabled()) << "the gun shows its firing look";
    Seconds(0.5f);
    EXPECT_FALSE(hud->m_WeaponGUI->m_WeaponFireImage->Enabled());

    // The shell pops out of its cell, falls away and is gone after three seconds.
    EjectedShell2D& shell = *hud->m_ShellPool->m_PooledObjs.front();
    // Going from 6 rounds to 5 empties the cell at index 5, so that is where the first shell
    // starts. Pixel y grows downwards, which is why a fallen shell has the larger y.
    const eng::PixelRect cell =
        hud->m_WeaponGUI->m_AmmoGUI->m_BulletElements[5]->GetComponent<eng::RectTransform>()->GetPixelRect();
    Seconds(1.0f);
    const eng::PixelRect flown = shell.GetComponent<eng::RectTransform>()->GetPixelRect();
    EXPECT_GT(flown.y, cell.y + cell.height) << "it fell below the bar";
    EXPECT_NE(flown.x, cell.x) << "and flew to one side";
    // The waits since the shot add up to 0.5 + 1.0 + 1.6 = 3.1 seconds, just past the shell's
    // three.
    Seconds(1.6f);
    EXPECT_EQ(ShellsInTheAir(), 0);

    // No time passes between these five shots, so none of their shells can land before they are
    // counted.
    for (int left = 4; left >= 0; --left) hud->SetAmmoGUI(left);
    EXPECT_EQ(Rounds(), "oooooo..") << "an empty magazine keeps its cells on screen";
    EXPECT_EQ(ShellsInTheAir(), 5);

    // The last shot's animation is ended by hand, so if it played after the reload, the reload
    // would have started it.
    fire.Complete();
    hud->SetAmmoGUI(6);
    EXPECT_EQ(Rounds(), "######..");
    EXPECT_FALSE(fire.IsPlaying()) << "a reload is no shot";

    hud->SetAmmoGUI(6);
    EXPECT_FALSE(fire.IsPlaying()) << "nor is the same count again";
}

// The second argument is the count at hand. Setting 2 of 6 this way must not be read as a fall
// from 6 to 2, which would throw shells and play the firing animation.
TEST_F(HudWidgets, AWeaponLoadedFromASaveShowsItsCountWithoutShots) {
    hud->SetWeaponGUI(Revolver(), 2);
    Frames(1);
    EXPECT_EQ(Rounds(), "##oooo..");
    EXPECT_EQ(ShellsInTheAir(), 0);
    EXPECT_FALSE(hud->m_WeaponGUI->m_FireAnimation->IsPlaying());
    EXPECT_EQ(hud->m_WeaponGUI->m_WeaponTypeImage->GetSprite(),
              world.GetService<eng::SpriteLibrary>().Get("ui/weapons/revolver"));
}

// Eight shots, a reload and three more make 11 shells with no time in between, so none lands by
// itself. Once the pool is used up the index wraps and the oldest shell is taken again: a pool of
// 8 would end with 8 in the air and the index at 11 % 8 = 3. The test needs a pool of at most 11.
TEST_F(HudWidgets, MoreShotsThanShellsRecycleTheOldestShell) {
    hud->SetWeaponGUI(Revolver(8));
    Frames(1);
    const std::size_t pool = hud->m_ShellPool->m_PooledObjs.size();
    for (int left = 7; left >= 0; --left) hud->SetAmmoGUI(left);
    hud->SetAmmoGUI(8);
    for (int left = 7; left >= 5; --left) hud->SetAmmoGUI(left);
    EXPECT_EQ(ShellsInTheAir(), static_cast<int>(pool)) << "never more than the pool";
    EXPECT_EQ(hud->m_ShellPool->m_PoolIndex, static_cast<int>((8 + 3) % pool));
}

// "Health" works as a counter over two icons: switching it on twice lights both, and switching it
// off once darkens only the second. The names in the loop are plain switches that ItemStatus reads
// back.
TEST_F(HudWidgets, ItemIndicatorsByNameWithTwoForHealthAndAmmo) {
    GUIItemStatus& items = *hud->m_ItemGUI;
    hud->SetItemStatus("Health", true);
    hud->SetItemStatus("Health", true);
    EXPECT_TRUE(items.m_UpgradeHealth_1->ActiveSelf());
    EXPECT_TRUE(items.m_UpgradeHealth_2->ActiveSelf());
    hud->SetItemStatus("Health", false);
    EXPECT_TRUE(items.m_UpgradeHealth_1->ActiveSelf());
    EXPECT_FALSE(items.m_UpgradeHealth_2->ActiveSelf()) << "the second goes first";

    for (const char* name : {"Gas", "Upgrade", "Medkit", "Melee", "Flashlight", "Sawed Off", "Scope", "Pierce",
                             "Knockback", "Sledgehammer"}) {
        hud->SetItemStatus(name, true);
        EXPECT_TRUE(hud->ItemStatus(name)) << name;
        hud->SetItemStatus(name, false);
        EXPECT_FALSE(hud->ItemStatus(name)) << name;
    }

    // Names are matched with their case. The first health icon is still on at this point, so had
    // "health" been accepted, the second icon would have lit; its staying dark shows that the
    // request changed nothing.
    eng::LogCapture cap;
    hud->SetItemStatus("health", true);
    EXPECT_TRUE(cap.contains(eng::LogLevel::Error, "Unknown Status request: health"));
    EXPECT_FALSE(items.m_UpgradeHealth_2->ActiveSelf());
}

// Scope is switched on first, yet Gas takes position 0 and Scope moves to one m_IconStep. Places
// follow a fixed order of the items, not the order in which they were switched on.
TEST_F(HudWidgets, IndicatorsThatAreOnArePackedFromTheLeft) {
    hud->SetItemStatus("Scope", true);
    hud->SetItemStatus("Gas", true);
    const auto x = [](eng::GameObject* t_Icon) {
        return t_Icon->GetComponent<eng::RectTransform>()->AnchoredPosition().x;
    };
    GUIItemStatus& items = *hud->m_ItemGUI;
    EXPECT_FLOAT_EQ(x(items.m_ItemGasCan), 0.0f);
    EXPECT_FLOAT_EQ(x(items.m_UpgradeScope), items.m_IconStep);
    hud->SetItemStatus("Gas", false);
    EXPECT_FLOAT_EQ(x(items.m_UpgradeScope), 0.0f) << "no gap where the gas can was";
}

}  // namespace qm::test
