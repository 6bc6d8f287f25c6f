#pragma once
// The designer data of one gun: magazine size, range, the damage table by distance, the three
// flags upgrades can switch on (pierce, wall breaking, knockback), the muzzle flash and the HUD
// sprites, and the sounds the weapon controller plays. As with the player's data there is a
// pristine asset per gun, read from assets/weapons/<name>.json, and a live asset the player's
// controller fires with; upgrades change only the live one and a new run resets it.
//
// Every gun keeps the rule the data is made to: a range of at least 5 tiles and a damage table
// with at least one entry per tile of range (the close-range and long-range upgrades raise
// entries 0 to 4). A file that breaks it is refused when loaded; and whatever an asset holds,
// a damage lookup never reads past the end of its table: it takes the nearest entry and warns
// once.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/SaveKeys.hpp"
#include "doors/Door.hpp"
#include "doors/GameTypes.hpp"
#include "doors/ISaveable.hpp"
#include "doors/IUIMaster.hpp"

namespace eng {
class AudioLibrary;
struct AudioClip;
class SaveStore;
}  // namespace eng

namespace qm {

class WeaponData : public ISaveable {
public:
    static constexpr int kMinimumRange = 5;
    // Save key suffixes after the weapon's name (in the Player file).
    static constexpr const char* kMaxAmmoSuffix = SaveKeys::Player::kMaxAmmoSuffix;
    static constexpr const char* kDamageIndexSuffix = SaveKeys::Player::kDamageIndexSuffix;
    static constexpr const char* kDestroyWallsSuffix = SaveKeys::Player::kDestroyWallsSuffix;
    static constexpr const char* kKnockbackSuffix = SaveKeys::Player::kKnockbackSuffix;
    static constexpr const char* kPierceSuffix = SaveKeys::Player::kPierceSuffix;

    // The sounds of the gun, handed to the weapon controller that equips it.
    struct Sounds {
        const eng::AudioClip* aim = nullptr;
        const eng::AudioClip* fire = nullptr;
        const eng::AudioClip* empty = nullptr;
        const eng::AudioClip* reload = nullptr;
        const eng::AudioClip* shell = nullptr;
    };

    // Also the prefix of the gun's save keys, so every gun's name is different.
    std::string m_WeaponName = "UNKNOWN";
    // The pristine asset this live one resets from; null on the pristine asset itself.
    const WeaponData* m_DefaultWeaponData = nullptr;
    int m_MaxAmmo = 4;
    // Tiles from the shooter's tile centre.
    int m_Range = 4;
    // Damage by distance index, 0 = the adjacent tile.
    std::vector<int> m_DamageIndex;
    bool m_Pierce = false;
    bool m_DestroyWalls = false;
    bool m_Knockback = false;
    FlashType m_MuzzleFlashType = FlashType::PISTOL;
    // Sprite names of the HUD's weapon image, firing image and round.
    std::string m_WeaponSprite;
    std::string m_WeaponFireSprite;
    std::string m_BulletSprite;
    Sounds m_Sounds;

    // Where the live asset saves and what it lights (null: nothing).
    eng::SaveStore* m_Store = nullptr;
    Door<IUIMaster> m_Hud;

    void Bind(eng::SaveStore* t_Store, Door<IUIMaster> t_Hud);
    bool IsLive() const { return m_DefaultWeaponData != nullptr && m_DefaultWeaponData != this; }

    const std::string& GetName() const { return m_WeaponName; }
    int GetMaxAmmo() const { return m_MaxAmmo; }
    int GetRange() const { return m_Range; }
    // The damage at a distance index. An index outside the table takes the nearest entry (one
    // warning per asset); an empty table deals 0.
    int GetDamage(int t_Index) const;
    const std::vector<int>& GetDamageIndex() const { return m_DamageIndex; }
    // Raises one entry of the table (the barrel and scope upgrades); an index the table lacks is
    // refused with a warning.
    bool AddDamage(int t_Index, int t_Amount);
    const std::string& GetAmmoTypeSprite() const { return m_BulletSprite; }
    const std::string& GetWeaponSprite() const { return m_WeaponSprite; }
    const std::string& GetWeaponFireSprite() const { return m_WeaponFireSprite; }
    FlashType GetMuzzleFlash() const { return m_MuzzleFlashType; }
    bool HasPierce() const { return m_Pierce; }
    bool HasDestroyWalls() const { return m_DestroyWalls; }
    bool HasKnockback() const { return m_Knockback; }

    // Ignored on a pristine asset.
    void SetMaxAmmo(int t_MaxAmmo);
    void SetPierce(bool t_Pierce) { m_Pierce = t_Pierce; }
    void SetDestroyWalls(bool t_DestroyWalls) { m_DestroyWalls = t_DestroyWalls; }
    void SetKnockback(bool t_Knockback) { m_Knockback = t_Knockback; }

    // Copies the pristine asset: name, magazine, range, the first m_Range entries of the table,
    // sprites, sounds and flags (not the muzzle flash).
    void SetToDefaults();

    // Live asset only: the gun's five keys in the cached Player file.
    void CacheState() override;
    // Live asset only, when the name + "_MaxAmmo" key is stored; relights the HUD's upgrade
    // status icons to match.
    void LoadState() override;
    // The gun's keys go with the whole Player file.
    void DeleteState() override {}

    static WeaponData Defaults(const std::string& t_Name);
    // Reads one weapon file, <WeaponName>.json; a schema fault (the range rule included) is
    // logged naming the file and the field, and safe defaults under the file's name are returned
    // instead (and *t_Failed set).
    static WeaponData LoadFile(const std::string& t_Path, const eng::AudioLibrary* t_Clips, bool* t_Failed = nullptr);
    static bool FromJson(const nlohmann::json& t_Json, WeaponData& t_Out, std::string& t_Error,
                         const eng::AudioLibrary* t_Clips);

private:
    // The table lookup warns once per asset, not once per shot.
    mutable bool m_WarnedDamageIndex = false;
};

}  // namespace qm
