#pragma once
// Plays a recorded run back in a window: the real platform still shows the pictures, plays the
// sound and paces the frames, but the input the game reads comes from the recording alone, and
// the game advances by the recording's frame steps. Only a closed window reaches the game from
// outside (it ends the replay); keys, the pointer and the focus of the window are ignored, or
// they would change the run. Headless, the headless platform plays the script itself.

#include <memory>

#include "engine/input/Input.hpp"
#include "engine/platform/ForwardingPlatform.hpp"
#include "engine/platform/headless/ScriptPlayer.hpp"

namespace eng {

class ReplayPlatform : public ForwardingPlatform {
public:
    ReplayPlatform(std::unique_ptr<Platform> t_Inner, InputScript t_Script);

    void PollEvents(Input& t_Input, std::vector<AppEvent>& t_Events) override;
    void Present(const Image& t_Picture) override;
    float NextFrameDelta() override;

private:
    ScriptPlayer m_Script;
    Input m_WindowInput;  // what the window reports, never read by the game
    long m_Frame = 0;
    Vector2Int m_Picture{0, 0};
};

}  // namespace eng
