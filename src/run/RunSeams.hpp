#pragma once
// The doors through which the run controller reaches the coordinators around a level: the HUD,
// the item and enemy masters, the camera, sound and music, the weather effects, the statistics,
// the achievements, the upgrade menu and the screen-shape watcher. Each door holds exactly the
// operations the level sequences and the save points call, under their own names, so that the
// coordinator that arrives later implements its door and nothing in the run controller changes.
//
// The run controller holds every door as a plain pointer (RunSeams below, set by the scene or
// by the coordinator's own Awake). A door left null means that coordinator is not in the scene,
// and the call is skipped: the calendar, the maze, the turn loop and the save files work without
// any of them, which is how the level flow is tested.

#include <string>

#include "core/GameTypes.hpp"

namespace eng {
struct AudioClip;
class Transform;
}  // namespace eng

namespace qm {

class LevelData;

// The achievements the outside game service knows, by their numbers there.
enum class SeamAchievmentType : int {
    SURVIVALIST_I = 0, SURVIVALIST_II = 1, SURVIVALIST_III = 2, SURVIVALIST_IV = 3, YOURE_PRETTY_GOOD = 4,
    SPEEDRUNNER = 5, SURVIVOR = 6, ASSAULT = 7, HUNTER = 8, TLDR = 9, I_GIVE_UP = 10, ZED_THEFT_AUTO = 11,
    CQC_MASTER = 12, LITERALLY_CRYING_RIGHT_NOW = 13, NINE_LIVES = 14, I_EAT_NAILS_FOR_BREAKFAST = 15
};

// The HUD coordinator (UIMaster).
class SeamIUIMaster {
public:
    virtual ~SeamIUIMaster() = default;
    virtual void SetLoadingIcon(bool t_Loading) = 0;
    virtual void SetSavingIcon(bool t_Saving) = 0;
    virtual void SetUserInterfaceGUI(bool t_Active) = 0;
    virtual void SetGameplayGUI(bool t_Active) = 0;
    // The class's portrait animations, by animator controller name.
    virtual void SetCharacterPortrait(const std::string& t_PortraitAnimations) = 0;
    virtual void ShowUpgradeMenu() = 0;
    virtual void RequestLevelStartEffects(int t_Day, const std::string& t_LevelName, eng::Color t_Color) = 0;
};

// The item master: item boxes and upgrades of the day, the item pools, and its save entries.
class SeamIItemMaster {
public:
    virtual ~SeamIItemMaster() = default;
    virtual void SetItemBoxesPerWeek(int t_ItemBoxPerWeek) = 0;
    virtual void ResetItems() = 0;
    virtual void ResetWeeklyItemBoxChance() = 0;
    virtual void SetUpgradesToSpawn(int t_Upgrades) = 0;
    // m_AvailableUpgrades: upgrades the player holds and has not spent.
    virtual int GetAvailableUpgrades() const = 0;
    virtual void CacheState() = 0;
};

// The enemy master: the week's enemy pools and their save entries.
class SeamIEnemyMaster {
public:
    virtual ~SeamIEnemyMaster() = default;
    virtual void ResetEnemyPools() = 0;
    virtual void ClearEnemyPools() = 0;
    virtual void SetEnemies(LevelData* t_LevelData) = 0;
    virtual void CacheState() = 0;
};

// The camera effects: screen wipes, the car shot at a day's end, the snap onto the player.
class SeamICameraEffects {
public:
    static constexpr float kScreenWipeTime = 1.5f;
    virtual ~SeamICameraEffects() = default;
    virtual void RequestScreenWipeRight(float t_Time) = 0;
    virtual void RequestScreenWipeLeft(float t_Time) = 0;
    virtual void RequestFollowCar() = 0;
    virtual void RequestSnapCamera() = 0;
};

// The camera follower: its player target (m_PlayerTransform).
class ICameraFollower {
public:
    virtual ~ICameraFollower() = default;
    virtual void SetPlayerTransform(eng::Transform* t_PlayerTransform) = 0;
};

// The sound master's ambience. Clips are named as in the level data.
class SeamISoundMaster {
public:
    virtual ~SeamISoundMaster() = default;
    virtual void SetAmbientTrack(const std::string& t_AmbientClip) = 0;
    virtual void ResetAmbience() = 0;
};

// The music player of the sound master.
class IMusicMaster {
public:
    virtual ~IMusicMaster() = default;
    virtual void SetMusicTracks(int t_WeekNumber) = 0;
    virtual void RequestMusic(int t_DayNumber, int t_WeekNumber) = 0;
    virtual void RequestSaveTheme() = 0;
};

// One weather effect covering the maze.
class IEnvironmentEffect {
public:
    virtual ~IEnvironmentEffect() = default;
    virtual void Play() = 0;
    virtual void SetEffectSize(int t_Columns, int t_Rows) = 0;
};

// The environment master: which weather effect is current.
class SeamIEnvironmentMaster {
public:
    virtual ~SeamIEnvironmentMaster() = default;
    virtual void RequestEnvironmentEffects(EnvironmentType t_DesiredEffect) = 0;
    virtual void StopEffects() = 0;
    // m_CurrentEffect; null when the environment has no weather.
    virtual IEnvironmentEffect* GetCurrentEffect() const = 0;
};

// The statistics of the run.
class SeamIStatTracker {
public:
    virtual ~SeamIStatTracker() = default;
    // m_PlayerClass: the class chosen for this run.
    virtual PlayerClass GetPlayerClass() const = 0;
    virtual void SetDaysSurvived(int t_Days) = 0;
    virtual void StartClock() = 0;
    virtual void StopClock() = 0;
    virtual void CacheState() = 0;
    // Stores the play time straight into the Run file (when the application quits).
    virtual void SavePlaytime() = 0;
};

// The front of the outside game service.
class SeamIAchievementMaster {
public:
    virtual ~SeamIAchievementMaster() = default;
    virtual void UnlockAchievment(SeamAchievmentType t_Achievement) = 0;
};

// The between-weeks upgrade menu (GUIUpgradeMenuV2).
class SeamIUpgradeMenu {
public:
    virtual ~SeamIUpgradeMenu() = default;
    virtual void ResetUpgradesDefault() = 0;
};

// The screen-shape watcher: its orientation-change event, raised so every listener lays out.
class SeamIAspectRatioWatcher {
public:
    virtual ~SeamIAspectRatioWatcher() = default;
    virtual void RaiseOrientationChangeEvent() = 0;
};

// The run controller's own sound source (m_GameSounds, a SoundEntity).
class ISoundEntity {
public:
    virtual ~ISoundEntity() = default;
    virtual void PitchShift() = 0;
    virtual void PlayClip(const eng::AudioClip* t_Clip) = 0;
};

// The coordinators the run controller calls, each null while it is not in the scene.
struct RunSeams {
    SeamIUIMaster* m_UIMaster = nullptr;
    SeamIItemMaster* m_ItemMaster = nullptr;
    SeamIEnemyMaster* m_EnemyMaster = nullptr;
    SeamICameraEffects* m_CameraEffects = nullptr;
    SeamISoundMaster* m_SoundMaster = nullptr;
    IMusicMaster* m_MusicMaster = nullptr;
    SeamIEnvironmentMaster* m_EnvironmentMaster = nullptr;
    SeamIStatTracker* m_StatTracker = nullptr;
    SeamIAchievementMaster* m_AchievementMaster = nullptr;
    SeamIUpgradeMenu* m_UpgradeMenu = nullptr;
    SeamIAspectRatioWatcher* m_AspectRatioWatcher = nullptr;
};

}  // namespace qm
