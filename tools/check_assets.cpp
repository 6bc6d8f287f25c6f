// check_assets: reads every content file under the assets folder the way the game does and
// reports every fault at once (the game itself stops at the first fault of a file and shows a
// placeholder), so broken content is caught before anyone plays it.
//
//   check_assets [ASSETS_FOLDER]     default: the source tree's assets folder
//
// Exit status: 0 when everything is clean, 1 when any fault was found, 2 for a usage error.
// Each kind of content is one check in kChecks; a new kind of content adds its own function.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "doors/GameTypes.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/PaletteLoader.hpp"
#include "engine/render/SpriteLoader.hpp"

namespace {

namespace fs = std::filesystem;

struct Report {
    int files = 0;
    int faults = 0;
};

// Faults are the warnings and errors a loader wrote; they also reach standard error as they come.
int Faults(const eng::LogCapture& t_Capture) {
    return static_cast<int>(std::count_if(t_Capture.Lines().begin(), t_Capture.Lines().end(),
                                          [](const eng::LogLine& l) { return l.level != eng::LogLevel::Info; }));
}

std::vector<fs::path> FilesWithExtension(const fs::path& t_Folder, std::string_view t_Extension, bool t_Recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (t_Recursive) {
        for (fs::recursive_directory_iterator it(t_Folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == t_Extension) out.push_back(it->path());
    } else {
        for (fs::directory_iterator it(t_Folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == t_Extension) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Report CheckSprites(const fs::path& t_Assets) {
    Report r;
    const fs::path folder = t_Assets / "sprites";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "error: %s: no sprites folder\n", folder.string().c_str());
        return {0, 1};
    }
    for (const fs::path& file : FilesWithExtension(folder, eng::SpriteLoader::kExtension, true)) {
        fs::path name = fs::relative(file, folder, ec);
        name.replace_extension();
        eng::LogCapture cap(true);
        eng::SpriteLoader::LoadFile(file.string(), name.generic_string());
        ++r.files;
        r.faults += Faults(cap);
    }
    return r;
}

Report CheckPalettes(const fs::path& t_Assets) {
    Report r;
    const fs::path folder = t_Assets / "palettes";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "error: %s: no palettes folder\n", folder.string().c_str());
        return {0, 1};
    }
    for (const fs::path& file : FilesWithExtension(folder, eng::PaletteLoader::kExtension, false)) {
        eng::LogCapture cap(true);
        eng::PaletteLoader::LoadFile(file.string(), file.stem().string());
        ++r.files;
        r.faults += Faults(cap);
    }
    // The game asks for the default palette and one per environment, by the environment's name.
    std::vector<std::string> wanted{eng::PaletteLibrary::kDefaultName};
    for (int e = static_cast<int>(qm::EnvironmentType::CITY); e <= static_cast<int>(qm::EnvironmentType::VILLAGE);
         ++e) {
        std::string name(qm::ToString(static_cast<qm::EnvironmentType>(e)));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        wanted.push_back(name);
    }
    for (const std::string& name : wanted) {
        if (fs::is_regular_file(folder / (name + std::string(eng::PaletteLoader::kExtension)), ec)) continue;
        std::fprintf(stderr, "error: %s: the palette \"%s\" is missing (%s.json)\n", folder.string().c_str(),
                     name.c_str(), name.c_str());
        ++r.faults;
    }
    return r;
}

struct Check {
    const char* name;
    Report (*run)(const fs::path& t_Assets);
};

constexpr Check kChecks[] = {
    {"sprites", CheckSprites},
    {"palettes", CheckPalettes},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        std::fprintf(argc > 2 ? stderr : stdout, "usage: check_assets [ASSETS_FOLDER]\n");
        return argc > 2 ? 2 : 0;
    }
    const fs::path assets = argc == 2 ? fs::path(argv[1]) : fs::path(QM_SOURCE_ASSETS);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::fprintf(stderr, "check_assets: '%s' is not a folder\n", assets.string().c_str());
        return 2;
    }
    int faults = 0;
    for (const Check& check : kChecks) {
        const Report r = check.run(assets);
        std::printf("%-10s %3d files, %d faults\n", check.name, r.files, r.faults);
        faults += r.faults;
    }
    if (faults == 0) {
        std::printf("all content is sound\n");
    } else {
        std::printf("%d faults\n", faults);
    }
    return faults == 0 ? 0 : 1;
}
