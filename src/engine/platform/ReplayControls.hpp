#pragma once
// The viewer's own controls while a recording plays in a window or a page: Space pauses and
// resumes, Right steps one frame while paused, Down (or Shift+Right) runs on to the next round
// while paused, 1, 2 and 3 choose 1x, 4x and 16x, Escape leaves the end of the replay. On a touch
// screen the plate's buttons do the same. They are read from the window's input, which the game
// never sees, so watching a run never changes it: a faster speed only runs more of the
// recording's fixed steps per shown frame.

#include <string>
#include <vector>

namespace eng {

class Input;

class ReplayControls {
public:
    static constexpr int kSpeeds[] = {1, 4, 16};

    // What a key or a button of the plate asks for.
    enum class Action { PlayPause, Step, Round, NextSpeed, Leave };

    // Takes this poll's key presses of the window.
    void Read(const Input& t_Window);
    void Apply(Action t_Action);
    // Whether a frame step (a round step) was asked for since the last call; asking again needs
    // another press. Either is taken only while paused.
    bool TakeStep();
    bool TakeRound();

    bool Paused() const { return m_Paused; }
    bool LeaveAsked() const { return m_Leave; }
    int Speed() const { return m_Speed; }
    // The lines of the plate that shows the state and the keys; t_Ended once the run is over,
    // t_ToRound while a round step runs.
    std::vector<std::string> PlateLines(bool t_Ended, bool t_ToRound) const;

    // A button of the touch plate: its label and what a tap on it asks for.
    struct Button {
        std::string label;
        Action action;
        bool operator==(const Button&) const = default;
    };
    // The state line and the buttons of the plate on a touch screen.
    std::string StateLine(bool t_Ended, bool t_ToRound) const;
    std::vector<Button> Buttons(bool t_Ended) const;

private:
    bool m_Paused = false;
    bool m_Step = false;
    bool m_Round = false;
    bool m_Leave = false;
    int m_Speed = 1;
};

}  // namespace eng
