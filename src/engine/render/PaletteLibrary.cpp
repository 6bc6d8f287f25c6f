/*
 * Keeps palettes by name and turns each palette file of a folder into one entry of the map.
 * Loading goes through PaletteLoader and Add; lookups go through Find, with Get falling back to
 * the palette called "default" and then to the built-in grey ramp. Palettes live behind
 * unique_ptr, so a returned address survives both further insertions and a replacement under the
 * same name.
 */
#include "engine/render/PaletteLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/render/PaletteLoader.hpp"

namespace eng {

namespace fs = std::filesystem;

PaletteLibrary::PaletteLibrary() { m_GreyRamp.SetName(kDefaultName); }

int PaletteLibrary::LoadFolder(const std::string& t_Folder) {
    std::error_code ec;
    if (!fs::is_directory(t_Folder, ec)) {
        Log::Error("[PaletteLibrary:LoadFolder] " + t_Folder + ": not a folder; every palette will be the grey ramp");
        return 1;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(t_Folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == PaletteLoader::kExtension) files.push_back(it->path());
    if (ec)
        Log::Error("[PaletteLibrary:LoadFolder] " + t_Folder + ": " + ec.message() + " while listing palette files");
    // Directory iteration has no fixed order; sorting makes the load order and the log repeatable.
    std::sort(files.begin(), files.end());

    int failed = 0;
    for (const fs::path& file : files) {
        PaletteLoadResult result = PaletteLoader::LoadFile(file.string(), file.stem().string());
        if (!result.ok) ++failed;
        // A failed file is stored too, as the grey ramp under the file's name, so Get finds it and
        // does not warn again.
        Add(std::move(result.palette));
    }
    return failed;
}

const Palette* PaletteLibrary::Add(Palette t_Palette) {
    // Copied before t_Palette is moved from, since the name is the map key.
    const std::string name = t_Palette.Name();
    m_Warned.erase(name);
    auto it = m_Palettes.find(name);
    if (it != m_Palettes.end()) {
        *it->second = std::move(t_Palette);
        return it->second.get();
    }
    auto stored = std::make_unique<Palette>(std::move(t_Palette));
    const Palette* ptr = stored.get();
    m_Palettes.emplace(name, std::move(stored));
    return ptr;
}

const Palette* PaletteLibrary::Find(const std::string& t_Name) const {
    const auto it = m_Palettes.find(t_Name);
    return it == m_Palettes.end() ? nullptr : it->second.get();
}

const Palette* PaletteLibrary::DefaultPalette() const {
    const Palette* p = Find(kDefaultName);
    return p ? p : &m_GreyRamp;
}

const Palette* PaletteLibrary::Get(const std::string& t_Name) const {
    if (const Palette* p = Find(t_Name)) return p;
    // operator[] adds a false entry on first sight, so the warning appears once until Add erases
    // the name.
    if (!m_Warned[t_Name]) {
        m_Warned[t_Name] = true;
        Log::Warning("[PaletteLibrary:Get] No palette named \"" + t_Name + "\"; using the default palette");
    }
    return DefaultPalette();
}

std::vector<std::string> PaletteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, palette] : m_Palettes) out.push_back(name);
    return out;
}

}  // namespace eng
