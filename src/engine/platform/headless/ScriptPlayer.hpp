#pragma once
// Plays an InputScript into the world's Input, frame by frame: the headless platform's input, and
// the input of a recorded run played back in a window. Events of a frame come in the order the
// script lists them; a frame step ("delta") is kept for the platform to advance by.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/headless/InputScript.hpp"

namespace eng {

class Input;

class ScriptPlayer {
public:
    // Events of frames up to t_FrameNow count as past and are never played.
    void SetScript(InputScript t_Script, long t_FrameNow);
    // Plays every event of frames up to t_Frame not played yet. t_Picture is the size of the
    // last picture shown: a pointer outside it is outside the game (without one, always inside).
    void Play(long t_Frame, Input& t_Input, std::vector<AppEvent>& t_Events, Vector2Int t_Picture);
    // The frame step of the last "delta" event played, if any.
    std::optional<float> FrameStep() const { return m_FrameStep; }
    // Frames up to the script's last event, and whether every event has been played.
    long LastFrame() const;
    bool Finished() const { return m_Next >= m_Script.Events().size(); }

private:
    void Apply(const ScriptEvent& t_Event, Input& t_Input, std::vector<AppEvent>& t_Events, Vector2Int t_Picture);

    InputScript m_Script;
    std::size_t m_Next = 0;
    std::optional<float> m_FrameStep;
};

}  // namespace eng
