#pragma once
// Every palette the game uses, by name, loaded from the JSON files under assets/palettes at
// start-up ("city" from city.json). Like the sprite library it never fails a lookup: an unknown
// name gives the "default" palette (the grey ramp until one is loaded) and one warning per name,
// so a level with a misspelt palette still shows a readable picture.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Palette.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class PaletteLibrary : public Service {
public:
    static constexpr const char* kDefaultName = "default";

    PaletteLibrary();

    // Loads every palette file directly in t_Folder; returns the number that failed (each
    // logged, each stored as the grey ramp under its name).
    int LoadFolder(const std::string& t_Folder);
    // Adds (or replaces, keeping the address) a palette under its name.
    const Palette* Add(Palette t_Palette);

    // Never null: the default palette when the name is unknown.
    const Palette* Get(const std::string& t_Name) const;
    // Null when unknown, without a warning.
    const Palette* Find(const std::string& t_Name) const;
    const Palette* DefaultPalette() const;
    std::vector<std::string> Names() const;
    std::size_t size() const { return m_Palettes.size(); }

private:
    std::map<std::string, std::unique_ptr<Palette>> m_Palettes;
    Palette m_GreyRamp;
    mutable std::map<std::string, bool> m_Warned;
};

}  // namespace eng
