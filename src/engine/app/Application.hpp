#pragma once
// The main loop. Owns the world and the platform and runs frames until the platform or the game
// asks to quit (or a frame or time limit is reached). One frame:
//   1. the platform's events go into the Input service; pause, focus and quit events go to
//      every component (a lost focus also lets go of every key, so none sticks)
//   2. world.Frame with the platform's delta (fixed when headless)
//   3. the Renderer's picture is presented; screenshots asked for during the frame are written
//   4. sound for about a frame is mixed and queued
//   5. input edges are cleared, and the loop waits for the target frame rate (never headless)
// A frame the platform holds (a paused replay) skips steps 2 and 4: the world stands still and
// the held picture is presented again, so the platform can redraw what it lays over it.
// When the loop ends for any reason, OnApplicationQuit is sent exactly once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.hpp"
#include "engine/scene/World.hpp"

namespace eng {

struct ApplicationSettings {
    long frameLimit = 0;      // stop after this many frames, held ones too; 0: no limit
    double secondsLimit = 0;  // stop after this much real (headless: stepped) time; 0: no limit
    // Written when the loop ends: the last frame's picture.
    std::string finalScreenshot;
    // Also written every N frames as "<name>-<frame>.png" when N > 0.
    int screenshotEvery = 0;
    // From the command line: paces frames at this rate whatever the game sets; -1: none.
    int frameRateOverride = -1;
    // Off when no picture of the run is looked at: frames are then not drawn (a picture the
    // game asks for as a screenshot is still drawn, at the end of its frame).
    bool drawFrames = true;
    // Off when no sound of the run is heard: the sources only advance (AudioFeed is given a
    // null buffer) and the platform is fed silence at the same pace.
    bool mixSound = true;
};

// Fills t_Frames frames of interleaved stereo at 48000 Hz (the audio mixer's Mix); a null
// buffer asks only to advance by that many frames (the mixer's Advance).
using AudioFeed = std::function<void(float* t_Stereo, int t_Frames)>;

class Application {
public:
    explicit Application(ApplicationSettings t_Settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    World& GetWorld() { return *m_World; }
    // Gives the loop its platform; the Device service forwards to it from then on.
    void AttachPlatform(std::unique_ptr<Platform> t_Platform);
    Platform* GetPlatform() const { return m_Platform.get(); }
    // Connects the sound; without one the platform is fed silence at the same pace.
    void SetAudioFeed(AudioFeed t_Feed) { m_AudioFeed = std::move(t_Feed); }

    // Runs to the end; returns the process exit status (non-zero when a requested screenshot
    // could not be written).
    int Run();
    // One frame; false once the loop should end.
    bool Step();
    // Ends the loop: sends OnApplicationQuit (once) and writes the final screenshot.
    int Finish();

    long FramesRun() const { return m_Frames; }
    double SecondsRun() const { return m_Seconds; }

private:
    void Dispatch(const std::vector<AppEvent>& t_Events);
    void HoldFrame();
    void WriteScreenshots();
    void PumpAudio(float t_Delta);
    bool LimitReached() const;

    ApplicationSettings m_Settings;
    // Declared before the world so that it outlives every component's OnDestroy.
    std::unique_ptr<Platform> m_Platform;
    std::unique_ptr<World> m_World;
    AudioFeed m_AudioFeed;
    std::vector<AppEvent> m_Events;
    std::vector<float> m_AudioBuffer;
    long m_Frames = 0;
    long m_HeldFrames = 0;         // frames the platform held (a paused replay): no step, but the loop ran
    long m_PresentedDrawing = -1;  // the Renderer's FramesDrawn() at the last Present
    double m_Seconds = 0.0;
    bool m_QuitSeen = false;
    bool m_Finished = false;
    bool m_ScreenshotFailed = false;
    int m_ExitStatus = 0;
};

}  // namespace eng
