#pragma once
// Plays a recorded run back in a window or a page, as a viewer: the real platform still shows
// the pictures, plays the sound and paces the frames, but the input the game reads comes from
// the recording alone, and the game advances by the recording's frame steps. The window's keys
// (or, on a touch screen, the plate's buttons) drive the viewer (ReplayControls: pause, frame
// step, round step, speed) and never reach the game.
//
// A paused replay holds its frame: PollEvents decides it and FrameHeld tells the loop, which then
// runs no step of the game and hands the held picture back to Present, shown again only when the
// plate over it changes. Nothing waits inside the platform, so a page stays alive while paused. A
// round step runs the recording's steps until the game's round counter (handed in by the
// launcher) moves on to the next round. A faster replay shows and paces only every Nth of its
// fixed steps, so the run is the same at any speed. At the recording's end the viewer holds its
// last picture (the run's results) until the window is closed or Escape (the plate's Leave) is
// pressed; a recording that stops with the run rather than with a quit ends once its last event
// has played and the run's results are up. Only a closed window ends the replay early. Headless,
// the headless platform plays the script itself.
//
// A recording of a run played over several sittings is shown one segment after the other, each
// by a viewer of its own: a segment that another follows does not hold at its end, and the next
// one names the break on its plate for its first seconds ("RESUMED").

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ForwardingPlatform.hpp"
#include "engine/platform/ReplayControls.hpp"
#include "engine/platform/ReplayPlate.hpp"
#include "engine/platform/headless/ScriptPlayer.hpp"
#include "engine/ui/BitmapFont.hpp"

namespace eng {

class ReplayPlatform : public ForwardingPlatform {
public:
    ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script);

    // The font of the viewer's plate; without one its letters are boxes.
    void SetFont(BitmapFont t_Font) { m_Font = std::move(t_Font); }
    // The rounds the run has taken so far, or a negative number while no run is under way; a
    // round step stops once it reads a new positive count. Without one a round step runs on to
    // the recording's end.
    void SetRoundCounter(std::function<long()> t_Counter) { m_RoundCounter = std::move(t_Counter); }
    // Whether the recorded run has ended where its recording leaves it (its results are shown).
    // A recording that ends with the run, not with a quit, has played to its end once every one
    // of its events has played and this says so. Without one only a quit ends it.
    void SetRunOver(std::function<bool()> t_RunOver) { m_RunOver = std::move(t_RunOver); }
    // Called once, in the frame the recording has played to its end.
    void SetOnEnd(std::function<void()> t_OnEnd) { m_OnEnd = std::move(t_OnEnd); }
    const ReplayControls& Controls() const { return m_Controls; }
    bool Ended() const { return m_Ended; }
    // Whether the viewer stays on the last picture at the recording's end (not when another
    // segment follows).
    void SetHoldAtEnd(bool t_Hold) { m_HoldAtEnd = t_Hold; }
    // A line shown on the plate for the first kNoteFrames frames; empty: none.
    void SetNote(std::string t_Note) { m_Note = std::move(t_Note); }
    static constexpr long kNoteFrames = 180;

    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    bool FrameHeld() const override { return m_Held; }
    // The game sees the device the run was recorded on, not the one it is watched on: recordings
    // are made on a keyboard's platform (a touch run's --touch travels in the recording's header),
    // and a touch screen changes what a tap does in the game. The plate still follows the screen.
    bool TouchDevice() const override { return false; }
    float NextFrameDelta() override;
    void WaitForNextFrame(int t_FrameRate) override;

private:
    void PollWindow();
    // A tap on one of the touch plate's buttons, as last shown.
    void ReadTaps();
    // Whether this frame stands still: paused with no step asked for, and no round step running.
    bool HoldsThisFrame();
    void ReachEnd();
    // Shows the last picture under the plate, unless both are as last shown.
    void Show();
    bool TouchPlate() const { return m_Inner->TouchDevice(); }

    ScriptPlayer m_Script;
    ReplayControls m_Controls;
    Input m_WindowInput;  // what the window reports, never read by the game
    std::optional<BitmapFont> m_Font;
    std::function<long()> m_RoundCounter;
    std::function<void()> m_OnEnd;
    std::function<bool()> m_RunOver;
    Image m_Last;
    bool m_NewPicture = false;  // m_Last not shown yet
    std::vector<std::string> m_ShownPlate;
    std::vector<PlateBox> m_ButtonBoxes;
    std::vector<ReplayControls::Action> m_ButtonActions;
    // The round count a round step started from, while one runs.
    std::optional<long> m_RoundFrom;
    long m_Frame = 0;
    bool m_Held = false;
    bool m_Ended = false;
    bool m_Closed = false;
    bool m_HoldAtEnd = true;
    std::string m_Note;
    Vector2Int m_Picture{0, 0};
};

}  // namespace eng
