#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/platform/TempFolder.hpp"
#include "../../support/KeyTaps.hpp"
#include "app/ContentLoader.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "core/ControlBindings.hpp"
#include "core/PreferenceKeys.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "fx/CameraEffects.hpp"
#include "fx/CameraFollower.hpp"
#include "fx/DitherCurtain.hpp"
#include "fx/ScreenWiper.hpp"
#include "input/CharacterController2D.hpp"
#include "input/SkipTurnController.hpp"
#include "maze/MazeGenerator.hpp"
#include "maze/MazeTile.hpp"
#include "run/GameMaster.hpp"
#include "scenes/MainScene.hpp"
#include "stats/StatTracker.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/InterfaceWidgets.hpp"
#include "ui/UIMaster.hpp"
#include "ui/options/GUIKeyBindings.hpp"
#include "ui/options/GUIOptionsMenu.hpp"
#include "ui/options/GUITextField.hpp"
#include "weapons/PlayerWeaponController.hpp"

namespace {

using qm::Vector2Int;

class Waiter : public eng::Component {};

// The game scene as the program opens it, played to the first round of day 1.
struct OptionsMenuTest : ::testing::Test {
    eng::World world;
    TempFolder folder;
    qm::GameMaster* master = nullptr;
    qm::UIMaster* hud = nullptr;
    qm::GUIOptionsMenu* menu = nullptr;

