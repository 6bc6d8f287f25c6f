#pragma once
// The upgrade catalogue as the designers write it: assets/upgrades/catalogue.json lists each
// upgrade's kind (which effect it has), name (its save key's stem; the flashlight's must be
// "Flashlight"), description (the menu button's text), icon sprite and uses per run, in the
// order the menu adds them to a fresh run.
//
// The library keeps only these plain entries. Every upgrade menu makes its own upgrade objects
// from them, so nothing a run does to an upgrade lives on in the process after that run's scene.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/World.hpp"

namespace qm {

struct UpgradeEntry {
    std::string kind;
    std::string name;
    std::string description;
    std::string icon;
    int uses = 1;
};

class UpgradeLibrary : public eng::Service {
public:
    static constexpr const char* kCatalogueFile = "upgrades/catalogue.json";

    // Reads the catalogue. A broken entry is logged (file and field) and left out; a missing or
    // unreadable file is logged and leaves the catalogue empty. Returns 1 on any fault, else 0.
    int LoadFile(const std::string& t_Path);
    // False, with t_Error naming the field, when an entry is broken.
    static bool EntryFromJson(const nlohmann::json& t_Json, UpgradeEntry& t_Out, std::string& t_Error);

    // Read from the content folder on first use when nobody loaded it.
    const std::vector<UpgradeEntry>& Entries();
    bool Loaded() const { return m_Loaded; }

private:
    std::vector<UpgradeEntry> m_Entries;
    bool m_Loaded = false;
};

}  // namespace qm
