#pragma once
// Test doubles for the subsystems around a level: one recorder behind every door of the run
// controller, writing every call, with its arguments, into one journal, so a test can read the
// order in which the run controller's sequences call out. The save-relevant ones also cache a
// key into their file the way their real owner does, so the save points have something to commit.
// Each recorder is its door's null object with the recorded calls overridden.

#include <string>
#include <vector>

#include "core/LevelData.hpp"
#include "doors/GameDoors.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "run/GameMaster.hpp"

namespace qm::test {

class RecordingDoors final {
public:
    explicit RecordingDoors(eng::World& t_World) : m_World(t_World) {}
    RecordingDoors(const RecordingDoors&) = delete;
    RecordingDoors& operator=(const RecordingDoors&) = delete;

    std::vector<std::string> m_Calls;
    int m_AvailableUpgrades = 0;
    PlayerClass m_PlayerClass = PlayerClass::SURVIVOR;
    // The week's weather exists: the environment sizes and plays an effect.
    bool m_HasWeather = true;

    // Every door of the scene, each one a recorder (the run door is left to whoever installs it).
    GameDoors Doors() {
        GameDoors doors;
        doors.m_UIMaster = m_UI;
        doors.m_ItemMaster = m_Items;
        doors.m_EnemyMaster = m_Enemies;
        doors.m_CameraEffects = m_Camera;
        doors.m_EnvironmentMaster = m_Environment;
        doors.m_SoundMaster = m_Sound;
        doors.m_StatTracker = m_Stats;
        doors.m_AchievementMaster = m_Achievements;
        doors.m_UpgradeMenu = m_Upgrades;
        doors.m_AspectRatioWatcher = m_Aspect;
        return doors;
    }
    // Hands the doors to the run controller, as the scene does.
    void Install(GameMaster& t_Master) { t_Master.SetDoors(Doors()); }

    // The calls recorded since the last Take, and forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> calls;
        calls.swap(m_Calls);
        return calls;
    }
    bool Called(const std::string& t_Call) const {
        for (const std::string& c : m_Calls)
            if (c == t_Call) return true;
        return false;
    }

