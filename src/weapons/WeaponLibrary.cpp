/*
 * Keeps a pristine and a live asset for each gun and hands them out by name. Pristine and Live
 * both load the content folder on first use, unless LoadFolder has already run. Each asset sits
 * behind its own unique_ptr, so pointers given to callers stay valid while the vector grows.
 */
#include "weapons/WeaponLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"

namespace qm {

// Marks the library loaded before reading, so an unreadable folder is not tried again on each
// lookup. That case returns 1 although no file was opened.
int WeaponLibrary::LoadFolder(const std::string& t_Folder) {
    m_Loaded = true;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(t_Folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) {
        eng::Log::Error("[WeaponLibrary:LoadFolder] " + t_Folder + ": cannot be read (" + error.message() +
                        "); the players carry safe default guns.");
        return 1;
    }
    // A stable order, whatever the file system lists first.
    std::sort(files.begin(), files.end());

    const eng::AudioLibrary* clips = GetWorld().FindService<eng::AudioLibrary>();
    int failures = 0;
    for (const std::filesystem::path& path : files) {
        bool failed = false;
        const WeaponData loaded = WeaponData::LoadFile(path.string(), clips, &failed);
        // A refused file is counted but still gets an entry, holding the defaults under its file's
        // name.
        if (failed) ++failures;
        Entry* entry = Find(loaded.m_WeaponName);
        if (entry == nullptr) {
            m_Weapons.push_back({std::make_unique<WeaponData>(), std::make_unique<WeaponData>()});
            entry = &m_Weapons.back();
        }
        // Replaced in place: controllers hold pointers to the live assets.
        *entry->pristine = loaded;
        WeaponData& live = *entry->live;
        // Saved first because the assignment below overwrites the store, the HUD door and the
        // default pointer with the loaded object's empty ones. Upgrades on the live gun are lost
        // in a reload.
        eng::SaveStore* store = live.m_Store;
        const Door<IUIMaster> hud = live.m_Hud;
        live = loaded;
        live.m_DefaultWeaponData = entry->pristine.get();
        live.Bind(store, hud);
    }
    return failures;
}

void WeaponLibrary::EnsureLoaded() {
    if (m_Loaded) return;
    LoadFolder(GetWorld().GetService<eng::ContentFolder>().Path("weapons"));
}

// The returned pointer leads into m_Weapons, so it must not be used after another push_back.
WeaponLibrary::Entry* WeaponLibrary::Find(const std::string& t_Name) {
    for (Entry& entry : m_Weapons)
        if (entry.pristine->m_WeaponName == t_Name) return &entry;
    return nullptr;
}

const WeaponData* WeaponLibrary::Pristine(const std::string& t_Name) {
    EnsureLoaded();
    Entry* entry = Find(t_Name);
    return entry ? entry->pristine.get() : nullptr;
}

WeaponData* WeaponLibrary::Live(const std::string& t_Name) {
    EnsureLoaded();
    if (Entry* entry = Find(t_Name)) return entry->live.get();
    eng::Log::Error("[WeaponLibrary] No gun is named \"" + t_Name + "\"; a safe default gun takes its place.");
    // The stand-in is a real live asset, so the player can still fire, reset and save it.
    WeaponData defaults = WeaponData::Defaults(t_Name);
    // Two separate copies, so that upgrades to the live gun leave the pristine one unchanged; the
    // link below is what makes IsLive true.
    m_Weapons.push_back({std::make_unique<WeaponData>(defaults), std::make_unique<WeaponData>(defaults)});
    m_Weapons.back().live->m_DefaultWeaponData = m_Weapons.back().pristine.get();
    return m_Weapons.back().live.get();
}

}  // namespace qm
