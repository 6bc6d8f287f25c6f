/*
 * Install points the run controller's doors at one recorder, and calls arriving through them are
 * appended to m_Calls as text such as "Items.SetUpgradesToSpawn(2)". A test then drains that
 * journal with Take or searches it with Called. Items, enemies and stats are nested objects that
 * refer back to the recorder, since all three have a CacheState and a single class could give them
 * only one shared override. What they cache goes through the world's storage service.
 */
#pragma once
// Test doubles for the coordinators around a level: one object that stands in for all of them and
// writes every call, with its arguments, into one journal, so a test can read the order in which
// the run controller's sequences call out. The save-relevant ones also cache a key into their
// file the way their real owner does, so the save points have something to commit.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "run/GameMaster.hpp"
#include "run/LevelData.hpp"
#include "run/RunSeams.hpp"

namespace qm::test {

class RecordingSeams final : public SeamIUIMaster,
                             public SeamICameraEffects,
                             public ICameraFollower,
                             public SeamISoundMaster,
                             public IMusicMaster,
                             public IEnvironmentEffect,
                             public SeamIEnvironmentMaster,
                             public SeamIAchievementMaster,
                             public SeamIUpgradeMenu,
                             public SeamIAspectRatioWatcher,
                             public ISoundEntity {
public:
    explicit RecordingSeams(eng::World& t_World) : m_World(t_World) {}
    // The nested recorders hold a reference to their owner, so those of a copy would go on writing
    // into the original's journal.
    RecordingSeams(const RecordingSeams&) = delete;
    RecordingSeams& operator=(const RecordingSeams&) = delete;

    std::vector<std::string> m_Calls;
    // Set by the test; Items both returns it and caches it.
    int m_AvailableUpgrades = 0;
    PlayerClass m_PlayerClass = PlayerClass::SURVIVOR;
    // When false, GetCurrentEffect returns null, as in a week without weather.
    bool m_HasWeather = true;

    // Wires every door of the run controller to this recorder.
    void Install(GameMaster& t_Master) {
        // Filled by position, so the entries must keep the order of RunSeams' members: the nested
        // recorders stand in the second, third and eighth place. The run controller is handed
        // plain addresses, so this recorder has to outlive its use of them.
        t_Master.m_Seams = RunSeams{this, &m_Items, &m_Enemies, this, this, this, this, &m_Stats, this, this, this};
        // The follower and the game sounds are fields of the run controller itself, outside
        // RunSeams, and need their own assignments.
        t_Master.m_CameraFollower = this;
        t_Master.m_GameSounds = this;
    }

    // The calls recorded since the last Take, and forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> calls;
        // Swapping with an empty vector hands the entries over without copying and leaves the
        // journal empty for the next phase of a test.
        calls.swap(m_Calls);
        return calls;
    }
    bool Called(const std::string& t_Call) const {
        // Compares the whole entry, arguments included: "UI.SetSavingIcon" does not match
        // "UI.SetSavingIcon(true)". Entries already removed by Take are no longer found.
        for (const std::string& c : m_Calls)
            if (c == t_Call) return true;
        return false;
    }

    void SetLoadingIcon(bool t_On) override { Note("UI.SetLoadingIcon", t_On); }
    void SetSavingIcon(bool t_On) override { Note("UI.SetSavingIcon", t_On); }
    void SetUserInterfaceGUI(bool t_On) override { Note("UI.SetUserInterfaceGUI", t_On); }
    void SetGameplayGUI(bool t_On) override { Note("UI.SetGameplayGUI", t_On); }
    void SetCharacterPortrait(const std::string& t_Portrait) override { m_Calls.push_back("UI.SetCharacterPortrait(" + t_Portrait + ")"); }
    void ShowUpgradeMenu() override { m_Calls.push_back("UI.ShowUpgradeMenu"); }
    // The colour is left out of the entry, so a test cannot check it through the journal.
    void RequestLevelStartEffects(int t_Day, const std::string& t_Name, eng::Color) override {
        m_Calls.push_back("UI.RequestLevelStartEffects(" + std::to_string(t_Day) + ", " + t_Name + ")");
    }

