/*
 * Turns JSON presets into ParticleSettings and keeps them by name. LoadFolder and LoadText take
 * the same path: a JsonSchema yields the root, ReadPreset fills the settings, and Add stores them
 * only if the schema reports no failure. The schema object carries the failure through the whole
 * read, so the helpers consult Ok() and the loaders log Error(). Get answers an unknown name with
 * settings that emit nothing, which lets AddTo always build a component.
 */
#include "engine/fx/ParticleLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/ContentFiles.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

namespace {

using json = nlohmann::json;

// An absent key returns the default before any range check. That is how endLuminance keeps its -1,
// although a written number must lie in 0 ... 255.
int ReadLuminance(JsonSchema& t_Schema, const json& t_Root, std::string_view t_Key, int t_Default) {
    const auto it = t_Root.find(t_Key);
    if (it == t_Root.end() || !t_Schema.Ok()) return t_Default;
    if (it->is_string()) {
        const std::string word = it->get<std::string>();
        if (word == "dark") return 0;
        if (word == "mid") return 128;
        if (word == "light") return 255;
        t_Schema.Fail(t_Key, "must be 0 ... 255 or \"dark\", \"mid\" or \"light\", found \"" + word + "\"");
        return t_Default;
    }
    return t_Schema.Integer(t_Root, "", t_Key, t_Default, 0, 255);
}

// Read as a float range and then required to be whole, so 1.5 is an error rather than cut to 1.
// The default is written out here and has to follow startSize in ParticleSettings.
std::pair<int, int> ReadSize(JsonSchema& t_Schema, const json& t_Root) {
    const auto r = t_Schema.Range(t_Root, "", "size", std::pair<float, float>{1.0f, 1.0f}, 0.0f,
                                  static_cast<float>(ParticleSettings::kMaxSizePixels));
    if (t_Schema.Ok() && (r.first != std::floor(r.first) || r.second != std::floor(r.second)))
        t_Schema.Fail("size", "must be whole pixels");
    return {static_cast<int>(r.first), static_cast<int>(r.second)};
}

// Needs t_Out.duration to be read already, as it is the upper bound for each burst's time.
void ReadBursts(JsonSchema& t_Schema, const json& t_Root, ParticleSettings& t_Out) {
    const auto it = t_Root.find("bursts");
    if (it == t_Root.end() || !t_Schema.Ok()) return;
    if (!it->is_array()) return t_Schema.Fail("bursts", "must be an array of { \"time\", \"count\" }");
    // Stops at the first bad entry; the list may then be partly filled, but ReadPreset discards
    // the settings.
    for (std::size_t i = 0; i < it->size() && t_Schema.Ok(); ++i) {
        const std::string at = "bursts[" + std::to_string(i) + "]";
        const json& b = (*it)[i];
        if (!t_Schema.IsObject(b, at)) return;
        t_Schema.WarnUnknownKeys(b, at, {"time", "count"});
        ParticleBurst burst;
        burst.time = t_Schema.Number(b, at, "time", 0.0f, 0.0f, t_Out.duration);
        // A count has no default to fall back on, unlike the time.
        burst.count = t_Schema.Integer(b, at, "count", std::nullopt, 0, ParticleSettings::kMaxParticlesLimit);
        t_Out.bursts.push_back(burst);
    }
}

// Reads on after a failure without testing each field; values read from then on do not matter,
// because the single Ok() test at the end throws the whole preset away.
std::optional<ParticleSettings> ReadPreset(JsonSchema& t_Schema, const json& t_Root) {
    if (!t_Schema.IsObject(t_Root, "")) return std::nullopt;
    // A new field must be added to this list as well, or its key is reported as unknown.
    t_Schema.WarnUnknownKeys(t_Root, "",
                             {"duration", "looping", "playOnEnable", "maxParticles", "rate",        "bursts",
                              "lifetime", "speed",   "direction",    "spread",       "gravity",     "drag",
                              "wander",   "shape",   "size",         "endSize",      "luminance",   "endLuminance",
                              "sprite",   "space",   "unscaledTime", "sortingLayer", "sortingOrder"});
    // An untouched copy supplies the defaults, so a default changed in ParticleSettings applies to
    // presets too.
    const ParticleSettings d;
    ParticleSettings s;
    s.duration = t_Schema.Number(t_Root, "", "duration", d.duration, 0.01f, 3600.0f);
    s.looping = t_Schema.Boolean(t_Root, "", "looping", d.looping);
    s.playOnEnable = t_Schema.Boolean(t_Root, "", "playOnEnable", d.playOnEnable);
    s.maxParticles =
        t_Schema.Integer(t_Root, "", "maxParticles", d.maxParticles, 0, ParticleSettings::kMaxParticlesLimit);
    s.emissionRate = t_Schema.Number(t_Root, "", "rate", d.emissionRate, 0.0f, 100000.0f);
    ReadBursts(t_Schema, t_Root, s);
    s.lifetime = t_Schema.Range(t_Root, "", "lifetime", d.lifetime, 0.001f, 3600.0f);
    s.startSpeed = t_Schema.Range(t_Root, "", "speed", d.startSpeed, -1000.0f, 1000.0f);
    const Vector3 dir = t_Schema.Vector(t_Root, "", "direction", Vector3(d.direction));
    s.direction = dir.Xy();
    // A vector shorter than 0.00001 has no usable direction: Normalized() would return zero and
    // the particles would get no speed from it.
    if (t_Schema.Ok() && s.direction.SqrMagnitude() < 1e-10f) t_Schema.Fail("direction", "must not be zero");
    s.spreadAngle = t_Schema.Number(t_Root, "", "spread", d.spreadAngle, 0.0f, 360.0f);
    s.gravityModifier = t_Schema.Number(t_Root, "", "gravity", d.gravityModifier, -100.0f, 100.0f);
    s.drag = t_Schema.Number(t_Root, "", "drag", d.drag, 0.0f, 1000.0f);
    s.wander = t_Schema.Number(t_Root, "", "wander", d.wander, 0.0f, 1000.0f);
    s.shapeScale = t_Schema.Vector(t_Root, "", "shape", d.shapeScale);
    s.startSize = ReadSize(t_Schema, t_Root);
    // -1 is allowed because it means that the size does not change.
    s.endSize = t_Schema.Integer(t_Root, "", "endSize", d.endSize, -1, ParticleSettings::kMaxSizePixels);
    s.luminance = static_cast<std::uint8_t>(ReadLuminance(t_Schema, t_Root, "luminance", d.luminance));
    s.endLuminance = ReadLuminance(t_Schema, t_Root, "endLuminance", d.endLuminance);
    s.sprite = t_Schema.String(t_Root, "", "sprite", d.sprite);
    const std::string space = t_Schema.String(t_Root, "", "space", std::string("World"));
    if (space == "Local")
        s.space = SimulationSpace::Local;
    else if (t_Schema.Ok() && space != "World")
        t_Schema.Fail("space", "must be \"World\" or \"Local\", found \"" + space + "\"");
    s.unscaledTime = t_Schema.Boolean(t_Root, "", "unscaledTime", d.unscaledTime);
    s.sortingLayer = t_Schema.Integer(t_Root, "", "sortingLayer", d.sortingLayer);
    s.sortingOrder = t_Schema.Integer(t_Root, "", "sortingOrder", d.sortingOrder);
    if (!t_Schema.Ok()) return std::nullopt;
    return s;
}

}  // namespace

