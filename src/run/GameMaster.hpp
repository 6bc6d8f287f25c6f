#pragma once
// The run controller: one lives in the game scene. The subsystems below it reach it through
// its door (IGameMaster), which the scene hands to the maze and the run controller hands to the
// player it spawns; m_Instance remains for the scene and the application events only.
//
// The turn loop: in every round the player acts first, then every living non-player character
// of the level once, the one that entered last first. A turn lasts until the character has spent
// its action points; the next turn starts as soon as the previous one ends, inside the same call
// (or after the attack pause), so a round of enemies that do not attack completes within one
// frame. The flags here tell the other subsystems whether play is running.
//
// The calendar and the level flow (GameMasterLevels.cpp): a run is 28 days, seven to a week; each
// week plays one level of the level order drawn when the run starts (three enemy families in a
// random rotation, then the city). Every day grows the maze and the enemy count; the timed
// sequences leave one level and build the next, calling into the coordinators around a level
// through the doors the scene handed over (m_Doors; a coordinator not in the scene is its null
// object).
//
// The save points (GameMasterSave.cpp): the run controller's own keys in the Game and Maze files,
// the dynamic state of the level cached by its owners, and the commits that turn the cached
// files into the stored run.
//
// m_Player is held as a Character: the player class derives from it and replaces the turn
// operations the loop calls (RequestStartTurn, HasActionPoints), so the loop needs no more.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DebugObject.hpp"
#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "core/SceneNames.hpp"
#include "doors/GameDoors.hpp"
#include "doors/GameTypes.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/time/Routine.hpp"
#include "run/LevelAttributes.hpp"
#include "run/RunRecordingLink.hpp"

namespace eng {
struct AudioClip;
class Palette;
class SaveStore;
struct Template;
}  // namespace eng

namespace qm {

class Character;
class HardwareInputHandler;
class LevelData;
class MazeGenerator;
class PaletteSwapper;
class PlayerCharacter;
class TouchInputHandler;

class GameMaster : public DebugObject, public IGameMaster {
public:
    static inline GameMaster* m_Instance = nullptr;

    // The save files of a run and the run controller's keys in them.
    static constexpr const char* kGameFile = SaveFiles::kGame;
    static constexpr const char* kMazeFile = SaveFiles::kMaze;
    static constexpr const char* kItemsFile = SaveFiles::kItems;
    static constexpr const char* kActorsFile = SaveFiles::kActors;
    static constexpr const char* kPlayerFile = SaveFiles::kPlayer;
    static constexpr const char* kRunFile = SaveFiles::kRun;
    static constexpr const char* kUpgradesFile = SaveFiles::kUpgrades;
    static constexpr const char* kSaveVersionKey = SaveKeys::Game::kSaveVersion;
    static constexpr const char* kGameOverKey = SaveKeys::Game::kGameOver;
    static constexpr const char* kDayKey = SaveKeys::Game::kDay;
    static constexpr const char* kWeekKey = SaveKeys::Game::kWeek;
    static constexpr const char* kEnemyCountKey = SaveKeys::Game::kEnemyCount;
    static constexpr const char* kDaysPerAddEnemyKey = SaveKeys::Game::kDaysPerAddEnemy;
    static constexpr const char* kShownContinueKey = SaveKeys::Game::kShownContinue;
    static constexpr const char* kAcceptedContinueKey = SaveKeys::Game::kAcceptedContinue;
    static constexpr const char* kLevelOrderKey = SaveKeys::Game::kLevelOrder;
    static constexpr const char* kLevelRowsKey = SaveKeys::Maze::kLevelRows;
    static constexpr const char* kLevelColumnsKey = SaveKeys::Maze::kLevelColumns;
    static constexpr const char* kPlayerClassKey = SaveKeys::Player::kPlayerClass;

    static constexpr int kLastDay = LevelAttributes::kLastDay;
    // The scenes a run ends in; each shows the run's statistics and leads to a new run.
    static constexpr const char* kGameOverScene = qm::kGameOverScene;
    static constexpr const char* kGameWinScene = qm::kGameWinScene;
    static constexpr int kLevelOrderLength = 4;

