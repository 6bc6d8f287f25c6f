#pragma once
// Every sprite the game uses, by name, loaded from the text sprite files under assets/sprites at
// start-up. A name that is not there gives an obvious placeholder (a crossed box) and one
// warning per name, so a missing picture shows on screen instead of crashing the game.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class SpriteLibrary : public Service {
public:
    SpriteLibrary();

    // Loads every sprite file below t_Folder; names are the path relative to the folder without
    // the extension ("tiles/city_wall"), and frames of a sheet get "#n" ("player/survivor#3").
    // Returns the number of files that failed to load (each already logged).
    int LoadFolder(const std::string& t_Folder);
    // Adds (or replaces) a sprite; returns the stored one.
    const Sprite* Add(Sprite t_Sprite);

    // Never null: the placeholder when the name is unknown.
    const Sprite* Get(const std::string& t_Name) const;
    // Null when unknown, without a warning.
    const Sprite* Find(const std::string& t_Name) const;
    // The frames of a sheet in order ("name#0", "name#1", ...), or the single sprite "name".
    std::vector<const Sprite*> Frames(const std::string& t_Name) const;
    const Sprite* Placeholder() const { return m_Placeholder.get(); }
    std::size_t size() const { return m_Sprites.size(); }

private:
    std::map<std::string, std::unique_ptr<Sprite>> m_Sprites;
    std::unique_ptr<Sprite> m_Placeholder;
    mutable std::map<std::string, bool> m_Warned;
};

}  // namespace eng
