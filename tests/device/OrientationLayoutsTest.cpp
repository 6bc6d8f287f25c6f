#include <gtest/gtest.h>

#include <string>

#include "../engine/platform/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "device/AspectRatioWatcher.hpp"
#include "device/OrientationLayouts.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/RectTransform.hpp"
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
        eng::Random::Seed(11);
        world.service<eng::Storage>().Open({folder.path() / "saves", folder.path() / "settings"});
        world.service<eng::Device>().setResolution(540, 960);
        world.service<RunOptions>().m_TouchControls = true;
        LoadContent(world);
        RegisterMainScene(world);
        ASSERT_TRUE(world.LoadSceneNow(kMainScenePC));
        Frames(60);
    }
    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) {
            world.Frame(1.0f / 60.0f);
            world.service<eng::Input>().ClearEdges();
        }
    }
    void Turn(int t_Width, int t_Height) {
        world.service<eng::Device>().setResolution(t_Width, t_Height);
        Frames(2);
    }
    float CameraOffset() const { return world.FindObjectOfType<CameraFollower>()->m_CameraTransformOffset.y; }
    // Shown or hidden: the HUD and the pad may be switched off between levels.
    eng::RectTransform& Rect(const std::string& t_Object) const {
        for (eng::RectTransform* rect : world.FindObjectsOfType<eng::RectTransform>(true))
            if (rect->gameObject().name() == t_Object) return *rect;
        ADD_FAILURE() << "no " << t_Object;
        static eng::RectTransform s_None;
        return s_None;
    }
};

}  // namespace

TEST_F(TurningPhone, TheCameraTheHudAndThePadLayOutForTheWayTheScreenIsHeld) {
    const eng::Renderer& renderer = world.service<eng::Renderer>();
    EXPECT_EQ(renderer.width(), 216);
    EXPECT_EQ(renderer.height(), 384);
    EXPECT_FLOAT_EQ(CameraOffset(), CameraOffsetsFor(true).m_Portrait);
    EXPECT_EQ(Rect("Cutscene Player").anchorMin(), (eng::Vector2{1, 1})) << "the cut-ins sit under the status row";
    EXPECT_FLOAT_EQ(Rect("Direction Pad").anchoredPosition().y, TouchControlsLift(OrientationMode::PORTRAIT));

    Turn(960, 540);
    EXPECT_EQ(renderer.width(), 384);
    EXPECT_FLOAT_EQ(CameraOffset(), CameraOffsetsFor(true).m_Landscape);
    EXPECT_EQ(Rect("Cutscene Player").anchorMin(), (eng::Vector2{1, 0.5f}));
    EXPECT_FLOAT_EQ(Rect("Direction Pad").anchoredPosition().y, TouchControlsLift(OrientationMode::LANDSCAPE));
    EXPECT_FLOAT_EQ(Rect("Fire Button Right").anchoredPosition().y, TouchControlsLift(OrientationMode::LANDSCAPE));
}

TEST_F(TurningPhone, ATurnAfterTheSceneIsReloadedReachesOnlyTheNewScene) {
    AspectRatioWatcher* const watcher = AspectRatioWatcher::m_Instance;
    ASSERT_NE(watcher, nullptr);
    const std::size_t listeners = watcher->m_OnOrientationChangeEvent.size();
    EXPECT_GE(listeners, 3u) << "camera, HUD and touch controls";
    world.LoadScene(kMainScenePC);
    Frames(60);
    EXPECT_EQ(AspectRatioWatcher::m_Instance, watcher);
    EXPECT_EQ(watcher->m_OnOrientationChangeEvent.size(), listeners) << "the old scene's listeners left";
    // Under the sanitizers a handler of the old scene would stop the test here.
    Turn(960, 540);
    watcher->RaiseOrientationChangeEvent();
    EXPECT_FLOAT_EQ(Rect("Direction Pad").anchoredPosition().y, TouchControlsLift(OrientationMode::LANDSCAPE));
}
