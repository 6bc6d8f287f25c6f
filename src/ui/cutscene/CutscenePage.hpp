#pragma once
// The pages of a cutscene as content: each page names its two pictures, the caption on its card,
// the text typed under it and the ambience that plays while it shows. The intro's pages live in
// assets/cutscenes/intro.json:
//
//   { "format": 1,
//     "pages": [ { "name": "The Last Broadcast",
//                  "static": "cutscene/intro_1_static", "dynamic": "cutscene/intro_1_dynamic",
//                  "text": "first line\nsecond line", "ambience": "ambience/cutscene_1" } ] }
//
// A damaged file (bad JSON, a missing or wrong field, a picture or clip the game does not have)
// is reported once, naming the file and the line or field, and yields no pages at all: a
// cutscene without pages goes straight on to the game, so a broken intro never stops a run.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
struct AudioClip;
struct Sprite;
class AudioLibrary;
class SpriteLibrary;
}  // namespace eng

namespace qm {

// One page as the game shows it.
struct CutscenePage {
    std::string m_CutsceneName;
    const eng::Sprite* m_CutsceneStaticImage = nullptr;
    const eng::Sprite* m_CutsceneDynamicImage = nullptr;
    std::string m_CutsceneText = "unknown";
    const eng::AudioClip* m_CutsceneAmbienceClip = nullptr;
};

class CutsceneScript {
public:
    static constexpr int kFormat = 1;
    static constexpr const char* kIntroFile = "cutscenes/intro.json";

    // Reads the pages of t_Json (the content of t_File), looking their pictures and clips up in
    // the libraries. On any fault t_Error holds "file: field: what" and nothing is returned.
    static std::optional<std::vector<CutscenePage>> Parse(const nlohmann::json& t_Json, const std::string& t_File,
                                                          const eng::SpriteLibrary& t_Sprites,
                                                          const eng::AudioLibrary& t_Clips, std::string& t_Error);
    // Reads a file; a fault is logged and gives no pages.
    static std::vector<CutscenePage> Load(const std::string& t_Path, const eng::SpriteLibrary& t_Sprites,
                                          const eng::AudioLibrary& t_Clips);
};

}  // namespace qm