    void SetUp() override {
        eng::Random::Seed(11);
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        qm::LoadContent(world);
        qm::RegisterMainScene(world);
        ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
        Frames(6 * 60);
        master = qm::GameMaster::m_Instance;
        hud = qm::UIMaster::m_Instance;
        ASSERT_NE(master, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_FALSE(master->IsLoading());
        menu = hud->m_OptionsMenu;
        ASSERT_NE(menu, nullptr);
        // The class's medkit would turn a give-up into a heal.
        qm::PlayerData* data = Player().GetPlayerData();
        ASSERT_NE(data, nullptr);
        while (data->HasMedkit()) data->UseMedkit();
    }
    eng::Input& Input() { return world.GetService<eng::Input>(); }
    void Frames(int t_Count) { qmtest::PlayFrames(world, t_Count); }
    void TapKey(eng::Key t_Key) { qmtest::TapKey(world, t_Key); }
    void PressPad(eng::PadButton t_Button) {
        Input().SetPad(t_Button, true);
        Frames(1);
        Input().SetPad(t_Button, false);
        Frames(1);
    }
    float PlaySeconds() const {
        const qm::RunStatistics stats = qm::StatTracker::m_Instance->GetStatistics();
        return stats.m_PlaytimeSeconds + 60.0f * stats.m_PlaytimeMinutes;
    }
    qm::RangedPlayer& Player() const { return *static_cast<qm::RangedPlayer*>(master->m_Player); }
    float PlayerX() const {
        return Player().GetTransform().Position().x + 100.0f * Player().GetTransform().Position().y;
    }
    // A key that steps the player onto an open tile.
    eng::Key OpenDirection() const {
        struct Way {
            Vector2Int offset;
            eng::Key key;
        };
        for (const Way w : {Way{{0, 1}, eng::Key::Up}, Way{{0, -1}, eng::Key::Down}, Way{{-1, 0}, eng::Key::Left},
                            Way{{1, 0}, eng::Key::Right}}) {
            const qm::MazeTile* tile = qm::MazeGenerator::m_Instance->GetMazeTile(master->m_PlayerPosition + w.offset);
            if (tile && qm::IsWalkable(tile->Value)) return w.key;
        }
        return eng::Key::None;
    }
};

// What the open menu stops and what goes on: every clock of the game waits exactly where it
// stood and goes on once the menu closes; only the menu's own wipe counts on, in real time.
TEST_F(OptionsMenuTest, TheOpenMenuHoldsEveryClockOfTheGameAndReleasesItOnClosing) {
    struct Clock {
        const char* name;
        std::function<void(OptionsMenuTest&)> start;
        std::function<float(OptionsMenuTest&)> read;
        bool runsWhileOpen;
    };
    bool waited = false;
    const Clock clocks[] = {
        {"the statistics clock", [](OptionsMenuTest&) {}, [](OptionsMenuTest& t) { return t.PlaySeconds(); }, false},
        {"the game's scaled time", [](OptionsMenuTest&) {},
         [](OptionsMenuTest& t) { return t.world.GetTime().GetTime(); }, false},
        {"a turn pause (a scaled wait)",
         [&waited](OptionsMenuTest& t) {
             waited = false;
             auto wait = [](bool& t_Done) -> eng::Routine {
                 co_await eng::WaitForSeconds{0.3f};
                 t_Done = true;
             };
             t.world.CreateObject("Waiter").AddComponent<Waiter>().StartRoutine(wait(waited));
         },
         [&waited](OptionsMenuTest&) { return waited ? 1.0f : 0.0f; }, false},
        {"a step's slide",
         [](OptionsMenuTest& t) {
             const eng::Key key = t.OpenDirection();
             ASSERT_NE(key, eng::Key::None);
             t.TapKey(key);
         },
         [](OptionsMenuTest& t) { return t.PlayerX(); }, false},
        {"the hit-stop",
         [](OptionsMenuTest& t) {
             qm::CameraEffects::m_Instance->RequestStopMotion();
             t.Frames(12);
         },
         [](OptionsMenuTest& t) { return t.world.GetTime().TimeScale(); }, false},
        {"the menu's wipe (real time)", [](OptionsMenuTest&) {},
         [](OptionsMenuTest&) { return qm::CameraEffects::m_Instance->m_ScreenWiper->m_DitherSprite->m_Offset.x; },
         true},
    };
    for (const Clock& clock : clocks) {
        SCOPED_TRACE(clock.name);
        clock.start(*this);
        hud->RequestOptionsToggle();
        ASSERT_TRUE(menu->Visible());
        // The frame the menu opens in still shows what was under way when it opened.
        Frames(1);
        const float before = clock.read(*this);
        Frames(90);
        const float open = clock.read(*this);
        if (clock.runsWhileOpen) {
            EXPECT_NE(open, before);
        } else {
            EXPECT_EQ(open, before);
        }
        hud->RequestOptionsToggle();
        ASSERT_FALSE(menu->Visible());
        Frames(90);
        if (!clock.runsWhileOpen) {
            EXPECT_NE(clock.read(*this), open) << "goes on once the menu closes";
        }
        // The next clock starts from a player who stands on a tile and has its turn.
        for (int i = 0; i < 600 && !Player().CanTakeAction(); ++i) Frames(1);
    }
}

// Keys and buttons behind the menu reach nothing: a held direction neither steps nor turns the
// player, Space does not aim; Escape and the pad's Start open and close the menu itself.
TEST_F(OptionsMenuTest, EscapeAndStartToggleTheMenuAndNoOtherKeyReachesThePlayer) {
    TapKey(eng::Key::Escape);
    ASSERT_TRUE(menu->Visible());
    const Vector2Int tile = master->m_PlayerPosition;
    const eng::Key key = OpenDirection();
    ASSERT_NE(key, eng::Key::None);
    Input().SetKey(key, true);
    Input().SetKey(eng::Key::Space, true);
    Frames(60);
    Input().SetKey(eng::Key::Space, false);
    Frames(2);
    EXPECT_EQ(master->m_PlayerPosition, tile);
    EXPECT_FALSE(Player().IsAiming());
    Input().SetKey(key, false);

    PressPad(eng::PadButton::Start);
    EXPECT_FALSE(menu->Visible());
    EXPECT_TRUE(qm::StatTracker::m_Instance->IsClockActive());
    EXPECT_EQ(master->GetGameTimeScale(), 1.0f);

    // The pad's East button steps back: keys page, settings, out.
    hud->RequestOptionsToggle();
    menu->ShowKeysPage(true);
    PressPad(eng::PadButton::East);
    EXPECT_FALSE(menu->KeysPageShown());
    EXPECT_TRUE(menu->Visible());
    PressPad(eng::PadButton::East);
    EXPECT_FALSE(menu->Visible());
}

// The player lying dead at the continue prompt has no play time: closing the options there
// leaves the statistics clock stopped, and the prompt's countdown waits while they are open.
TEST_F(OptionsMenuTest, ClosingTheMenuAtTheContinuePromptLeavesTheClockStoppedAndTheCountdownWaits) {
    Player().RequestSuicide();
    Frames(4 * 60);
    qm::GUIContinuePrompt* prompt = hud->m_ContinuePrompt;
    ASSERT_TRUE(prompt->Visible());
    ASSERT_FALSE(qm::StatTracker::m_Instance->IsClockActive());

    hud->RequestOptionsToggle();
    ASSERT_TRUE(menu->Visible());
    Frames(20 * 60);  // far longer than the countdown
    EXPECT_TRUE(prompt->Visible()) << "the countdown waited behind the menu";
    hud->RequestOptionsToggle();
    EXPECT_FALSE(qm::StatTracker::m_Instance->IsClockActive());
    const float stopped = PlaySeconds();
    Frames(60);
    EXPECT_EQ(PlaySeconds(), stopped);
    EXPECT_TRUE(prompt->Visible());
}

// Giving up closes the menu first, so the game runs again when the player dies, and is
// refused while the menu is closed.
TEST_F(OptionsMenuTest, GivingUpClosesTheMenuThenEndsTheLife) {
    menu->RequestSuicideButton();
    EXPECT_FALSE(Player().IsDead()) << "refused with the menu closed";
    hud->RequestOptionsToggle();
    menu->RequestSuicideButton();
    EXPECT_FALSE(menu->Visible());
    EXPECT_TRUE(Player().IsDead());
    EXPECT_EQ(master->GetGameTimeScale(), 1.0f);
    EXPECT_FALSE(world.GetTime().Paused());
}

// The settings the menu writes itself are kept, and a stored side outside the three shows no
// fire button choice at all.
TEST_F(OptionsMenuTest, TheFireButtonSideIsKeptAndAStrangeStoredSideHighlightsNothing) {
    eng::PreferenceStore& preferences = world.GetService<eng::Storage>().Preferences();
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFireButton, -1), 1) << "right on a first start";
    menu->SetFireButtonAlignment(qm::ButtonAlignment::MIDDLE);
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFireButton, -1), 2);
    for (const qm::GUIAlignmentRequest* choice : menu->m_FireOptionButtons)
        EXPECT_EQ(choice->Enabled(), choice->m_AlignmentType == qm::ButtonAlignment::MIDDLE);

    preferences.SetInt(qm::PreferenceKeys::kFireButton, 7);
    menu->LoadState();
    for (const qm::GUIAlignmentRequest* choice : menu->m_FireOptionButtons) EXPECT_FALSE(choice->Enabled());
}

}  // namespace

