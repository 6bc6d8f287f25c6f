/*
 * Turns a JSON page list into TutorialPage values that hold a picture and a text for each control
 * device. Load reads the file and hands the document to Parse, which merges each page's shared
 * content with the device's own and checks the result against the sprites and the control names.
 * One JsonSchema carries the fault through Parse, and the steps test it before going on. The
 * outcome is whole or nothing: a fault on one page discards the pages already built.
 */
#include "ui/cutscene/TutorialPage.hpp"

#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace qm {

namespace {

// The picture and text one device reads, before the sprite is looked up.
struct DeviceContent {
    std::string picture;
    std::string text;
};

}  // namespace

std::optional<std::vector<TutorialPage>> TutorialScript::Parse(const nlohmann::json& t_Json, const std::string& t_File,
                                                               const eng::SpriteLibrary& t_Sprites,
                                                               std::string& t_Error) {
    eng::JsonSchema schema(t_File);
    // Reads the schema's error at the moment it is called, so the fault must be recorded in the
    // schema before this runs.
    const auto fail = [&]() -> std::optional<std::vector<TutorialPage>> {
        t_Error = schema.Error();
        return std::nullopt;
    };
    if (!schema.IsObject(t_Json, "")) return fail();
    schema.WarnUnknownKeys(t_Json, "", {"format", "pages"});
    schema.Format(t_Json, kFormat);
    const auto list = t_Json.find("pages");
    // Ok() comes first so that a fault in the format number is not followed by a second one about
    // the pages. The end() test must come before is_array(), because an end iterator cannot be
    // read.
    if (schema.Ok() && (list == t_Json.end() || !list->is_array())) schema.Fail("pages", "must be a list of pages");
    if (!schema.Ok()) return fail();

    // The texts are checked against the game's own keys; the keys in use are read when a page shows.
    const ControlBindings defaults;
    std::vector<TutorialPage> pages;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "pages[" + std::to_string(i) + "]";
        const nlohmann::json& entry = (*list)[i];
        if (!schema.IsObject(entry, path)) return fail();
        schema.WarnUnknownKeys(entry, path, {"title", "picture", "text", "keyboard", "gamepad", "touch"});
        TutorialPage page;
        page.m_TutorialTitle = schema.String(entry, path, "title");
        // Both may be absent here, since a page can leave them to its devices. Whether something
        // is missing is decided per device below, after the merge.
        const DeviceContent shared{schema.String(entry, path, "picture", std::string()),
                                   schema.String(entry, path, "text", std::string())};
        if (!schema.Ok()) return fail();
        if (page.m_TutorialTitle.empty()) schema.Fail(path + ".title", "must not be empty");

        // A break leaves only this loop; the Ok() test after it ends the parse. An empty title is
        // caught the same way, as the first pass stops at once.
        for (const ControlDevice device : kAllControlDevices) {
            if (!schema.Ok()) break;
            const std::string name(ControlDeviceName(device));
            DeviceContent content = shared;
            // These follow where each value came from, so an error names the field to edit. If the
            // second page's touch block brings its own picture, a fault reads
            // "pages[1].touch.picture"; otherwise it reads "pages[1].picture".
            std::string picturePath = path + ".picture";
            std::string textPath = path + ".text";
            if (const auto own = entry.find(name); own != entry.end()) {
                const std::string devicePath = path + "." + name;
                if (!schema.IsObject(*own, devicePath)) break;
                schema.WarnUnknownKeys(*own, devicePath, {"picture", "text"});
                // Presence decides, not content: an empty picture in the device's block still
                // replaces the shared one and is then refused.
                if (own->contains("picture")) {
                    content.picture = schema.String(*own, devicePath, "picture");
                    picturePath = devicePath + ".picture";
                }
                if (own->contains("text")) {
                    content.text = schema.String(*own, devicePath, "text");
                    textPath = devicePath + ".text";
                }
                if (!schema.Ok()) break;
            }
            if (content.picture.empty()) {
                schema.Fail(picturePath, "no picture for the " + name);
                break;
            }
            if (content.text.empty()) {
                schema.Fail(textPath, "no text for the " + name);
                break;
            }
            const std::size_t d = static_cast<std::size_t>(device);
            // The page keeps only this pointer, so the sprite must outlive the page.
            page.m_TutorialImage[d] = t_Sprites.Find(content.picture);
            if (page.m_TutorialImage[d] == nullptr) {
                schema.Fail(picturePath, "no sprite named '" + content.picture + "'");
                break;
            }
            std::string fillError;
            if (!FillControls(content.text, defaults, device, fillError)) {
                schema.Fail(textPath, fillError);
                break;
            }
            page.m_TutorialDescription[d] = std::move(content.text);
        }
        if (!schema.Ok()) return fail();
        pages.push_back(std::move(page));
    }
    // An empty list passes the array test and skips the loop, so it is refused here.
    if (pages.empty()) {
        schema.Fail("pages", "holds no page");
        return fail();
    }
    return pages;
}

std::vector<TutorialPage> TutorialScript::Load(const std::string& t_Path, const eng::SpriteLibrary& t_Sprites) {
    eng::JsonSchema reader(t_Path);
    const std::optional<nlohmann::json> json = reader.ReadFile();
    // Starts as the reader's error, for a file that could not be read; Parse overwrites it when
    // the content is at fault. Either way one message is logged.
    std::string error = reader.Error();
    if (json) {
        if (auto pages = Parse(*json, t_Path, t_Sprites, error)) return *pages;
    }
    eng::Log::Error("[TutorialScript:Load] " + error + "; the tutorial has no pages.");
    return {};
}

}  // namespace qm
