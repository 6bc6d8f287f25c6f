/*
 * Fills a map from name to shared controller, either from a folder of JSON files or through Add,
 * and answers lookups from it. Files that fail to load are stored as well, as empty controllers,
 * so Get warns only about names that were never registered. Find is the plain lookup on which Get
 * builds its warning and its fallback.
 */
#include "engine/anim/AnimatorLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/anim/AnimatorControllerLoader.hpp"
#include "engine/base/ContentFiles.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr std::string_view kClipSuffix = ".clips.json";

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(const std::string& t_Text, std::string_view t_End) {
    return t_Text.size() >= t_End.size() && t_Text.compare(t_Text.size() - t_End.size(), t_End.size(), t_End) == 0;
}
}  // namespace

AnimatorLibrary::AnimatorLibrary() {
    auto empty = std::make_shared<AnimatorController>();
    empty->name = "(missing)";
    m_Empty = std::move(empty);
}

int AnimatorLibrary::LoadFolder(const std::string& t_Folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(t_Folder, ec)) {
        Log::Error("[AnimatorLibrary:LoadFolder] No animation folder at \"" + t_Folder + "\".");
        return 1;
    }
    // Sorted, so that the order of loading (and of any messages) is the same on every machine.
    std::vector<fs::path> files;
    // The error_code overloads report an unreadable folder through ec instead of throwing; files
    // found until then are still loaded.
    for (fs::recursive_directory_iterator it(t_Folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // extension() of "shared.clips.json" is just ".json", so clip files need the separate
        // suffix test.
        if (it->is_regular_file(ec) && it->path().extension() == ".json" && !EndsWith(file, kClipSuffix))
            files.push_back(it->path());
    }
    if (ec) Log::Error("[AnimatorLibrary:LoadFolder] Could not read all of \"" + t_Folder + "\": " + ec.message());
    std::sort(files.begin(), files.end());

    int failed = 0;
    for (const fs::path& path : files) {
        std::string name = ContentName(path, t_Folder);
        auto controller = AnimatorControllerLoader::LoadFile(path.string(), name);
        // A loaded controller has at least one state, so an empty one means failure.
        if (controller->empty()) ++failed;
        m_Controllers[name] = std::move(controller);
    }
    return failed;
}

void AnimatorLibrary::Add(const std::string& t_Name, std::shared_ptr<const AnimatorController> t_Controller) {
    if (!t_Controller) {
        Log::Warning("[AnimatorLibrary:Add] No state machine given for \"" + t_Name + "\"; ignored.");
        return;
    }
    m_Controllers[t_Name] = std::move(t_Controller);
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::Get(const std::string& t_Name) const {
    if (auto found = Find(t_Name)) return found;
    // insert reports true only for a name not yet in the set.
    if (m_Warned.insert(t_Name).second)
        Log::Warning("[AnimatorLibrary:Get] No state machine \"" + t_Name + "\"; an empty one is used.");
    return m_Empty;
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::Find(const std::string& t_Name) const {
    const auto it = m_Controllers.find(t_Name);
    return it == m_Controllers.end() ? nullptr : it->second;
}

}  // namespace eng
