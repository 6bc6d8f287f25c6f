// sprite_preview: draws sprites the way the game colours them, into a PNG an artist can look at.
//
//   sprite_preview [options] OUT.png NAME_OR_PREFIX...   a contact sheet: every frame of every
//                                                        sprite whose name is or starts with one
//                                                        of the given words, in name order
//   sprite_preview [options] --maze ENV OUT.png          a small mock maze of one environment
//
// Options:
//   --palette NAME   colour through this palette (default: the environment's for --maze, else
//                    "default")
//   --scale N        picture pixels per sprite pixel (default 4)
//   --columns N      frames per row of a contact sheet (default 8)
//   --under NAME     draw this sprite beneath every frame (a floor, to judge contrast)
//   --light          a light background instead of a dark one
//   --class NAME     the player class standing in the mock maze (default survivor)
//   --assets DIR     the assets folder (default: the source tree's)
//
// Sprites are composited straight onto a luminance picture (clear pixels let the background or
// the --under sprite show) and coloured by the palette, so what you see is what a level shows.
// The cells of a contact sheet are framed in neutral grey, which no palette uses, so the edge of
// each sprite's clear area stays visible. Exit status: 0 on success, 1 when a sprite or the
// picture could not be made, 2 for a usage error.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteLoader.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kTile = 16;
constexpr int kGap = 2;  // sprite pixels of grey between cells
constexpr eng::Color kGapColor{128, 128, 128, 255};

struct Options {
    fs::path assets = QM_SOURCE_ASSETS;
    std::string palette;
    std::string under;
    std::string maze;
    std::string playerClass = "survivor";
    std::string out;
    std::vector<std::string> names;
    int scale = 4;
    int columns = 8;
    bool light = false;
};

void Usage(std::FILE* t_To) {
    std::fprintf(
        t_To,
        "usage: sprite_preview [--palette NAME] [--scale N] [--columns N] [--under NAME] [--light]\n"
        "                      [--assets DIR] OUT.png NAME_OR_PREFIX...\n"
        "       sprite_preview [--palette NAME] [--scale N] [--class NAME] [--assets DIR] --maze ENV OUT.png\n");
}

bool ParseInt(std::string_view t_Text, int t_Min, int t_Max, int& t_Out) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(std::string(t_Text), &used);
        if (used != t_Text.size() || value < t_Min || value > t_Max) return false;
        t_Out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// Returns 0 when the options are usable, otherwise the exit status (help is 0 but stops early:
// t_Stop tells).
int ParseOptions(int argc, char** argv, Options& t_Options, bool& t_Stop) {
    t_Stop = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() { return std::string(argv[++i]); };
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            t_Stop = true;
            return 0;
        } else if (arg == "--light") {
            t_Options.light = true;
        } else if ((arg == "--palette" || arg == "--under" || arg == "--maze" || arg == "--class" ||
                    arg == "--assets") &&
                   hasValue) {
            const std::string v = value();
            if (arg == "--palette") t_Options.palette = v;
            if (arg == "--under") t_Options.under = v;
            if (arg == "--maze") t_Options.maze = v;
            if (arg == "--class") t_Options.playerClass = v;
            if (arg == "--assets") t_Options.assets = v;
        } else if ((arg == "--scale" || arg == "--columns") && hasValue) {
            const std::string v = value();
            int& target = arg == "--scale" ? t_Options.scale : t_Options.columns;
            if (!ParseInt(v, 1, arg == "--scale" ? 32 : 256, target)) {
                std::fprintf(stderr, "sprite_preview: %s wants a small positive number, not '%s'\n",
                             std::string(arg).c_str(), v.c_str());
                return 2;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sprite_preview: unknown option '%s'\n", std::string(arg).c_str());
            Usage(stderr);
            return 2;
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.empty() || (t_Options.maze.empty() && positional.size() < 2) ||
        (!t_Options.maze.empty() && positional.size() != 1)) {
        Usage(stderr);
        return 2;
    }
    t_Options.out = positional.front();
    t_Options.names.assign(positional.begin() + 1, positional.end());
    return 0;
}

