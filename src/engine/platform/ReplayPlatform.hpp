#pragma once
// Plays a recorded run back in a window, as a viewer: the real platform still shows the
// pictures, plays the sound and paces the frames, but the input the game reads comes from the
// recording alone, and the game advances by the recording's frame steps. The window's keys drive
// the viewer (ReplayControls: pause, step, speed) and never reach the game; a paused replay holds
// its frame inside PollEvents, and a faster one shows and paces only every Nth of its fixed steps,
// so the run is the same at any speed. At the recording's end the viewer stays on its last
// picture (the run's results) until the window is closed or Escape is pressed. Only a closed
// window ends the replay early. Headless, the headless platform plays the script itself.
//
// A recording of a run played over several sittings is shown one segment after the other, each
// by a viewer of its own: a segment that another follows does not hold at its end, and the next
// one names the break on its plate for its first seconds ("RESUMED").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ForwardingPlatform.hpp"
#include "engine/platform/ReplayControls.hpp"
#include "engine/platform/headless/ScriptPlayer.hpp"
#include "engine/ui/BitmapFont.hpp"

namespace eng {

class ReplayPlatform : public ForwardingPlatform {
public:
    ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script);

    // The font of the viewer's plate; without one its letters are boxes.
    void SetFont(BitmapFont t_Font) { m_Font = std::move(t_Font); }
    const ReplayControls& Controls() const { return m_Controls; }
    // Whether the viewer stays on the last picture at the recording's end (not when another
    // segment follows).
    void SetHoldAtEnd(bool t_Hold) { m_HoldAtEnd = t_Hold; }
    // A line shown on the plate for the first kNoteFrames frames; empty: none.
    void SetNote(std::string t_Note) { m_Note = std::move(t_Note); }
    static constexpr long kNoteFrames = 180;

    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    float NextFrameDelta() override;
    void WaitForNextFrame(int t_FrameRate) override;

private:
    void PollWindow();
    // Stays on the last picture, under the end plate, until Escape or a closed window.
    void HoldAtEnd();
    // Shows the last picture with the plate and waits a frame, until t_Done says so or the
    // window is closed.
    template <typename Done>
    void Hold(Done t_Done);
    void Show(bool t_Ended);

    ScriptPlayer m_Script;
    ReplayControls m_Controls;
    Input m_WindowInput;  // what the window reports, never read by the game
    std::optional<BitmapFont> m_Font;
    Image m_Last;
    bool m_NewPicture = false;  // m_Last not shown yet
    std::vector<std::string> m_ShownLines;
    long m_Frame = 0;
    int m_PacingRate = 60;
    bool m_Closed = false;
    bool m_HoldAtEnd = true;
    std::string m_Note;
    Vector2Int m_Picture{0, 0};
};

}  // namespace eng
