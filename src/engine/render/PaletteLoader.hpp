#pragma once
// Reads the palette files of assets/palettes: a JSON object with the two tones of a level's
// one-bit picture and optional mid tones,
//   {"name": "city", "dark": "#1b1b2f", "light": "#e8e1c8",
//    "mid": [{"from": 64, "to": 127, "color": "#45405e"}]}
// giving a 256-entry palette: luminance below 128 shows the dark tone, 128 and up the light tone
// (so pixel 128, the palette's primary colour, is the light tone), and each mid range overrides
// its entries. A fault names the file and the field and yields the grey ramp, so the game still
// shows a readable picture.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Vector.hpp"
#include "engine/render/Palette.hpp"

namespace eng {

struct PaletteLoadResult {
    bool ok = false;
    Palette palette;  // the grey ramp (named after the file) unless ok
};

class PaletteLoader {
public:
    static constexpr std::string_view kExtension = ".json";

    static PaletteLoadResult Parse(std::string_view t_Json, const std::string& t_Name, const std::string& t_Source);
    static PaletteLoadResult LoadFile(const std::string& t_Path, const std::string& t_Name);
    // "#rrggbb" (either case) to an opaque colour.
    static std::optional<Color> ParseColor(std::string_view t_Text);
};

}  // namespace eng
