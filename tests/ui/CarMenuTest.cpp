/*
 * Checks the car's prompt from the step that opens it to the answer that closes it, with input fed
 * in as key and pointer states. Each test starts with the prompt already open, answers it through
 * the focused button or a click, then reads the HUD, the car item, the player and the run door's
 * request count.
 */
#include <gtest/gtest.h>

#include "../items/ItemFixture.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"

namespace qm::test {

namespace {

// The player in the unlocked car with the prompt up, on a picture the menus are drawn into.
class CarPrompt : public ::testing::Test, public ItemArena {
public:
    void SetUp() override {
        world.GetService<eng::Renderer>().SetResolution(384, 216);
        BuildDay();
        // The car is unlocked before the player steps onto it, and the aim is raised first so that
        // the opening prompt has an aim to cancel.
        SpawnAt(ItemType::CAR, {2, 1});
        items->m_CarItem->RequestUnlock();
        player->RequestAim({1, 0});
        Step({1, 0});
    }
    void Key(eng::Key t_Key) {
        eng::Input& input = world.GetService<eng::Input>();
        // Press and release each get a frame of their own, and the edges are cleared after each so
        // that one tap is not seen twice.
        input.SetKey(t_Key, true);
        Frames(1);
        input.ClearEdges();
        input.SetKey(t_Key, false);
        Frames(1);
        input.ClearEdges();
    }
    // Presses and releases the pointer on the middle of a control, as a mouse click does.
    void ClickOn(const eng::UIButton& t_Button) {
        eng::Input& input = world.GetService<eng::Input>();
        const eng::PixelRect rect = t_Button.GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
        const eng::Vector2 middle{static_cast<float>(rect.x + rect.width / 2),
                                  static_cast<float>(rect.y + rect.height / 2)};
        input.SetPointerInside(true);
        input.SetPointer(middle, true);
        Frames(1);
        input.ClearEdges();
        input.SetPointer(middle, false);
        Frames(1);
        input.ClearEdges();
    }
    GUICarMenu& Menu() { return *hud->m_CarMenu; }
};

}  // namespace

TEST_F(CarPrompt, OpensWithYesFocusedAndTheAimCancelled) {
    ASSERT_TRUE(hud->CarMenuVisible());
    EXPECT_FALSE(player->IsAiming());
    EXPECT_EQ(world.GetService<eng::EventSystem>().Selected(), Menu().m_YesButton);
}

// Yes already has the focus, so Return alone accepts. The door only counts the request, so the
// same day is still there to check afterwards.
TEST_F(CarPrompt, TheKeyboardAcceptsAndTheCarDrivesOff) {
    Key(eng::Key::Return);
    EXPECT_EQ(run->nextLevelRequests, 1);
    EXPECT_FALSE(hud->CarMenuVisible());
    EXPECT_FALSE(player->m_StopAttacking);
}

TEST_F(CarPrompt, TheMouseOnNoClosesThePromptAndTheDayGoesOn) {
    ClickOn(*Menu().m_NoButton);
    EXPECT_FALSE(hud->CarMenuVisible());
    EXPECT_FALSE(items->m_CarItem->m_PromptActive);
    EXPECT_EQ(run->nextLevelRequests, 0);
    EXPECT_FALSE(player->m_StopAttacking);
}

}  // namespace qm::test
