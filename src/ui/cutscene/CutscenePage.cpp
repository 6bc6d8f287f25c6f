/*
 * Turns the JSON of a cutscene into pages that are ready to show, all of them or none. Load reads
 * the file and passes its content to Parse, which checks the fields through one JsonSchema and
 * looks the pictures and clips up by name. A fault travels back as text, and Load makes it one log
 * line and an empty list. The pages hold plain pointers from the libraries and own none of them.
 */
#include "ui/cutscene/CutscenePage.hpp"

#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace qm {

std::optional<std::vector<CutscenePage>> CutsceneScript::Parse(const nlohmann::json& t_Json, const std::string& t_File,
                                                               const eng::SpriteLibrary& t_Sprites,
                                                               const eng::AudioLibrary& t_Clips, std::string& t_Error) {
    eng::JsonSchema schema(t_File);
    std::vector<CutscenePage> pages;
    // Every early exit goes through here, so t_Error is filled whenever nothing is returned.
    const auto fail = [&]() -> std::optional<std::vector<CutscenePage>> {
        t_Error = schema.Error();
        return std::nullopt;
    };
    if (!schema.IsObject(t_Json, "")) return fail();
    schema.WarnUnknownKeys(t_Json, "", {"format", "pages"});
    schema.Format(t_Json, kFormat);
    const auto list = t_Json.find("pages");
    // The check on Ok keeps an earlier format fault from being replaced by this one. Past the next
    // line the list is known to exist and to be an array, which the loop relies on.
    if (schema.Ok() && (list == t_Json.end() || !list->is_array())) schema.Fail("pages", "must be a list of pages");
    if (!schema.Ok()) return fail();

    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "pages[" + std::to_string(i) + "]";
        const nlohmann::json& entry = (*list)[i];
        if (!schema.IsObject(entry, path)) return fail();
        schema.WarnUnknownKeys(entry, path, {"name", "static", "dynamic", "text", "ambience"});
        CutscenePage page;
        // Only the name is read with a fallback, an empty string, so a page can go without a
        // caption.
        page.m_CutsceneName = schema.String(entry, path, "name", std::string());
        const std::string still = schema.String(entry, path, "static");
        const std::string moving = schema.String(entry, path, "dynamic");
        page.m_CutsceneText = schema.String(entry, path, "text");
        const std::string ambience = schema.String(entry, path, "ambience");
        // Leaves before the lookups, so the libraries are not searched for names that could not be
        // read.
        if (!schema.Ok()) return fail();
        if (page.m_CutsceneText.empty()) schema.Fail(path + ".text", "must not be empty");
        page.m_CutsceneStaticImage = t_Sprites.Find(still);
        page.m_CutsceneDynamicImage = t_Sprites.Find(moving);
        page.m_CutsceneAmbienceClip = t_Clips.Find(ambience);
        // Each lookup is reported only while no fault stands, so the message names the first one
        // in the order text, static, dynamic, ambience.
        if (schema.Ok() && page.m_CutsceneStaticImage == nullptr)
            schema.Fail(path + ".static", "no sprite named '" + still + "'");
        if (schema.Ok() && page.m_CutsceneDynamicImage == nullptr)
            schema.Fail(path + ".dynamic", "no sprite named '" + moving + "'");
        if (schema.Ok() && page.m_CutsceneAmbienceClip == nullptr)
            schema.Fail(path + ".ambience", "no sound named '" + ambience + "'");
        if (!schema.Ok()) return fail();
        pages.push_back(std::move(page));
    }
    // An empty list passes the array check above and is refused here, so a successful result holds
    // at least one page.
    if (pages.empty()) {
        schema.Fail("pages", "holds no page");
        return fail();
    }
    return pages;
}

std::vector<CutscenePage> CutsceneScript::Load(const std::string& t_Path, const eng::SpriteLibrary& t_Sprites,
                                               const eng::AudioLibrary& t_Clips) {
    eng::JsonSchema reader(t_Path);
    const std::optional<nlohmann::json> json = reader.ReadFile();
    // Starts with the reader's message for a file that could not be read; Parse replaces it when
    // the content is at fault. Either way the log line below has the right reason.
    std::string error = reader.Error();
    if (json) {
        if (auto pages = Parse(*json, t_Path, t_Sprites, t_Clips, error)) return *pages;
    }
    eng::Log::Error("[CutsceneScript:Load] " + error + "; the cutscene is left out.");
    return {};
}

}  // namespace qm
