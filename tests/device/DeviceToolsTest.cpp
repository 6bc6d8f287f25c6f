/*
 * Drives the small device tools in headless worlds: the F12 screenshot key, the website button,
 * the device filter, the event trigger and the installer of the shared tools. A test builds a
 * world, adds the component it is about, moves it on by frames or direct calls, and reads the
 * effect back from the Device service, the platform, the log or the scene. The screenshot tests
 * share one desk whose fixed clock makes file names predictable. Components whose fields must be
 * set before they wake are built inside a construction scope.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/TempFolder.hpp"
#include "device/CustomEvent.hpp"
#include "device/DeviceTools.hpp"
#include "device/PlatformEnabler.hpp"
#include "device/ScreenshotTool.hpp"
#include "device/WebsiteOpen.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UIText.hpp"

using namespace qm;
using qmtest::TempFolder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A screenshot key in a world of its own, on a fixed clock, saving into a temporary folder.
struct ScreenshotDesk {
    ScreenshotDesk() {
        world.GetService<eng::Device>().SetScreenshotFolder((folder.Path() / "screenshots").string());
        tool = &world.CreateObject("Screenshot Tool").AddComponent<ScreenshotTool>();
        // The tool asks this lambda for the time, so a test moves the clock by assigning to now.
        // It holds a pointer to this desk: a copied or moved desk would leave the tool reading the
        // old one.
        tool->m_Clock = [this] { return now; };
    }
    // One frame with F12 pressed in it; t_Then frames after it.
    void PressF12(int t_Then = 1) {
        eng::Input& input = world.GetService<eng::Input>();
        input.SetKey(eng::Key::F12, true);
        world.Frame(kFrame);
        // Dropping the press edge here keeps the following frames from taking F12 as newly
        // pressed, which would ask for a second picture. The release gets the same treatment at
        // the end.
        input.ClearEdges();
        input.SetKey(eng::Key::F12, false);
        for (int i = 0; i < t_Then; ++i) world.Frame(kFrame);
        input.ClearEdges();
    }
    std::vector<std::string> Requests() { return world.GetService<eng::Device>().TakeScreenshotRequests(); }
    std::string Shot(const std::string& t_Name) const { return (folder.Path() / "screenshots" / t_Name).string(); }

    // Declared before the world, so it is destroyed after it: the folder is still there while the
    // world shuts down.
    TempFolder folder;
    eng::World world;
    // Owned by its object in the world; the desk only borrows it.
    ScreenshotTool* tool = nullptr;
    LocalDateTime now{2024, 3, 7, 14, 5, 9};
};

}  // namespace

// The parts run month, day, year, underscore, hour, minute, second. The first row gives 3, 7,
// 2024, then 14, 5, 9, hence 372024_1459; midnight becomes 000, one digit for each part.
TEST(ScreenshotTool, NamesTheFileByDateAndTimeWithoutLeadingZeros) {
    const struct {
        LocalDateTime time;
        const char* name;
    } cases[] = {
        {{2024, 3, 7, 14, 5, 9}, "Screenshot-372024_1459.png"},
        {{2027, 1, 1, 0, 0, 0}, "Screenshot-112027_000.png"},
        {{2025, 12, 31, 23, 59, 59}, "Screenshot-12312025_235959.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenshotTool::FileName(c.time), c.name);
}

TEST(ScreenshotTool, F12AsksForThePictureInTheDataFolderAndSaysWhere) {
    ScreenshotDesk desk;
    eng::LogCapture log;
    // With no frames after the press, the test stops right after the capture frame and can see the
    // notice while it is still hidden. The next frame shows it.
    desk.PressF12(0);
    ASSERT_NE(desk.tool->m_Notice, nullptr);
    EXPECT_FALSE(desk.tool->m_Notice->Enabled()) << "the notice is not in the picture it reports on";
    desk.world.Frame(kFrame);
    const std::string expected = desk.Shot("Screenshot-372024_1459.png");
    EXPECT_EQ(desk.Requests(), std::vector<std::string>{expected});
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, expected));
    EXPECT_TRUE(desk.tool->m_Notice->Enabled());
    EXPECT_EQ(desk.tool->m_Notice->Text(), "Saved Screenshot-372024_1459.png");
    // 200 frames at 60 a second are about 3.3 seconds, so the notice has to last less than that.
    for (int i = 0; i < 200; ++i) desk.world.Frame(kFrame);
    EXPECT_FALSE(desk.tool->m_Notice->Enabled()) << "the notice goes after a few seconds";
}

TEST(ScreenshotTool, ASecondShotInTheSameSecondNeverOverwritesTheFirst) {
    ScreenshotDesk desk;
    // An ofstream does not create missing folders, so without this line the two earlier pictures
    // would never be written and the plain name would still be free.
    std::filesystem::create_directories(desk.folder.Path() / "screenshots");
    std::ofstream(desk.Shot("Screenshot-372024_1459.png")) << "an earlier picture";
    std::ofstream(desk.Shot("Screenshot-372024_1459-2.png")) << "and another";
    desk.PressF12();
    // The plain name and -2 are on disk, so the first free name ends in -3.
    EXPECT_EQ(desk.Requests(), std::vector<std::string>{desk.Shot("Screenshot-372024_1459-3.png")});

    // Two asked for within one frame: the first is not on disk yet when the second is named.
    EXPECT_EQ(desk.tool->CaptureScreenshot(), desk.Shot("Screenshot-372024_1459-3.png"));
    // Nothing has written the -3 file, so the disk alone would offer that name again. The second
    // call reaches -4 only because the tool takes the earlier request into account.
    EXPECT_EQ(desk.tool->CaptureScreenshot(), desk.Shot("Screenshot-372024_1459-4.png"));
}

TEST(ScreenshotTool, AFolderThatCannotBeMadeTakesNoShotAndSaysSo) {
    ScreenshotDesk desk;
    // A regular file cannot have children, so creating a folder below it fails without any change
    // to permissions.
    std::ofstream(desk.folder.File("blocked")) << "a file where the folder should be";
    desk.tool->m_Folder = desk.folder.Path() / "blocked" / "screenshots";
    eng::LogCapture log;
    // An empty path is how a caller learns that no shot was taken; the request list must stay
    // empty as well.
    EXPECT_TRUE(desk.tool->CaptureScreenshot().empty());
    EXPECT_TRUE(desk.Requests().empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "no screenshot taken"));
}

TEST(WebsiteOpen, OpensOnlyWebPagesAndThroughThePlatform) {
    // Both http and https open. The later rows show that another scheme is refused, that a good
    // beginning does not excuse what follows it, and that the address has to start with the scheme
    // rather than contain it somewhere.
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://quellmoor.example/", true},
        {"http://quellmoor.example/news", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org; rm -rf ~", false},
        {"xdg-open https://example.org", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A new world and platform for each row let the count of opened addresses start from zero.
        eng::World world;
        eng::HeadlessPlatform platform;
        world.GetService<eng::Device>().Attach(&platform);
        WebsiteOpen& link = world.CreateObject("Website Button").AddComponent<WebsiteOpen>();
        link.m_TargetWebsite = c.address;
        eng::LogCapture log;
        EXPECT_EQ(link.RequestOpenWebsite(), c.opened) << c.address;
        EXPECT_EQ(platform.OpenedAddresses().size(), c.opened ? 1u : 0u) << c.address;
        EXPECT_EQ(log.contains(eng::LogLevel::Warning, ""), !c.opened) << "a refusal is logged: " << c.address;
    }
}

TEST(PlatformEnabler, KeepsAnObjectOnlyOnItsKindOfDeviceFromItsFirstFrame) {
    // The last row casts a number instead of naming a mode, and expects the object to stay active.
    const struct {
        PlatformMode mode;
        bool touchDevice;
        bool active;
    } cases[] = {
        {PlatformMode::MOBILE, true, true},         {PlatformMode::MOBILE, false, false},
        {PlatformMode::DESKTOP, true, false},       {PlatformMode::DESKTOP, false, true},
        {static_cast<PlatformMode>(7), true, true},
    };
    for (const auto& c : cases) {
        eng::World world;
        eng::HeadlessSettings settings;
        settings.touchDevice = c.touchDevice;
        eng::HeadlessPlatform platform(settings);
        world.GetService<eng::Device>().Attach(&platform);
        eng::GameObject* object = nullptr;
        {
            // Components wake when the scope closes, not inside AddComponent. The mode is
            // therefore set before the component looks at it, and the check below needs no frame.
            eng::World::ConstructionScope scope(world);
            object = &world.CreateObject("Keyboard Hints");
            object->AddComponent<PlatformEnabler>().m_EnabledPlatform = c.mode;
        }
        EXPECT_EQ(object->ActiveSelf(), c.active) << static_cast<int>(c.mode) << " on touch " << c.touchDevice;
    }
}

TEST(CustomEvent, FiresAtTheMomentItsTriggerNames) {
    // ENABLE counts the first waking and the later switch on; DISABLE counts both switches off,
    // and destroying the object while it is already off adds nothing. AWAKE and START stay at one
    // although the object is switched on again.
    const struct {
        EventTrigger trigger;
        int expected;  // after: made, first frame, off, on, off, destroyed
    } cases[] = {
        {EventTrigger::AWAKE, 1},   {EventTrigger::START, 1},   {EventTrigger::ENABLE, 2},
        {EventTrigger::DISABLE, 2}, {EventTrigger::DESTROY, 1},
    };
    for (const auto& c : cases) {
        eng::World world;
        int fired = 0;
        eng::GameObject* object = nullptr;
        {
            eng::World::ConstructionScope scope(world);
            object = &world.CreateObject("Screen");
            CustomEvent& event = object->AddComponent<CustomEvent>();
            event.m_TriggerEvent = c.trigger;
            // The listener has to be added inside the scope, or an AWAKE event would fire before
            // anyone listens.
            event.m_Event.Add([&fired] { ++fired; });
        }
        world.Frame(kFrame);
        // A second frame would reveal a START event that fires more than once.
        world.Frame(kFrame);
        object->SetActive(false);
        const int afterOff = fired;
        object->SetActive(true);
        const int afterOn = fired;
        if (c.trigger == EventTrigger::DISABLE) {
            EXPECT_EQ(afterOff, 1) << "switched off: fires";
            EXPECT_EQ(afterOn, 1) << "switched on: does not";
        }
        object->SetActive(false);
        world.Destroy(*object);
        // The count is read after one more frame, so a destruction that is put off until then is
        // included.
        world.Frame(kFrame);
        EXPECT_EQ(fired, c.expected) << static_cast<int>(c.trigger);
    }
}

TEST(DeviceTools, AreMadeOnceAndKeptAcrossScenes) {
    eng::World world;
    world.RegisterScene("Any", [](eng::World&) {});
    InstallDeviceTools(world);
    // The second call must find the tools already made. Loading a scene afterwards shows that they
    // outlive the change of scene.
    InstallDeviceTools(world);
    ASSERT_TRUE(world.LoadSceneNow("Any"));
    world.Frame(kFrame);
    // Passing true includes switched-off objects, so a hidden duplicate would be counted too.
    EXPECT_EQ(world.FindObjectsOfType<ScreenshotTool>(true).size(), 1u);
    EXPECT_NE(world.Find("Aspect Ratio Watcher"), nullptr);
}
