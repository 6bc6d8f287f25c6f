/*
 * Turns JSON into a controller by handing one JsonSchema down through all the readers: a reader
 * that meets a wrong value records it there, and the reading loops stop once Ok() turns false.
 * Parse gathers clips from the listed clip files and then from the inline block into one map, and
 * only then reads the states, because these look their clips up by name in that map. Validate runs
 * last, on the finished controller. Both entry points turn a null result into a logged, empty
 * controller, so a partly read one never reaches the caller.
 */
#include "engine/anim/AnimatorControllerLoader.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

using json = nlohmann::json;
using ClipMap = std::map<std::string, std::shared_ptr<const AnimationClip>>;

constexpr float kMaxFps = 1000.0f;
// Limits both track key times and frame durations. The message in ReadTracks spells this number
// out, so change the two together.
constexpr float kMaxSeconds = 3600.0f;

// t_FrameCount is the number of frames the clip lists, or negative when that is not known here.
// ReadClip must therefore have read the frames before it calls this.
void ReadEvents(JsonSchema& t_Schema, const json& t_Clip, const std::string& t_Path, AnimationClip& t_Out,
                int t_FrameCount) {
    const auto it = t_Clip.find("events");
    if (it == t_Clip.end()) return;
    const std::string path = JsonSchema::Join(t_Path, "events");
    if (!it->is_array()) return t_Schema.Fail(path, "must be an array of { \"frame\", \"name\" }");
    for (std::size_t i = 0; i < it->size() && t_Schema.Ok(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const json& e = (*it)[i];
        if (!t_Schema.IsObject(e, at)) return;
        t_Schema.WarnUnknownKeys(e, at, {"frame", "name"});
        AnimationEventMark mark;
        // A sheet's length is known only when it is played; its events are checked then.
        const int lastFrame = t_FrameCount < 0 ? 1000000 : std::max(0, t_FrameCount - 1);
        // Four frames allow 0 to 3. A clip without frames still accepts an event on frame 0,
        // because the limit is held at 0 or above.
        mark.frame = t_Schema.Integer(e, at, "frame", std::nullopt, 0, lastFrame);
        mark.name = t_Schema.String(e, at, "name");
        if (t_Schema.Ok() && mark.name.empty()) t_Schema.Fail(at + ".name", "must not be empty");
        t_Out.events.push_back(std::move(mark));
    }
    // Sorted by frame, so the file may list events in any order. The sort is stable to keep events
    // of the same frame in the order they were written.
    std::stable_sort(t_Out.events.begin(), t_Out.events.end(),
                     [](const AnimationEventMark& a, const AnimationEventMark& b) { return a.frame < b.frame; });
}

// Reads the optional position tracks. A track without "path" gets an empty one, but a track
// without keys is an error, so every track in a loaded clip has at least one key.
void ReadTracks(JsonSchema& t_Schema, const json& t_Clip, const std::string& t_Path, AnimationClip& t_Out) {
    const auto it = t_Clip.find("tracks");
    if (it == t_Clip.end()) return;
    const std::string path = JsonSchema::Join(t_Path, "tracks");
    if (!it->is_array()) return t_Schema.Fail(path, "must be an array of { \"path\", \"keys\" }");
    for (std::size_t i = 0; i < it->size() && t_Schema.Ok(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const json& t = (*it)[i];
        if (!t_Schema.IsObject(t, at)) return;
        t_Schema.WarnUnknownKeys(t, at, {"path", "keys"});
        PositionTrack track;
        track.path = t_Schema.String(t, at, "path", std::string());
        const auto keys = t.find("keys");
        if (keys == t.end() || !keys->is_array() || keys->empty())
            return t_Schema.Fail(at + ".keys", "must be a non-empty array of [time, x, y]");
        for (std::size_t k = 0; k < keys->size(); ++k) {
            const json& key = (*keys)[k];
            const std::string kat = at + ".keys[" + std::to_string(k) + "]";
            // The shape is tested before any get<float>(), which throws when the value is, for
            // example, a string.
            const bool shaped =
                key.is_array() && key.size() == 3 && key[0].is_number() && key[1].is_number() && key[2].is_number();
            if (!shaped) return t_Schema.Fail(kat, "must be [time, x, y]");
            const PositionKey pk{key[0].get<float>(), {key[1].get<float>(), key[2].get<float>()}};
            // Checked after the conversion, since a number such as 1e300 is finite as a double but
            // not as a float.
            if (!std::isfinite(pk.time) || !std::isfinite(pk.position.x) || !std::isfinite(pk.position.y) ||
                pk.time < 0.0f || pk.time > kMaxSeconds)
                return t_Schema.Fail(kat, "must hold finite numbers and a time of 0 ... 3600 s");
            // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails. Keys are not
            // sorted here, so a wrong order is an error rather than being repaired.
            if (!track.keys.empty() && pk.time < track.keys.back().time)
                return t_Schema.Fail(kat, "keys must be in time order");
            track.keys.push_back(pk);
        }
        t_Out.tracks.push_back(std::move(track));
    }
}

// Builds one clip, from a "clips" entry or written inside a state. Returns null exactly when the
// schema holds an error by the end, so callers need no message of their own.
std::shared_ptr<const AnimationClip> ReadClip(JsonSchema& t_Schema, const json& t_Clip, const std::string& t_Path,
                                              std::string t_Name) {
    if (!t_Schema.IsObject(t_Clip, t_Path)) return nullptr;
    t_Schema.WarnUnknownKeys(t_Clip, t_Path,
                             {"sprites", "sheet", "frames", "fps", "loop", "events", "endEvent", "tracks"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(t_Name);
    clip->loop = t_Schema.Boolean(t_Clip, t_Path, "loop", true);
    clip->endEvent = t_Schema.String(t_Clip, t_Path, "endEvent", std::string());

    const bool hasSprites = t_Clip.contains("sprites"), hasSheet = t_Clip.contains("sheet"),
               hasFrames = t_Clip.contains("frames");
    // The three flags are added as 0 or 1, so a sum above 1 means two sources compete. A sum of 0
    // is fine and leaves the clip without frames.
    if (static_cast<int>(hasSprites) + static_cast<int>(hasSheet) + static_cast<int>(hasFrames) > 1) {
        t_Schema.Fail(t_Path, "give the frames by only one of \"sprites\", \"sheet\" or \"frames\"");
        return nullptr;
    }
    const bool needsFps = hasSprites || hasSheet;
    // Passing nullopt leaves "fps" without a fallback for sprites and sheets, which have no other
    // source of timing. Other clips fall back to 0, meaning that no common rate is given.
    const float fps =
        t_Schema.Number(t_Clip, t_Path, "fps", needsFps ? std::nullopt : std::optional<float>(0.0f), 0.0f, kMaxFps);
    // The range above lets 0 through for the clips that may omit the rate, so sprites and sheets
    // need this stricter test.
    if (t_Schema.Ok() && needsFps && fps <= 0.0f) t_Schema.Fail(JsonSchema::Join(t_Path, "fps"), "must be above 0");
    // 8 fps gives 0.125 s per frame. A rate of 0 stays 0 instead of dividing by zero, and the
    // "frames" branch reads that as "no default duration".
    const float frameDuration = fps > 0.0f ? 1.0f / fps : 0.0f;

    int frameCount = 0;
    if (hasSprites) {
        // Indexing a const json requires the key to exist, which hasSprites has established.
        const json& sprites = t_Clip["sprites"];
        if (!sprites.is_array()) {
            t_Schema.Fail(JsonSchema::Join(t_Path, "sprites"), "must be an array of sprite names");
            return nullptr;
        }
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (!sprites[i].is_string()) {
                t_Schema.Fail(t_Path + ".sprites[" + std::to_string(i) + "]", "must be a sprite name");
                return nullptr;
            }
            clip->frames.push_back({sprites[i].get<std::string>(), frameDuration});
        }
        frameCount = static_cast<int>(clip->frames.size());
    } else if (hasSheet) {
        clip->sheet = t_Schema.String(t_Clip, t_Path, "sheet");
        if (t_Schema.Ok() && clip->sheet.empty()) t_Schema.Fail(t_Path + ".sheet", "must name a sprite sheet");
        clip->sheetFrameDuration = frameDuration;
        // Tells ReadEvents that the number of frames is unknown, as only the sheet's name is
        // stored here.
        frameCount = -1;
    } else if (hasFrames) {
        const json& frames = t_Clip["frames"];
        if (!frames.is_array()) {
            t_Schema.Fail(JsonSchema::Join(t_Path, "frames"), "must be an array of { \"sprite\", \"duration\" }");
            return nullptr;
        }
        for (std::size_t i = 0; i < frames.size() && t_Schema.Ok(); ++i) {
            const std::string at = t_Path + ".frames[" + std::to_string(i) + "]";
            if (!t_Schema.IsObject(frames[i], at)) break;
            t_Schema.WarnUnknownKeys(frames[i], at, {"sprite", "duration"});
            AnimationFrame f;
            f.sprite = t_Schema.String(frames[i], at, "sprite", std::string());
            // With "fps": 6 a frame without its own duration lasts 1/6 s. Without a rate there is
            // no fallback and every frame must state its duration.
            const std::optional<float> fallback =
                frameDuration > 0.0f ? std::optional<float>(frameDuration) : std::nullopt;
            f.duration = t_Schema.Number(frames[i], at, "duration", fallback, 0.0f, kMaxSeconds);
            if (t_Schema.Ok() && f.duration <= 0.0f) t_Schema.Fail(at + ".duration", "must be above 0");
            clip->frames.push_back(std::move(f));
        }
        frameCount = static_cast<int>(clip->frames.size());
    }
    // Both run even if the frames above failed, but their loops then do not start, and the test
    // below discards the clip.
    ReadEvents(t_Schema, t_Clip, t_Path, *clip, frameCount);
    ReadTracks(t_Schema, t_Clip, t_Path, *clip);
    if (!t_Schema.Ok()) return nullptr;
    return clip;
}

// t_Out is shared by all clip files and the inline clips, so a name used in two of them is an
// error; a later clip does not override an earlier one.
void ReadClips(JsonSchema& t_Schema, const json& t_Clips, const std::string& t_Path, ClipMap& t_Out) {
    if (!t_Schema.IsObject(t_Clips, t_Path)) return;
    for (auto it = t_Clips.begin(); it != t_Clips.end() && t_Schema.Ok(); ++it) {
        const std::string at = JsonSchema::Join(t_Path, it.key());
        if (t_Out.count(it.key())) return t_Schema.Fail(at, "a clip of this name already exists");
        auto clip = ReadClip(t_Schema, it.value(), at, it.key());
        if (clip) t_Out.emplace(it.key(), std::move(clip));
    }
}

// A clip file reports its own name in messages; its first problem becomes the controller's.
void ReadClipFile(JsonSchema& t_Schema, const std::string& t_Path, ClipMap& t_Out) {
    // Uses a schema of its own, built with the clip file's path. Clips read before a failure may
    // remain in t_Out, which does no harm because the error passed on below makes Parse drop
    // everything.
    JsonSchema schema(t_Path);
    const auto root = schema.ReadFile();
    if (root && schema.IsObject(*root, "")) {
        schema.WarnUnknownKeys(*root, "", {"clips"});
        if (!root->contains("clips"))
            schema.Fail("clips", "is missing (an object of clips)");
        else
            ReadClips(schema, (*root)["clips"], "clips", t_Out);
    }
    if (!schema.Ok()) t_Schema.Fail("clipFiles", schema.Error());
}

// A state is written as a clip name, as an object whose "clip" is a name, or as an object whose
// "clip" is a whole clip. The clips must all be in t_Clips already.
void ReadStates(JsonSchema& t_Schema, const json& t_States, const ClipMap& t_Clips, AnimatorController& t_Out) {
    if (!t_Schema.IsObject(t_States, "states")) return;
    // nlohmann::json keeps object members sorted by key, so states are stored in name order and
    // not in file order: "Idle" comes before "Walk" however they are written. This decides which
    // state is first when no default is named.
    for (auto it = t_States.begin(); it != t_States.end() && t_Schema.Ok(); ++it) {
        const std::string at = "states." + it.key();
        AnimatorState state;
        state.name = it.key();
        // Points at the clip reference in either form: the value itself, or the object's "clip"
        // member once that is known to exist.
        const json* clipRef = &it.value();
        if (it->is_object()) {
            t_Schema.WarnUnknownKeys(*it, at, {"clip", "speed", "next"});
            state.speed = t_Schema.Number(*it, at, "speed", 1.0f, 0.0f, 1000.0f);
            state.next = t_Schema.String(*it, at, "next", std::string());
            if (!it->contains("clip")) return t_Schema.Fail(at + ".clip", "is missing (a clip name or a clip)");
            clipRef = &(*it)["clip"];
        }
        if (clipRef->is_string()) {
            const auto found = t_Clips.find(clipRef->get<std::string>());
            if (found == t_Clips.end())
                return t_Schema.Fail(at + (it->is_object() ? ".clip" : ""),
                                     "no clip \"" + clipRef->get<std::string>() + "\"");
            // States that name the same clip share one object; nothing is copied.
            state.clip = found->second;
        } else if (clipRef->is_object()) {
            // A clip written inside a state takes the state's name. It is null after an error, and
            // then the loop ends and Parse returns null.
            state.clip = ReadClip(t_Schema, *clipRef, at + ".clip", it.key());
        } else {
            return t_Schema.Fail(at, "must be a clip name or { \"clip\", \"speed\", \"next\" }");
        }
        t_Out.states.push_back(std::move(state));
    }
}

// Returns null after any error. The order of the steps matters: clip files, inline clips,
// parameters, states, then the check of the whole.
std::shared_ptr<const AnimatorController> Parse(JsonSchema& t_Schema, const json& t_Root, std::string t_Name,
                                                const std::string& t_Folder) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = t_Name;
    if (!t_Schema.IsObject(t_Root, "")) return nullptr;
    t_Schema.WarnUnknownKeys(t_Root, "", {"clipFiles", "parameters", "defaultState", "clips", "states"});

    ClipMap clips;
    if (const auto files = t_Root.find("clipFiles"); files != t_Root.end()) {
        if (!files->is_array()) {
            t_Schema.Fail("clipFiles", "must be an array of file names");
        } else {
            for (std::size_t i = 0; i < files->size() && t_Schema.Ok(); ++i) {
                if (!(*files)[i].is_string()) {
                    t_Schema.Fail("clipFiles[" + std::to_string(i) + "]", "must be a file name");
                    break;
                }
                // Relative to t_Folder: with "anim", the entry "shared.clips.json" is read from
                // anim/shared.clips.json.
                ReadClipFile(t_Schema, (std::filesystem::path(t_Folder) / (*files)[i].get<std::string>()).string(),
                             clips);
            }
        }
    }
    if (const auto inline_ = t_Root.find("clips"); inline_ != t_Root.end() && t_Schema.Ok())
        ReadClips(t_Schema, *inline_, "clips", clips);

    if (const auto params = t_Root.find("parameters"); params != t_Root.end() && t_Schema.Ok()) {
        // Assignment replaces a default that is already present, so a file can set its own
        // "TimeScale".
        if (t_Schema.IsObject(*params, "parameters"))
            for (auto it = params->begin(); it != params->end() && t_Schema.Ok(); ++it)
                controller->parameters[it.key()] = t_Schema.Number(*params, "parameters", it.key());
    }
    if (t_Schema.Ok()) {
        if (!t_Root.contains("states"))
            t_Schema.Fail("states", "is missing (an object of states)");
        else
            ReadStates(t_Schema, t_Root["states"], clips, *controller);
        if (t_Schema.Ok() && controller->states.empty()) t_Schema.Fail("states", "must hold at least one state");
    }
    controller->defaultState = t_Schema.String(t_Root, "", "defaultState", std::string());
    if (t_Schema.Ok()) {
        // Checks what needs all states at once, such as a "next" naming a state that is read later
        // than the one using it.
        const std::string problem = controller->Validate();
        if (!problem.empty()) t_Schema.Fail("", problem);
    }
    if (!t_Schema.Ok()) return nullptr;
    return controller;
}

// Logs the recorded error and returns a controller that has a name but no states, which is how
// callers recognise a failed load.
std::shared_ptr<const AnimatorController> Fallback(const JsonSchema& t_Schema, std::string t_Name) {
    Log::Error("[AnimatorControllerLoader:Load] " + t_Schema.Error() + "; the state machine \"" + t_Name +
               "\" is left empty.");
    auto empty = std::make_shared<AnimatorController>();
    empty->name = std::move(t_Name);
    return empty;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::LoadFile(const std::string& t_Path,
                                                                             std::string t_Name) {
    JsonSchema schema(t_Path);
    const auto root = schema.ReadFile();
    if (!root) return Fallback(schema, std::move(t_Name));
    // A bare file name such as "box.json" has an empty parent path; "." then stands for the
    // current folder.
    const std::string folder = std::filesystem::path(t_Path).parent_path().string();
    // t_Name is copied here, not moved, because Fallback still needs it if Parse returns null.
    auto controller = Parse(schema, *root, t_Name, folder.empty() ? "." : folder);
    return controller ? controller : Fallback(schema, std::move(t_Name));
}

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::LoadText(std::string_view t_Text,
                                                                             std::string t_Name, std::string t_File,
                                                                             std::string t_Folder) {
    JsonSchema schema(std::move(t_File));
    const auto root = schema.Parse(t_Text);
    if (!root) return Fallback(schema, std::move(t_Name));
    auto controller = Parse(schema, *root, t_Name, t_Folder);
    return controller ? controller : Fallback(schema, std::move(t_Name));
}

}  // namespace eng
