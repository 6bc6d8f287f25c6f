/*
 * Stores sprites by name and answers Get and Frames with something drawable even for an unknown
 * name. A folder load names each listed file from its path, lets SpriteLoader parse it, and adds
 * the resulting sprites: one for a plain file, one per frame for a sheet. The placeholder is kept
 * outside the map, so Find does not return it and size() does not count it.
 */
#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/ContentFiles.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLoader.hpp"

namespace eng {

namespace {
namespace fs = std::filesystem;

// A 16 x 16 box with both diagonals: unmistakable on screen, in either palette tone.
std::unique_ptr<Sprite> MakePlaceholder() {
    auto s = std::make_unique<Sprite>();
    s->name = "placeholder";
    s->width = 16;
    s->height = 16;
    // Light and fully opaque at first; the loop then draws the dark lines. x == 15 - y is the
    // second diagonal, as at (12, 3).
    s->luminance.assign(256, 255);
    s->alpha.assign(256, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x == 0 || y == 0 || x == 15 || y == 15 || x == y || x == 15 - y) s->luminance[y * 16 + x] = 0;
    return s;
}
}  // namespace

SpriteLibrary::SpriteLibrary() : m_Placeholder(MakePlaceholder()) {}

int SpriteLibrary::LoadFolder(const std::string& t_Folder) {
    std::error_code ec;
    if (!fs::is_directory(t_Folder, ec)) {
        Log::Error("[SpriteLibrary:LoadFolder] " + t_Folder + ": not a folder; every sprite will show the placeholder");
        return 1;
    }
    std::string listing;
    const std::vector<fs::path> files = ListContentFiles(t_Folder, SpriteLoader::kExtension, listing);
    // A listing error does not end the load; the files returned along with it are still read.
    if (!listing.empty())
        Log::Error("[SpriteLibrary:LoadFolder] " + t_Folder + ": " + listing + " while listing sprite files");

    int failed = 0;
    for (const fs::path& file : files) {
        const std::string name = ContentName(file, t_Folder);
        SpriteLoadResult result = SpriteLoader::LoadFile(file.string(), name);
        // Unlike a palette file, a failed sprite file adds nothing, so Get gives the placeholder
        // unless the name is already stored.
        if (!result.ok) {
            ++failed;
            continue;
        }
        for (Sprite& s : result.sprites) Add(std::move(s));
    }
    return failed;
}

const Sprite* SpriteLibrary::Add(Sprite t_Sprite) {
    // Taken before the move below empties t_Sprite; it serves as the key.
    const std::string name = t_Sprite.name;
    m_Warned.erase(name);
    auto it = m_Sprites.find(name);
    if (it != m_Sprites.end()) {
        // Renderers and tile maps hold the pointer: replace the picture, keep the address.
        *it->second = std::move(t_Sprite);
        return it->second.get();
    }
    auto stored = std::make_unique<Sprite>(std::move(t_Sprite));
    const Sprite* ptr = stored.get();
    m_Sprites.emplace(name, std::move(stored));
    return ptr;
}

const Sprite* SpriteLibrary::Find(const std::string& t_Name) const {
    // An exact name wins over the first frame of a sheet.
    if (const auto it = m_Sprites.find(t_Name); it != m_Sprites.end()) return it->second.get();
    // A sheet asked for by its own name shows its first frame.
    if (const auto it = m_Sprites.find(t_Name + "#0"); it != m_Sprites.end()) return it->second.get();
    return nullptr;
}

const Sprite* SpriteLibrary::Get(const std::string& t_Name) const {
    if (const Sprite* s = Find(t_Name)) return s;
    if (!m_Warned[t_Name]) {
        m_Warned[t_Name] = true;
        Log::Warning("[SpriteLibrary:Get] No sprite named \"" + t_Name + "\"; showing the placeholder");
    }
    return m_Placeholder.get();
}

std::vector<const Sprite*> SpriteLibrary::Frames(const std::string& t_Name) const {
    std::vector<const Sprite*> out;
    // Counts up to the first missing number, so with #0, #1 and #3 stored it returns two frames.
    for (std::size_t i = 0;; ++i) {
        const auto it = m_Sprites.find(t_Name + "#" + std::to_string(i));
        if (it == m_Sprites.end()) break;
        out.push_back(it->second.get());
    }
    // Through Get the list has at least one element: the single sprite, or the placeholder with
    // its warning.
    if (out.empty()) out.push_back(Get(t_Name));
    return out;
}

}  // namespace eng
