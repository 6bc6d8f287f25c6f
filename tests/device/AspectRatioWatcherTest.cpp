/*
 * The screen's size is turned into an orientation class, listeners are told when that class
 * changes, and the picture's size is chosen to suit. A test sets the device's resolution and runs
 * a frame; the watcher notices the change there and calls its listeners, which note the class they
 * see. One watcher serves the whole process through m_Instance, so tests also cover double
 * installs, scene changes and either side being destroyed first. The PictureSizer tests check the
 * size calculation alone and then its effect on the renderer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "device/AnyShapeLayout.hpp"
#include "device/AspectRatioWatcher.hpp"
#include "device/OrientationChangeEvent.hpp"
#include "device/PictureSizer.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace qm;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A listener that writes down the class it was asked to lay out for, each time.
class LayoutJournal : public OrientationChangeEvent {
public:
    std::vector<OrientationMode> m_Seen;
    void OnOrientationChange() override { m_Seen.push_back(GameOrientation()); }
};

// A world whose screen starts at the given size, with the process's watcher in it.
struct Screen {
    // The resolution is set before the watcher is installed, so the first frame already sees the
    // starting size and a test's own resize is the first change.
    explicit Screen(int t_Width, int t_Height) {
        world.GetService<eng::Device>().SetResolution(t_Width, t_Height);
        watcher = &AspectRatioWatcher::Install(world);
        world.Frame(kFrame);
    }
    // Only the device changes here; the watcher and its listeners follow in the next Frame.
    void Resize(int t_Width, int t_Height) { world.GetService<eng::Device>().SetResolution(t_Width, t_Height); }
    LayoutJournal& Listener(const char* t_Name = "Listener") {
        return world.CreateObject(t_Name).AddComponent<LayoutJournal>();
    }
    eng::World world;
    AspectRatioWatcher* watcher = nullptr;
};

}  // namespace

// The class comes from width / height. 768 / 1024 is exactly 0.75 and counts as portrait, 1280 /
// 1024 is exactly 1.25 and counts as landscape, while 0.751 and 1.249 are still square. A width of
// zero gives UNKNOWN.
TEST(AspectRatioWatcher, ClassifiesTheScreenWithSquareStrictlyBetweenThreeQuartersAndFiveQuarters) {
    const struct {
        int width, height;
        OrientationMode expected;
    } cases[] = {
        {1920, 1080, OrientationMode::LANDSCAPE}, {540, 960, OrientationMode::PORTRAIT},
        {1024, 768, OrientationMode::LANDSCAPE},  {768, 1024, OrientationMode::PORTRAIT},
        {1280, 1024, OrientationMode::LANDSCAPE}, {1024, 1280, OrientationMode::SQUARE},
        {1249, 1000, OrientationMode::SQUARE},    {751, 1000, OrientationMode::SQUARE},
        {1000, 1000, OrientationMode::SQUARE},    {0, 600, OrientationMode::UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AspectRatioWatcher::Classify(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(AspectRatioWatcher, AnUprightStartRaisesNothingAndARotationRaisesOneEventInTheNextFrame) {
    Screen screen(540, 960);
    LayoutJournal& listener = screen.Listener();
    screen.world.Frame(kFrame);
    ASSERT_EQ(listener.m_Seen, std::vector{OrientationMode::PORTRAIT});  // laid out once, on becoming active

    screen.Resize(960, 540);
    screen.world.Frame(kFrame);
    // The second frame has the same size as the first, so it must not raise the event again.
    screen.world.Frame(kFrame);
    EXPECT_EQ(listener.m_Seen, (std::vector{OrientationMode::PORTRAIT, OrientationMode::LANDSCAPE}));
    EXPECT_EQ(screen.watcher->m_GameOrientation, OrientationMode::LANDSCAPE);
    EXPECT_FLOAT_EQ(screen.watcher->m_AspectRatio, 960.0f / 540.0f);

    screen.Resize(1000, 1000);
    screen.world.Frame(kFrame);
    EXPECT_EQ(listener.m_Seen.back(), OrientationMode::SQUARE);
}

TEST(AspectRatioWatcher, AListenerLaysOutAgainEachTimeItBecomesActive) {
    Screen screen(960, 540);
    LayoutJournal& listener = screen.Listener();
    screen.world.Frame(kFrame);
    listener.GetGameObject().SetActive(false);
    screen.Resize(540, 960);
    screen.world.Frame(kFrame);  // the event reaches it while inactive too
    listener.GetGameObject().SetActive(true);
    // The first entry is from the start, the second from the event that arrived while inactive,
    // the third from becoming active again.
    EXPECT_EQ(listener.m_Seen,
              (std::vector{OrientationMode::LANDSCAPE, OrientationMode::PORTRAIT, OrientationMode::PORTRAIT}));
}

TEST(AspectRatioWatcher, ADestroyedListenerIsNeverCalledAgain) {
    Screen screen(960, 540);
    LayoutJournal& kept = screen.Listener("Kept");
    LayoutJournal& gone = screen.Listener("Gone");
    screen.world.Frame(kFrame);
    EXPECT_TRUE(gone.IsListening());
    screen.world.Destroy(gone.GetGameObject());
    screen.world.Frame(kFrame);
    // The destroyed listener has left the watcher's list by the end of the frame, so just the kept
    // one remains.
    EXPECT_EQ(screen.watcher->m_OnOrientationChangeEvent.size(), 1u);

    // Under the sanitizers a call into the destroyed listener would stop the test here.
    screen.Resize(540, 960);
    screen.world.Frame(kFrame);
    screen.watcher->RaiseOrientationChangeEvent();
    // One layout on becoming active, one for the rotation and one for the event raised by hand,
    // which calls listeners even though the class is unchanged.
    EXPECT_EQ(kept.m_Seen.size(), 3u);
}

TEST(AspectRatioWatcher, ARotationAfterASceneChangeReachesOnlyTheNewScenesListeners) {
    eng::World world;
    world.GetService<eng::Device>().SetResolution(960, 540);
    std::vector<LayoutJournal*> made;
    const auto scene = [&made](eng::World& t_World) {
        // Each scene installs the watcher as if it were the first; in the second scene Install has
        // to find the one that already exists.
        AspectRatioWatcher::Install(t_World);
        made.push_back(&t_World.CreateObject("HUD").AddComponent<LayoutJournal>());
    };
    world.RegisterScene("First", scene);
    world.RegisterScene("Second", scene);
    ASSERT_TRUE(world.LoadSceneNow("First"));
    world.Frame(kFrame);
    AspectRatioWatcher* const watcher = AspectRatioWatcher::m_Instance;
    world.LoadScene("Second");
    world.Frame(kFrame);
    world.Frame(kFrame);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(AspectRatioWatcher::m_Instance, watcher) << "one watcher for the whole process";
    EXPECT_EQ(watcher->m_OnOrientationChangeEvent.size(), 1u);

    world.GetService<eng::Device>().SetResolution(540, 960);
    world.Frame(kFrame);
    watcher->RaiseOrientationChangeEvent();
    // Only the second entry is read, because the first points to a listener of the scene that was
    // left.
    EXPECT_EQ(made[1]->m_Seen.back(), OrientationMode::PORTRAIT);
}

TEST(AspectRatioWatcher, InstallingTwiceWhileAScenesObjectsWaitToWakeGivesTheSameWatcher) {
    eng::World world;
    // While the scope is open the first watcher has not woken, so Install can't rely on anything a
    // watcher does on waking to recognise it.
    eng::World::ConstructionScope scope(world);
    AspectRatioWatcher& first = AspectRatioWatcher::Install(world);
    EXPECT_EQ(&AspectRatioWatcher::Install(world), &first);
}

TEST(AspectRatioWatcher, ASecondWatcherRemovesOnlyItselfAndAListenerOutlivesItsWatcher) {
    Screen screen(960, 540);
    eng::GameObject& other = screen.world.CreateObject("Other");
    // Added directly, past Install, so the newcomer itself has to notice that a watcher exists. It
    // removes its component and leaves the object, which may carry other things.
    other.AddComponent<AspectRatioWatcher>();
    screen.world.Frame(kFrame);
    EXPECT_FALSE(other.Destroyed());
    EXPECT_EQ(other.GetComponent<AspectRatioWatcher>(), nullptr);
    EXPECT_EQ(AspectRatioWatcher::m_Instance, screen.watcher);

    LayoutJournal& listener = screen.Listener();
    screen.world.Frame(kFrame);
    // From the next frame on, screen.watcher points to a destroyed object and must not be used.
    screen.world.Destroy(screen.watcher->GetGameObject());
    screen.world.Frame(kFrame);
    EXPECT_EQ(AspectRatioWatcher::m_Instance, nullptr);
    EXPECT_FALSE(listener.IsListening());
    // Without a watcher it classifies the screen itself when it lays out.
    screen.Resize(540, 960);
    // With no watcher to raise an event, switching the object off and on is what makes the
    // listener lay out again.
    listener.GetGameObject().SetActive(false);
    listener.GetGameObject().SetActive(true);
    EXPECT_EQ(listener.m_Seen.back(), OrientationMode::PORTRAIT);
    // Destroying a listener must also work when there is no watcher left to sign off from.
    screen.world.Destroy(listener.GetGameObject());
    screen.world.Frame(kFrame);
}

// Sideways the long side follows the screen's ratio up to 16:9; upright the width's whole scale
// decides and the picture runs down the screen at it, up to 20:9.
TEST(PictureSizer, KeepsTheShortSideAndFillsTheScreenUprightAtTheWidthsWholeScale) {
    // Upright, 768 x 1024 has a whole scale of 768 / 216 = 3, so the height is 1024 / 3 = 341. 360
    // x 640 has scale 1 and its 640 is capped at 216 * 20 / 9 = 480; 200 x 300 is narrower than
    // the picture and still uses scale 1. Sideways, 1280 x 1024 gives 216 * 1.25 = 270, and 2560 x
    // 1080 stops at 216 * 16 / 9 = 384. An empty screen gets the wide picture.
    const struct {
        Vector2Int screen, picture;
    } cases[] = {
        {{1152, 648}, {384, 216}},  {{540, 960}, {216, 480}},   {{1000, 1000}, {216, 216}}, {{1280, 1024}, {270, 216}},
        {{768, 1024}, {216, 341}},  {{2560, 1080}, {384, 216}}, {{1080, 2400}, {216, 480}}, {{1170, 2532}, {216, 480}},
        {{1080, 1920}, {216, 384}}, {{360, 640}, {216, 480}},   {{200, 300}, {216, 300}},   {{0, 0}, {384, 216}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureSizer::PictureSizeFor(c.screen), c.picture) << c.screen.x << " x " << c.screen.y;
}

TEST(PictureSizer, ShapesThePictureOnlyWhileTheSceneLaysOutForAnyShape) {
    Screen screen(540, 960);
    const eng::Renderer& renderer = screen.world.GetService<eng::Renderer>();
    EXPECT_EQ(renderer.Width(), 384) << "a scene laid out only wide keeps the wide picture";
    EXPECT_EQ(renderer.Height(), 216);

    eng::GameObject& layout = screen.world.CreateObject("Layout");
    layout.AddComponent<AnyShapeLayout>();
    screen.world.Frame(kFrame);
    EXPECT_EQ(renderer.Width(), 216);
    EXPECT_EQ(renderer.Height(), 480);
    screen.Resize(1920, 1080);
    screen.world.Frame(kFrame);
    EXPECT_EQ(renderer.Width(), 384);
    EXPECT_EQ(renderer.Height(), 216);

    // The screen is turned upright before the layout goes, so a width of 384 afterwards can only
    // come from the missing layout and not from a wide screen.
    screen.Resize(540, 960);
    screen.world.Destroy(layout);
    screen.world.Frame(kFrame);
    screen.world.Frame(kFrame);
    EXPECT_EQ(renderer.Width(), 384) << "the next scene without one is wide again";
}