// Sprite names below the folder, in name order: the names the library gives the files.
std::vector<std::string> SpriteFileNames(const fs::path& t_Folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(t_Folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != eng::SpriteLoader::kExtension) continue;
        fs::path name = fs::relative(it->path(), t_Folder, ec);
        name.replace_extension();
        names.push_back(name.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Draws the opaque pixels of a sprite with its top-left corner at (t_X, t_Y).
void Blit(eng::Framebuffer& t_Frame, const eng::Sprite& t_Sprite, int t_X, int t_Y) {
    for (int y = 0; y < t_Sprite.height; ++y)
        for (int x = 0; x < t_Sprite.width; ++x)
            if (t_Sprite.OpaqueAt(x, y)) t_Frame.Set(t_X + x, t_Y + y, t_Sprite.LuminanceAt(x, y));
}

// Colours the picture and scales it up; pixels marked in t_Gaps (may be empty) become grey.
eng::Image Present(const eng::Framebuffer& t_Frame, const std::vector<bool>& t_Gaps, const eng::Palette& t_Palette,
                   int t_Scale) {
    eng::Image coloured;
    t_Palette.Apply(t_Frame, coloured);
    eng::Image out(coloured.width * t_Scale, coloured.height * t_Scale);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const int sx = x / t_Scale, sy = y / t_Scale;
            const bool gap = !t_Gaps.empty() && t_Gaps[static_cast<std::size_t>(sy) * t_Frame.Width() + sx];
            out.Set(x, y, gap ? kGapColor : coloured.At(sx, sy));
        }
    }
    return out;
}

struct Library {
    eng::SpriteLibrary sprites;
    eng::PaletteLibrary palettes;
};

int ContactSheet(const Options& t_Options, Library& t_Library, const std::vector<std::string>& t_Files) {
    std::vector<const eng::Sprite*> frames;
    for (const std::string& word : t_Options.names) {
        bool any = false;
        for (const std::string& name : t_Files) {
            if (name != word && name.rfind(word, 0) != 0) continue;
            any = true;
            std::printf("%3zu  %s\n", frames.size(), name.c_str());
            for (const eng::Sprite* frame : t_Library.sprites.Frames(name)) frames.push_back(frame);
        }
        if (!any) std::fprintf(stderr, "sprite_preview: no sprite is or starts with '%s'\n", word.c_str());
    }
    if (frames.empty()) return 1;

    int cellW = kTile, cellH = kTile;
    for (const eng::Sprite* s : frames) {
        cellW = std::max(cellW, s->width);
        cellH = std::max(cellH, s->height);
    }
    const int columns = std::min<int>(t_Options.columns, static_cast<int>(frames.size()));
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const int width = kGap + columns * (cellW + kGap);
    const int height = kGap + rows * (cellH + kGap);
    eng::Framebuffer frame(width, height);
    std::vector<bool> gaps(static_cast<std::size_t>(width) * height, true);
    const std::uint8_t background = t_Options.light ? 255 : 0;
    const eng::Sprite* under = t_Options.under.empty() ? nullptr : t_Library.sprites.Get(t_Options.under);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int x0 = kGap + static_cast<int>(i % columns) * (cellW + kGap);
        const int y0 = kGap + static_cast<int>(i / columns) * (cellH + kGap);
        frame.FillRect(x0, y0, cellW, cellH, background);
        for (int y = y0; y < y0 + cellH; ++y)
            for (int x = x0; x < x0 + cellW; ++x) gaps[static_cast<std::size_t>(y) * width + x] = false;
        if (under) {
            for (int ty = 0; ty < cellH; ty += under->height)
                for (int tx = 0; tx < cellW; tx += under->width) Blit(frame, *under, x0 + tx, y0 + ty);
        }
        Blit(frame, *frames[i], x0, y0);
    }
    const std::string paletteName = t_Options.palette.empty() ? eng::PaletteLibrary::kDefaultName : t_Options.palette;
    const eng::Image image = Present(frame, gaps, *t_Library.palettes.Get(paletteName), t_Options.scale);
    return eng::WritePng(image, t_Options.out) ? 0 : 1;
}

// A 9 x 9 day in miniature, top row first: O outer wall, B wall face, W inner wall, F fence,
// d decoration, . floor, R road, L and T the tunnel mouths, and pick-ups (C car, g gas can,
// h health, a ammo, x item box, u upgrade, P the player) on floor. The bottom row and the top
// row between its corners show the wall's face, as the game paints them.
constexpr const char* kMockMaze[] = {
    "OBBBBBBBO", "O..W.d.gO", "O.WW.F..O", "Od...dW.O", "O.W.P.WuO", "O.Wa.hW.O", "LRCRRRRRT", "O.W.x.WdO", "BBBBBBBBB",
};

