/*
 * Reads the upgrade catalogue from JSON into plain entries, checking each one before it is kept.
 * LoadFile parses the file and passes every array element to EntryFromJson, which uses ReadString
 * for the text fields; broken or repeated entries are logged and skipped while the rest stay.
 * Entries loads the default file on first use and afterwards returns the same list.
 */
#include "upgrades/UpgradeLibrary.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "upgrades/UpgradeData.hpp"

namespace qm {

namespace {

// An absent optional field succeeds and leaves t_Out as it was, so the entry's default stands. A
// field that is present but not a string, null included, fails even when optional.
bool ReadString(const nlohmann::json& t_Json, const char* t_Field, bool t_Required, std::string& t_Out,
                std::string& t_Error) {
    const auto it = t_Json.find(t_Field);
    if (it == t_Json.end()) {
        if (t_Required) t_Error = std::string(t_Field) + ": missing";
        return !t_Required;
    }
    if (!it->is_string()) {
        t_Error = std::string(t_Field) + ": must be a string";
        return false;
    }
    t_Out = it->get<std::string>();
    return true;
}

}  // namespace

bool UpgradeLibrary::EntryFromJson(const nlohmann::json& t_Json, UpgradeEntry& t_Out, std::string& t_Error) {
    if (!t_Json.is_object()) {
        t_Error = "must be an object";
        return false;
    }
    // Filled locally and moved out only at the end, so a failed check leaves t_Out untouched.
    UpgradeEntry entry;
    if (!ReadString(t_Json, "kind", true, entry.kind, t_Error)) return false;
    // Makes an upgrade and discards it, so the accepted kinds are exactly those MakeUpgrade can
    // build, with no second list to keep in step.
    if (!MakeUpgrade(entry.kind)) {
        t_Error = "kind: unknown upgrade kind \"" + entry.kind + "\"";
        return false;
    }
    if (!ReadString(t_Json, "name", true, entry.name, t_Error)) return false;
    if (entry.name.empty()) {
        t_Error = "name: must not be empty";
        return false;
    }
    if (entry.kind == "FlashlightUpgrade" && entry.name != "Flashlight") {
        t_Error = "name: the flashlight upgrade must be named \"Flashlight\"";
        return false;
    }
    if (!ReadString(t_Json, "description", false, entry.description, t_Error)) return false;
    if (!ReadString(t_Json, "icon", false, entry.icon, t_Error)) return false;
    if (const auto uses = t_Json.find("uses"); uses != t_Json.end()) {
        // The type test must come first, as get<int> would throw on a string. A value written as
        // 2.0 is rejected too, because the parser stores it as a float.
        if (!uses->is_number_integer() || uses->get<int>() < 1) {
            t_Error = "uses: must be a whole number of at least 1";
            return false;
        }
        entry.uses = uses->get<int>();
    }
    t_Out = std::move(entry);
    return true;
}

int UpgradeLibrary::LoadFile(const std::string& t_Path) {
    // Set before reading, so a failed load also counts as loaded and Entries does not retry and
    // log the same error at every call.
    m_Loaded = true;
    m_Entries.clear();
    std::string readError;
    const std::optional<nlohmann::json> parsed = eng::JsonReader::ReadFile(t_Path, readError);
    if (!parsed) {
        eng::Log::Error("[UpgradeLibrary] " + t_Path + ": " + readError + "; no upgrades will be offered");
        return 1;
    }
    const nlohmann::json& json = *parsed;
    const auto list = json.is_object() ? json.find("upgrades") : json.end();
    if (list == json.end() || !list->is_array()) {
        eng::Log::Error("[UpgradeLibrary] " + t_Path + ": upgrades: must be an array of upgrade entries");
        return 1;
    }
    int faults = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        UpgradeEntry entry;
        std::string error;
        if (!EntryFromJson((*list)[i], entry, error)) {
            eng::Log::Error("[UpgradeLibrary] " + t_Path + ": upgrades[" + std::to_string(i) + "]." + error +
                            "; the upgrade is left out");
            ++faults;
            continue;
        }
        bool duplicate = false;
        // Compares with the entries kept so far, so the first use of a name wins and a name from a
        // rejected entry is still free.
        for (const UpgradeEntry& known : m_Entries) duplicate = duplicate || known.name == entry.name;
        if (duplicate) {
            eng::Log::Error("[UpgradeLibrary] " + t_Path + ": upgrades[" + std::to_string(i) + "].name: \"" +
                            entry.name + "\" is used twice (names are save keys); the second is left out");
            ++faults;
            continue;
        }
        m_Entries.push_back(std::move(entry));
    }
    // Tells of a fault, not of an empty list: ten entries with two broken give 1, and eight are
    // still offered.
    return faults > 0 ? 1 : 0;
}

const std::vector<UpgradeEntry>& UpgradeLibrary::Entries() {
    if (!m_Loaded) LoadFile(GetWorld().GetService<eng::ContentFolder>().Path(kCatalogueFile));
    return m_Entries;
}

}  // namespace qm
