/*
 * Stores fonts by name and hands them out so that a text being drawn gets something to draw with
 * even when its font is missing. LoadFolder reads files and passes each font it gets to Add; Get
 * asks Find and falls back on the placeholder. DefaultFont loads the built-in folder on demand,
 * guarded by m_TriedBuiltIn, and then goes through Get like any other name.
 */
#include "engine/ui/FontLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/ContentFiles.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"

namespace eng {

FontLibrary::FontLibrary() : m_Placeholder(BitmapFont::Placeholder()) {}

int FontLibrary::LoadFolder(const std::string& t_Folder) {
    namespace fs = std::filesystem;
    // Set before the folder is checked, so a failed try counts too and DefaultFont does not go
    // back to the disk for each text. Loading any folder sets it, not just the built-in one.
    m_TriedBuiltIn = true;
    std::error_code ec;
    if (!fs::is_directory(t_Folder, ec)) {
        Log::Error("[FontLibrary:LoadFolder] The font folder \"" + t_Folder + "\" does not exist.");
        return 1;
    }
    std::string listing;
    const std::vector<fs::path> files = ListContentFiles(t_Folder, ".font", listing);
    if (!listing.empty())
        Log::Warning("[FontLibrary:LoadFolder] Could not read all of \"" + t_Folder + "\": " + listing);
    int failures = 0;
    for (const fs::path& file : files) {
        int errors = 0;
        std::optional<BitmapFont> font = BitmapFont::LoadFile(file.string(), &errors);
        if (!font) {
            ++failures;
            continue;
        }
        if (errors > 0) ++failures;  // loaded, but some glyphs will show as boxes
        // Two files with the same stem share a name, so the later one in the list replaces the
        // earlier.
        Add(file.stem().string(), std::move(*font));
    }
    return failures;
}

int FontLibrary::LoadBuiltIn() { return LoadFolder(GetWorld().GetService<ContentFolder>().Path("fonts")); }

const BitmapFont& FontLibrary::Add(const std::string& t_Name, BitmapFont t_Font) {
    m_Warned.erase(t_Name);
    // Replacing assigns into the existing map entry, so references and pointers handed out earlier
    // stay valid and see the new font.
    return m_Fonts.insert_or_assign(t_Name, std::move(t_Font)).first->second;
}

const BitmapFont* FontLibrary::Find(const std::string& t_Name) const {
    const auto it = m_Fonts.find(t_Name);
    return it == m_Fonts.end() ? nullptr : &it->second;
}

const BitmapFont& FontLibrary::Get(const std::string& t_Name) {
    if (const BitmapFont* f = Find(t_Name)) return *f;
    if (!m_Warned[t_Name]) Log::Warning("[FontLibrary:Get] No font named \"" + t_Name + "\"; its texts draw as boxes.");
    m_Warned[t_Name] = true;
    return m_Placeholder;
}

const BitmapFont& FontLibrary::DefaultFont() {
    if (m_Fonts.empty() && !m_TriedBuiltIn) LoadBuiltIn();
    return Get(kDefaultFont);
}

}  // namespace eng
