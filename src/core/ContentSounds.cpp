/*
 * Turns sound names from designer data into clip pointers of the audio library. The list reader
 * checks the JSON shape, reports faults to the schema, and passes each name to FindContentSound.
 * The clips stay the library's; callers only hold pointers to them.
 */
#include "core/ContentSounds.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"

namespace qm {

const eng::AudioClip* FindContentSound(const eng::AudioLibrary* t_Clips, const std::string& t_Name,
                                       const std::string& t_Owner) {
    if (t_Clips == nullptr || t_Name.empty()) return nullptr;
    const eng::AudioClip* clip = t_Clips->Find(t_Name);
    if (clip == nullptr)
        eng::Log::Warning("[" + t_Owner + "] The sound \"" + t_Name +
                          "\" is not in the audio library; it stays silent.");
    return clip;
}

bool ReadContentSoundList(eng::JsonSchema& t_Schema, const nlohmann::json& t_Object, const std::string& t_Path,
                          const char* t_Key, const eng::AudioLibrary* t_Clips, const std::string& t_Owner,
                          std::vector<const eng::AudioClip*>& t_Out) {
    t_Out.clear();
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) return true;
    const std::string field = eng::JsonSchema::Join(t_Path, t_Key);
    if (!it->is_array()) {
        t_Schema.Fail(field, "must be a list of sound names");
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        if (!entry.is_string()) {
            t_Schema.Fail(field + "[" + std::to_string(i) + "]", "must be a sound name");
            // Clips read before the bad entry stay in t_Out, so a caller should use the list only
            // on true.
            return false;
        }
        // Positions can shift: of three names with the second unknown, two clips remain and the
        // third name's clip sits at index 1.
        if (const eng::AudioClip* clip = FindContentSound(t_Clips, entry.get<std::string>(), t_Owner))
            t_Out.push_back(clip);
    }
    return true;
}

}  // namespace qm
