#pragma once
// The process's guns: the pristine and the live asset of every weapon file in the content
// folder's "weapons" folder, read on first use (or from LoadFolder). The live asset of a gun
// points at its pristine one, so a new run can reset it; both live as long as the world.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.hpp"
#include "weapons/WeaponData.hpp"

namespace qm {

class WeaponLibrary : public eng::Service {
public:
    // Reads every .json file in the folder. Returns the number that could not be used.
    int LoadFolder(const std::string& t_Folder);
    bool Loaded() const { return m_Loaded; }

    // Null for a name the library does not hold.
    const WeaponData* Pristine(const std::string& t_Name);
    // Never null: a name the library does not hold logs an error and gets a safe default gun
    // under that name (added to the library, so the error is logged once).
    WeaponData* Live(const std::string& t_Name);

private:
    struct Entry {
        std::unique_ptr<WeaponData> pristine;
        std::unique_ptr<WeaponData> live;
    };
    void EnsureLoaded();
    Entry* Find(const std::string& t_Name);

    bool m_Loaded = false;
    std::vector<Entry> m_Weapons;
};

}  // namespace qm
