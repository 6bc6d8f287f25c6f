/*
 * Opens the real game scene on a phone-shaped screen, turns it, and checks where things end up. A
 * turn is a change of the device's resolution followed by two frames, in which the orientation
 * watcher tells its listeners and the camera, HUD and touch controls lay out anew. The tests then
 * read sizes from the renderer and rectangles from the scene by object name, so renaming an object
 * in the scene breaks the lookup here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "device/AspectRatioWatcher.hpp"
#include "device/OrientationLayouts.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "fx/CameraFollower.hpp"
#include "input/TouchControls.hpp"
#include "run/RunOptions.hpp"
#include "scenes/MainScene.hpp"

using namespace qm;

namespace {

// The game scene on a phone-shaped screen with the on-screen controls, as the program opens it.
struct TurningPhone : ::testing::Test {
    eng::World world;
    TempFolder folder;

    void SetUp() override {
        // A fixed seed makes the scene play the same way in every run.
        eng::Random::Seed(11);
        world.GetService<eng::Storage>().Open({folder.Path() / "saves", folder.Path() / "settings"});
        // The upright size and the touch controls are set before the scene loads, so that it opens
        // in portrait with the pad in place instead of being turned later.
        world.GetService<eng::Device>().SetResolution(540, 960);
        world.GetService<RunOptions>().m_TouchControls = true;
        LoadContent(world);
        RegisterMainScene(world);
        ASSERT_TRUE(world.LoadSceneNow(kMainScenePC));
        // One second of frames lets the freshly loaded scene settle before a test measures it.
        Frames(60);
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(1.0f / 60.0f);
            world.GetService<eng::Input>().ClearEdges();
        }
    }
    // The new size alone moves nothing; the frames after it carry the change to the listeners and
    // the layout.
    void Turn(int t_Width, int t_Height) {
        world.GetService<eng::Device>().SetResolution(t_Width, t_Height);
        Frames(2);
    }
    float CameraOffset() const { return world.FindObjectOfType<CameraFollower>()->m_CameraTransformOffset.y; }
    // Shown or hidden: the HUD and the pad may be switched off between levels.
    eng::RectTransform& Rect(const std::string& t_Object) const {
        for (eng::RectTransform* rect : world.FindObjectsOfType<eng::RectTransform>(true))
            if (rect->GetGameObject().Name() == t_Object) return *rect;
        // ADD_FAILURE records the failure but does not leave the function, so a reference still
        // has to be returned. The static stand-alone rectangle lets the test run on to its end
        // instead of crashing.
        ADD_FAILURE() << "no " << t_Object;
        static eng::RectTransform s_None;
        return s_None;
    }
};

}  // namespace

TEST_F(TurningPhone, TheCameraTheHudAndThePadLayOutForTheWayTheScreenIsHeld) {
    const eng::Renderer& renderer = world.GetService<eng::Renderer>();
    // The upright picture is 216x480, not the wide picture with its sides swapped. Its 480 rows
    // fit exactly twice into the screen's 960.
    EXPECT_EQ(renderer.Width(), 216);
    EXPECT_EQ(renderer.Height(), 480);
    EXPECT_FLOAT_EQ(CameraOffset(), CameraOffsetsFor(true).m_Portrait);
    EXPECT_EQ(Rect("Cutscene Player").AnchorMin(), (eng::Vector2{1, 1})) << "the cut-ins sit under the status row";
    EXPECT_FLOAT_EQ(Rect("Direction Pad").AnchoredPosition().y, TouchControlsLift(OrientationMode::PORTRAIT));

    Turn(960, 540);
    EXPECT_EQ(renderer.Width(), 384);
    EXPECT_FLOAT_EQ(CameraOffset(), CameraOffsetsFor(true).m_Landscape);
    // The anchor stays on the right edge but moves from the corner to halfway up the side.
    EXPECT_EQ(Rect("Cutscene Player").AnchorMin(), (eng::Vector2{1, 0.5f}));
    EXPECT_FLOAT_EQ(Rect("Direction Pad").AnchoredPosition().y, TouchControlsLift(OrientationMode::LANDSCAPE));
    EXPECT_FLOAT_EQ(Rect("Fire Button Right").AnchoredPosition().y, TouchControlsLift(OrientationMode::LANDSCAPE));
}

TEST_F(TurningPhone, ATurnAfterTheSceneIsReloadedReachesOnlyTheNewScene) {
    AspectRatioWatcher* const watcher = AspectRatioWatcher::m_Instance;
    ASSERT_NE(watcher, nullptr);
    // Taken before the reload as the yardstick: the same number afterwards means that the old
    // scene's listeners went and the new scene's arrived.
    const std::size_t listeners = watcher->m_OnOrientationChangeEvent.size();
    EXPECT_GE(listeners, 3u) << "camera, HUD and touch controls";
    world.LoadScene(kMainScenePC);
    Frames(60);
    // The watcher is not remade with the scene, which is why listeners of a discarded scene have
    // to remove themselves from it.
    EXPECT_EQ(AspectRatioWatcher::m_Instance, watcher);
    EXPECT_EQ(watcher->m_OnOrientationChangeEvent.size(), listeners) << "the old scene's listeners left";
    // Under the sanitizers a handler of the old scene would stop the test here.
    Turn(960, 540);
    // Raised again without a turn: the handlers must give the same layout when called twice for
    // one orientation, not add the lift a second time.
    watcher->RaiseOrientationChangeEvent();
    EXPECT_FLOAT_EQ(Rect("Direction Pad").AnchoredPosition().y, TouchControlsLift(OrientationMode::LANDSCAPE));
}

TEST_F(TurningPhone, TheCarQuestionStaysWholeAndClearOfThePadEitherWayUp) {
    // Two rectangles are apart if one ends at or before the start of the other on either axis.
    // Touching counts as apart: x 0 with width 10 clears a neighbour at x 10.
    const auto apart = [](const eng::PixelRect& t_A, const eng::PixelRect& t_B) {
        return t_A.x + t_A.width <= t_B.x || t_B.x + t_B.width <= t_A.x || t_A.y + t_A.height <= t_B.y ||
               t_B.y + t_B.height <= t_A.y;
    };
    // The square screen lies between the two turns, so the menu is also tested in a shape that is
    // neither portrait nor landscape.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{800, 800}, std::pair{960, 540}}) {
        Turn(width, height);
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const eng::Renderer& renderer = world.GetService<eng::Renderer>();
        const eng::PixelRect menu = Rect("Car Menu").GetPixelRect();
        EXPECT_EQ(static_cast<float>(menu.width), Rect("Car Menu").SizeDelta().x) << "drawn at one pixel per pixel";
        EXPECT_GE(menu.x, 0);
        EXPECT_GE(menu.y, 0);
        EXPECT_LE(menu.x + menu.width, renderer.Width());
        EXPECT_LE(menu.y + menu.height, renderer.Height());
        for (const char* control : {"Direction Pad", "Fire Button Right", "Fire Button Left", "Skip Button"})
            EXPECT_TRUE(apart(menu, Rect(control).GetPixelRect())) << control;
    }
}

TEST_F(TurningPhone, TheUpgradeOffersAndTheirFocusMarkersFitEitherWayUpAtTheirDrawnSize) {
    // Switched on by hand, which saves playing a level up to the point where upgrades are offered.
    Rect("Upgrade Canvas").GetGameObject().SetActive(true);
    // Portrait comes up twice, so anything left over from the landscape layout shows in the last
    // round.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{540, 960}}) {
        Turn(width, height);
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const eng::Renderer& renderer = world.GetService<eng::Renderer>();
        std::vector<eng::PixelRect> offers;
        for (const char* name : {"Upgrade Option 1", "Upgrade Option 2"}) {
            eng::RectTransform& offer = Rect(name);
            const eng::PixelRect drawn = offer.GetPixelRect();
            // The face is drawn for the offer's size: a squeezed face would lose rim columns.
            const eng::Sprite* face = offer.GetGameObject().GetComponent<eng::UIImage>()->GetSprite();
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->width, drawn.width) << name;
            offers.push_back(drawn);
            for (eng::GameObject* child : offer.GetGameObject().Children()) {
                // The marker is recognised by its name and measured on its own, since it may reach
                // beyond the offer it belongs to. A renamed marker has to be renamed here as well.
                if (child->Name() != "Focus") continue;
                const eng::PixelRect marker = child->GetComponent<eng::RectTransform>()->GetPixelRect();
                EXPECT_GE(marker.x, 0) << name << "'s focus marker";
                EXPECT_LE(marker.x + marker.width, renderer.Width()) << name << "'s focus marker";
            }
            EXPECT_GE(drawn.x, 0) << name;
            EXPECT_LE(drawn.x + drawn.width, renderer.Width()) << name;
        }
        // Relies on the order of the names above: the first offer is the left one. Touching edges
        // are allowed.
        EXPECT_LE(offers[0].x + offers[0].width, offers[1].x) << "the offers do not overlap";
    }
}