namespace {

// Rebinding on the keys page: a key another action has is refused with the reason on screen,
// Escape gives up the wait without closing the menu, and a free key acts at once once the menu
// is closed, and is kept.
TEST_F(OptionsMenuTest, TheKeysPageRefusesATakenKeyOnScreenAndTheChosenKeyFires) {
    TapKey(eng::Key::Escape);
    ASSERT_TRUE(menu->Visible());
    menu->ShowKeysPage(true);
    auto* keys = menu->m_KeysPage->GetComponent<qm::GUIKeyBindings>();
    ASSERT_NE(keys, nullptr);
    const qm::GUIKeyBindings::Row& fire = keys->m_Rows[static_cast<int>(qm::ControlAction::FIRE)];
    ASSERT_NE(fire.labels[1], nullptr);

    keys->RequestCapture(qm::ControlAction::FIRE, 1);
    Frames(1);
    TapKey(eng::Key::W);
    EXPECT_FALSE(keys->Capturing());
    EXPECT_EQ(keys->Message(), "W is already bound to Up");
    EXPECT_EQ(fire.labels[1]->Text(), "-");

    keys->RequestCapture(qm::ControlAction::FIRE, 1);
    Frames(1);
    TapKey(eng::Key::Escape);
    Frames(2);
    EXPECT_FALSE(keys->Capturing());
    EXPECT_TRUE(menu->Visible()) << "the Escape that ends the wait does not also close the menu";

    keys->RequestCapture(qm::ControlAction::FIRE, 1);
    Frames(1);
    TapKey(eng::Key::F);
    EXPECT_EQ(fire.labels[1]->Text(), "F");
    EXPECT_EQ(world.GetService<eng::Storage>().Preferences().GetString("Key_Fire_2"), "F");

    TapKey(eng::Key::Escape);
    ASSERT_FALSE(menu->Visible());
    Input().SetKey(eng::Key::F, true);
    Frames(3);
    EXPECT_TRUE(Player().IsAiming());
    Input().SetKey(eng::Key::F, false);
}

// The leaderboard page is reached from the settings with the keyboard alone; what is typed there
// moves nothing in the game and closes nothing, and what Return kept is shown on the next start.
TEST_F(OptionsMenuTest, TheLeaderboardPageKeepsTheTypedNameAndAddressForTheNextStart) {
    TapKey(eng::Key::Escape);
    ASSERT_TRUE(menu->Visible());
    menu->ShowLeaderboardPage(true);
    ASSERT_TRUE(menu->LeaderboardPageShown());
    Frames(1);
    qm::GUITextField* name = menu->m_BoardNameField;
    qm::GUITextField* address = menu->m_BoardAddressField;
    ASSERT_NE(name, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(name->Value(), "Player");
    EXPECT_EQ(address->Value(), "") << "without an address nothing leaves the machine";
    const auto label = [](qm::GUITextField* t_Field) { return t_Field->m_Label->Text(); };
    EXPECT_EQ(label(address), "Off");

    ASSERT_EQ(world.GetService<eng::EventSystem>().Selected(), menu->m_FirstLeaderboardControl);
    TapKey(eng::Key::Return);
    ASSERT_TRUE(name->Editing());
    for (int i = 0; i < 6; ++i) TapKey(eng::Key::Backspace);
    const float x = PlayerX();
    Input().SetKey(eng::Key::W, true);
    Input().AddTypedText("Wanda");
    Frames(1);
    Input().SetKey(eng::Key::W, false);
    TapKey(eng::Key::Return);
    EXPECT_FALSE(name->Editing());
    EXPECT_TRUE(menu->LeaderboardPageShown());
    EXPECT_EQ(label(name), "Wanda");
    address->RequestEdit();
    EXPECT_FALSE(address->Editing()) << "the keyboard goes back to the menu a frame after the Return";
    Frames(1);

    address->RequestEdit();
    Frames(1);
    Input().AddTypedText("http://127.0.0.1:9");
    Frames(1);
    TapKey(eng::Key::Escape);
    EXPECT_EQ(label(address), "Off") << "Escape drops the draft";
    Frames(2);
    EXPECT_TRUE(menu->Visible()) << "the Escape that cancels the edit does not also close the menu";
    address->RequestEdit();
    Frames(1);
    Input().AddTypedText("127.0.0.1:9");
    Frames(1);
    TapKey(eng::Key::Return);
    EXPECT_TRUE(address->Editing()) << "an address without http:// is refused and stays to be mended";
    TapKey(eng::Key::Escape);
    Frames(1);
    address->RequestEdit();
    Frames(1);
    Input().AddTypedText("http://127.0.0.1:9");
    Frames(1);
    TapKey(eng::Key::Return);
    EXPECT_EQ(label(address), "http://127.0.0.1:9");
    TapKey(eng::Key::Escape);
    ASSERT_FALSE(menu->Visible());
    EXPECT_EQ(PlayerX(), x) << "the W typed into the name did not move the player";

    world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
    ASSERT_TRUE(world.LoadSceneNow(qm::kMainScenePC));
    Frames(2);
    qm::GUIOptionsMenu* again = qm::UIMaster::m_Instance->m_OptionsMenu;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_BoardNameField->Value(), "Wanda");
    EXPECT_EQ(again->m_BoardAddressField->Value(), "http://127.0.0.1:9");
    EXPECT_EQ(label(again->m_BoardAddressField), "http://127.0.0.1:9");
}

}  // namespace

