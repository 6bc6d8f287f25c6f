/*
 * Turns weapon files into WeaponData objects, answers damage lookups, and carries a live gun's
 * upgrades through the save store. LoadFile parses a file and passes it to FromJson; any failure
 * ends in Defaults under the file's own name. A gun is live when its default pointer names another
 * asset, and SetToDefaults, CacheState and LoadState do nothing otherwise. Bind has to come before
 * the two state methods, which return at once without a store.
 */
#include "weapons/WeaponData.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/ContentSounds.hpp"
#include "core/SaveFiles.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"

namespace qm {

namespace {

using nlohmann::json;

constexpr int kFormat = 1;
// Limits weapon files only. SetMaxAmmo and LoadState check just the lower end, so a magazine can
// grow past this during play.
constexpr int kMaximumAmmo = 99;
// A shot never reaches beyond the largest maze.
constexpr int kMaximumRange = 64;
constexpr int kMaximumDamage = 99;
// The close-range upgrade compares entry 0, the long-range one entry 4.
constexpr std::size_t kCloseEntry = 0;
// Index 4 exists in every table FromJson accepts, because the range is at least 5 and each tile
// needs an entry.
constexpr std::size_t kFarEntry = 4;

// Gives nothing for an absent entry instead of clamping as GetDamage does, so a short table is
// never judged by the damage of another distance.
std::optional<int> Entry(const std::vector<int>& t_Table, std::size_t t_Index) {
    if (t_Index >= t_Table.size()) return std::nullopt;
    return t_Table[t_Index];
}

// The match is exact, capitals included. An unknown name gives nothing, which FromJson turns into
// a MuzzleFlash error.
std::optional<FlashType> ParseFlashType(const std::string& t_Name) {
    if (t_Name == "PISTOL") return FlashType::PISTOL;
    if (t_Name == "SHOTGUN") return FlashType::SHOTGUN;
    if (t_Name == "RIFLE") return FlashType::RIFLE;
    if (t_Name == "SMG") return FlashType::SMG;
    return std::nullopt;
}

}  // namespace

// Assigning a whole WeaponData overwrites both of these, so a live asset that is replaced in place
// has to be bound again.
void WeaponData::Bind(eng::SaveStore* t_Store, Door<IUIMaster> t_Hud) {
    m_Store = t_Store;
    m_Hud = t_Hud;
}

// Clamps the index into the table. With {2, 2, 1, 1, 1}, index 7 becomes 4 and deals 1, while
// index -1 becomes 0 and deals 2.
int WeaponData::GetDamage(int t_Index) const {
    // An empty table has to leave here: the last index would be -1, and std::clamp is undefined
    // when its upper bound is below its lower one.
    if (m_DamageIndex.empty()) {
        if (!m_WarnedDamageIndex)
            eng::Log::Warning("[WeaponData:GetDamage] \"" + m_WeaponName + "\" has no damage table; its shots deal 0.");
        m_WarnedDamageIndex = true;
        return 0;
    }
    const int last = static_cast<int>(m_DamageIndex.size()) - 1;
    const int index = std::clamp(t_Index, 0, last);
    // The flag is shared with the empty-table warning, so an asset logs one of the two until
    // SetToDefaults or LoadState clears it.
    if (index != t_Index && !m_WarnedDamageIndex) {
        eng::Log::Warning("[WeaponData:GetDamage] \"" + m_WeaponName + "\" has no damage entry " +
                          std::to_string(t_Index) + " (its table has " + std::to_string(m_DamageIndex.size()) +
                          "); using entry " + std::to_string(index) + ".");
        m_WarnedDamageIndex = true;
    }
    return m_DamageIndex[static_cast<std::size_t>(index)];
}

// Refuses a bad index rather than clamping it, since raising the nearest entry would change the
// damage at a different distance. It does not test IsLive, so the caller must pass the live asset
// to leave the pristine table alone.
bool WeaponData::AddDamage(int t_Index, int t_Amount) {
    if (t_Index < 0 || t_Index >= static_cast<int>(m_DamageIndex.size())) {
        eng::Log::Warning("[WeaponData:AddDamage] \"" + m_WeaponName + "\" has no damage entry " +
                          std::to_string(t_Index) + " to raise.");
        return false;
    }
    m_DamageIndex[static_cast<std::size_t>(t_Index)] += t_Amount;
    return true;
}

// The floor of 1 matches what LoadState accepts, so a magazine set here survives a save and
// resume. A request for 0 gives 1.
void WeaponData::SetMaxAmmo(int t_MaxAmmo) {
    if (!IsLive()) return;
    m_MaxAmmo = std::max(1, t_MaxAmmo);
}

// Copies field by field instead of assigning the whole object, which would also replace the
// default pointer, the store and the HUD door and so end the asset's life as a live one.
void WeaponData::SetToDefaults() {
    const WeaponData* pristine = m_DefaultWeaponData;
    if (pristine == nullptr || pristine == this) return;
    m_WeaponName = pristine->m_WeaponName;
    m_MaxAmmo = pristine->m_MaxAmmo;
    // Must be set before the table is copied, because the entry count below reads this new range.
    // A range of 5 with a pristine table of 7 entries copies the first 5; a negative range counts
    // as 0 instead of wrapping to a huge size.
    m_Range = pristine->m_Range;
    // A fresh table of exactly m_Range entries (fewer only if the pristine table is short,
    // which the damage lookup then covers).
    const std::size_t entries =
        std::min(pristine->m_DamageIndex.size(), static_cast<std::size_t>(std::max(0, m_Range)));
    m_DamageIndex.assign(pristine->m_DamageIndex.begin(),
                         pristine->m_DamageIndex.begin() + static_cast<std::ptrdiff_t>(entries));
    m_WeaponSprite = pristine->m_WeaponSprite;
    m_WeaponFireSprite = pristine->m_WeaponFireSprite;
    m_BulletSprite = pristine->m_BulletSprite;
    m_Sounds = pristine->m_Sounds;
    m_Pierce = pristine->m_Pierce;
    m_DestroyWalls = pristine->m_DestroyWalls;
    m_Knockback = pristine->m_Knockback;
    m_WarnedDamageIndex = false;
}

// The five keys belong together: LoadState tests only for the magazine key and then reads the
// damage table without a fallback value. The table is stored whole, not as a difference from the
// pristine one.
void WeaponData::CacheState() {
    if (!IsLive() || m_Store == nullptr) return;
    const char* file = SaveFiles::kPlayer;
    m_Store->Write<int>(m_WeaponName + kMaxAmmoSuffix, m_MaxAmmo, file, eng::Location::Cache);
    m_Store->Write<std::vector<int>>(m_WeaponName + kDamageIndexSuffix, m_DamageIndex, file, eng::Location::Cache);
    m_Store->Write<bool>(m_WeaponName + kDestroyWallsSuffix, m_DestroyWalls, file, eng::Location::Cache);
    m_Store->Write<bool>(m_WeaponName + kKnockbackSuffix, m_Knockback, file, eng::Location::Cache);
    m_Store->Write<bool>(m_WeaponName + kPierceSuffix, m_Pierce, file, eng::Location::Cache);
}

// Restores the saved values first and lights the HUD afterwards, because the icons are worked out
// by comparing the restored gun with its pristine asset.
void WeaponData::LoadState() {
    // A damaged file throws eng::SaveError: the resume's broken-save handling.
    if (!IsLive() || m_Store == nullptr) return;
    const char* file = SaveFiles::kPlayer;
    // A save that lacks this gun's magazine key leaves the asset and the HUD as they are.
    if (!m_Store->KeyExists(m_WeaponName + kMaxAmmoSuffix, file)) return;
    // IsLive has already established that this pointer is not null.
    const WeaponData& pristine = *m_DefaultWeaponData;

    const int maxAmmo = m_Store->Read<int>(m_WeaponName + kMaxAmmoSuffix, file);
    // A saved magazine below 1 is dropped and the current one kept; the remaining keys are still
    // read.
    if (maxAmmo >= 1) {
        m_MaxAmmo = maxAmmo;
    } else {
        eng::Log::Warning("[WeaponData:LoadState] \"" + m_WeaponName + "\": the saved magazine of " +
                          std::to_string(maxAmmo) + " rounds is not a magazine; keeping " + std::to_string(m_MaxAmmo) +
                          ".");
    }
    // Replaces the table instead of adding to it, so loading twice does not stack upgrades. If 3
    // entries were saved for a range of 5, distance index 4 later uses entry 2.
    m_DamageIndex = m_Store->Read<std::vector<int>>(m_WeaponName + kDamageIndexSuffix, file);
    if (static_cast<int>(m_DamageIndex.size()) < m_Range)
        eng::Log::Warning("[WeaponData:LoadState] \"" + m_WeaponName + "\": the saved damage table has " +
                          std::to_string(m_DamageIndex.size()) + " entries for a range of " + std::to_string(m_Range) +
                          "; far shots use its last entry.");
    // The flags fall back to false when their key is missing.
    m_DestroyWalls = m_Store->Read<bool>(m_WeaponName + kDestroyWallsSuffix, false, file);
    m_Knockback = m_Store->Read<bool>(m_WeaponName + kKnockbackSuffix, false, file);
    m_Pierce = m_Store->Read<bool>(m_WeaponName + kPierceSuffix, false, file);
    m_WarnedDamageIndex = false;

    // Sends one status call for each round above the pristine magazine: 4 pristine and 6 restored
    // rounds make two calls, and an equal or smaller magazine makes none.
    for (int round = pristine.m_MaxAmmo; round < m_MaxAmmo; ++round) m_Hud->SetItemStatus("Ammo", true);
    // True only when both tables hold the entry and the live value is strictly higher, so a
    // pristine 2 restored as 3 counts and an unchanged 2 does not.
    const auto raised = [&](std::size_t t_Entry) {
        const std::optional<int> live = Entry(m_DamageIndex, t_Entry);
        const std::optional<int> base = Entry(pristine.m_DamageIndex, t_Entry);
        return live && base && *live > *base;
    };
    if (raised(kCloseEntry)) m_Hud->SetItemStatus("Sawed Off", true);
    if (raised(kFarEntry)) m_Hud->SetItemStatus("Scope", true);
    // The three flags are shown from the restored value alone, with no comparison to the pristine
    // asset.
    if (m_Pierce) m_Hud->SetItemStatus("Pierce", true);
    if (m_DestroyWalls) m_Hud->SetItemStatus("Sledgehammer", true);
    if (m_Knockback) m_Hud->SetItemStatus("Knockback", true);
}

// Keeps the same rule as a loaded file: range 5 and five entries. The default pointer stays null,
// so the result counts as pristine until the caller links it to another asset.
WeaponData WeaponData::Defaults(const std::string& t_Name) {
    WeaponData data;
    data.m_WeaponName = t_Name.empty() ? "Pistol" : t_Name;
    data.m_MaxAmmo = 4;
    data.m_Range = kMinimumRange;
    data.m_DamageIndex = {2, 2, 1, 1, 1};
    return data;
}

// Builds into a local object and moves it out only when every check has passed, so on failure
// t_Out is unchanged and t_Error holds the reason.
bool WeaponData::FromJson(const json& t_Json, WeaponData& t_Out, std::string& t_Error,
                          const eng::AudioLibrary* t_Clips) {
    eng::JsonSchema schema("");
    WeaponData data;
    if (!t_Json.is_object()) {
        t_Error = "the file must hold one object";
        return false;
    }
    schema.WarnUnknownKeys(t_Json, "",
                           {"format", "WeaponName", "MaxAmmo", "Range", "DamageIndex", "Pierce", "DestroyWalls",
                            "Knockback", "MuzzleFlash", "WeaponSprite", "WeaponFireSprite", "BulletSprite", "Sounds"});
    schema.Format(t_Json, kFormat, kFormat);
    data.m_WeaponName = schema.String(t_Json, "", "WeaponName");
    if (schema.Ok() && data.m_WeaponName.empty())
        schema.Fail("WeaponName", "must not be empty (it prefixes the save keys)");
    data.m_MaxAmmo = schema.Integer(t_Json, "", "MaxAmmo", std::nullopt, 1, kMaximumAmmo);
    data.m_Range = schema.Integer(t_Json, "", "Range", std::nullopt, kMinimumRange, kMaximumRange);
    // Skipped after an earlier error, because the length check at the end relies on a valid
    // m_Range.
    if (schema.Ok()) {
        const auto table = t_Json.find("DamageIndex");
        if (table == t_Json.end() || !table->is_array()) {
            schema.Fail("DamageIndex", "must be a list of damage numbers, nearest first");
        } else {
            for (std::size_t i = 0; i < table->size() && schema.Ok(); ++i) {
                const json& entry = (*table)[i];
                // The type test comes first because get throws on a value that is not a number.
                // Reading as long long before narrowing matters too: 4294967298 would wrap to 2 in
                // a 32-bit int and pass. A value written as 1.0 is refused as well.
                if (!entry.is_number_integer() || entry.get<long long>() < 0 || entry.get<long long>() > kMaximumDamage)
                    schema.Fail("DamageIndex[" + std::to_string(i) + "]",
                                "must be a whole number in 0 ... " + std::to_string(kMaximumDamage));
                else
                    data.m_DamageIndex.push_back(entry.get<int>());
            }
            // Only a short table is refused. With a range of 6, five entries fail and eight pass;
            // SetToDefaults later copies just the first six.
            if (schema.Ok() && static_cast<int>(data.m_DamageIndex.size()) < data.m_Range)
                schema.Fail("DamageIndex", "has " + std::to_string(data.m_DamageIndex.size()) +
                                               " entries; it needs one for each of the " +
                                               std::to_string(data.m_Range) + " tiles of range");
        }
    }
    data.m_Pierce = schema.Boolean(t_Json, "", "Pierce", false);
    data.m_DestroyWalls = schema.Boolean(t_Json, "", "DestroyWalls", false);
    data.m_Knockback = schema.Boolean(t_Json, "", "Knockback", false);
    const std::string flash = schema.String(t_Json, "", "MuzzleFlash", std::string("PISTOL"));
    const std::optional<FlashType> flashType = ParseFlashType(flash);
    if (schema.Ok() && !flashType)
        schema.Fail("MuzzleFlash", "must be PISTOL, SHOTGUN, RIFLE or SMG, found \"" + flash + "\"");
    // The fallback value only keeps this line valid after an error; the object is then discarded
    // below.
    data.m_MuzzleFlashType = flashType.value_or(FlashType::PISTOL);
    data.m_WeaponSprite = schema.String(t_Json, "", "WeaponSprite", std::string());
    data.m_WeaponFireSprite = schema.String(t_Json, "", "WeaponFireSprite", std::string());
    data.m_BulletSprite = schema.String(t_Json, "", "BulletSprite", std::string());
    // Clips are looked up only once all the fields above have passed. Without a Sounds object
    // every clip pointer stays null.
    if (schema.Ok()) {
        const auto sounds = t_Json.find("Sounds");
        if (sounds != t_Json.end() && schema.IsObject(*sounds, "Sounds")) {
            schema.WarnUnknownKeys(*sounds, "Sounds", {"Aim", "Fire", "Empty", "Reload", "Shell"});
            data.m_Sounds.aim =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Aim", std::string()), "WeaponData");
            data.m_Sounds.fire =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Fire", std::string()), "WeaponData");
            data.m_Sounds.empty =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Empty", std::string()), "WeaponData");
            data.m_Sounds.reload =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Reload", std::string()), "WeaponData");
            data.m_Sounds.shell =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Shell", std::string()), "WeaponData");
        }
    }
    if (!schema.Ok()) {
        // Drops the first two characters of the schema's message, as LoadFile puts the path and
        // its own separator in front.
        t_Error = schema.Error().substr(2);
        return false;
    }
    // Overwrites all of t_Out, including its default pointer, store and HUD door, so pass a fresh
    // object and link it afterwards.
    t_Out = std::move(data);
    return true;
}

// An unreadable file, a refused field and a name mismatch all end in fallBack. *t_Failed is set on
// failure but not cleared on success, so the caller must start it at false.
WeaponData WeaponData::LoadFile(const std::string& t_Path, const eng::AudioLibrary* t_Clips, bool* t_Failed) {
    // The fallback keeps the file's name, so its save keys and the class that carries it still match.
    std::string stem = t_Path.substr(t_Path.find_last_of("/\\") + 1);
    // Cuts at the first dot, so "Rifle.v2.json" gives "Rifle", and a weapon name containing a dot
    // can never match its file.
    stem = stem.substr(0, stem.find('.'));
    const auto fallBack = [&](const std::string& t_Problem) {
        if (t_Failed) *t_Failed = true;
        eng::Log::Error("[WeaponData:LoadFile] " + t_Problem + "; using safe defaults for \"" + stem + "\".");
        return Defaults(stem);
    };
    eng::JsonSchema file(t_Path);
    const std::optional<json> parsed = file.ReadFile();
    if (!parsed) return fallBack(file.Error());
    WeaponData data;
    std::string error;
    if (!FromJson(*parsed, data, error, t_Clips)) return fallBack(t_Path + ": " + error);
    if (data.m_WeaponName != stem)
        return fallBack(t_Path + ": WeaponName: \"" + data.m_WeaponName + "\" must match the file's name");
    return data;
}

}  // namespace qm
