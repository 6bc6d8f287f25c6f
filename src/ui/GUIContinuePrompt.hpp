#pragma once
// The continue prompt: after the first death of a run the player gets one chance to go on. The
// prompt shows a "Continue" and a "Give up" button and, after a quiet moment, a countdown; taking
// the continue asks the run controller to retry the day, giving up or letting the countdown run
// out asks it for game over, which ends the run because the continue was already offered.
//
// The run controller decides whether a continue is still allowed; this prompt only makes sure
// one prompt object answers once: after it was used (or ran out), showing it again requests game
// over at once. The countdown counts the game's scaled time, so a slower time scale stretches it;
// its numbers carry a label that says the run ends at zero.
//
// The component lives on an object that stays active (its routine stops with its object); the
// panel it shows and hides is a child, m_PromptPanel.

#include <string>

#include "doors/GameDoors.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

namespace qm {

class GUIContinuePrompt : public eng::Component {
public:
    // The silent wait before the numbers appear; the buttons work during it.
    static constexpr float kQuietSeconds = 2.0f;

    eng::GameObject* m_PromptPanel = nullptr;
    eng::UIButton* m_ContinueButton = nullptr;
    eng::UIButton* m_GiveUpButton = nullptr;
    eng::UIText* m_CountdownText = nullptr;
    // What happens when the count reaches zero, shown beside the numbers while they count.
    eng::UIText* m_CountdownLabel = nullptr;
    // Length of the visible countdown, in seconds.
    float m_TimeToGameOver = 5.0f;

    void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }

    // Opens the prompt with the focus on "Continue" and starts the countdown; a prompt that was
    // already used only requests game over.
    void ShowPrompt();
    // "Continue": the countdown stops and the run controller retries the day.
    void RequestContinue();
    // "Give up": the countdown stops and the run controller ends the run.
    void RequestGiveUp();

    bool Visible() const;
    bool CanContinue() const { return m_CanContinue; }
    // The whole seconds shown for t_Value seconds left: rounded up and kept within 0 and
    // t_Longest ("5" for 4.2 left, "0" once the time is up).
    static std::string TimerText(float t_Value, float t_Longest);

    void Awake() override;

private:
    eng::Routine ContinueGameCountdown();
    void SetTimerText(float t_Value);
    // The prompt is spent: the countdown stops, the panel goes, the focus is let go.
    void Close();

    GameDoors m_Doors;
    bool m_CanContinue = true;
    eng::RoutineHandle m_CountdownRoutine;
};

}  // namespace qm