    struct UI final : NullUIMaster {
        RecordingDoors& r;
        explicit UI(RecordingDoors& t_R) : r(t_R) {}
        void SetLoadingIcon(bool t_On) override { r.Note("UI.SetLoadingIcon", t_On); }
        void SetSavingIcon(bool t_On) override { r.Note("UI.SetSavingIcon", t_On); }
        void SetUserInterfaceGUI(bool t_On) override { r.Note("UI.SetUserInterfaceGUI", t_On); }
        void SetGameplayGUI(bool t_On) override { r.Note("UI.SetGameplayGUI", t_On); }
        void SetCharacterPortrait(const std::string& t_Portrait) override {
            r.m_Calls.push_back("UI.SetCharacterPortrait(" + t_Portrait + ")");
        }
        void ShowUpgradeMenu() override { r.m_Calls.push_back("UI.ShowUpgradeMenu"); }
        void RequestContinuePrompt() override { r.m_Calls.push_back("UI.RequestContinuePrompt"); }
        void ShowNotice(const std::string& t_Text) override { r.m_Calls.push_back("UI.ShowNotice(" + t_Text + ")"); }
        void RequestLevelStartEffects(int t_Day, const std::string& t_Name, eng::Color) override {
            r.m_Calls.push_back("UI.RequestLevelStartEffects(" + std::to_string(t_Day) + ", " + t_Name + ")");
        }
    };
    struct Camera final : NullCameraEffects {
        RecordingDoors& r;
        explicit Camera(RecordingDoors& t_R) : r(t_R) {}
        void RequestScreenWipeRight(float t_Time) override { r.Note("Camera.RequestScreenWipeRight", t_Time); }
        void RequestScreenWipeLeft(float t_Time) override { r.Note("Camera.RequestScreenWipeLeft", t_Time); }
        void RequestFollowCar() override { r.m_Calls.push_back("Camera.RequestFollowCar"); }
        void RequestSnapCamera() override { r.m_Calls.push_back("Camera.RequestSnapCamera"); }
        void SetPlayerTransform(eng::Transform* t_Transform) override {
            r.m_Calls.push_back(t_Transform ? "Follower.SetPlayerTransform" : "Follower.SetPlayerTransform(none)");
        }
    };
    struct Sound final : NullSoundMaster {
        RecordingDoors& r;
        explicit Sound(RecordingDoors& t_R) : r(t_R) {}
        void SetAmbientTrack(const std::string& t_Clip) override {
            r.m_Calls.push_back("Sound.SetAmbientTrack(" + t_Clip + ")");
        }
        void ResetAmbience() override { r.m_Calls.push_back("Sound.ResetAmbience"); }
        void SetMusicTracks(int t_Week) override { r.Note("Music.SetMusicTracks", t_Week); }
        void RequestMusic(int t_Day, int t_Week) override {
            r.m_Calls.push_back("Music.RequestMusic(" + std::to_string(t_Day) + ", " + std::to_string(t_Week) + ")");
        }
        void RequestSaveTheme() override { r.m_Calls.push_back("Music.RequestSaveTheme"); }
        // The run controller's own clips (the week start).
        void PlaySound(const eng::AudioClip* t_Clip, SoundPlay t_Play) override {
            if (t_Play.m_PitchShift) r.m_Calls.push_back("GameSounds.PitchShift");
            r.m_Calls.push_back("GameSounds.PlayClip(" + (t_Clip ? t_Clip->name : std::string("none")) + ")");
        }
    };
    struct Environment final : NullEnvironmentMaster {
        RecordingDoors& r;
        explicit Environment(RecordingDoors& t_R) : r(t_R) {}
        void RequestEnvironmentEffects(EnvironmentType t_Type) override {
            r.m_Calls.push_back("Environment.RequestEnvironmentEffects(" + std::string(ToString(t_Type)) + ")");
        }
        void StopEffects() override { r.m_Calls.push_back("Environment.StopEffects"); }
        void ResizeEffects(int t_Columns, int t_Rows) override {
            if (r.m_HasWeather)
                r.m_Calls.push_back("Effect.SetEffectSize(" + std::to_string(t_Columns) + ", " +
                                    std::to_string(t_Rows) + ")");
        }
        void PlayEffects() override {
            if (r.m_HasWeather) r.m_Calls.push_back("Effect.Play");
        }
    };
    struct Achievements final : NullAchievementMaster {
        RecordingDoors& r;
        explicit Achievements(RecordingDoors& t_R) : r(t_R) {}
        void UnlockAchievment(AchievmentType t_Achievement) override {
            r.Note("Achievements.UnlockAchievment", static_cast<int>(t_Achievement));
        }
    };
    struct Upgrades final : NullUpgradeMenu {
        RecordingDoors& r;
        explicit Upgrades(RecordingDoors& t_R) : r(t_R) {}
        // As the upgrade menu resets its upgrades: the defaults go to the cached and stored file.
        void ResetUpgradesDefault() override {
            r.m_Calls.push_back("Upgrades.ResetUpgradesDefault");
            eng::SaveStore& store = r.m_World.GetService<eng::Storage>().Save();
            store.Write("Ammo_Upgrade", 3, GameMaster::kUpgradesFile, eng::Location::Cache);
            store.Write("Ammo_Upgrade", 3, GameMaster::kUpgradesFile, eng::Location::File);
        }
    };
    struct Aspect final : NullAspectRatioWatcher {
        RecordingDoors& r;
        explicit Aspect(RecordingDoors& t_R) : r(t_R) {}
        void RaiseOrientationChangeEvent() override { r.m_Calls.push_back("Aspect.RaiseOrientationChangeEvent"); }
    };

