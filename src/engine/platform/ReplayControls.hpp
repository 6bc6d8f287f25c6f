#pragma once
// The viewer's own keys while a recording plays in a window: Space pauses and resumes, Right
// steps one frame while paused, 1, 2 and 3 choose 1x, 4x and 16x, Escape leaves the end of the
// replay. They are read from the window's input, which the game never sees, so watching a run
// never changes it: a faster speed only runs more of the recording's fixed steps per shown frame.

#include <string>
#include <vector>

namespace eng {

class Input;

class ReplayControls {
public:
    static constexpr int kSpeeds[] = {1, 4, 16};

    // Takes this poll's key presses of the window.
    void Read(const Input& t_Window);
    // Whether a step was asked for since the last call; asking again needs another press.
    bool TakeStep();

    bool Paused() const { return m_Paused; }
    bool LeaveAsked() const { return m_Leave; }
    int Speed() const { return m_Speed; }
    // The lines of the plate that shows the state and the keys; t_Ended once the run is over.
    std::vector<std::string> PlateLines(bool t_Ended) const;

private:
    bool m_Paused = false;
    bool m_Step = false;
    bool m_Leave = false;
    int m_Speed = 1;
};

}  // namespace eng
