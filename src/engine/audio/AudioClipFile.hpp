#pragma once
// Clip parameter files: JSON that the synthesizer turns into a clip (the format is documented in
// assets/audio/README.md). Two kinds exist: a sound effect, one voice with its envelope and
// effects, and a "sequence", notes written as a text pattern on a step grid, for music and
// ambience loops. A file that is missing, is not JSON, or has a missing or wrong field logs one
// error line naming the file and the field and gives a silent clip, so a broken sound never
// stops the game. A field the format does not know gets a warning, since it is usually a typo.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSynth.hpp"

namespace eng {

class AudioClipFile {
public:
    // Reads the clip of one file into t_Clip, named t_Name (a sound effect is synthesized when
    // first heard, a loop as it plays). Returns false when the file
    // could not be used (t_Clip is then silent and the reason has been logged).
    static bool Load(const std::filesystem::path& t_Path, const std::string& t_Name, AudioClip& t_Clip);
    // The same from text; t_Source names the file in log lines.
    static bool Parse(std::string_view t_Text, const std::string& t_Source, const std::string& t_Name,
                      AudioClip& t_Clip);
};

}  // namespace eng
