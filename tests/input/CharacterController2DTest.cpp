/*
 * CharacterController2D is tested as the gate between the input handlers and the player: requests
 * are made on it directly, and the player's tile, facing and ammo tell whether they got through.
 * Most tests run in an InputWorld, whose player starts at kStart with a gun holding four rounds.
 * The input path test uses two bare worlds instead, and the last test goes through the keyboard
 * handler to see what it does once its player is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputFixture.hpp"
#include "engine/platform/Device.hpp"
#include "input/CharacterController2D.hpp"
#include "input/InputMode.hpp"

using namespace qm;
using qm::test::InputWorld;

namespace {

// A HUD with one of its menus up.
struct MenuUp : NullUIMaster {
    bool car = false;
    bool upgrades = false;
    bool CarMenuVisible() const override { return car; }
    bool UpgradeMenuActive() const override { return upgrades; }
};

// Doors() is copied, changed and set back whole, so the player's other doors stay as the fixture
// made them.
void ShowMenu(InputWorld& t_World, MenuUp& t_Hud) {
    GameDoors doors = t_World.player->Doors();
    doors.m_UIMaster = t_Hud;
    t_World.player->SetDoors(doors);
}

}  // namespace

// The façade drops what the turn rules do not allow, whoever asks.
TEST(CharacterController2D, RefusesMovesThePlayerMayNotMake) {
    // Static, so that the lambdas below can use them without a capture and they outlive each
    // InputWorld whose doors point at them.
    static MenuUp carPrompt;
    carPrompt.car = true;
    static MenuUp upgradeMenu;
    upgradeMenu.upgrades = true;
    const struct {
        const char* name;
        std::function<void(InputWorld&)> arrange;
        Vector2Int direction;
        bool moves;
    } cases[] = {
        {"a player who can act steps", [](InputWorld&) {}, {1, 0}, true},
        {"a zero direction is no step", [](InputWorld&) {}, {0, 0}, false},
        {"no action points left", [](InputWorld& w) { w.player->m_CurrentActionPoints = 0; }, {1, 0}, false},
        {"dead", [](InputWorld& w) { w.player->m_Dead = true; }, {1, 0}, false},
        {"a level loading", [](InputWorld& w) { w.master->m_LoadInProgress = true; }, {1, 0}, false},
        {"the game paused", [](InputWorld& w) { w.master->m_GameTimeScale = 0.0f; }, {1, 0}, false},
        {"aiming", [](InputWorld& w) { w.controller->RequestAim({}); }, {1, 0}, false},
        // The arrows then move the menu's focus, not the player behind it.
        {"the car prompt up", [](InputWorld& w) { ShowMenu(w, carPrompt); }, {1, 0}, false},
        {"the upgrade menu open", [](InputWorld& w) { ShowMenu(w, upgradeMenu); }, {1, 0}, false},
    };
    for (const auto& c : cases) {
        // A fresh world for each case keeps a dead player or a paused game from leaking into the
        // next.
        InputWorld w;
        c.arrange(w);
        w.controller->RequestMove2D(c.direction);
        // No frame runs after the request, so an accepted step must change the tile at once,
        // before the slide has played out.
        EXPECT_EQ(w.Tile() != InputWorld::kStart, c.moves) << c.name;
    }
}

TEST(CharacterController2D, AimAndFireNeedAPlayerWhoCanActAndAimNeedsOneStandingStill) {
    {
        InputWorld w;
        w.controller->RequestMove2D({1, 0});
        ASSERT_TRUE(w.player->IsMoving());
        w.controller->RequestAim({});
        EXPECT_FALSE(w.controller->IsAiming()) << "between two tiles";
        // The slide has to finish before the second aim, which is then accepted and also turns the
        // player to face down.
        w.Settle();
        w.controller->RequestAim({0, -1});
        EXPECT_TRUE(w.controller->IsAiming());
        EXPECT_EQ(w.Facing(), Vector2::Down());
    }
    {
        InputWorld w;
        // Aiming comes first, while the player can still act, so the refused shot is down to the
        // missing action points and not to a missing aim.
        w.controller->RequestAim({});
        w.player->m_CurrentActionPoints = 0;
        w.master->m_RoundInProgress = true;  // the enemies' turn: no recovery hands the turn back
        w.controller->RequestFire();
        EXPECT_EQ(w.gun->GetCurrentAmmo(), 4) << "not the player's turn";
        w.player->StartTurn();
        // The same request now spends a round, 4 to 3, without a second RequestAim: the refused
        // shot did not drop the aim.
        w.controller->RequestFire();
        EXPECT_EQ(w.gun->GetCurrentAmmo(), 3);
    }
}

TEST(CharacterController2D, FindsItsPlayerAndSkipControlWhenItWakes) {
    InputWorld w;
    EXPECT_EQ(w.controller->m_Character, w.player);
    EXPECT_EQ(w.player->GetCharacterController(), w.controller);
    // The next line dereferences the skipper, so a null has to stop the test here.
    ASSERT_NE(w.skipper, nullptr);
    EXPECT_EQ(w.skipper->m_TargetPlayer, w.player);
}

TEST(CharacterController2D, InputPathIsTheChoiceOfItsOwnWorld) {
    // A desktop where nobody asked for the on-screen controls is on the keyboard path; asking for
    // them takes the touch path even there, and only in the world that asked.
    eng::World asking;
    eng::World other;
    // The preference is set before the controller is added, so it is already there when the
    // component wakes.
    asking.GetService<InputMode>().m_PreferTouch = true;
    const CharacterController2D& touch = asking.CreateObject("Player").AddComponent<CharacterController2D>();
    const CharacterController2D& keys = other.CreateObject("Player").AddComponent<CharacterController2D>();
    EXPECT_TRUE(touch.TouchInputMode());
    EXPECT_FALSE(keys.TouchInputMode()) << "a second world keeps its own input path";
}

TEST(CharacterController2D, HandlersForgetAPlayerThatGoes) {
    InputWorld w;
    // From here on the fixture's player, gun and controller pointers refer to a destroyed object,
    // so the test touches nothing but the keyboard handler.
    w.world.Destroy(w.player->GetGameObject());
    w.Step();
    EXPECT_EQ(w.keys->m_CharacterController, nullptr);
    // A held direction makes the handler want to move, which takes it down the path where it would
    // use its controller.
    w.Hold(eng::Key::Right);
    w.Step();  // nothing to reach, nothing breaks
}