    // The masters that also cache with the dynamic state, each under its own name.
    struct Items final : NullItemMaster {
        RecordingDoors& r;
        explicit Items(RecordingDoors& t_R) : r(t_R) {}
        // What the maze reads back, as from the real item master.
        int boxes = 1;
        int GetItemBoxPerWeek() const override { return boxes; }
        void SetItemBoxesPerWeek(int t_Boxes) override {
            boxes = t_Boxes;
            r.Note("Items.SetItemBoxesPerWeek", t_Boxes);
            r.Cache(GameMaster::kItemsFile, "ItemBox_PerWeek", t_Boxes);
        }
        // The car's tile goes into the Items file as the item master keeps it: the maze's load
        // needs it.
        void RequestSpawn(ItemType t_Type, Vector2 t_Position) override {
            if (t_Type != ItemType::CAR) return;
            r.m_World.GetService<eng::Storage>().Save().Write(SaveKeys::Items::kCarPosition,
                                                              Vector3(t_Position.x, t_Position.y, 0.0f),
                                                              GameMaster::kItemsFile, eng::Location::Cache);
        }
        void ResetItems() override { r.m_Calls.push_back("Items.ResetItems"); }
        void ResetWeeklyItemBoxChance() override { r.m_Calls.push_back("Items.ResetWeeklyItemBoxChance"); }
        void SetUpgradesToSpawn(int t_Upgrades) override { r.Note("Items.SetUpgradesToSpawn", t_Upgrades); }
        int GetAvailableUpgrades() const override { return r.m_AvailableUpgrades; }
        void CacheState() override {
            r.m_Calls.push_back("Items.CacheState");
            r.Cache(GameMaster::kItemsFile, "Available_Upgrades", r.m_AvailableUpgrades);
        }
        // The resumed car is the stored one, cached again as the item master's car would be.
        void LoadState() override {
            r.m_Calls.push_back("Items.LoadState");
            eng::SaveStore& store = r.m_World.GetService<eng::Storage>().Save();
            if (!store.KeyExists(SaveKeys::Items::kCarPosition, GameMaster::kItemsFile)) return;
            store.Write(SaveKeys::Items::kCarPosition,
                        store.Read<Vector3>(SaveKeys::Items::kCarPosition, GameMaster::kItemsFile),
                        GameMaster::kItemsFile, eng::Location::Cache);
        }
    };
    struct Enemies final : NullEnemyMaster {
        RecordingDoors& r;
        explicit Enemies(RecordingDoors& t_R) : r(t_R) {}
        void ResetEnemyPools() override { r.m_Calls.push_back("Enemies.ResetEnemyPools"); }
        void ClearEnemyPools() override { r.m_Calls.push_back("Enemies.ClearEnemyPools"); }
        void SetEnemies(LevelData* t_Level) override {
            r.m_Calls.push_back("Enemies.SetEnemies(" + (t_Level ? t_Level->m_LevelName : std::string("none")) + ")");
        }
        // No enemy lives on day 1 in these tests, so nothing goes into the Actors file.
        void CacheState() override { r.m_Calls.push_back("Enemies.CacheState"); }
    };
    struct Stats final : NullStatTracker {
        RecordingDoors& r;
        int m_DaysSurvived = 0;
        explicit Stats(RecordingDoors& t_R) : r(t_R) {}
        PlayerClass GetPlayerClass() const override { return r.m_PlayerClass; }
        void SetDaysSurvived(int t_Days) override {
            m_DaysSurvived = t_Days;
            r.Note("Stats.SetDaysSurvived", t_Days);
        }
        void StartClock() override { r.m_Calls.push_back("Stats.StartClock"); }
        void StopClock() override { r.m_Calls.push_back("Stats.StopClock"); }
        void SavePlaytime() override { r.m_Calls.push_back("Stats.SavePlaytime"); }
        void CacheState() override {
            r.m_Calls.push_back("Stats.CacheState");
            r.Cache(GameMaster::kRunFile, "Days_Survived", m_DaysSurvived);
        }
    };

    UI m_UI{*this};
    Camera m_Camera{*this};
    Sound m_Sound{*this};
    Environment m_Environment{*this};
    Achievements m_Achievements{*this};
    Upgrades m_Upgrades{*this};
    Aspect m_Aspect{*this};
    Items m_Items{*this};
    Enemies m_Enemies{*this};
    Stats m_Stats{*this};

private:
    void Note(const std::string& t_Name, bool t_Value) { m_Calls.push_back(t_Name + (t_Value ? "(true)" : "(false)")); }
    void Note(const std::string& t_Name, int t_Value) {
        m_Calls.push_back(t_Name + "(" + std::to_string(t_Value) + ")");
    }
    void Note(const std::string& t_Name, float t_Value) {
        m_Calls.push_back(t_Name + "(" + std::to_string(t_Value).substr(0, 4) + ")");
    }
    void Cache(const std::string& t_File, const std::string& t_Key, int t_Value) {
        m_World.GetService<eng::Storage>().Save().Write(t_Key, t_Value, t_File, eng::Location::Cache);
    }

    eng::World& m_World;
};

}  // namespace qm::test
