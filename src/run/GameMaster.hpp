#pragma once
// The run controller: one lives in the game scene, reached through m_Instance. This part of it
// runs the turn loop. In every round the player acts first, then every living non-player
// character of the level once, the one that entered last first. A turn lasts until the character
// has spent its action points; the next turn starts as soon as the previous one ends, inside the
// same call (or after the attack pause), so a round of enemies that do not attack completes
// within one frame. The flags here tell the other subsystems whether play is running.
//
// Days, weeks, level sequences, game over and saving live in this class as well; they build on
// the loop and are added with those subsystems.
//
// m_Player is held as a Character: the player class derives from it and replaces the turn
// operations the loop calls (RequestStartTurn, HasActionPoints), so the loop needs no more.

#include <vector>

#include "core/DebugObject.hpp"
#include "core/GameTypes.hpp"
#include "engine/time/Routine.hpp"

namespace eng {
class SaveStore;
}

namespace qm {

class Character;

class GameMaster : public DebugObject {
public:
    static inline GameMaster* m_Instance = nullptr;

    // The player character of the run; never a member of m_LevelCharacters.
    Character* m_Player = nullptr;
    // Every non-player character that entered the level, in order of entry.
    std::vector<Character*> m_LevelCharacters;
    // Scratch list while a turn order is built; empty between rounds.
    std::vector<Character*> m_DeadCharacters;
    // The characters still to act this round, as a stack: the back acts next.
    std::vector<Character*> m_TurnOrder;
    bool m_RoundInProgress = false;
    // Set while a level is prepared or left: no round starts and the player's input is ignored.
    bool m_LoadInProgress = false;
    // Set once the run has ended: no turn starts.
    bool m_GameOver = false;
    int m_RoundsTaken = 0;
    Vector2Int m_PlayerPosition{0, 0};
    Vector2Int m_PlayerPreviousPosition{0, 0};
    // The game's own time scale (0 while the options menu is open); animators copy it.
    float m_GameTimeScale = 1.0f;
    // The shared waits of the level sequences, in scaled time. The second one is 3 s long.
    eng::WaitForSeconds m_WaitOneSeconds{1.0f};
    eng::WaitForSeconds m_WaitTwoSeconds{3.0f};

    // The save store of the run, set by the scene; every save of the run goes through it.
    eng::SaveStore* m_SaveStore = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void StartRound();
    void CreateTurnOrder();
    void EndTurn(Character* t_Character);
    void StartTurn(Character* t_Character);
    void AddCharacter(Character* t_NewCharacter);
    bool IsRoundInProgress() const { return m_RoundInProgress; }
    bool IsLoading() const { return m_LoadInProgress; }
    void DumbCheck();

    // A character that goes (its object destroyed) leaves every list; the player slot is cleared.
    void ForgetCharacter(Character* t_Character);

    void OnApplicationPause(bool t_Paused) override;
    void OnApplicationFocus(bool t_Focused) override;
    // At quit the statistics store the play time straight into the Run file; nothing else is
    // saved. The statistics arrive with their own subsystem, and the call goes here.
    void OnApplicationQuit() override;

private:
    // The player still has action points (its query may itself run DumbCheck).
    bool PlayerHasActionPoints() const;
    // Whether the between-weeks upgrade menu is open; it arrives with the upgrade menu.
    bool UpgradeMenuOpen() const { return false; }
    bool m_HasFocus = true;
};

}  // namespace qm