int MockMaze(const Options& t_Options, Library& t_Library, const std::vector<std::string>& t_Files) {
    // Environments are spelled in capitals in the level files and in lower case in tile names.
    std::string env = t_Options.maze;
    std::transform(env.begin(), env.end(), env.begin(),
                   [](unsigned char t_C) { return static_cast<char>(std::tolower(t_C)); });
    if (std::find(t_Files.begin(), t_Files.end(), "tiles/" + env + "_floor") == t_Files.end()) {
        std::fprintf(stderr, "sprite_preview: no environment '%s' (no sprite tiles/%s_floor)\n", t_Options.maze.c_str(),
                     env.c_str());
        return 1;
    }
    auto count = [&](const std::string& t_Prefix) {
        int n = 0;
        while (std::find(t_Files.begin(), t_Files.end(), t_Prefix + std::to_string(n)) != t_Files.end()) ++n;
        return n;
    };
    const int inner = std::max(1, count("tiles/" + env + "_wall_inner_"));
    const int decorations = std::max(1, count("tiles/" + env + "_decoration_"));
    const bool floorVariant = std::find(t_Files.begin(), t_Files.end(), "tiles/" + env + "_floor_1") != t_Files.end();
    const std::string player = "characters/" + t_Options.playerClass + "_idle_down";

    constexpr int kSize = 9;
    eng::Framebuffer frame(kSize * kTile, kSize * kTile);
    frame.Clear(0);
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const char c = kMockMaze[row][col];
            const int x = col * kTile, y = row * kTile;
            // A fixed scatter rather than a random one, so two previews of the same art compare.
            const int hash = col * 7 + row * 13;
            const std::string floor = floorVariant && hash % 3 == 0 ? "_floor_1" : "_floor";
            Blit(frame, *t_Library.sprites.Get("tiles/" + env + floor), x, y);
            std::vector<std::string> layers;
            switch (c) {
                case 'O': layers = {"tiles/" + env + "_wall_outer"}; break;
                case 'B': layers = {"tiles/" + env + "_wall_bottom"}; break;
                case 'W': layers = {"tiles/" + env + "_wall_inner_" + std::to_string(hash % inner)}; break;
                case 'F': layers = {"tiles/" + env + "_fence"}; break;
                case 'd': layers = {"tiles/" + env + "_decoration_" + std::to_string(hash % decorations)}; break;
                case 'R': layers = {"tiles/road"}; break;
                case 'L': layers = {"tiles/tunnel_left"}; break;
                case 'T': layers = {"tiles/tunnel_right"}; break;
                case 'C': layers = {"tiles/road", "items/car"}; break;
                case 'g': layers = {"items/gascan"}; break;
                case 'h': layers = {"items/health"}; break;
                case 'a': layers = {"items/ammo"}; break;
                case 'x': layers = {"items/itembox"}; break;
                case 'u': layers = {"items/upgrade"}; break;
                case 'P': layers = {player}; break;
                default: break;
            }
            for (const std::string& name : layers) Blit(frame, *t_Library.sprites.Get(name), x, y);
        }
    }
    const std::string paletteName = t_Options.palette.empty() ? env : t_Options.palette;
    const eng::Image image = Present(frame, {}, *t_Library.palettes.Get(paletteName), t_Options.scale);
    return eng::WritePng(image, t_Options.out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool stop = false;
    if (const int status = ParseOptions(argc, argv, options, stop); status != 0 || stop) return status;
    const fs::path spriteFolder = options.assets / "sprites";
    std::error_code ec;
    if (!fs::is_directory(spriteFolder, ec)) {
        std::fprintf(stderr, "sprite_preview: '%s' is not a folder\n", spriteFolder.string().c_str());
        return 2;
    }
    Library library;
    const int broken = library.sprites.LoadFolder(spriteFolder.string());
    library.palettes.LoadFolder((options.assets / "palettes").string());
    if (broken > 0) std::fprintf(stderr, "sprite_preview: %d sprite files failed to load\n", broken);
    const std::vector<std::string> files = SpriteFileNames(spriteFolder);
    const int status = options.maze.empty() ? ContactSheet(options, library, files) : MockMaze(options, library, files);
    if (status == 0) std::printf("wrote %s\n", options.out.c_str());
    return status;
}