    // ---- Turn loop ----------------------------------------------------------------------------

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

    // ---- Calendar and level flow (scene settings with the class's initial values) --------------

    // The day, the week and the size of today's level (m_Calendar.m_Day and so on); a new run
    // starts it at day 0 and CalculateDay and SetLevelAttributes move it on.
    LevelAttributes m_Calendar;
    // The four weekly levels of the run, week 1 first (owned by the level library).
    std::vector<LevelData*> m_LevelOrder;
    LevelData* m_CurrentLevelData = nullptr;
    // The neutral palette between levels; the palette library's "default" when unset.
    const eng::Palette* m_DefaultPalette = nullptr;
    // Found in the scene when unset.
    PaletteSwapper* m_PaletteSwapper = nullptr;
    // Played (pitch-shifted, through the sound door) when a new week's level is announced.
    const eng::AudioClip* m_WeekStartClip = nullptr;
    // The player template of each class, by template name in the world.
    std::string m_SurvivorPrefab = "Survivor";
    std::string m_AssaultPrefab = "Assault";
    std::string m_HunterPrefab = "Hunter";
    // The class used when neither the statistics nor the save store name one.
    PlayerClass m_DefaultClass = PlayerClass::SURVIVOR;
    // The on-screen controls may be absent; they steer the player only on a touch device.
    TouchInputHandler* m_TouchControls = nullptr;
    HardwareInputHandler* m_HardwareControls = nullptr;
    // The current level was resumed from a save and no new level has started since.
    bool m_LoadedLevel = false;
    // The continue of this run: offered, and taken.
    bool m_ShownContinue = false;
    bool m_AcceptedContinue = false;
    // The spoken game-over announcement.
    const eng::AudioClip* m_AnnouncerGameOverClip = nullptr;
    // The number of the last save point this run made or resumed (every run file carries it).
    int m_SavePoint = 0;
    // How many times this run was resumed, this start included when it is one ("Resumes").
    int m_Resumes = 0;
    // The upgrade menu of this level change has closed ("Upgrade_Menu_Closed"): a resume from its
    // save point goes on to the next level without the menu.
    bool m_UpgradeMenuClosed = false;
    // Set when this scene's save was found broken: the sequences stop, the scene reloads.
    bool m_BrokenSave = false;

    // The subsystems around a level, handed over by the scene (SetDoors); each one that is not
    // in the scene is its null object. m_GameMaster is never read here: the player is given
    // this controller in its place.
    GameDoors m_Doors;
    void SetDoors(const GameDoors& t_Doors) { m_Doors = t_Doors; }
    // The doors a spawned player (or any actor this run owns) is given: the scene's, with this
    // controller as the run.
    GameDoors DoorsForActors();

    void Awake() override;
    // With m_OpenRunOnStart (the game scene sets it) the first frame opens the day: the stored
    // run resumes when there is a usable one (unless the command line asked for a new run),
    // otherwise a new run starts. Tests drive the sequences themselves.
    bool m_OpenRunOnStart = false;
    void Start() override;
    // The start of the game scene's run: a new run when the command line asked for one, else the
    // stored run when it is usable, else the broken-save recovery for a damaged one, else a new
    // run.
    void OpenRun();
    void OnDestroy() override;

    // ---- Turn loop ----------------------------------------------------------------------------

    void StartRound();
    void CreateTurnOrder();
    void EndTurn(Character* t_Character) override;
    void StartTurn(Character* t_Character);
    void AddCharacter(Character* t_NewCharacter) override;
    std::vector<const Character*> GetLevelCharacters() const override {
        return {m_LevelCharacters.begin(), m_LevelCharacters.end()};
    }
    bool IsRoundInProgress() const override { return m_RoundInProgress; }
    bool IsLoading() const override { return m_LoadInProgress; }
    bool IsGameOver() const override { return m_GameOver; }
    float GetGameTimeScale() const override { return m_GameTimeScale; }
    void SetGameTimeScale(float t_Scale) override { m_GameTimeScale = t_Scale < 0.0f ? 0.0f : t_Scale; }
    void DumbCheck() override;

