#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "core/SceneNames.hpp"
#include "device/AspectRatioWatcher.hpp"
#include "device/DeviceTools.hpp"
#include "doors/GameDoors.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/BitmapFont.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "scenes/IntroScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "scenes/TitleScene.hpp"
#include "ui/cutscene/GUITutorialCanvas.hpp"
#include "ui/title/GUIAchievementsScreen.hpp"
#include "ui/title/GUITitleScreen.hpp"

using namespace qm;

namespace {

struct Window {
    int width;
    int height;
    // The picture the scene should get for it.
    int pictureWidth;
    int pictureHeight;
};

// The menus and screens around the game, each opened on its own in a window of every shape,
// with the screen-shape watcher as the program installs it. Every control and every line of
// every screen (shown or not) is measured where it would be drawn.
class ScreenShapes : public ::testing::TestWithParam<Window> {
protected:
    eng::World world;
    qmtest::TempFolder folder;

    void SetUp() override {
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        world.GetService<eng::Device>().SetResolution(GetParam().width, GetParam().height);
        LoadContent(world);
        AspectRatioWatcher::Install(world);
        RegisterTitleScene(world, OpenTitleTutorial);
        RegisterIntroScene(world);
        RegisterResultScenes(world);
    }
    void Open(const char* t_Scene) {
        ASSERT_TRUE(world.LoadSceneNow(t_Scene));
        for (int i = 0; i < 3; ++i) {
            world.Frame(1.0f / 60.0f);
            world.GetService<eng::Input>().ClearEdges();
        }
    }
    // The objects right under a canvas's top object are its screens; controls of two screens
    // never show together.
    static const eng::GameObject* ScreenOf(const eng::GameObject& t_Object) {
        const eng::GameObject* object = &t_Object;
        while (object->Parent() != nullptr && object->Parent()->Parent() != nullptr) object = object->Parent();
        return object;
    }
    void ExpectEverythingInsideThePicture(const char* t_Scene) {
        const eng::Renderer& renderer = world.GetService<eng::Renderer>();
        ASSERT_EQ(renderer.Width(), GetParam().pictureWidth) << t_Scene << " did not get the screen's shape";
        ASSERT_EQ(renderer.Height(), GetParam().pictureHeight) << t_Scene << " did not get the screen's shape";
        const eng::PixelRect picture{0, 0, renderer.Width(), renderer.Height()};
        const auto inside = [&picture](const eng::PixelRect& t_Rect) {
            return t_Rect.x >= picture.x && t_Rect.y >= picture.y && t_Rect.x + t_Rect.width <= picture.width &&
                   t_Rect.y + t_Rect.height <= picture.height;
        };
        std::vector<const eng::UIButton*> buttons;
        for (const eng::UIButton* button : world.FindObjectsOfType<eng::UIButton>(true)) {
            const eng::RectTransform& rect = *button->GetGameObject().GetComponent<eng::RectTransform>();
            // A control that covers the whole page (the cutscene's "next page") is inside by
            // definition; it must not hide the others from the overlap check.
            if (rect.AnchorMin() != rect.AnchorMax()) continue;
            const eng::PixelRect drawn = rect.GetPixelRect();
            EXPECT_TRUE(inside(drawn)) << t_Scene << ": " << button->GetGameObject().Name() << " at " << drawn.x << ","
                                       << drawn.y << " " << drawn.width << "x" << drawn.height;
            // One interface pixel per picture pixel: a control drawn smaller than it is laid out
            // means the canvas shrank for this shape.
            EXPECT_EQ(static_cast<float>(drawn.width), rect.SizeDelta().x)
                << t_Scene << ": " << button->GetGameObject().Name();
            buttons.push_back(button);
        }
        for (const eng::UIText* text : world.FindObjectsOfType<eng::UIText>(true)) {
            if (text->Text().empty()) continue;
            const eng::PixelRect drawn = text->GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
            EXPECT_TRUE(inside(drawn)) << t_Scene << ": the line \"" << text->Text() << "\" of "
                                       << text->GetGameObject().Name();
        }
        for (std::size_t a = 0; a < buttons.size(); ++a) {
            for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                if (ScreenOf(buttons[a]->GetGameObject()) != ScreenOf(buttons[b]->GetGameObject())) continue;
                const eng::PixelRect r = buttons[a]->GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
                const eng::PixelRect s = buttons[b]->GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
                // Two controls in the very same place take turns (the tutorial's next and close).
                if (r.x == s.x && r.y == s.y && r.width == s.width && r.height == s.height) continue;
                const bool apart =
                    r.x + r.width <= s.x || s.x + s.width <= r.x || r.y + r.height <= s.y || s.y + s.height <= r.y;
                EXPECT_TRUE(apart) << t_Scene << ": " << buttons[a]->GetGameObject().Name() << " overlaps "
                                   << buttons[b]->GetGameObject().Name();
            }
        }
    }
};

}  // namespace

