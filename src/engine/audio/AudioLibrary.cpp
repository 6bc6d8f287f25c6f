/*
 * Keeps clips in a map by name and hands out plain pointers that the library owns. LoadFolder
 * feeds each file through Add, and lookups go through Find, with Get falling back to a separate
 * silent clip.
 */
#include "engine/audio/AudioLibrary.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClipFile.hpp"
#include "engine/base/ContentFiles.hpp"
#include "engine/base/Log.hpp"

namespace eng {

AudioLibrary::AudioLibrary() : m_Silent(std::make_unique<AudioClip>(AudioClip{"silent", {}})) {}

int AudioLibrary::LoadFolder(const std::filesystem::path& t_Folder) {
    std::error_code ec;
    // The error code overload reports a file system error as "not a folder" instead of throwing.
    if (!std::filesystem::is_directory(t_Folder, ec)) {
        Log::Error("[AudioLibrary:LoadFolder] No sound folder at " + t_Folder.string());
        return 1;
    }
    std::string listing;
    const std::vector<std::filesystem::path> files = ListContentFiles(t_Folder, ".json", listing);
    if (!listing.empty()) Log::Error("[AudioLibrary:LoadFolder] Could not list " + t_Folder.string() + ": " + listing);

    int failed = listing.empty() ? 0 : 1;
    for (const auto& path : files) {
        const std::string name = ContentName(path, t_Folder);
        AudioClip clip;
        if (!AudioClipFile::Load(path, name, clip)) ++failed;
        // A failed clip is added too, so Get finds its name and gives no second warning.
        Add(std::move(clip));
    }
    return failed;
}

const AudioClip* AudioLibrary::Add(AudioClip t_Clip) {
    // A new name yields an empty slot. An existing clip is assigned over, so its address, and any
    // pointer given out earlier, stays the same.
    auto& slot = m_Clips[t_Clip.name];
    if (slot)
        *slot = std::move(t_Clip);
    else
        slot = std::make_unique<AudioClip>(std::move(t_Clip));
    return slot.get();
}

const AudioClip* AudioLibrary::Find(const std::string& t_Name) const {
    const auto it = m_Clips.find(t_Name);
    return it == m_Clips.end() ? nullptr : it->second.get();
}

const AudioClip* AudioLibrary::Get(const std::string& t_Name) const {
    if (const AudioClip* clip = Find(t_Name)) return clip;
    // insert reports true only for a name not seen before.
    if (m_Warned.insert(t_Name).second)
        Log::Warning("[AudioLibrary] No clip named \"" + t_Name + "\"; playing silence");
    return m_Silent.get();
}

}  // namespace eng