    // A character that goes (its object destroyed) leaves every list; the player slot is cleared.
    void ForgetCharacter(Character* t_Character) override;

    // ---- The player (its door) ------------------------------------------------------------------

    Character* GetPlayer() const override { return m_Player; }
    Vector2Int GetPlayerPosition() const override { return m_PlayerPosition; }
    Vector2Int GetPlayerPreviousPosition() const override { return m_PlayerPreviousPosition; }
    void SetPlayerPositions(Vector2Int t_Current, Vector2Int t_Previous) override;
    // The run's player, if any, is placed on the tile without motion.
    void PlacePlayer(Vector2Int t_Tile) override;
    int GetDay() const override { return m_Calendar.m_Day; }
    int GetWeek() const override { return m_Calendar.m_Week; }

    // ---- Calendar and level flow ---------------------------------------------------------------

    // The timed sequences; each is started with StartRoutine.
    // A new run: the player, the level order, day 1.
    eng::Routine StartFirstLevel();
    eng::Routine StartLevelWithDelay();
    eng::Routine ShowUpgradeMenu();
    // The car has been accepted: leave the level for the next day, the upgrade menu, or the win.
    void RequestNextLevel() override;
    // The upgrade menu closed: start the next level, but only while a level transition is on
    // and no level start is already under way.
    void RequestStartLevel() override;
    // Builds and starts the day's level.
    void StartLevel();

    // The next day: the calendar advances, and the statistics and the achievements are told.
    void CalculateDay();
    void SetLevelAttributes();
    // The level order of a new run, drawn by the level library and cached into the Game file.
    void SortLevelOrderRandom();
    // The environment of each weekly level, week 1 first. A level order shorter than four (no
    // level library in the scene) is logged and its missing weeks read UNKNOWN.
    std::array<int, kLevelOrderLength> LevelOrderToIntArray() const;
    void InitializePlayer(PlayerClass t_PlayerClass, bool t_LoadedPlayer);
    void SpawnPlayer(const eng::Template* t_PlayerPrefab, bool t_LoadedPlayer);
    void UnlockSurvivalistAchievment(int t_WeekNumber);

    // ---- Game over, continue and win (GameMasterEnd.cpp) -----------------------------------------

    // The player died, or survived the last day: the first death saves the run and offers the
    // continue (at the end of the frame: see LateUpdate); a second death, or a death after the
    // offer, ends the run; a living player past the last day wins it. Ignored once the run has
    // ended.
    void RequestGameOver() override;
    // Makes the first death's save point once the blow that killed the player has run its course
    // within the frame: a bloater's blast that kills the player goes on to the next tiles, and
    // what it kills there belongs to the save point as much as to the played run.
    void LateUpdate() override;
    // Ends the run at once, without a continue.
    void RequestInstantGameOver();
    // The continue was taken: the day restarts in a new maze with the player revived. A second
    // one in a run is refused and ends the run.
    void Retry() override;
    // Restarts the day without any continue bookkeeping.
    void Restart();
    // After the continue, the restarted day opens with a notice that it was the run's one.
    eng::Routine RestartLevel(bool t_AfterContinue = false);
    eng::Routine GameOver();
    eng::Routine GameWin();

    // ---- Resuming a stored run (GameMasterResume.cpp) -------------------------------------------

    // Restores the run controller from the stored run and starts the restoring sequence; any
    // failure is a broken save.
    void LoadState();
    // The level order from its stored environment values; false when one names no level.
    bool LoadLevelDataArray(const std::vector<int>& t_SavedLevelOrder);
    eng::Routine StartLoadedLevel();

    // ---- Save points --------------------------------------------------------------------------

    // The run controller's keys in the Game file.
    void CacheState();
    // The level's dynamic state, cached by its owners: the player, the items, the enemies, the
    // statistics and the maze with its size.
    virtual void CacheDynamicState();
    void CacheMazeSize();
    void SaveState();
    void SaveDynamic();
    void DeleteState();
    void DeleteCache();
    void DeleteDynamic();
    void DeleteAll();
    // The upgrade menu closed: what was taken and every counter it changed reach storage together.
    void SaveUpgradeChoice();
    // A usable save exists: a stored Game file holding "Day".
    bool VerifySaveFile() const;
    // A stored Game file exists but cannot be read.
    bool StoredGameDamaged() const;
    // Discards a save that cannot be read and reloads the scene, which then starts a new run.
    void BrokenSaveReload();

