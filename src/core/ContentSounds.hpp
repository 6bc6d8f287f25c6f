#pragma once
// Sounds named in designer data (a class, a gun, an enemy kind): the data names clips of the
// audio library, and a name the library lacks is reported once with the file's owner and stays
// silent, never an error that refuses the file. One reader for all of them, so every data file
// treats its sounds the same way.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {
struct AudioClip;
class AudioLibrary;
class JsonSchema;
}  // namespace eng

namespace qm {

// The clip of that name; null for an empty name, no library, or a name the library lacks (with
// a warning that begins with "[t_Owner]").
const eng::AudioClip* FindContentSound(const eng::AudioLibrary* t_Clips, const std::string& t_Name,
                                       const std::string& t_Owner);

// The list of clip names at t_Object[t_Key] into t_Out (cleared first); a missing list is an
// empty one. A value that is not a list of names fails the schema at t_Path.t_Key and returns
// false. Names the library lacks are left out, as FindContentSound says.
bool ReadContentSoundList(eng::JsonSchema& t_Schema, const nlohmann::json& t_Object, const std::string& t_Path,
                          const char* t_Key, const eng::AudioLibrary* t_Clips, const std::string& t_Owner,
                          std::vector<const eng::AudioClip*>& t_Out);

}  // namespace qm