namespace {

// Each control of the settings page reaches what it switches in the running scene, and what it
// chose is in the settings for the next session.
// A touch screen's browser, whose own prompt answers each question in turn (nothing: cancelled).
class Prompter : public eng::HeadlessPlatform {
public:
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> asked;
    bool OffersTextPrompt() const override { return true; }
    std::optional<std::string> PromptText(const std::string& t_Question, const std::string& t_Current) override {
        asked.push_back(t_Question + " [" + t_Current + "]");
        std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

// With no keys to type with, the platform's prompt takes the name and the address, offering the
// kept value; the field's rules judge the answer as they judge typing, and a cancel keeps all.
TEST_F(OptionsMenuTest, OnATouchScreenThePlatformsPromptTakesTheNameAndTheAddress) {
    Prompter prompter;
    prompter.answers = {"  Wanda ", std::nullopt, "127.0.0.1:9", "http://127.0.0.1:9"};
    world.GetService<eng::Device>().Attach(&prompter);
    TapKey(eng::Key::Escape);
    menu->ShowLeaderboardPage(true);
    Frames(1);
    qm::GUITextField* name = menu->m_BoardNameField;
    qm::GUITextField* address = menu->m_BoardAddressField;
    ASSERT_NE(name, nullptr);
    ASSERT_NE(address, nullptr);

    name->RequestEdit();
    EXPECT_FALSE(name->Editing());
    EXPECT_EQ(name->Value(), "Wanda") << "kept as a typed name is, its spaces trimmed";
    address->RequestEdit();
    EXPECT_EQ(address->Value(), "") << "cancelled";
    address->RequestEdit();
    EXPECT_FALSE(address->Editing());
    EXPECT_EQ(address->Value(), "") << "an address without http:// is refused";
    ASSERT_NE(address->m_Message, nullptr);
    EXPECT_FALSE(address->m_Message->Text().empty()) << "and the page says why";
    address->RequestEdit();
    EXPECT_EQ(address->Value(), "http://127.0.0.1:9");
    EXPECT_EQ(world.GetService<eng::Storage>().Preferences().GetString(address->m_PreferenceKey, ""),
              "http://127.0.0.1:9");
    ASSERT_EQ(prompter.asked.size(), 4u);
    EXPECT_NE(prompter.asked[0].find("[Player]"), std::string::npos) << prompter.asked[0];
    EXPECT_NE(prompter.asked[1].find("address"), std::string::npos) << prompter.asked[1];
    Frames(2);
    EXPECT_TRUE(menu->Visible()) << "the prompt closed nothing";
    world.GetService<eng::Device>().Attach(nullptr);
}

TEST_F(OptionsMenuTest, EverySettingReachesWhatItSwitchesAndIsKept) {
    eng::PreferenceStore& preferences = world.GetService<eng::Storage>().Preferences();
    hud->RequestOptionsToggle();
    Frames(2);

    menu->RequestVolumeStep(false, false);
    EXPECT_FLOAT_EQ(preferences.GetFloat(qm::PreferenceKeys::kGameVolume), 0.9f);
    EXPECT_NEAR(menu->m_GameVolumeSlider->m_CurrentRatio, 0.9f, 1e-4f) << "the bar moves with the volume";
    menu->RequestVolumeStep(true, true);
    EXPECT_FLOAT_EQ(preferences.GetFloat(qm::PreferenceKeys::kMusicVolume), 0.7f);

    ASSERT_TRUE(menu->m_CameraShakeBox->m_Checked) << "shake is on at a first start";
    menu->m_CameraShakeBox->RequestCheckbox();
    EXPECT_FALSE(qm::CameraEffects::m_Instance->m_ScreenshakeEnabled);
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kScreenshake, -1), 0);

