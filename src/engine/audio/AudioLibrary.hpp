#pragma once
// Every clip the game plays, by name, read at start-up from the parameter files under
// assets/audio (each sound is synthesized when it is first heard). A clip's name is its file's
// path below the folder without the extension ("sfx/step", "music/week1_day1"). Asking for a
// name that is not there gives a silent clip and one warning per name, so a missing sound is
// reported without stopping anything.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class AudioLibrary : public Service {
public:
    AudioLibrary();

    // Reads every .json file below t_Folder. Returns the number of files that could not be
    // used (each already logged, each still present as a silent clip); a missing folder is an
    // error and counts as one.
    int LoadFolder(const std::filesystem::path& t_Folder);
    // Adds a clip, or replaces the one of that name in place (so sources holding it stay valid).
    const AudioClip* Add(AudioClip t_Clip);

    // Never null: the silent clip when the name is unknown.
    const AudioClip* Get(const std::string& t_Name) const;
    // Null when unknown, without a warning.
    const AudioClip* Find(const std::string& t_Name) const;
    const AudioClip* Silent() const { return m_Silent.get(); }
    std::size_t size() const { return m_Clips.size(); }

private:
    std::map<std::string, std::unique_ptr<AudioClip>> m_Clips;
    std::unique_ptr<AudioClip> m_Silent;
    mutable std::set<std::string> m_Warned;
};

}  // namespace eng