TEST_P(ScreenShapes, TheTitleItsScreensAndTheTutorialFitThePicture) {
    Open(kTitleScreenScene);
    eng::GameObject* canvas = world.Find("Title Canvas");
    ASSERT_NE(canvas, nullptr);
    OpenTitleTutorial(*canvas, {});
    ExpectEverythingInsideThePicture(kTitleScreenScene);
}

// Each achievement's description, the longest with "(not yet)", is wrapped within its box, and
// the box within the plate.
TEST_P(ScreenShapes, EveryAchievementsDescriptionStaysInsideThePlate) {
    Open(kTitleScreenScene);
    GUITitleScreen& title = *world.FindObjectOfType<GUITitleScreen>(true);
    title.ShowMainMenu();
    title.ShowAchievements();
    const GUIAchievementsScreen& screen = *title.m_AchievementsCanvas;
    const eng::UIText& text = *screen.m_DescriptionText;
    const eng::PixelRect plate = text.GetGameObject().Parent()->GetComponent<eng::RectTransform>()->GetPixelRect();
    const eng::PixelRect box = text.GetGameObject().GetComponent<eng::RectTransform>()->GetPixelRect();
    EXPECT_TRUE(box.x >= plate.x && box.y >= plate.y && box.x + box.width <= plate.x + plate.width &&
                box.y + box.height <= plate.y + plate.height);
    for (const auto& entry : screen.m_Entries) {
        world.GetService<eng::EventSystem>().SetSelected(entry.m_Control);
        world.Frame(1.0f / 60.0f);
        ASSERT_FALSE(text.Text().empty());
        EXPECT_TRUE(text.Wrap());
        const eng::BitmapFont& font = text.ResolvedFont();
        const std::vector<std::string> lines = font.Wrap(text.Text(), box.width);
        for (const std::string& line : lines) EXPECT_LE(font.LineWidth(line), box.width) << line;
        const int block = static_cast<int>(lines.size() - 1) * font.LineAdvance() + font.Height();
        EXPECT_LE(block, box.height) << text.Text();
    }
}

// The main menu's plate hides the car and the survivor on the moor whole, never a piece of them.
TEST_P(ScreenShapes, TheMainMenuPlateCoversTheMoorsCarWhole) {
    Open(kTitleScreenScene);
    world.FindObjectOfType<GUITitleScreen>(true)->ShowMainMenu();
    world.Frame(1.0f / 60.0f);
    const eng::PixelRect plate = world.Find("Main Menu")
                                     ->GetComponentInChildren<eng::UIButton>()
                                     ->GetGameObject()
                                     .Parent()
                                     ->GetComponent<eng::RectTransform>()
                                     ->GetPixelRect();
    for (const char* name : {"Car", "Survivor"}) {
        const eng::PixelRect r = world.Find(name)->GetComponent<eng::RectTransform>()->GetPixelRect();
        EXPECT_TRUE(r.x >= plate.x && r.y >= plate.y && r.x + r.width <= plate.x + plate.width &&
                    r.y + r.height <= plate.y + plate.height)
            << name;
    }
}

// The screenshot notice keeps clear of the tutorial's page counter.
TEST_P(ScreenShapes, TheScreenshotNoticeLeavesTheTutorialsPageCounterClear) {
    InstallDeviceTools(world);
    Open(kTitleScreenScene);
    OpenTitleTutorial(*world.Find("Title Canvas"), {});
    world.Frame(1.0f / 60.0f);
    const eng::GameObject* notice = world.Find("Notice Text");
    const eng::GameObject* counter = world.Find("Page Number");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(counter, nullptr);
    const eng::PixelRect r = notice->GetComponent<eng::RectTransform>()->GetPixelRect();
    const eng::PixelRect s = counter->GetComponent<eng::RectTransform>()->GetPixelRect();
    EXPECT_TRUE(r.x + r.width <= s.x || s.x + s.width <= r.x || r.y + r.height <= s.y || s.y + s.height <= r.y);
}

TEST_P(ScreenShapes, TheIntroFitsThePicture) {
    Open(kIntroCutsceneScene);
    ExpectEverythingInsideThePicture(kIntroCutsceneScene);
}

TEST_P(ScreenShapes, TheResultsFitThePicture) {
    Open(kGameOverScene);
    ExpectEverythingInsideThePicture(kGameOverScene);
}

// An upright phone, a square window, the default wide window and a 4:3 one.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes,
                         ::testing::Values(Window{540, 960, 216, 480}, Window{1080, 1920, 216, 384},
                                           Window{800, 800, 216, 216}, Window{1152, 648, 384, 216},
                                           Window{1024, 768, 288, 216}));
