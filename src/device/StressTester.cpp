/*
 * Drives a run through a fixed cycle of display changes and checks the picture a frame after each.
 * Install puts one component on a kept object and writes the planned count into the world's
 * StressReport. LateUpdate then counts frames, checks the previous switch, and either ends the run
 * or, when a switch is due, makes the next one. Counters and faults live in StressReport, whose
 * Line turns them into the text logged at the end; the component keeps its place in the cycle and
 * its flags.
 */
#include "device/StressTester.hpp"

#include <array>

#include "device/AnyShapeLayout.hpp"
#include "device/PictureSizer.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

namespace {

constexpr const char* kStressObject = "Stress Tester";

// The meaning of a and b depends on kind: width and height for Resolution, the rate in a for
// FrameRate, zero or non-zero in a for FullScreen. An unused b stays 0.
struct Switch {
    enum class Kind { FrameRate, Resolution, FullScreen };
    Kind kind;
    int a = 0;
    int b = 0;
};

// Every shape of window the game turns to (upright, square, wide), every kind of frame rate
// (uncapped, the lowest, the highest, a middle one) and full screen on and off.
constexpr std::array<Switch, 8> kCycle{{
    {Switch::Kind::Resolution, 540, 960},
    {Switch::Kind::FrameRate, 0, 0},
    {Switch::Kind::Resolution, 720, 720},
    {Switch::Kind::FrameRate, 30, 0},
    {Switch::Kind::FullScreen, 1, 0},
    {Switch::Kind::Resolution, 1152, 648},
    {Switch::Kind::FullScreen, 0, 0},
    {Switch::Kind::FrameRate, 120, 0},
}};

std::string Size(int t_Width, int t_Height) { return std::to_string(t_Width) + "x" + std::to_string(t_Height); }

}  // namespace

std::string StressReport::Line() const {
    std::string line = Passed() ? "Stress test passed: " : "Stress test failed: ";
    line += std::to_string(m_Switches) + " of " + std::to_string(m_Planned) + " switches in " +
            std::to_string(m_Frames) + " frames: " + std::to_string(m_FrameRates) + " of the frame rate, " +
            std::to_string(m_Resolutions) + " of the window's size, " + std::to_string(m_FullScreens) +
            " of full screen";
    if (m_Switches < m_Planned) line += "; the program ended before the last switch";
    for (const std::string& fault : m_Faults) line += "; " + fault;
    return line;
}

void StressTester::Install(eng::World& t_World, int t_Switches) {
    // A count of zero or less leaves m_Planned at 0, so Ran() stays false; a second call finds the
    // first tester and changes nothing.
    if (t_Switches <= 0 || t_World.FindObjectOfType<StressTester>(true) != nullptr) return;
    eng::GameObject& object = t_World.CreateObject(kStressObject);
    t_World.DontDestroyOnLoad(object);
    object.AddComponent<StressTester>().m_Switches = t_Switches;
    t_World.GetService<StressReport>().m_Planned = t_Switches;
}

void StressTester::Start() { SetTargetFrameRate(kStartFrameRate); }

void StressTester::SetTargetFrameRate(int t_FrameRate) {
    // A negative rate is folded into 0, the uncapped setting.
    GetWorld().GetService<eng::Device>().SetFrameRateOverride(t_FrameRate < 0 ? 0 : t_FrameRate);
}

void StressTester::UncapFrameRate() { SetTargetFrameRate(0); }

void StressTester::SetResolution(int t_Width, int t_Height) {
    GetWorld().GetService<eng::Device>().SetResolution(t_Width, t_Height);
}

void StressTester::SetFullscreen(bool t_FullScreen) {
    GetWorld().GetService<eng::Device>().SetFullScreen(t_FullScreen);
}

void StressTester::LateUpdate() {
    if (m_Done) return;
    StressReport& report = GetWorld().GetService<StressReport>();
    report.m_Frames = ++m_Frame;
    // The check comes before the end test, so that the last switch is checked too. With three
    // switches planned, they fall on frames 20, 40 and 60, and frame 61 checks the third and then
    // asks to quit.
    if (m_CheckPending) {
        CheckPicture(report);
        m_CheckPending = false;
    }
    if (report.m_Switches >= m_Switches) {
        m_Done = true;
        eng::Log::Info("[StressTester] " + report.Line());
        GetWorld().RequestQuit();
        return;
    }
    if (m_Frame % kFramesPerSwitch == 0) NextSwitch(report);
}

void StressTester::NextSwitch(StressReport& t_Report) {
    // m_Step runs on past the end of the table and the remainder wraps it: the ninth switch, with
    // m_Step at 8, is 540x960 again.
    const Switch& next = kCycle[static_cast<std::size_t>(m_Step) % kCycle.size()];
    ++m_Step;
    switch (next.kind) {
        case Switch::Kind::FrameRate:
            SetTargetFrameRate(next.a);
            ++t_Report.m_FrameRates;
            break;
        case Switch::Kind::Resolution:
            SetResolution(next.a, next.b);
            ++t_Report.m_Resolutions;
            break;
        case Switch::Kind::FullScreen:
            SetFullscreen(next.a != 0);
            ++t_Report.m_FullScreens;
            break;
    }
    ++t_Report.m_Switches;
    m_CheckPending = true;
}

// The picture sizer answers a new screen in the next frame's update; a picture that does not
// fit the screen by then is a fault.
void StressTester::CheckPicture(StressReport& t_Report) const {
    const eng::Device& device = GetWorld().GetService<eng::Device>();
    const eng::Renderer& renderer = GetWorld().GetService<eng::Renderer>();
    const Vector2Int screen{device.ScreenWidth(), device.ScreenHeight()};
    if (screen.x <= 0 || screen.y <= 0) return;  // a minimised window has no shape to fit
    const bool anyShape = GetWorld().GetService<AnyShapeLayouts>().m_Count > 0;
    const Vector2Int expected = PictureSizer::PictureSizeFor(screen, anyShape);
    if (renderer.Width() != expected.x || renderer.Height() != expected.y)
        t_Report.m_Faults.push_back("frame " + std::to_string(m_Frame) + ": the picture is " +
                                    Size(renderer.Width(), renderer.Height()) + " on a screen of " +
                                    Size(screen.x, screen.y) + ", not " + Size(expected.x, expected.y));
}

void StressTester::OnApplicationQuit() {
    // LateUpdate sets m_Done before it requests the quit, so a finished run is not logged twice; a
    // run ended early gets its line here.
    if (m_Done) return;
    m_Done = true;
    eng::Log::Info("[StressTester] " + GetWorld().GetService<StressReport>().Line());
}

}  // namespace qm
