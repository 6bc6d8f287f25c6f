#pragma once
// Reads the text sprite files of assets/sprites: character grids, one character per pixel, with a
// few header words (the format is described in assets/sprites/README.md). A file with several
// frames is a sheet: its frames are named "name#0", "name#1", ...; a file with one frame is the
// sprite "name". Any fault in a file is one error line naming the file and line, and the file
// yields nothing (its names then draw the library's placeholder), never a crash.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace eng {

struct SpriteLoadResult {
    bool ok = false;
    std::vector<Sprite> sprites;  // empty unless ok
};

class SpriteLoader {
public:
    static constexpr std::string_view kExtension = ".sprite";
    static constexpr int kMaxSize = 4096;

    // t_Name is the sprite (or sheet) name, t_Source names the text in log lines (its path).
    static SpriteLoadResult Parse(std::string_view t_Text, const std::string& t_Name, const std::string& t_Source);
    static SpriteLoadResult LoadFile(const std::string& t_Path, const std::string& t_Name);
};

}  // namespace eng
