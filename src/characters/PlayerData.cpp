/*
 * Turns one JSON file per player class into the numbers a run is played with, and keeps the
 * upgraded ones in the Player save file and on the HUD. LoadFolder sends each file through
 * LoadFile and FromJson, then stores the result twice: a pristine copy and a live copy linked to
 * it. A new run copies pristine into live with SetToDefaults; a resumed run overlays the saved
 * values with LoadState, which compares them with the pristine ones to see which upgrades to
 * light. Bind has to come before both, or nothing is restored or shown. A file that cannot be used
 * is replaced by built-in defaults.
 */
#include "characters/PlayerData.hpp"

#include <nlohmann/json.hpp>

#include "core/ContentSounds.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/store/SaveStore.hpp"

namespace qm {

namespace {

using nlohmann::json;

constexpr int kFormat = 1;
// Designer numbers stay small; the HUD has cells for a handful of points.
constexpr int kMaximumHealth = 99;
// These upper limits, like the health one, apply only to the numbers read from a class file; the
// setters and LoadState do not check against them.
constexpr int kMaximumActionPoints = 9;
constexpr int kMaximumKnifeDamage = 99;
constexpr int kMaximumMedkits = 9;

}  // namespace

// Keeps the links without writing or lighting anything. The store is not owned, so it has to
// outlive its use here. LoadFolder calls this again to restore the links after it overwrites a
// live asset.
void PlayerData::Bind(eng::SaveStore* t_Store, Door<IUIMaster> t_Hud) {
    m_Store = t_Store;
    m_Hud = t_Hud;
}

void PlayerData::SetFlashlight(bool t_Flashlight) {
    if (t_Flashlight) m_Flashlight = true;
}

// The new count is held in memory only; it reaches the save through CacheState, unlike a used
// medkit.
void PlayerData::AddMedkit() {
    ++m_Medkits;
    m_Hud->SetItemStatus("Medkit", true);
}

void PlayerData::UseMedkit() {
    // With no medkit left nothing is written and the HUD is left alone, so the count cannot drop
    // below zero.
    if (m_Medkits < 1) return;
    --m_Medkits;
    // Straight to storage, ahead of the next save point: quitting now cannot bring it back.
    if (m_Store) m_Store->Write<int>(kMedkitsKey, m_Medkits, kPlayerFile, eng::Location::File);
    // The icon goes out only with the last medkit: from 2 to 1 it stays lit, from 1 to 0 it is
    // switched off.
    m_Hud->SetItemStatus("Medkit", HasMedkit());
}

const std::string& PlayerData::GetFieldOfViewSprite() const {
    // A class without a flashlight sprite keeps its ordinary field of view even with the light on.
    // The result refers to a member, so it changes when the asset is reset or reloaded.
    if (m_Flashlight && !m_FlashlightFieldOfView.empty()) return m_FlashlightFieldOfView;
    return m_FieldOfView;
}

// Copies field by field instead of assigning the whole object, because the pristine asset has no
// store, HUD or default link and would wipe those of the live one. A new designer field must be
// added to this list, or an upgrade to it would carry over into the next run.
void PlayerData::SetToDefaults() {
    const PlayerData* pristine = m_DefaultPlayerData;
    // A pristine asset has no link of its own, so calling this on one changes nothing.
    if (pristine == nullptr || pristine == this) return;
    m_PlayerClass = pristine->m_PlayerClass;
    m_CharacterName = pristine->m_CharacterName;
    m_HealthPoints = pristine->m_HealthPoints;
    m_ActionPoints = pristine->m_ActionPoints;
    m_AnimationSet = pristine->m_AnimationSet;
    m_MovementClips = pristine->m_MovementClips;
    m_AttackClip = pristine->m_AttackClip;
    m_HurtAudioClips = pristine->m_HurtAudioClips;
    m_DeadAudioClips = pristine->m_DeadAudioClips;
    m_KnifeDamage = pristine->m_KnifeDamage;
    m_Flashlight = pristine->m_Flashlight;
    m_Medkits = pristine->m_Medkits;
    m_HealClip = pristine->m_HealClip;
    m_PortraitAnimations = pristine->m_PortraitAnimations;
    m_WeaponName = pristine->m_WeaponName;
    m_FieldOfView = pristine->m_FieldOfView;
    m_FlashlightFieldOfView = pristine->m_FlashlightFieldOfView;
    // A class that starts with a medkit shows it from the run's first frame, as a resume does.
    if (HasMedkit()) m_Hud->SetItemStatus("Medkit", true);
    if (m_Flashlight) {
        // A class that starts with the light is never offered it.
        m_Hud->SetItemStatus("Flashlight", true);
        // Taken off both the list of upgrades and the list of those currently available, since
        // either could still bring the offer up.
        m_Hud->RemoveUpgrade("Flashlight");
        m_Hud->RemoveAvailableUpgrade("Flashlight");
    }
}

// Writes to the cache, not to the file. LoadState reads four of these keys and a missing one
// throws, so a key renamed or dropped here must change there too. The class key is not read back
// by this class.
void PlayerData::CacheState() {
    if (m_Store == nullptr) return;
    m_Store->WriteEnum(kPlayerClassKey, m_PlayerClass, kPlayerFile, eng::Location::Cache);
    m_Store->Write<int>(kHealthPointsKey, m_HealthPoints, kPlayerFile, eng::Location::Cache);
    m_Store->Write<bool>(kFlashlightKey, m_Flashlight, kPlayerFile, eng::Location::Cache);
    m_Store->Write<int>(kKnifeDamageKey, m_KnifeDamage, kPlayerFile, eng::Location::Cache);
    m_Store->Write<int>(kMedkitsKey, m_Medkits, kPlayerFile, eng::Location::Cache);
}

void PlayerData::LoadState() {
    // A damaged file or a missing key throws eng::SaveError: the resume's broken-save handling.
    if (m_Store == nullptr || !m_Store->FileExists(kPlayerFile, eng::Location::File)) return;
    // UseMedkit can create the Player file with nothing but the medkit count in it. Without the
    // health key the asset therefore keeps all its present values instead of failing on the keys
    // that are absent.
    if (!m_Store->KeyExists(kHealthPointsKey, kPlayerFile)) return;
    // The baseline for deciding what counts as an upgrade. Without a link the asset is compared
    // with itself, so neither health nor knife lights anything.
    const PlayerData* pristine = m_DefaultPlayerData ? m_DefaultPlayerData : this;

    // This is the maximum health, which upgrades raise, not the health the player has left.
    const int health = m_Store->Read<int>(kHealthPointsKey, kPlayerFile);
    if (health >= 1) {
        m_HealthPoints = health;
    } else {
        eng::Log::Warning("[PlayerData:LoadState] The saved maximum health " + std::to_string(health) +
                          " is not a health; keeping " + std::to_string(m_HealthPoints) + ".");
    }
    // One call for each point above the class's own maximum: pristine 4 and saved 6 light the
    // health item twice, for points 4 and 5. A saved value at or below 4 lights nothing.
    for (int point = pristine->m_HealthPoints; point < m_HealthPoints; ++point) m_Hud->SetItemStatus("Health", true);

    // Assigned directly, not through SetFlashlight, so a saved false also replaces a light that is
    // on.
    m_Flashlight = m_Store->Read<bool>(kFlashlightKey, kPlayerFile);
    if (m_Flashlight) m_Hud->SetItemStatus("Flashlight", true);

    const int knife = m_Store->Read<int>(kKnifeDamageKey, kPlayerFile);
    // Zero is accepted, as it is in the class file; only a negative number is refused.
    if (knife >= 0) {
        m_KnifeDamage = knife;
    } else {
        eng::Log::Warning("[PlayerData:LoadState] The saved knife damage " + std::to_string(knife) +
                          " is negative; keeping " + std::to_string(m_KnifeDamage) + ".");
    }
    // Only damage above the class's own is an upgrade: with a pristine 1, a saved 2 lights the
    // item and a saved 1 does not.
    if (m_KnifeDamage > pristine->m_KnifeDamage) m_Hud->SetItemStatus("Melee", true);

    const int medkits = m_Store->Read<int>(kMedkitsKey, kPlayerFile);
    m_Medkits = medkits >= 0 ? medkits : 0;
    if (m_Medkits > 0) m_Hud->SetItemStatus("Medkit", true);
}

void PlayerData::DeleteState() {
    eng::Log::Error("[PlayerData:DeleteState] Not implemented: the player's keys go with the whole Player file.");
}

std::string PlayerData::FileName(PlayerClass t_Class) {
    switch (t_Class) {
        case PlayerClass::ASSAULT: return "assault.json";
        case PlayerClass::HUNTER: return "hunter.json";
        default: return "survivor.json";
    }
}

// Leaves clips, animation set, portrait and field of view empty, so callers must cope with null
// clips and empty names. NONE becomes SURVIVOR, which keeps the result a playable class.
PlayerData PlayerData::Defaults(PlayerClass t_Class) {
    PlayerData data;
    data.m_PlayerClass = t_Class == PlayerClass::NONE ? PlayerClass::SURVIVOR : t_Class;
    data.m_CharacterName = std::string(ToString(data.m_PlayerClass));
    data.m_HealthPoints = 4;
    data.m_ActionPoints = 1;
    data.m_KnifeDamage = 1;
    // The class's usual gun, so its saved keys and HUD still match.
    switch (data.m_PlayerClass) {
        case PlayerClass::ASSAULT: data.m_WeaponName = "Shotgun"; break;
        case PlayerClass::HUNTER: data.m_WeaponName = "Rifle"; break;
        default: data.m_WeaponName = "Revolver"; break;
    }
    return data;
}

// Fills a local object and moves it into t_Out only at the end, so a broken file leaves the
// caller's data untouched.
bool PlayerData::FromJson(const json& t_Json, PlayerData& t_Out, std::string& t_Error,
                          const eng::AudioLibrary* t_Clips) {
    eng::JsonSchema schema("");
    PlayerData data;
    if (!schema.IsObject(t_Json, "")) {
        t_Error = "the file must hold one object";
        return false;
    }
    schema.WarnUnknownKeys(
        t_Json, "",
        {"format", "PlayerClass", "CharacterName", "HealthPoints", "ActionPoints", "AnimationSet", "KnifeDamage",
         "Flashlight", "Medkits", "Weapon", "FieldOfView", "FlashlightFieldOfView", "PortraitAnimations", "Sounds"});
    schema.Format(t_Json, kFormat, kFormat);
    const std::string className = schema.String(t_Json, "", "PlayerClass");
    const std::optional<PlayerClass> parsed = ParsePlayerClass(className);
    // Runs only while no fault has been found, so a missing or mistyped field is not reported as a
    // bad class name. NONE parses as a class but has no asset, hence the extra test.
    if (schema.Ok() && (!parsed || *parsed == PlayerClass::NONE))
        schema.Fail("PlayerClass", "must be SURVIVOR, ASSAULT or HUNTER, found \"" + className + "\"");
    // The fallback value only keeps the reading going; after a failed parse the whole object is
    // dropped below.
    data.m_PlayerClass = parsed.value_or(PlayerClass::SURVIVOR);
    data.m_CharacterName = schema.String(t_Json, "", "CharacterName");
    data.m_HealthPoints = schema.Integer(t_Json, "", "HealthPoints", std::nullopt, 1, kMaximumHealth);
    data.m_ActionPoints = schema.Integer(t_Json, "", "ActionPoints", std::nullopt, 1, kMaximumActionPoints);
    data.m_AnimationSet = schema.String(t_Json, "", "AnimationSet", std::string());
    data.m_KnifeDamage = schema.Integer(t_Json, "", "KnifeDamage", std::nullopt, 0, kMaximumKnifeDamage);
    data.m_Flashlight = schema.Boolean(t_Json, "", "Flashlight");
    data.m_Medkits = schema.Integer(t_Json, "", "Medkits", std::nullopt, 0, kMaximumMedkits);
    data.m_WeaponName = schema.String(t_Json, "", "Weapon");
    if (schema.Ok() && data.m_WeaponName.empty()) schema.Fail("Weapon", "must name the class's gun");
    data.m_FieldOfView = schema.String(t_Json, "", "FieldOfView", std::string());
    data.m_FlashlightFieldOfView = schema.String(t_Json, "", "FlashlightFieldOfView", std::string());
    data.m_PortraitAnimations = schema.String(t_Json, "", "PortraitAnimations", std::string());

    if (schema.Ok()) {
        const auto sounds = t_Json.find("Sounds");
        // The section may be left out, and the clips then stay unset. If it is present it must be
        // an object.
        if (sounds != t_Json.end() && schema.IsObject(*sounds, "Sounds")) {
            schema.WarnUnknownKeys(*sounds, "Sounds", {"Movement", "Attack", "Hurt", "Dead", "Heal"});
            ReadContentSoundList(schema, *sounds, "Sounds", "Movement", t_Clips, "PlayerData", data.m_MovementClips);
            if (schema.Ok())
                ReadContentSoundList(schema, *sounds, "Sounds", "Hurt", t_Clips, "PlayerData", data.m_HurtAudioClips);
            if (schema.Ok())
                ReadContentSoundList(schema, *sounds, "Sounds", "Dead", t_Clips, "PlayerData", data.m_DeadAudioClips);
            data.m_AttackClip =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Attack", std::string()), "PlayerData");
            data.m_HealClip =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Heal", std::string()), "PlayerData");
        }
    }
    // The schema was built with an empty file name, so its message starts with a colon and a
    // space. Those two characters are cut here and LoadFile puts the path in front.
    if (!schema.Ok()) {
        // The schema names the field after "file: "; the file is the caller's to add.
        t_Error = schema.Error().substr(2);
        return false;
    }
    t_Out = std::move(data);
    return true;
}

// Sets the flag on failure but does not clear it on success, so the caller has to start it at
// false.
PlayerData PlayerData::LoadFile(const std::string& t_Path, PlayerClass t_Expected, const eng::AudioLibrary* t_Clips,
                                bool* t_Failed) {
    const auto fallBack = [&](const std::string& t_Problem) {
        if (t_Failed) *t_Failed = true;
        eng::Log::Error("[PlayerData:LoadFile] " + t_Problem + "; using the safe defaults of " +
                        std::string(ToString(t_Expected)) + ".");
        return Defaults(t_Expected);
    };
    eng::JsonSchema file(t_Path);
    const std::optional<json> parsed = file.ReadFile();
    if (!parsed) return fallBack(file.Error());
    PlayerData data;
    std::string error;
    if (!FromJson(*parsed, data, error, t_Clips)) return fallBack(t_Path + ": " + error);
    // The file name picks the slot, so the class inside has to agree: a hunter.json that says
    // ASSAULT yields the hunter's defaults instead of putting assault data in the hunter's place.
    if (data.m_PlayerClass != t_Expected)
        return fallBack(t_Path + ": PlayerClass: describes " + std::string(ToString(data.m_PlayerClass)) +
                        ", expected " + std::string(ToString(t_Expected)));
    return data;
}

// ---------------------------------------------------------------------------------------------
// The library

std::size_t PlayerDataLibrary::Slot(PlayerClass t_Class) {
    switch (t_Class) {
        case PlayerClass::ASSAULT: return 1;
        case PlayerClass::HUNTER: return 2;
        default: return 0;
    }
}

// Failed files still fill their slots with defaults, so both copies of all three classes exist
// afterwards whatever the return value.
int PlayerDataLibrary::LoadFolder(const std::string& t_Folder) {
    const eng::AudioLibrary* clips = GetWorld().FindService<eng::AudioLibrary>();
    int failures = 0;
    for (const PlayerClass type : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER}) {
        bool failed = false;
        const PlayerData loaded =
            PlayerData::LoadFile(t_Folder + "/" + PlayerData::FileName(type), type, clips, &failed);
        if (failed) ++failures;
        const std::size_t slot = Slot(type);
        // A second load replaces the assets in place: players hold pointers to the live ones.
        if (!m_Pristine[slot]) m_Pristine[slot] = std::make_unique<PlayerData>();
        if (!m_Live[slot]) m_Live[slot] = std::make_unique<PlayerData>();
        *m_Pristine[slot] = loaded;
        PlayerData& live = *m_Live[slot];
        // The assignment below overwrites every member, including the store and HUD links, with
        // the unset ones of the loaded data. They are set aside first and bound again afterwards,
        // so a player already running on this asset goes on saving and showing.
        eng::SaveStore* store = live.m_Store;
        const Door<IUIMaster> hud = live.m_Hud;
        live = loaded;
        live.m_DefaultPlayerData = m_Pristine[slot].get();
        live.Bind(store, hud);
    }
    // Set even when files failed, so EnsureLoaded does not try them again. An explicit LoadFolder
    // beforehand also keeps the content folder from being read.
    m_Loaded = true;
    return failures;
}

void PlayerDataLibrary::EnsureLoaded() {
    if (m_Loaded) return;
    LoadFolder(GetWorld().GetService<eng::ContentFolder>().Path("players"));
}

const PlayerData& PlayerDataLibrary::Pristine(PlayerClass t_Class) {
    EnsureLoaded();
    return *m_Pristine[Slot(t_Class)];
}

PlayerData& PlayerDataLibrary::Live(PlayerClass t_Class) {
    EnsureLoaded();
    return *m_Live[Slot(t_Class)];
}

}  // namespace qm