    void RequestScreenWipeRight(float t_Time) override { Note("Camera.RequestScreenWipeRight", t_Time); }
    void RequestScreenWipeLeft(float t_Time) override { Note("Camera.RequestScreenWipeLeft", t_Time); }
    void RequestFollowCar() override { m_Calls.push_back("Camera.RequestFollowCar"); }
    void RequestSnapCamera() override { m_Calls.push_back("Camera.RequestSnapCamera"); }
    // Records only whether a transform was given, not which one.
    void SetPlayerTransform(eng::Transform* t_Transform) override {
        m_Calls.push_back(t_Transform ? "Follower.SetPlayerTransform" : "Follower.SetPlayerTransform(none)");
    }

    void SetAmbientTrack(const std::string& t_Clip) override { m_Calls.push_back("Sound.SetAmbientTrack(" + t_Clip + ")"); }
    void ResetAmbience() override { m_Calls.push_back("Sound.ResetAmbience"); }
    void SetMusicTracks(int t_Week) override { Note("Music.SetMusicTracks", t_Week); }
    void RequestMusic(int t_Day, int t_Week) override {
        m_Calls.push_back("Music.RequestMusic(" + std::to_string(t_Day) + ", " + std::to_string(t_Week) + ")");
    }
    void RequestSaveTheme() override { m_Calls.push_back("Music.RequestSaveTheme"); }

    void Play() override { m_Calls.push_back("Effect.Play"); }
    void SetEffectSize(int t_Columns, int t_Rows) override {
        m_Calls.push_back("Effect.SetEffectSize(" + std::to_string(t_Columns) + ", " + std::to_string(t_Rows) + ")");
    }
    void RequestEnvironmentEffects(EnvironmentType t_Type) override {
        m_Calls.push_back("Environment.RequestEnvironmentEffects(" + std::string(ToString(t_Type)) + ")");
    }
    void StopEffects() override { m_Calls.push_back("Environment.StopEffects"); }
    // The method is const, so the cast is needed to hand out this same object as a mutable effect;
    // its Play and SetEffectSize then write the "Effect." entries. The query itself leaves no
    // entry.
    IEnvironmentEffect* GetCurrentEffect() const override {
        return m_HasWeather ? const_cast<RecordingSeams*>(this) : nullptr;
    }

    void UnlockAchievment(SeamAchievmentType t_Achievement) override {
        // The achievement appears as its enum number, so reordering the enum changes the expected
        // text.
        Note("Achievements.UnlockAchievment", static_cast<int>(t_Achievement));
    }
    // As the upgrade menu resets its upgrades: the defaults go to the cached and stored file.
    void ResetUpgradesDefault() override {
        m_Calls.push_back("Upgrades.ResetUpgradesDefault");
        eng::SaveStore& store = m_World.service<eng::Storage>().save();
        store.Write("Ammo_Upgrade", 3, GameMaster::kUpgradesFile, eng::Location::Cache);
        // Writing the stored file as well makes the default visible there without waiting for a
        // save point.
        store.Write("Ammo_Upgrade", 3, GameMaster::kUpgradesFile, eng::Location::File);
    }
    void RaiseOrientationChangeEvent() override { m_Calls.push_back("Aspect.RaiseOrientationChangeEvent"); }

    void PitchShift() override { m_Calls.push_back("GameSounds.PitchShift"); }
    void PlayClip(const eng::AudioClip* t_Clip) override {
        // A null clip is written as "none" instead of being dereferenced.
        m_Calls.push_back("GameSounds.PlayClip(" + (t_Clip ? t_Clip->name : std::string("none")) + ")");
    }

