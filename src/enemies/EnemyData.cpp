/*
 * Turns template files into shared enemy data. LoadFolder() lists the files, LoadFile() parses
 * each one, and FromJson() checks the fields through a schema that remembers a failure, so one
 * wrong value rejects the whole file. What passes is stored in the library by template name, where
 * a later file of the same name replaces the earlier one. A rejected file is logged and counted,
 * and loading goes on with the next.
 */
#include "enemies/EnemyData.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "core/ContentSounds.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/base/ContentFiles.hpp"
#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"

namespace qm {

namespace {

using nlohmann::json;

// The highest format accepted; a file that says 2 is rejected as too new.
constexpr int kFormat = 1;
constexpr int kMaximumHealth = 99;
constexpr int kMaximumActionPoints = 9;
constexpr int kMaximumHuntingTurns = 99;
// Ranges are in tiles; a maze is at most 17 tiles a side.
constexpr float kMaximumRange = 32.0f;

}  // namespace

// ParseEnemyKind() matches against these spellings, so a new kind needs a case here and a place in
// that list. Without the case it would be written as PLAIN.
std::string_view ToString(EnemyKind t_Kind) {
    switch (t_Kind) {
        case EnemyKind::IMP: return "IMP";
        case EnemyKind::SKELLY: return "SKELLY";
        case EnemyKind::BLOATER: return "BLOATER";
        default: return "PLAIN";
    }
}

std::optional<EnemyKind> ParseEnemyKind(std::string_view t_Name) {
    for (const EnemyKind kind : {EnemyKind::PLAIN, EnemyKind::IMP, EnemyKind::SKELLY, EnemyKind::BLOATER})
        if (ToString(kind) == t_Name) return kind;
    // The match is exact: "imp" in small letters gives nothing, and FromJson() then rejects the
    // file.
    return std::nullopt;
}

bool EnemyData::FromJson(const json& t_Json, EnemyData& t_Out, std::string& t_Error, const eng::AudioLibrary* t_Clips) {
    eng::JsonSchema schema("");
    // Filled apart from t_Out, which is written only on success, so a failed read leaves the
    // caller's data as it was.
    EnemyData data;
    if (!schema.IsObject(t_Json, "")) {
        t_Error = "must be a JSON object";
        return false;
    }
    schema.WarnUnknownKeys(t_Json, "",
                           {"format", "TemplateName", "Kind", "EnemyType", "CharacterName", "HealthPoints",
                            "ActionPoints", "AnimationSet", "DetectionRange", "AttackRange", "HuntingTurns", "Sounds"});
    // The range reaches 1000 so that a later format gets the message about being newer, not one
    // about a value out of range.
    const int format = schema.Integer(t_Json, "", "format", std::nullopt, 1, 1000);
    if (schema.Ok() && format > kFormat)
        schema.Fail("format", "is newer than this game reads (" + std::to_string(kFormat) + ")");
    data.m_TemplateName = schema.String(t_Json, "", "TemplateName");
    if (schema.Ok() && data.m_TemplateName.empty()) schema.Fail("TemplateName", "must name the template");

    const std::string kind = schema.String(t_Json, "", "Kind", std::string("PLAIN"));
    // Judged only while nothing has failed, so a fault in an earlier field is not followed by a
    // complaint about this one. The same guard stands before the other checks of meaning.
    if (schema.Ok()) {
        if (const auto parsed = ParseEnemyKind(kind))
            data.m_Kind = *parsed;
        else
            schema.Fail("Kind", "\"" + kind + "\" is not PLAIN, IMP, SKELLY or BLOATER");
    }
    const std::string type = schema.String(t_Json, "", "EnemyType");
    if (schema.Ok()) {
        const auto parsed = ParseEnemyType(type);
        // UNKNOWN is refused even if the parser accepts the word, since a template has to belong
        // to a real category.
        if (parsed && *parsed != EnemyType::UNKNOWN)
            data.m_EnemyType = *parsed;
        else
            schema.Fail("EnemyType", "\"" + type + "\" is not BUG, ZOMBIE or SPECIAL");
    }
    data.m_CharacterName = schema.String(t_Json, "", "CharacterName");
    if (schema.Ok() && data.m_CharacterName.empty())
        schema.Fail("CharacterName", "must give the name the results screen shows");
    data.m_HealthPoints = schema.Integer(t_Json, "", "HealthPoints", std::nullopt, 1, kMaximumHealth);
    data.m_ActionPoints = schema.Integer(t_Json, "", "ActionPoints", std::nullopt, 1, kMaximumActionPoints);
    data.m_AnimationSet = schema.String(t_Json, "", "AnimationSet", std::string());
    // These three have defaults: 4 tiles, 1 tile and 2 turns, the same as the members' own. The
    // attack range cannot go below 1, the distance to a neighbouring tile.
    data.m_DetectionRange = schema.Number(t_Json, "", "DetectionRange", 4.0f, 0.0f, kMaximumRange);
    data.m_AttackRange = schema.Number(t_Json, "", "AttackRange", 1.0f, 1.0f, kMaximumRange);
    data.m_MaxHuntingModeTurns = schema.Integer(t_Json, "", "HuntingTurns", 2, 0, kMaximumHuntingTurns);

    // The sounds are optional as a whole; without them the clip lists stay empty.
    if (schema.Ok()) {
        const auto sounds = t_Json.find("Sounds");
        if (sounds != t_Json.end() && schema.IsObject(*sounds, "Sounds")) {
            schema.WarnUnknownKeys(*sounds, "Sounds", {"Movement", "Attack", "Hurt", "Dead", "Alert"});
            if (schema.Ok())
                ReadContentSoundList(schema, *sounds, "Sounds", "Movement", t_Clips, "EnemyData", data.m_MovementClips);
            if (schema.Ok())
                ReadContentSoundList(schema, *sounds, "Sounds", "Hurt", t_Clips, "EnemyData", data.m_HurtAudioClips);
            if (schema.Ok())
                ReadContentSoundList(schema, *sounds, "Sounds", "Dead", t_Clips, "EnemyData", data.m_DeadAudioClips);
            if (schema.Ok())
                ReadContentSoundList(schema, *sounds, "Sounds", "Alert", t_Clips, "EnemyData", data.m_EnemyAlertClips);
            // Attack holds a single name where the others hold lists. It is looked up even after a
            // list has failed, but the result is then dropped together with data.
            data.m_AttackClip =
                FindContentSound(t_Clips, schema.String(*sounds, "Sounds", "Attack", std::string()), "EnemyData");
        }
    }
    // With an empty file name the message begins like ": Kind: ", and cutting two characters
    // leaves "Kind: " at the front.
    if (!schema.Ok()) {
        // The schema writes "file: field: what"; the file is the caller's to add.
        t_Error = schema.Error().substr(2);
        return false;
    }
    t_Out = std::move(data);
    return true;
}

std::optional<EnemyData> EnemyData::LoadFile(const std::string& t_Path, const eng::AudioLibrary* t_Clips) {
    eng::JsonSchema file(t_Path);
    std::optional<json> parsed;
    try {
        parsed = file.ReadFile();
    } catch (const json::exception& t_Error) {
        // A number beyond a double (1e400) is not a syntax error to the reader, but the file is
        // just as unusable.
        eng::Log::Error("[EnemyData:LoadFile] " + t_Path + ": " + t_Error.what() + "; the template is left out.");
        return std::nullopt;
    }
    if (!parsed) {
        eng::Log::Error("[EnemyData:LoadFile] " + file.Error() + "; the template is left out.");
        return std::nullopt;
    }
    EnemyData data;
    std::string error;
    if (!FromJson(*parsed, data, error, t_Clips)) {
        eng::Log::Error("[EnemyData:LoadFile] " + t_Path + ": " + error + "; the template is left out.");
        return std::nullopt;
    }
    return data;
}

int EnemyDataLibrary::LoadFolder(const std::string& t_Folder) {
    std::string listError;
    const std::vector<std::filesystem::path> files = eng::ListContentFiles(t_Folder, ".json", listError);
    int failures = 0;
    // A listing error counts as one failure, and any files that were still listed are read.
    if (!listError.empty()) {
        eng::Log::Error("[EnemyDataLibrary] " + listError);
        ++failures;
    }
    const eng::AudioLibrary* clips = GetWorld().FindService<eng::AudioLibrary>();
    std::set<std::string> seen;
    for (const std::filesystem::path& path : files) {
        std::optional<EnemyData> data = EnemyData::LoadFile(path.string(), clips);
        if (!data) {
            ++failures;
            continue;
        }
        // The set lives for one call, so the warning is for two files of the same load; a second
        // LoadFolder() replaces data without it.
        if (!seen.insert(data->m_TemplateName).second)
            eng::Log::Warning("[EnemyDataLibrary] " + path.string() + " replaces the data of \"" +
                              data->m_TemplateName + "\".");
        Add(*data);
    }
    return failures;
}

EnemyData& EnemyDataLibrary::Add(const EnemyData& t_Data) {
    // Overwriting in place keeps pointers to the asset valid, and their holders see the new values
    // at once. The brain's three numbers are the exception: SetCharacterData() copied them, and
    // they stay until it runs again.
    if (EnemyData* existing = Find(t_Data.m_TemplateName)) {
        *existing = t_Data;
        return *existing;
    }
    // Each asset has its own allocation, so the vector can grow without moving data that enemies
    // point at.
    m_Data.push_back(std::make_unique<EnemyData>(t_Data));
    return *m_Data.back();
}

EnemyData* EnemyDataLibrary::Find(const std::string& t_TemplateName) const {
    for (const auto& data : m_Data)
        if (data->m_TemplateName == t_TemplateName) return data.get();
    return nullptr;
}

}  // namespace qm