    ASSERT_FALSE(menu->m_CameraSnapBox->m_Checked) << "smooth following at a first start";
    menu->m_CameraSnapBox->RequestCheckbox();
    EXPECT_EQ(qm::CameraEffects::m_Instance->m_CameraFollower->m_CameraMode, qm::FollowMode::SNAPPED);
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFollowMode, -1), 0);

    menu->m_FullscreenBox->RequestCheckbox();
    EXPECT_TRUE(world.GetService<eng::Device>().FullScreen());
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFullscreen, -1), 1);

    menu->m_PaletteChoice->RequestNextPalette();
    EXPECT_EQ(world.GetService<eng::Renderer>().GetPalette().Name(), "contrast");
    EXPECT_EQ(preferences.GetString(qm::PreferenceKeys::kPalette), "contrast");

    qm::GUIFrameRateButton* sixty = nullptr;
    for (qm::GUIFrameRateButton* button : menu->m_FrameRateOptions->m_FrameRateButtons)
        if (button->GetFrameRate() == 60) sixty = button;
    ASSERT_NE(sixty, nullptr);
    sixty->RequestFrameRate();
    EXPECT_EQ(world.GetService<eng::Device>().TargetFrameRate(), 60);
    EXPECT_EQ(preferences.GetInt(qm::PreferenceKeys::kFrameRate, -1), 60);
}

}  // namespace

namespace {

// The key that presses "Resume" is still down when the game runs again: held on, it must not
// start an aim (Space, the pad's South) or a skip (Return) behind the player's back, nor fire on
// its release.
TEST_F(OptionsMenuTest, TheKeyThatClosesTheMenuDoesNothingInTheGameUntilLetGo) {
    const int ammo = Player().GetWeaponController()->GetCurrentAmmo();
    for (const eng::Key key : {eng::Key::Space, eng::Key::Return}) {
        SCOPED_TRACE(eng::KeyName(key));
        hud->RequestOptionsToggle();
        eng::GameObject* resume = world.Find("Resume Button");
        ASSERT_NE(resume, nullptr);
        world.GetService<eng::EventSystem>().SetSelected(resume->GetComponent<eng::UIButton>());
        Input().SetKey(key, true);
        Frames(40);
        EXPECT_FALSE(menu->Visible());
        EXPECT_FALSE(Player().IsAiming());
        EXPECT_FALSE(Player().GetCharacterController()->GetSkipTurnController()->m_SkipDown);
        Input().SetKey(key, false);
        Frames(40);
        EXPECT_EQ(Player().GetWeaponController()->GetCurrentAmmo(), ammo);
    }
}

}  // namespace
