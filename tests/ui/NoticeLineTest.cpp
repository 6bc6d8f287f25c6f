/*
 * Drives the day label and the timed notice line through the HUD coordinator and reads back what
 * the player would see. A notice lights its plate, runs for its own time and gives way to a newer
 * one, and it is not hidden together with the interface.
 */
#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/GUINoticeLine.hpp"

using namespace qm;
using namespace qm::test;

namespace {

// Each test gets its own world, and Build in SetUp has to run before hud is used.
class NoticeLine : public ::testing::Test, public HudWorld {
protected:
    void SetUp() override { Build(); }
    eng::GameObject& Plate() { return *hud->m_NoticeLine->m_Plate; }
    std::string Shown() { return hud->m_NoticeLine->m_Text->Text(); }
};

}  // namespace

TEST_F(NoticeLine, TheDayLabelFollowsEveryLevelStart) {
    for (const int day : {1, 12, 28}) {
        hud->RequestLevelStartEffects(day, "The Underdrain", eng::Color::White());
        EXPECT_EQ(hud->m_DayLabel->Text(), "DAY " + std::to_string(day));
    }
}

TEST_F(NoticeLine, ANoticeShowsForAFewSecondsAndANewerOneReplacesIt) {
    EXPECT_FALSE(Plate().ActiveSelf()) << "nothing to say at first";
    hud->ShowNotice(Notices::kCarNeedsGas);
    Frames(1);
    EXPECT_TRUE(Plate().ActiveSelf());
    EXPECT_EQ(Shown(), Notices::kCarNeedsGas);

    Seconds(2.0f);
    hud->ShowNotice(Notices::kMedkitSaved);
    EXPECT_EQ(Shown(), Notices::kMedkitSaved);
    // Four seconds after the first notice but only two after the second, so the plate can still be
    // lit only if the newer notice restarted the clock. One more second ends it.
    Seconds(2.0f);
    EXPECT_TRUE(Plate().ActiveSelf()) << "the newer notice has its own time";
    Seconds(1.0f);
    EXPECT_FALSE(Plate().ActiveSelf());
    EXPECT_EQ(hud->m_Remembered.notices, (std::vector<std::string>{Notices::kCarNeedsGas, Notices::kMedkitSaved}));
}

TEST_F(NoticeLine, ANoticeReadsToItsEndWhileTheInterfaceIsHidden) {
    hud->ShowNotice(Notices::kContinueUsed);
    hud->SetUserInterfaceGUI(false);
    Frames(1);
    EXPECT_TRUE(Plate().ActiveInHierarchy());
}
