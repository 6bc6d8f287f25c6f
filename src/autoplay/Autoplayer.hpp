#pragma once
// The built-in player. It sits in the game scene and plays the run through the same doors a
// person's hands use: the player's input façade (CharacterController2D) for steps, the knife,
// aiming, firing and the hold-to-skip; the buttons of the car prompt and of the upgrade menu,
// clicked as a pointer would; and the continue prompt's operation on the run controller (Retry)
// for the run's one second chance. It never calls into the rules.
//
// Each frame it looks whether anything waits for an answer: an open menu, a dead player with the
// continue on offer, or the player's turn. A turn is decided by AutoplayBrain from a fresh look
// at the level (AutoplayEyes); a shot takes two frames (aim, then turn the aim and fire) and a
// skip holds the skip control until the turn has passed. The menus are answered after a short
// pause, so that a person watching in a window sees what was chosen.
//
// The keyboard and gamepad handler is switched off while it plays: its keys, all up, would
// otherwise let go of the skip control the moment it is held.
//
// Its memory of earlier turns (the skips in a row, a refused step, the round of a held skip)
// lasts one level only: it is forgotten whenever a level is being built, so that a run resumed
// from a save point, whose process never saw those turns, plays on exactly as the unbroken run.

#include "autoplay/AutoplayBrain.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class CharacterController2D;
class GameMaster;
class GUICarMenu;
class GUIUpgradeMenuV2;
class RangedPlayer;

class Autoplayer : public eng::Component {
public:
    // Frames an open menu or the continue offer is left on screen before it is answered.
    static constexpr int kMenuPauseFrames = 20;
    static constexpr int kContinuePauseFrames = 60;

    void Start() override;
    void Update() override;

private:
    void AnswerCarPrompt(GUICarMenu& t_Menu);
    void AnswerUpgradeMenu(GUIUpgradeMenuV2& t_Menu);
    void TakeContinue(GameMaster& t_Run);
    void PlayTurn(GameMaster& t_Run, RangedPlayer& t_Player, CharacterController2D& t_Controller);
    void Forget();
    // Forgets every turn's memory: called while a level is built.
    void ForgetTurns();

    GUICarMenu* m_CarMenu = nullptr;
    GUIUpgradeMenuV2* m_UpgradeMenu = nullptr;
    enum class Doing { Nothing, Aiming, Skipping };
    Doing m_Doing = Doing::Nothing;
    Vector2Int m_AimDirection{0, 0};
    int m_WaitFrames = 0;
    int m_SkipRound = -1;
    int m_MenuClicks = 0;
    int m_ContinueFrames = 0;
    bool m_RetryAsked = false;
    // A step the rules keep refusing (the look missed something) is given up for a skip.
    static constexpr int kRefusedStepFrames = 10;
    Vector2Int m_LastStepFrom{0, 0};
    int m_LastStepRound = -1;
    int m_RefusedFrames = 0;
    // The turns skipped in a row, which the judgement weighs (LevelView::waitedTurns).
    int m_WaitedTurns = 0;
};

}  // namespace qm