    // ---- What the maze reads while it populates a level ----------------------------------------

    int GetEnemyCount() const override { return m_Calendar.m_EnemyCount; }
    LevelData* GetCurrentLevelData() const override { return m_CurrentLevelData; }
    void HandleBrokenSave() override { BrokenSaveReload(); }

    // ---- Application events --------------------------------------------------------------------

    void OnApplicationPause(bool t_Paused) override;
    void OnApplicationFocus(bool t_Focused) override;
    // At quit the statistics store the play time straight into the Run file; nothing else is
    // saved: the last save point is what a later start resumes.
    void OnApplicationQuit() override;

private:
    // The player still has action points (its query may itself run DumbCheck).
    bool PlayerHasActionPoints() const;
    // The class of this run: the statistics' choice, else the stored "Player_Class", else
    // m_DefaultClass.
    PlayerClass ChosenPlayerClass() const;
    // The palette swapper (looked up in the scene when unset) recolours the screen.
    void ApplyPalette(const eng::Palette* t_Palette);
    const eng::Palette* DefaultPalette() const;
    // The character list of the level and the turn order, emptied for a new level.
    void ClearLevelCharacters();
    // One save point: every run file with a cached copy replaces its stored file, the stored
    // files of t_Stale without one go, the others are kept; all at once, each file marked with
    // the version and the new save point's number. False (logged) when the old set stands.
    bool CommitSavePoint(const std::vector<std::string>& t_Stale);

    bool m_HasFocus = true;
    // The seed and the rules' stream of the stored run, put back when its level is whole again.
    struct StoredRandom {
        std::uint64_t seed = 0;
        std::array<std::uint32_t, 4> rules{};
    };
    std::optional<StoredRandom> m_StoredRandom;
    // The rules' stream at the first death's save point. The turns the level goes on with around
    // the dead body, until the continue is answered, draw from the stream in the played run but
    // not in one resumed at the death: the day a continue restarts draws on from here in both.
    std::optional<StoredRandom> m_DeathRandom;
    // The first death happened this frame; its save point and the continue's offer are still to
    // be made.
    bool m_DeathSavePending = false;
    void MakeDeathSavePoint(bool t_OfferContinue);
    void CacheRandom();
    void ReadStoredRandom();
    void RestoreRandom();
    // The seed of the run being played: the stored run's while its level is rebuilt, else the
    // source's.
    std::uint64_t RunSeed() const;
    // The date of the daily run this new run is to be (the command line's or the title's, each
    // taken once); empty for another run.
    std::string DailyDateAskedFor();
    // A new run's seed: the date's for a daily run, one drawn from the last run's for a later
    // run of this sitting, else the one the program was given. Returns the daily run's date.
    std::string SeedNewRun();
    // A daily run: names its date to the statistics, practice when the profile saw the date
    // attempted before, and marks the date attempted. Nothing for an empty date.
    void StartDailyRun(const std::string& t_Date);
    // What the run's recording names of its start, and the recorder told of a new run (the
    // name of its recording kept for the run files).
    RunStartFacts StartFacts(PlayerClass t_Class) const;
    void TellRunStarted(PlayerClass t_Class);
    void TellRunResumed(const eng::SaveStore& t_Store);
    // Generates the day's maze from the day's own stream (run/RunStreams.hpp), or for a restart
    // of the day the restart's stream; the rules' stream is left where it stood.
    void GenerateDayMaze(MazeGenerator& t_Maze, bool t_Restart = false);
    // The end of a resume's restore: the stored random stream back, and the Game file's keys
    // cached as stored. Once, at the end of the restore, or earlier when the restored player
    // stood on the car (a save point between two levels) and the car takes it on at once.
    void FinishRestore();
    bool m_RestorePending = false;
    // The running StartLevelWithDelay, so that a second request does not build the level twice.
    eng::RoutineHandle m_LevelStartRoutine;
};

}  // namespace qm
