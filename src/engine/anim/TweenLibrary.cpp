/*
 * Reads tween presets from JSON into a map sorted by name and builds Tween components from them.
 * LoadFolder hands each file's content to LoadText, which runs every entry through ReadPreset and
 * stores the good ones with Add. Errors are logged and counted, and loading goes on with the next
 * entry or file. AddTo and AddAll look presets up in the same map, so presets have to be loaded or
 * added before objects ask for them.
 */
#include "engine/anim/TweenLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/base/ContentFiles.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

namespace {

using json = nlohmann::json;

// Reads all fields even after a mistake, using stand-by values such as Move or OutQuad, and
// decides only at the end whether the preset counts. The checks made here mostly ask t_Schema.Ok()
// first, so that an earlier failure does not cause a second, misleading one.
std::optional<TweenSettings> ReadPreset(JsonSchema& t_Schema, const json& t_Preset, const std::string& t_Key) {
    const std::string& at = t_Key;
    if (!t_Schema.IsObject(t_Preset, at)) return std::nullopt;
    // A key read further down must be in this list as well, or valid content would be reported as
    // unknown.
    t_Schema.WarnUnknownKeys(
        t_Preset, at,
        {"id", "kind", "duration", "delay", "ease", "loops", "loopType", "from", "to", "by", "punch", "strength",
         "vibrato", "elasticity", "fadeOut", "autoPlay", "restartOnEnable", "unscaledTime", "timeScale"});
    TweenSettings s;
    s.id = t_Schema.String(t_Preset, at, "id", t_Key);

    const std::string kindName = t_Schema.String(t_Preset, at, "kind");
    const auto kind = TweenKinds::Parse(kindName);
    if (t_Schema.Ok() && !kind)
        t_Schema.Fail(at + ".kind",
                      "unknown kind \"" + kindName + "\" (Move, Punch, Shake, Scale, Rotate, Fade, Float)");
    s.kind = kind.value_or(TweenKind::Move);

    // No default is given, which makes the duration required; the delay below falls back to 0.
    s.duration = t_Schema.Number(t_Preset, at, "duration", std::nullopt, 0.0f, 3600.0f);
    s.delay = t_Schema.Number(t_Preset, at, "delay", 0.0f, 0.0f, 3600.0f);
    const std::string easeName = t_Schema.String(t_Preset, at, "ease", std::string(Easing::Name(Ease::OutQuad)));
    const auto ease = Easing::Parse(easeName);
    if (t_Schema.Ok() && !ease)
        t_Schema.Fail(at + ".ease", "unknown ease \"" + easeName + "\" (" + Easing::KnownNames() + ")");
    s.ease = ease.value_or(Ease::OutQuad);

    s.loops = t_Schema.Integer(t_Preset, at, "loops", 1, -1, 1000000);
    // The range -1 to 1000000 lets 0 through, so it has to be ruled out separately.
    if (t_Schema.Ok() && s.loops == 0) t_Schema.Fail(at + ".loops", "must be -1 (forever) or 1 or more");
    const std::string loopType = t_Schema.String(t_Preset, at, "loopType", std::string("Restart"));
    if (loopType == "Yoyo")
        s.loopType = LoopType::Yoyo;
    else if (t_Schema.Ok() && loopType != "Restart")
        t_Schema.Fail(at + ".loopType", "must be \"Restart\" or \"Yoyo\"");

    // Each kind takes its value under the word that says what it means.
    const bool offsetKind = s.kind == TweenKind::Punch || s.kind == TweenKind::Shake;
    // Stays null for the kinds that take "to" or "by".
    const char* valueKey = s.kind == TweenKind::Punch ? "punch" : s.kind == TweenKind::Shake ? "strength" : nullptr;
    if (t_Schema.Ok()) {
        for (const char* key : {"to", "by", "punch", "strength", "from"}) {
            // valueKey is compared only for Punch and Shake, because building a string_view from a
            // null pointer is undefined. "from" is refused for these two, since they begin
            // wherever the object stands.
            const bool allowed = offsetKind ? std::string_view(key) == valueKey
                                            : std::string_view(key) == "to" || std::string_view(key) == "by" ||
                                                  std::string_view(key) == "from";
            if (!allowed && t_Preset.contains(key))
                t_Schema.Fail(at + "." + key, "does not apply to a " + kindName + " tween");
        }
    }
    if (offsetKind) {
        s.value = t_Schema.Vector(t_Preset, at, valueKey);
    } else if (t_Schema.Ok()) {
        const bool to = t_Preset.contains("to"), by = t_Preset.contains("by");
        // Equal flags mean that both words are present or both are missing, and either is an
        // error.
        if (to == by) t_Schema.Fail(at, "give exactly one of \"to\" and \"by\"");
        s.relative = by;
        s.value = t_Schema.Vector(t_Preset, at, by ? "by" : "to");
        // Read only when present: an empty s.from tells the tween to take its start from the
        // object.
        if (t_Preset.contains("from")) s.from = t_Schema.Vector(t_Preset, at, "from");
    }
    // These fields are read for every kind, even where the motion ignores them. Their defaults
    // repeat those in TweenSettings, so a change to one belongs in the other too, or presets and
    // tweens built in code would behave differently.
    s.vibrato = t_Schema.Integer(t_Preset, at, "vibrato", 10, 1, 1000);
    s.elasticity = t_Schema.Number(t_Preset, at, "elasticity", 1.0f, 0.0f, 1.0f);
    s.fadeOut = t_Schema.Boolean(t_Preset, at, "fadeOut", true);
    s.autoPlay = t_Schema.Boolean(t_Preset, at, "autoPlay", false);
    s.restartOnEnable = t_Schema.Boolean(t_Preset, at, "restartOnEnable", false);
    s.unscaledTime = t_Schema.Boolean(t_Preset, at, "unscaledTime", false);
    s.timeScale = t_Schema.Number(t_Preset, at, "timeScale", 1.0f, 0.0f, 1000.0f);
    // Anything filled in after a failure is discarded here.
    if (!t_Schema.Ok()) return std::nullopt;
    return s;
}

}  // namespace

