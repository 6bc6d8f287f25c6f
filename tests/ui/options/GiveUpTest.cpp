#include <gtest/gtest.h>

#include "../../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIText.hpp"
#include "run/GameMaster.hpp"
#include "scenes/MainScene.hpp"
#include "stats/StatTracker.hpp"
#include "ui/GUINoticeLine.hpp"
#include "ui/UIMaster.hpp"
#include "ui/options/GUIOptionsMenu.hpp"

namespace {

// A new Survivor's run (the class that starts with one medkit), from its first frame.
struct GiveUpTest : ::testing::Test {
    eng::World world;
    TempFolder folder;

    void SetUp() override {
        eng::Random::Seed(21);
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
        ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(1.0f / 60.0f);
    }
    qm::RangedPlayer& Player() const { return *static_cast<qm::RangedPlayer*>(qm::GameMaster::m_Instance->m_Player); }
    qm::RunStatistics Stats() const { return qm::StatTracker::m_Instance->GetStatistics(); }
    std::string GiveUpWithMenu() {
        qm::UIMaster::m_Instance->RequestOptionsToggle();
        qm::GUIOptionsMenu& menu = *qm::UIMaster::m_Instance->m_OptionsMenu;
        const std::string note = menu.m_GiveUpNote->Text();
        menu.RequestSuicideButton();
        Frames(2);
        return note;
    }
};

// The medkit is on the HUD from the run's first frame; the menu says what it will do with a
// give-up; the first give-up spends it, the HUD says so, and the run goes on with nothing
// recorded against the player, and the second ends the life. Neither counts as damage taken: nothing hit the player.
TEST_F(GiveUpTest, TheMedkitSavesOneGiveUpAndNeitherCountsAsDamageTaken) {
    Frames(1);
    EXPECT_TRUE(qm::UIMaster::m_Instance->ItemStatus("Medkit")) << "shown from the first frame";
    Frames(6 * 60);
    ASSERT_EQ(Player().GetPlayerData()->GetMedkits(), 1);

    EXPECT_EQ(GiveUpWithMenu(), "Giving up? Your medkit saves you once");
    EXPECT_FALSE(Player().IsDead());
    EXPECT_EQ(qm::UIMaster::m_Instance->m_NoticeLine->m_Text->Text(), qm::Notices::kMedkitSaved)
        << "the HUD says why the run goes on";
    EXPECT_EQ(Player().GetPlayerData()->GetMedkits(), 0);
    EXPECT_FALSE(qm::UIMaster::m_Instance->ItemStatus("Medkit"));
    EXPECT_EQ(Stats().m_DamageTaken, 0);
    EXPECT_FALSE(Stats().m_Suicide) << "a later death is not the player's own";

    EXPECT_EQ(GiveUpWithMenu(), "");
    EXPECT_TRUE(Player().IsDead());
    EXPECT_EQ(Stats().m_DamageTaken, 0);
    EXPECT_TRUE(Stats().m_Suicide);
}

TEST(GiveUpNote, NamesWhatTheMedkitsWillDo) {
    EXPECT_EQ(qm::GUIOptionsMenu::GiveUpNote(0), "");
    EXPECT_EQ(qm::GUIOptionsMenu::GiveUpNote(2), "Giving up? Your medkits save you 2 times");
}

}  // namespace
