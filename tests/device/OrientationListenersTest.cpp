/*
 * Checks the components that answer a change of orientation, in two steps. The first test asks
 * each class directly for its value in the four modes, with no world around it. The second puts
 * some of them into a world with the watcher installed and changes the screen's resolution, so the
 * value has to travel from the device through the watcher to the objects, the rectangle and the
 * camera.
 */
#include <gtest/gtest.h>

#include "device/AspectRatioWatcher.hpp"
#include "device/OrientationListeners.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace qm;

namespace {

// The order matters: the table of expected values below is read with the same index.
constexpr OrientationMode kEvery[] = {OrientationMode::UNKNOWN, OrientationMode::PORTRAIT, OrientationMode::LANDSCAPE,
                                      OrientationMode::SQUARE};
constexpr Vector3 kOne{1, 1, 1};

}  // namespace

TEST(OrientationListeners, EachClassGetsWhatItsListenerPromises) {
    OrientationPositionChanger mover;
    // The numbers tell which field was used: among the positions 1 is square, 2 portrait and 3
    // landscape, and a scale of 4 can only come from the square field.
    mover.m_SquarePosition = {1, 0, 0};
    mover.m_PortraitPosition = {2, 0, 0};
    mover.m_LandscapePosition = {3, 0, 0};
    OrientationRectPositionChange rectMover;
    rectMover.m_SquarePosition = {1, 0, 0};
    rectMover.m_PortraitPosition = {2, 0, 0};
    rectMover.m_LandscapePosition = {3, 0, 0};
    OrientationRectScaler rectScaler;
    rectScaler.m_SquareScale = {4, 4, 1};
    rectScaler.m_PortraitScale = {2, 2, 1};
    rectScaler.m_LandscapeScale = {3, 3, 1};
    OrientationScaler scaler;
    scaler.m_PortraitScale = {2, 2, 1};
    scaler.m_LandscapeScale = {3, 3, 1};

    const struct {
        Vector3 position, rectPosition, rectScale, scale;
        eng::CropMode crop;
    } expected[] = {
        // UNKNOWN: zero for an object, the portrait place for a rectangle, scale one, pillarbox
        {{}, {2, 0, 0}, kOne, kOne, eng::CropMode::Pillarbox},
        {{2, 0, 0}, {2, 0, 0}, {2, 2, 1}, {2, 2, 1}, eng::CropMode::Pillarbox},
        {{3, 0, 0}, {3, 0, 0}, {3, 3, 1}, {3, 3, 1}, eng::CropMode::Letterbox},
        // SQUARE: the rectangle scaler has a square scale, the object scaler does not
        {{1, 0, 0}, {1, 0, 0}, {4, 4, 1}, kOne, eng::CropMode::Letterbox},
    };
    for (int i = 0; i < 4; ++i) {
        const OrientationMode mode = kEvery[i];
        EXPECT_EQ(mover.PositionFor(mode), expected[i].position) << i;
        EXPECT_EQ(rectMover.PositionFor(mode), expected[i].rectPosition) << i;
        EXPECT_EQ(rectScaler.ScaleFor(mode), expected[i].rectScale) << i;
        EXPECT_EQ(scaler.ScaleFor(mode), expected[i].scale) << i;
        EXPECT_EQ(OrientationPixelPerfect::CropFor(mode), expected[i].crop) << i;
    }
}

TEST(OrientationListeners, ARotationSwitchesObjectsRectanglesAndTheCrop) {
    eng::World world;
    // Set before the watcher is installed, so the first orientation it reports is portrait.
    world.GetService<eng::Device>().SetResolution(540, 960);
    AspectRatioWatcher::Install(world);
    eng::GameObject& portraitPad = world.CreateObject("Portrait Pad");
    eng::GameObject& widePad = world.CreateObject("Wide Pad");
    eng::GameObject& panel = world.CreateObject("Panel");
    eng::Camera* camera = nullptr;
    {
        // The scope holds back the components' waking until their lists, places and camera are
        // filled in; otherwise they could act on the defaults.
        eng::World::ConstructionScope scope(world);
        OrientationSetActive& shown = world.CreateObject("Layout").AddComponent<OrientationSetActive>();
        shown.m_PortraitObjects = {&portraitPad};
        shown.m_LandscapeObjects = {&widePad};
        panel.AddComponent<eng::RectTransform>();
        OrientationRectPositionChange& place = panel.AddComponent<OrientationRectPositionChange>();
        // With this off, the place is applied as the anchored position, which is what the checks
        // below read.
        place.m_LocalPosition = false;
        place.m_PortraitPosition = {0, 40, 0};
        place.m_LandscapePosition = {90, 0, 0};
        camera = &world.CreateObject("Lens").AddComponent<eng::Camera>();
        camera->GetGameObject().AddComponent<OrientationPixelPerfect>().m_PixelPerfectCamera = camera;
    }
    // One frame is enough for the first orientation to reach the listeners, without any turn.
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(portraitPad.ActiveSelf());
    EXPECT_FALSE(widePad.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<eng::RectTransform>()->AnchoredPosition(), (eng::Vector2{0, 40}));
    EXPECT_EQ(camera->GetCropMode(), eng::CropMode::Pillarbox);

    // Equal sides give the square mode. The panel is not checked here because no square position
    // was set for it.
    world.GetService<eng::Device>().SetResolution(1000, 1000);
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(portraitPad.ActiveSelf());
    EXPECT_TRUE(widePad.ActiveSelf()) << "a square screen shows the wide objects";
    EXPECT_EQ(camera->GetCropMode(), eng::CropMode::Letterbox);

    world.GetService<eng::Device>().SetResolution(960, 540);
    world.Frame(1.0f / 60.0f);
    // Going from square to landscape must bring the panel to its landscape place, with nothing
    // left of the portrait 40.
    EXPECT_EQ(panel.GetComponent<eng::RectTransform>()->AnchoredPosition(), (eng::Vector2{90, 0}));
}