// The result mixes two counts: a file that cannot be read adds 1 whatever it holds, and a readable
// one adds its number of bad presets. One unreadable file and another with two bad presets give 3.
int TweenLibrary::LoadFolder(const std::string& t_Folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!fs::is_directory(t_Folder, ec)) {
        Log::Error("[TweenLibrary:LoadFolder] No tween folder at \"" + t_Folder + "\".");
        return 1;
    }
    std::string listing;
    const std::vector<fs::path> files = ListContentFiles(t_Folder, ".json", listing);
    // A partial listing is logged but not added to the count, and the files that were found are
    // still loaded.
    if (!listing.empty())
        Log::Error("[TweenLibrary:LoadFolder] Could not read all of \"" + t_Folder + "\": " + listing);
    int failed = 0;
    for (const fs::path& path : files) {
        JsonSchema schema(path.string());
        const auto root = schema.ReadFile();
        if (!root) {
            Log::Error("[TweenLibrary:Load] " + schema.Error());
            ++failed;
            continue;
        }
        const std::string prefix = ContentName(path, t_Folder) + "/";
        // Turned back into text so that files and text passed in directly go through the same
        // checks.
        failed += LoadText(root->dump(), path.string(), prefix);
    }
    return failed;
}

int TweenLibrary::LoadText(std::string_view t_Text, const std::string& t_File, const std::string& t_Prefix) {
    JsonSchema fileSchema(t_File);
    const auto root = fileSchema.Parse(t_Text);
    // The null test must stay first, since the second half dereferences root.
    if (!root || !fileSchema.IsObject(*root, "")) {
        Log::Error("[TweenLibrary:Load] " + fileSchema.Error());
        return 1;
    }
    int failed = 0;
    for (auto it = root->begin(); it != root->end(); ++it) {
        // Each preset is checked on its own, so one mistake costs one motion, not the file.
        JsonSchema schema(t_File);
        auto preset = ReadPreset(schema, it.value(), it.key());
        if (!preset) {
            Log::Error("[TweenLibrary:Load] " + schema.Error() + "; the preset is left out.");
            ++failed;
            continue;
        }
        Add(t_Prefix + it.key(), std::move(*preset));
    }
    return failed;
}

void TweenLibrary::Add(const std::string& t_Name, TweenSettings t_Settings) {
    // A name that is already present is overwritten, so the preset loaded last wins. Tweens made
    // earlier keep their own copy of the settings. Nothing is checked here; the Tween constructor
    // does that when the preset is used.
    m_Presets[t_Name] = std::move(t_Settings);
}

const TweenSettings* TweenLibrary::Find(const std::string& t_Name) const {
    const auto it = m_Presets.find(t_Name);
    // The pointer leads into the map. Adding other presets leaves it valid, while adding the same
    // name changes the settings it points to.
    return it == m_Presets.end() ? nullptr : &it->second;
}

Tween& TweenLibrary::AddTo(GameObject& t_Object, const std::string& t_Preset) {
    if (const TweenSettings* s = Find(t_Preset)) return t_Object.AddComponent<Tween>(*s);
    // insert reports true only for a name not seen before, which keeps repeated requests from
    // filling the log.
    if (m_Warned.insert(t_Preset).second)
        Log::Warning("[TweenLibrary:AddTo] No tween preset \"" + t_Preset + "\"; \"" + t_Object.Name() +
                     "\" gets a tween that does nothing.");
    TweenSettings inert;
    // "character/Punch_Left" gives the id "Punch_Left", so calls by id still reach this tween.
    // Without a slash, rfind returns npos, adding 1 wraps to 0, and the whole name is kept.
    inert.id = t_Preset.substr(t_Preset.rfind('/') + 1);
    // A Float tween without an update callback writes nothing to the object. With zero duration it
    // finishes on its first step once started, so completion callbacks still run.
    inert.kind = TweenKind::Float;
    inert.duration = 0.0f;
    return t_Object.AddComponent<Tween>(std::move(inert));
}

int TweenLibrary::AddAll(GameObject& t_Object, std::string_view t_Prefix) {
    int added = 0;
    // Names with the same prefix lie next to each other in the sorted map, so the walk starts at
    // the first possible match and stops at the first name that differs. An empty prefix takes
    // every preset.
    for (auto it = m_Presets.lower_bound(t_Prefix); it != m_Presets.end() && it->first.starts_with(t_Prefix); ++it) {
        t_Object.AddComponent<Tween>(it->second);
        ++added;
    }
    return added;
}

}  // namespace eng
