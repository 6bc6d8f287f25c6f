#pragma once
// The designer data of one player class: the character data (name, health, action points,
// animation set, clips) plus the knife, the flashlight, the medkits, the heal clip, the HUD
// portrait and the class's gun. Every class has two assets: the pristine one read from
// assets/players/<class>.json, which never changes, and the live one the player runs on, which
// upgrades write into (maximum health, knife damage, flashlight, medkits). A new run resets the
// live asset from the pristine one (SetToDefaults).
//
// The live asset keeps its part of the run in the Player save file and lights the HUD's item
// status; both go through what the player binds to it (Bind): the world's save store and the
// HUD door. A pristine or unbound asset saves nothing and shows nothing.

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "characters/CharacterData.hpp"
#include "core/SaveFiles.hpp"
#include "core/SaveKeys.hpp"
#include "doors/Door.hpp"
#include "doors/GameTypes.hpp"
#include "doors/ISaveable.hpp"
#include "doors/IUIMaster.hpp"
#include "engine/scene/World.hpp"

namespace eng {
class AudioLibrary;
class SaveStore;
}  // namespace eng

namespace qm {

class PlayerData : public CharacterData, public ISaveable {
public:
    // The save file of the player and its keys.
    static constexpr const char* kPlayerFile = SaveFiles::kPlayer;
    static constexpr const char* kPlayerClassKey = SaveKeys::Player::kPlayerClass;
    static constexpr const char* kHealthPointsKey = SaveKeys::Player::kHealthPoints;
    static constexpr const char* kFlashlightKey = SaveKeys::Player::kFlashlight;
    static constexpr const char* kKnifeDamageKey = SaveKeys::Player::kKnifeDamage;
    static constexpr const char* kMedkitsKey = SaveKeys::Player::kMedkits;

    PlayerClass m_PlayerClass = PlayerClass::SURVIVOR;
    // The pristine asset of the class; set only on the live asset.
    const PlayerData* m_DefaultPlayerData = nullptr;
    int m_KnifeDamage = 1;
    bool m_Flashlight = false;
    int m_Medkits = 0;
    const eng::AudioClip* m_HealClip = nullptr;
    // The animator controller of the HUD portrait.
    std::string m_PortraitAnimations;

    // The class's gun (a weapon asset name, assets/weapons/<name>.json) and the sprite names of
    // its field of view without and with the flashlight.
    std::string m_WeaponName;
    std::string m_FieldOfView;
    std::string m_FlashlightFieldOfView;

    // Where the live asset saves and what it lights (null: nothing).
    eng::SaveStore* m_Store = nullptr;
    Door<IUIMaster> m_Hud;

    void Bind(eng::SaveStore* t_Store, Door<IUIMaster> t_Hud);

    PlayerClass GetPlayerClass() const { return m_PlayerClass; }
    const PlayerData* GetDefaultData() const { return m_DefaultPlayerData; }
    int GetKnifeDamage() const { return m_KnifeDamage; }
    void SetKnifeDamage(int t_KnifeDamage) { m_KnifeDamage = t_KnifeDamage; }
    bool GetFlashlight() const { return m_Flashlight; }
    // Once on, the flashlight stays on: false changes nothing.
    void SetFlashlight(bool t_Flashlight);
    int GetMedkits() const { return m_Medkits; }
    void AddMedkit();
    bool HasMedkit() const { return m_Medkits > 0; }
    // One medkit fewer, stored at once in the Player file (not through the cache).
    void UseMedkit();
    const eng::AudioClip* GetHealClip() const { return m_HealClip; }
    const std::string& GetPortraitAnimations() const { return m_PortraitAnimations; }
    // The sprite name of the field of view that fits the flashlight state.
    const std::string& GetFieldOfViewSprite() const;

    // Copies the pristine asset into this live one (name, health, action points, animation set,
    // knife, flashlight, medkits, portrait; the clips and the gun too).
    void SetToDefaults();

    void CacheState() override;
    void LoadState() override;
    // The data's keys are removed with the whole Player file; deleting them one by one is not
    // something the run does, so this only reports the call.
    void DeleteState() override;

    // The data a class falls back to when its file cannot be used: playable and safe.
    static PlayerData Defaults(PlayerClass t_Class);
    // Reads one class file; any schema fault is logged naming the file and the field, and the
    // class's defaults are returned instead (and *t_Failed set). Clip names are resolved in
    // t_Clips when given.
    static PlayerData LoadFile(const std::string& t_Path, PlayerClass t_Expected, const eng::AudioLibrary* t_Clips,
                               bool* t_Failed = nullptr);
    // False, with t_Error naming the field, when the schema is broken.
    static bool FromJson(const nlohmann::json& t_Json, PlayerData& t_Out, std::string& t_Error,
                         const eng::AudioLibrary* t_Clips);
    // The file name of a class: "survivor.json" ...
    static std::string FileName(PlayerClass t_Class);
};

// The process's player class assets: the pristine and the live PlayerData of each class, read
// from the content folder's "players" folder on first use (or from LoadFolder).
class PlayerDataLibrary : public eng::Service {
public:
    // Reads the three class files; a missing or broken one falls back to the class's defaults.
    // Returns the number of files that could not be used.
    int LoadFolder(const std::string& t_Folder);
    bool Loaded() const { return m_Loaded; }

    // NONE and unknown values give the survivor's assets.
    const PlayerData& Pristine(PlayerClass t_Class);
    PlayerData& Live(PlayerClass t_Class);

private:
    void EnsureLoaded();
    static std::size_t Slot(PlayerClass t_Class);

    bool m_Loaded = false;
    // Held by pointer so that the live assets' links to the pristine ones never move.
    std::array<std::unique_ptr<PlayerData>, 3> m_Pristine;
    std::array<std::unique_ptr<PlayerData>, 3> m_Live;
};

}  // namespace qm
