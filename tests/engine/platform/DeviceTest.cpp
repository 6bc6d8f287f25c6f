/*
 * Drives a Device obtained from a World, first with no platform attached and then with a
 * HeadlessPlatform behind it. Without a platform the device answers from values it keeps itself;
 * once attached, it takes size, touch and refresh rate from the platform and passes changes on to
 * it. Each test builds its own World, so settings do not leak between tests. Refused calls are
 * checked twice, by the value that stays and by the log line caught in a LogCapture.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"

using namespace eng;

TEST(Device, FrameRateIsClampedTo30Through120AndZeroUncaps) {
    const struct {
        int asked, kept;
    } cases[] = {{144, 120}, {120, 120}, {90, 90}, {30, 30}, {29, 30}, {1, 30}, {0, 0}, {-1, 0}};
    World world;
    Device& device = world.GetService<Device>();
    // One device takes the rates in turn, so a refused value would show up as the previous one. 29
    // and 1 rise to 30, while -1 becomes 0, which is uncapped, and not the lower limit.
    for (const auto& c : cases) {
        device.SetTargetFrameRate(c.asked);
        EXPECT_EQ(device.TargetFrameRate(), c.kept) << c.asked;
    }
}

TEST(Device, TheDefaultFrameRateIsTheDisplaysAndSixtyWhereItIsUnknown) {
    // The display's rate goes through the same limits: 144 gives 120 and 24 gives 30. Here 0 and
    // -1 mean unknown and give 60, unlike a chosen 0, which uncaps.
    const struct { int display, expected; } cases[] = {{0, 60}, {-1, 60}, {60, 60}, {75, 75}, {144, 120}, {24, 30}};
    for (const auto& c : cases) {
        HeadlessSettings settings;
        settings.refreshRate = c.display;
        HeadlessPlatform platform(settings);
        World world;
        Device& device = world.GetService<Device>();
        device.Attach(&platform);
        EXPECT_EQ(device.TargetFrameRate(), c.expected) << c.display;
        EXPECT_EQ(device.PacingFrameRate(), c.expected) << c.display;
        device.SetTargetFrameRate(120);
        EXPECT_EQ(device.PacingFrameRate(), 120) << "a chosen rate wins over the display's";
        device.Attach(nullptr);
    }
    World world;
    EXPECT_EQ(world.GetService<Device>().TargetFrameRate(), 60) << "no platform, no display";
}

TEST(Device, WithoutAPlatformKeepsItsValuesSoScreenLogicCanBeTested) {
    World world;
    Device& device = world.GetService<Device>();
    EXPECT_TRUE(device.Headless());
    EXPECT_FALSE(device.TouchDevice());
    device.SetResolution(600, 1000);
    EXPECT_EQ(device.ScreenWidth(), 600);
    EXPECT_EQ(device.ScreenHeight(), 1000);
    LogCapture cap;
    // One zero side refuses the whole size, so the width stays 600.
    device.SetResolution(0, 1000);
    EXPECT_EQ(device.ScreenWidth(), 600);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "0 x 1000"));
    EXPECT_TRUE(device.SetClipboardText("I survived 28 days"));
    EXPECT_EQ(device.ClipboardText(), "I survived 28 days");
}

TEST(Device, ForwardsToThePlatformAndRefusesNonWebAddresses) {
    World world;
    HeadlessSettings settings;
    settings.screenSize = {800, 1280};
    settings.touchDevice = true;
    HeadlessPlatform platform(settings);
    Device& device = world.GetService<Device>();
    device.Attach(&platform);
    EXPECT_EQ(device.ScreenWidth(), 800);
    EXPECT_TRUE(device.TouchDevice());
    device.SetResolution(1024, 768);
    EXPECT_EQ(platform.ScreenSize(), Vector2Int(1024, 768));
    device.SetFullScreen(true);
    EXPECT_TRUE(platform.Fullscreen());
    EXPECT_TRUE(device.FullScreen());
    device.SetClipboardText("stats");
    EXPECT_EQ(platform.Clipboard(), "stats");

    LogCapture cap;
    EXPECT_TRUE(device.OpenURL("https://example.org/quellmoor"));
    EXPECT_FALSE(device.OpenURL("file:///home/me/.ssh/id_rsa"));
    EXPECT_FALSE(device.OpenURL("xdg-open https://example.org; rm -rf ~"));
    // A refused address must not reach the platform at all, so its list holds the one web page.
    EXPECT_EQ(platform.OpenedAddresses(), std::vector<std::string>{"https://example.org/quellmoor"});
    EXPECT_EQ(cap.Count("Refused to open"), 2u);
    // Locals die in reverse order, so the platform goes before the world. Detaching first keeps
    // the device from holding a pointer to a destroyed platform.
    device.Attach(nullptr);
}

TEST(Device, ScreenshotNamesLandInTheScreenshotFolder) {
    World world;
    Device& device = world.GetService<Device>();
    device.SetScreenshotFolder("/tmp/shots");
    device.CaptureScreenshot("Screenshot-112024_000.png");
    // An absolute path stays as it is; the folder is put before the bare name above.
    device.CaptureScreenshot("/elsewhere/a.png");
    LogCapture cap;
    device.CaptureScreenshot("");
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "No file name"));
    const std::vector<std::string> expected{"/tmp/shots/Screenshot-112024_000.png", "/elsewhere/a.png"};
    EXPECT_EQ(device.TakeScreenshotRequests(), expected);
    // Taking the requests empties the list, so a screenshot is not handed out twice.
    EXPECT_TRUE(device.TakeScreenshotRequests().empty());
}
