/*
 * Plays the real game scene and works its options menu from the keyboard: where the focus goes on
 * the settings and keys pages, what Escape does to the menu and to an aim, and which choices
 * outlast a restart. A test makes a GameStart on a settings folder, opens the menu, taps keys and
 * compares the name of the focused object or the state of the widgets. Only the folder links one
 * start to the next, so two starts on the same folder stand for two sessions of one player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "../../engine/platform/TempFolder.hpp"
#include "../../support/KeyTaps.hpp"
#include "app/ContentLoader.hpp"
#include "characters/RangedPlayer.hpp"
#include "core/PreferenceKeys.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "run/GameMaster.hpp"
#include "run/RunOptions.hpp"
#include "scenes/MainScene.hpp"
#include "ui/InterfaceWidgets.hpp"
#include "ui/UIMaster.hpp"
#include "ui/options/GUIKeyBindings.hpp"
#include "ui/options/GUIOptionsMenu.hpp"

namespace {

// One start of the game on a settings folder: the game scene played to its first round.
struct GameStart {
    eng::World world;
    qm::GUIOptionsMenu* menu = nullptr;

    // The storage is opened and the touch setting made before the scene is loaded, so that
    // whatever reads them while the scene is built finds the right values. The menu is fetched
    // last, because the UIMaster belongs to the loaded scene. The fixed seed makes each start
    // alike. EXPECT is used because a fatal assertion cannot return from a constructor.
    explicit GameStart(const TempFolder& t_Folder, bool t_Touch = false) {
        eng::Random::Seed(5);
        world.GetService<eng::Storage>().Open({t_Folder.Path() / "saves", t_Folder.Path() / "settings"});
        world.GetService<qm::RunOptions>().m_TouchControls = t_Touch;
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
        EXPECT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
        Frames(6 * 60);
        menu = qm::UIMaster::m_Instance->m_OptionsMenu;
    }
    eng::EventSystem& Events() { return world.GetService<eng::EventSystem>(); }
    void Frames(int t_Count) { qmtest::PlayFrames(world, t_Count); }
    void TapKey(eng::Key t_Key) { qmtest::TapKey(world, t_Key); }
    // Null when there is no object of that name or when it carries no button.
    eng::UIButton* Control(const std::string& t_Name) const {
        eng::GameObject* object = world.Find(t_Name);
        return object ? object->GetComponent<eng::UIButton>() : nullptr;
    }
    // Gives "(none)" when nothing is selected, so a lost focus shows up as a readable mismatch.
    std::string Focused() {
        const eng::Selectable* selected = Events().Selected();
        return selected ? selected->GetGameObject().Name() : "(none)";
    }
    void OpenMenu() {
        TapKey(eng::Key::Escape);
        ASSERT_TRUE(menu->Visible());
    }
};

// Holds only the folder. The tests make their own GameStart, which lets one of them start the game
// twice on the same settings.
struct OptionsMenuNavigationTest : ::testing::Test {
    TempFolder folder;
};

// The arrows move along the rows of the settings page as they are drawn: Left and Right stay in
// a row, Up and Down go to the row above or below (the control in the same place, or the row's
// last), and the last row leads back to the first. Every control, every direction.
TEST_F(OptionsMenuNavigationTest, TheArrowsFollowTheRowsOfTheSettingsPage) {
    GameStart game(folder);
    game.OpenMenu();
    struct Neighbours {
        const char* from;
        const char* up;
        const char* down;
        const char* left;
        const char* right;
    };
    // A control that names itself stays where it is. Where the next row is shorter, the focus goes
    // to that row's last control: Up from "Fire Right", third in its row, leads to "Music Volume
    // Up", the second of two. The 20 rows with four keys each make 80 moves.
    const Neighbours table[] = {
        {"Game Volume Down", "Keys Button", "Music Volume Down", "Game Volume Down", "Game Volume Up"},
        {"Game Volume Up", "Leaderboard Button", "Music Volume Up", "Game Volume Down", "Game Volume Up"},
        {"Music Volume Down", "Game Volume Down", "Fire Left", "Music Volume Down", "Music Volume Up"},
        {"Music Volume Up", "Game Volume Up", "Fire Middle", "Music Volume Down", "Music Volume Up"},
        {"Fire Left", "Music Volume Down", "Camera shake Box", "Fire Left", "Fire Middle"},
        {"Fire Middle", "Music Volume Up", "Camera shake Box", "Fire Left", "Fire Right"},
        {"Fire Right", "Music Volume Up", "Camera shake Box", "Fire Middle", "Fire Right"},
        {"Camera shake Box", "Fire Left", "Snap camera Box", "Camera shake Box", "Camera shake Box"},
        {"Snap camera Box", "Camera shake Box", "Frame Rate 30", "Snap camera Box", "Snap camera Box"},
        {"Frame Rate 30", "Snap camera Box", "Full screen Box", "Frame Rate 30", "Frame Rate 60"},
        {"Frame Rate 60", "Snap camera Box", "Full screen Box", "Frame Rate 30", "Frame Rate 90"},
        {"Frame Rate 90", "Snap camera Box", "Full screen Box", "Frame Rate 60", "Frame Rate 120"},
        {"Frame Rate 120", "Snap camera Box", "Full screen Box", "Frame Rate 90", "Frame Rate 120"},
        {"Full screen Box", "Frame Rate 30", "Palette Choice", "Full screen Box", "Full screen Box"},
        {"Palette Choice", "Full screen Box", "Vibration Box", "Palette Choice", "Palette Choice"},
        {"Vibration Box", "Palette Choice", "Keys Button", "Vibration Box", "Vibration Box"},
        {"Keys Button", "Vibration Box", "Game Volume Down", "Keys Button", "Leaderboard Button"},
        {"Leaderboard Button", "Vibration Box", "Game Volume Up", "Keys Button", "Give Up Button"},
        {"Give Up Button", "Vibration Box", "Game Volume Up", "Leaderboard Button", "Resume Button"},
        {"Resume Button", "Vibration Box", "Game Volume Up", "Give Up Button", "Resume Button"},
    };
    for (const Neighbours& row : table) {
        eng::UIButton* from = game.Control(row.from);
        ASSERT_NE(from, nullptr) << row.from;
        const std::pair<eng::Key, const char*> moves[] = {{eng::Key::Up, row.up},
                                                          {eng::Key::Down, row.down},
                                                          {eng::Key::Left, row.left},
                                                          {eng::Key::Right, row.right}};
        for (const auto& [key, to] : moves) {
            // The focus is put back before each key, so a move is judged from this control and not
            // from where the last key led.
            game.Events().SetSelected(from);
            game.TapKey(key);
            EXPECT_EQ(game.Focused(), to) << "from " << row.from << ", key " << static_cast<int>(key);
        }
    }
}

// Escape pauses the game from the keyboard whichever controls steer the player (the on-screen
// ones too, with --touch), and an aim under way is called off as the menu opens.
TEST_F(OptionsMenuNavigationTest, EscapeOpensTheMenuWithEitherControlsAndCancelsTheAim) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "on-screen controls" : "keyboard");
        // A folder for each pass, so the second start finds no settings left by the first.
        TempFolder own;
        GameStart game(own, touch);
        auto& player = *static_cast<qm::RangedPlayer*>(qm::GameMaster::m_Instance->m_Player);
        // Asks the player directly and not through a key, so the aim begins in the same way with
        // either kind of controls.
        player.RequestAim({});
        game.Frames(2);
        ASSERT_TRUE(player.IsAiming());
        game.TapKey(eng::Key::Escape);
        EXPECT_TRUE(game.menu->Visible());
        EXPECT_FALSE(player.IsAiming());
        game.TapKey(eng::Key::Escape);
        EXPECT_FALSE(game.menu->Visible());
        EXPECT_FALSE(player.IsAiming()) << "closing does not bring the aim back";
    }
}

// The keys page: two key buttons a row, the defaults and back buttons below; Backspace on a
// focused key button frees that slot without a wait.
TEST_F(OptionsMenuNavigationTest, TheKeysPageFollowsItsRowsAndBackspaceFreesTheFocusedSlot) {
    GameStart game(folder);
    game.OpenMenu();
    game.menu->ShowKeysPage(true);
    EXPECT_EQ(game.Focused(), "Up Key 1");
    game.TapKey(eng::Key::Right);
    EXPECT_EQ(game.Focused(), "Up Key 2");
    game.TapKey(eng::Key::Down);
    EXPECT_EQ(game.Focused(), "Down Key 2");
    // The first tap returns to "Up Key 2", the second goes past the top row.
    game.TapKey(eng::Key::Up);
    game.TapKey(eng::Key::Up);
    EXPECT_EQ(game.Focused(), "Back Button") << "up from the first row goes round to the bottom";

    auto* keys = game.menu->m_KeysPage->GetComponent<qm::GUIKeyBindings>();
    // The rows are indexed by the value of the action, and a row's labels by slot, so labels[1] is
    // the one on "Up Key 2".
    const qm::GUIKeyBindings::Row& up = keys->m_Rows[static_cast<int>(qm::ControlAction::MOVE_UP)];
    game.Events().SetSelected(game.Control("Up Key 2"));
    // The slot must hold a key at first, or the "-" below would prove nothing.
    ASSERT_NE(up.labels[1]->Text(), "-");
    game.TapKey(eng::Key::Backspace);
    EXPECT_EQ(up.labels[1]->Text(), "-");
    EXPECT_FALSE(keys->Capturing());
    EXPECT_TRUE(game.menu->KeysPageShown()) << "Backspace frees the slot and stays on the page";
    // "?" is what a missing entry would give, so this also proves that the freed slot was written
    // to the settings.
    EXPECT_EQ(game.world.GetService<eng::Storage>().Preferences().GetString("Key_Up_2", "?"), "");
}

// What one session chose, the next session's menu shows as it opens: every control of the
// settings page, each reading its own setting.
TEST_F(OptionsMenuNavigationTest, ASecondStartOpensTheMenuOnTheStoredChoices) {
    {
        // The first game is gone at the end of this block, before the second opens the folder, so
        // the second can know the choices only from what was stored.
        GameStart first(folder);
        first.OpenMenu();
        // The first argument picks the music or the game volume, the second the direction, here
        // down. A step is 0.1: two steps bring the music to 0.4, one brings the game volume to
        // 0.9, as checked below.
        first.menu->RequestVolumeStep(true, false);
        first.menu->RequestVolumeStep(true, false);
        first.menu->RequestVolumeStep(false, false);
        first.menu->SetFireButtonAlignment(qm::ButtonAlignment::LEFT);
        first.menu->m_CameraShakeBox->RequestCheckbox();
        first.menu->m_CameraSnapBox->RequestCheckbox();
        first.menu->m_PaletteChoice->RequestNextPalette();
        first.menu->m_PaletteChoice->RequestNextPalette();
        for (qm::GUIFrameRateButton* button : first.menu->m_FrameRateOptions->m_FrameRateButtons)
            if (button->GetFrameRate() == 90) button->RequestFrameRate();
    }
    GameStart second(folder);
    second.OpenMenu();
    qm::GUIOptionsMenu& menu = *second.menu;
    EXPECT_NEAR(menu.m_MusicVolumeSlider->m_CurrentRatio, 0.4f, 1e-4f);
    EXPECT_NEAR(menu.m_GameVolumeSlider->m_CurrentRatio, 0.9f, 1e-4f);
    // Checks the whole group, so a second choice lit beside the stored one fails too.
    for (const qm::GUIAlignmentRequest* choice : menu.m_FireOptionButtons)
        EXPECT_EQ(choice->Enabled(), choice->m_AlignmentType == qm::ButtonAlignment::LEFT);
    EXPECT_FALSE(menu.m_CameraShakeBox->m_Checked);
    EXPECT_TRUE(menu.m_CameraSnapBox->m_Checked);
    // Two steps on from the first palette, index 0. The label is checked as well, since it could
    // lag behind the index.
    EXPECT_EQ(menu.m_PaletteChoice->Current(), 2);
    EXPECT_EQ(second.world.Find("Palette Choice")->GetComponentInChildren<eng::UIText>()->Text(), "Inverted contrast");
    for (const qm::GUIFrameRateButton* button : menu.m_FrameRateOptions->m_FrameRateButtons)
        EXPECT_EQ(button->Active(), button->GetFrameRate() == 90) << button->GetFrameRate();
}

}  // namespace