// A missing folder counts as one failure. A bad file is logged and skipped, and the rest still
// load.
int ParticleLibrary::LoadFolder(const std::string& t_Folder) {
    namespace fs = std::filesystem;
    // With an error code is_directory reports trouble by returning false instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(t_Folder, ec)) {
        Log::Error("[ParticleLibrary:LoadFolder] No particle folder at \"" + t_Folder + "\".");
        return 1;
    }
    std::string listing;
    const std::vector<fs::path> files = ListContentFiles(t_Folder, ".json", listing);
    if (!listing.empty())
        Log::Error("[ParticleLibrary:LoadFolder] Could not read all of \"" + t_Folder + "\": " + listing);
    int failed = 0;
    for (const fs::path& path : files) {
        // One schema per file, so a failure does not carry over to the next.
        JsonSchema schema(path.string());
        const auto root = schema.ReadFile();
        const std::string name = ContentName(path, t_Folder);
        auto preset = root ? ReadPreset(schema, *root) : std::nullopt;
        if (!preset) {
            Log::Error("[ParticleLibrary:Load] " + schema.Error() + "; the preset \"" + name + "\" is left out.");
            ++failed;
            continue;
        }
        Add(name, std::move(*preset));
    }
    return failed;
}

bool ParticleLibrary::LoadText(std::string_view t_Text, const std::string& t_File, const std::string& t_Name) {
    JsonSchema schema(t_File);
    const auto root = schema.Parse(t_Text);
    auto preset = root ? ReadPreset(schema, *root) : std::nullopt;
    if (!preset) {
        Log::Error("[ParticleLibrary:Load] " + schema.Error() + "; the preset \"" + t_Name + "\" is left out.");
        return false;
    }
    // Replaces a preset of the same name; had the text been wrong, the earlier one would have
    // stayed.
    Add(t_Name, std::move(*preset));
    return true;
}

// The pointer leads into the map: it survives adding other names, but adding the same name again
// changes the settings behind it.
const ParticleSettings* ParticleLibrary::Find(const std::string& t_Name) const {
    const auto it = m_Presets.find(t_Name);
    return it == m_Presets.end() ? nullptr : &it->second;
}

ParticleSettings ParticleLibrary::Get(const std::string& t_Name) const {
    if (const ParticleSettings* s = Find(t_Name)) return *s;
    // insert reports true only the first time a name goes in, which limits the warning to one per
    // name. Effects may ask for a preset many times.
    if (m_Warned.insert(t_Name).second)
        Log::Warning("[ParticleLibrary:Get] No particle preset \"" + t_Name + "\"; the effect shows nothing.");
    ParticleSettings nothing;
    // A maximum of 0 stops bursts and direct Emit calls too; the zero rate keeps the effect still
    // if the maximum is raised later.
    nothing.emissionRate = 0.0f;
    nothing.maxParticles = 0;
    return nothing;
}

ParticleSystem& ParticleLibrary::AddTo(GameObject& t_Object, const std::string& t_Preset) const {
    // The system gets its own copy, so presets loaded afterwards do not alter it.
    return t_Object.AddComponent<ParticleSystem>(Get(t_Preset));
}

}  // namespace eng
