#pragma once
// The stress tester of --stress N: while the game runs (a person playing, or --autoplay), it
// switches the frame rate, the window's size and shape and full screen, one switch every
// kFramesPerSwitch frames through a fixed cycle, N switches in all, then ends the program. After
// each switch it checks, a frame later, that the picture took the shape of the screen; the
// switches and what went wrong land in the world's StressReport, which the launcher prints as
// the run's last line.
//
// Its frame rates pace this process only (the device's override, unclamped, so 0 uncaps it);
// the player's stored choice is neither read nor changed, and the launcher leaves the player's
// full-screen choice unwatched while it runs, so its switches are not remembered either. The cycle draws nothing at
// random, so a seed's run plays the same with it as without.

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace qm {

// What the stress tester did: kept by the world, read by the launcher at the end.
class StressReport : public eng::Service {
public:
    int m_Planned = 0;  // 0: no stress test in this run
    int m_Switches = 0;
    int m_FrameRates = 0;
    int m_Resolutions = 0;
    int m_FullScreens = 0;
    long m_Frames = 0;
    std::vector<std::string> m_Faults;

    bool Ran() const { return m_Planned > 0; }
    bool Passed() const { return m_Faults.empty() && m_Switches == m_Planned; }
    // One line: what was switched and how it went.
    std::string Line() const;
};

class StressTester : public eng::Component {
public:
    static constexpr int kStartFrameRate = 90;
    static constexpr int kFramesPerSwitch = 20;

    // Switches still to make; set before the tester's first frame.
    int m_Switches = 0;

    // Makes the tester on a kept object, so that it keeps switching across scene loads.
    static void Install(eng::World& t_World, int t_Switches);

    void Start() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

    // The development controls. The frame rate is taken as it is: no clamp, 0 uncaps.
    void SetTargetFrameRate(int t_FrameRate);
    void UncapFrameRate();
    // Changes the window's size and keeps full screen as it is.
    void SetResolution(int t_Width, int t_Height);
    void SetFullscreen(bool t_FullScreen);

private:
    void NextSwitch(StressReport& t_Report);
    void CheckPicture(StressReport& t_Report) const;

    int m_Step = 0;
    long m_Frame = 0;
    bool m_CheckPending = false;
    bool m_Done = false;
};

}  // namespace qm
