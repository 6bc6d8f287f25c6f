#pragma once
// Every font the interface uses, by name, loaded from the font files under assets/fonts. A text
// that asks for an unknown font, or a game whose font files are missing, gets the placeholder
// font (every character a box) and one warning per name: text then shows as boxes instead of
// taking the game down.

#include <map>
#include <string>

#include "engine/scene/World.hpp"
#include "engine/ui/BitmapFont.hpp"

namespace eng {

class FontLibrary : public Service {
public:
    // The font texts use unless they name another.
    static constexpr const char* kDefaultFont = "quell";

    FontLibrary();

    // Loads every "*.font" file below t_Folder, in name order; a font's name is its file name
    // without the extension. Returns the number of files that failed (each already logged).
    int LoadFolder(const std::string& t_Folder);
    // Loads the fonts shipped with the game (assets/fonts of the source tree).
    int LoadBuiltIn();
    // Adds (or replaces) a font under a name; returns the stored one.
    const BitmapFont& Add(const std::string& t_Name, BitmapFont t_Font);

    // Null when unknown, without a warning.
    const BitmapFont* Find(const std::string& t_Name) const;
    // Never fails: the placeholder, with one warning per name, when the name is unknown.
    const BitmapFont& Get(const std::string& t_Name);
    // The font named kDefaultFont. When nothing has been loaded yet the built-in fonts are
    // loaded first, so that a text drawn before start-up finished still reads.
    const BitmapFont& DefaultFont();
    const BitmapFont& Placeholder() const { return m_Placeholder; }
    std::size_t size() const { return m_Fonts.size(); }

private:
    std::map<std::string, BitmapFont> m_Fonts;
    std::map<std::string, bool> m_Warned;
    BitmapFont m_Placeholder;
    bool m_TriedBuiltIn = false;
};

}  // namespace eng
