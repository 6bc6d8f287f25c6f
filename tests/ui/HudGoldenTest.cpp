// The HUD as a player sees it, pixel for pixel, at a fixed seed and state: a survivor on day 10
// who has taken one hit, carries the gas can and a medkit, and has just emptied the revolver
// (shells in the air, the empty-gun cut-in up), while the level banner still stands, the day
// shows below the weapon panel and the notice line says the medkit saved them. Compared
// with tests/data/hud_golden.png; after a deliberate change of the HUD or its art make a new one
// with
//
//     QM_UPDATE_GOLDEN=1 ./quellmoor_tests --gtest_filter='HudGolden*'
//
// and look at it before committing it. On a mismatch the picture of this run is written beside
// the build (hud_actual.png) so the two can be compared.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "HudFixture.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ImageFile.hpp"
#include "ui/CutscenePlayer.hpp"
#include "weapons/WeaponData.hpp"

namespace qm::test {

namespace {

const std::string kGolden = std::string(QM_TEST_DATA) + "/hud_golden.png";

eng::Image Picture(const eng::Framebuffer& t_Frame) {
    eng::Image image(t_Frame.Width(), t_Frame.Height());
    for (int y = 0; y < t_Frame.Height(); ++y)
        for (int x = 0; x < t_Frame.Width(); ++x) {
            const std::uint8_t l = t_Frame.Get(x, y);
            image.Set(x, y, eng::Color{l, l, l, 255});
        }
    return image;
}

}  // namespace

TEST(HudGolden, OneHitTakenEmptyMagazineOnDayTen) {
    eng::Random::Seed(7);
    HudWorld day;
    day.Build();
    UIMaster& hud = *day.hud;
    day.run.week = 2;
    hud.SetUserInterfaceGUI(true);
    hud.SetGameplayGUI(true);
    hud.SetCharacterPortrait("portrait_survivor");
    WeaponData revolver;
    revolver.m_WeaponName = "Revolver";
    revolver.m_MaxAmmo = 6;
    revolver.m_WeaponSprite = "ui/weapons/revolver";
    revolver.m_WeaponFireSprite = "ui/weapons/revolver_fire";
    revolver.m_BulletSprite = "ui/weapons/revolver_round";
    hud.SetWeaponGUI(revolver);
    hud.SetHealth(5, 5);
    hud.SetItemStatus("Medkit", true);
    hud.SetItemStatus("Gas", true);
    hud.RequestLevelStartEffects(10, "The Underdrain", eng::Color{196, 201, 138, 255});
    day.Seconds(1.0f);
    hud.SetHealth(4, 5);
    for (int left = 5; left >= 0; --left) {
        hud.SetAmmoGUI(left);
        day.Seconds(0.1f);
    }
    hud.m_CutscenePlayer->RequestPlayCutscene(AnimatedPlayerAction::EMPTY_SHOW, PlayerClass::SURVIVOR);
    hud.ShowNotice(Notices::kMedkitSaved);
    day.Seconds(0.2f);

    const eng::Image actual = Picture(day.world.GetService<eng::Renderer>().GetFramebuffer());
    const char* update = std::getenv("QM_UPDATE_GOLDEN");
    if (update && std::string_view(update) == "1") {
        ASSERT_TRUE(eng::WritePng(actual, kGolden)) << kGolden;
        GTEST_SKIP() << "wrote a new golden picture to " << kGolden << "; look at it before committing it";
    }
    const eng::Image golden = eng::ReadPng(kGolden);
    ASSERT_EQ(golden.width, actual.width) << "no golden picture at " << kGolden << "? make one with QM_UPDATE_GOLDEN=1";
    ASSERT_EQ(golden.height, actual.height);
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (!(golden.At(x, y) == actual.At(x, y)) && differing++ == 0) firstX = x, firstY = y;
    if (differing == 0) return;
    eng::WritePng(actual, "hud_actual.png");
    ADD_FAILURE() << differing << " pixels differ from " << kGolden << ", the first at (" << firstX << ", " << firstY
                  << "); this run's picture is hud_actual.png in the test's working folder";
}

}  // namespace qm::test