    // The masters that also cache with the dynamic state, each under its own name.
    struct Items final : SeamIItemMaster {
        // As a nested struct it may call the recorder's private Note and Cache.
        RecordingSeams& r;
        explicit Items(RecordingSeams& t_R) : r(t_R) {}
        void SetItemBoxesPerWeek(int t_Boxes) override {
            r.Note("Items.SetItemBoxesPerWeek", t_Boxes);
            // Cached as soon as it is set; CacheState below writes only the available upgrades.
            r.Cache(GameMaster::kItemsFile, "ItemBox_PerWeek", t_Boxes);
        }
        void ResetItems() override { r.m_Calls.push_back("Items.ResetItems"); }
        void ResetWeeklyItemBoxChance() override { r.m_Calls.push_back("Items.ResetWeeklyItemBoxChance"); }
        void SetUpgradesToSpawn(int t_Upgrades) override { r.Note("Items.SetUpgradesToSpawn", t_Upgrades); }
        // Queries are not journaled, so expected sequences need not list them.
        int GetAvailableUpgrades() const override { return r.m_AvailableUpgrades; }
        void CacheState() override {
            r.m_Calls.push_back("Items.CacheState");
            r.Cache(GameMaster::kItemsFile, "Available_Upgrades", r.m_AvailableUpgrades);
        }
    };
    struct Enemies final : SeamIEnemyMaster {
        RecordingSeams& r;
        explicit Enemies(RecordingSeams& t_R) : r(t_R) {}
        void ResetEnemyPools() override { r.m_Calls.push_back("Enemies.ResetEnemyPools"); }
        void ClearEnemyPools() override { r.m_Calls.push_back("Enemies.ClearEnemyPools"); }
        void SetEnemies(LevelData* t_Level) override {
            // A null level is recorded as "none", which keeps the call visible in the order.
            r.m_Calls.push_back("Enemies.SetEnemies(" + (t_Level ? t_Level->m_LevelName : std::string("none")) + ")");
        }
        // No enemy lives on day 1 in these tests, so nothing goes into the Actors file.
        void CacheState() override { r.m_Calls.push_back("Enemies.CacheState"); }
    };
    struct Stats final : SeamIStatTracker {
        RecordingSeams& r;
        // Kept because CacheState takes no arguments; it caches 0 if no day count was ever set.
        int m_DaysSurvived = 0;
        explicit Stats(RecordingSeams& t_R) : r(t_R) {}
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

    // The nested recorders are built while the recorder is still under construction, and m_World,
    // declared last, is not bound yet. Their constructors may therefore only store the reference,
    // not call Cache.
    Items m_Items{*this};
    Enemies m_Enemies{*this};
    Stats m_Stats{*this};

private:
    // The overload follows the argument's exact type. A double would be ambiguous between the
    // three, and a string literal would silently pick this one and print "(true)".
    void Note(const std::string& t_Name, bool t_Value) { m_Calls.push_back(t_Name + (t_Value ? "(true)" : "(false)")); }
    void Note(const std::string& t_Name, int t_Value) { m_Calls.push_back(t_Name + "(" + std::to_string(t_Value) + ")"); }
    void Note(const std::string& t_Name, float t_Value) {
        // Keeps the first four characters, cutting instead of rounding: 0.5 becomes "0.500000" and
        // then "0.50", while 12.5 gives "12.5". Expected entries must be spelled that way.
        m_Calls.push_back(t_Name + "(" + std::to_string(t_Value).substr(0, 4) + ")");
    }
    void Cache(const std::string& t_File, const std::string& t_Key, int t_Value) {
        // Writes to the cache only, so the key reaches the stored file only when a save point
        // commits it.
        m_World.service<eng::Storage>().save().Write(t_Key, t_Value, t_File, eng::Location::Cache);
    }

    // Not owned: the world must outlive the recorder.
    eng::World& m_World;
};

}  // namespace qm::test
