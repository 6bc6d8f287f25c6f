#pragma once
// The designer data of one enemy template: the character data (name, health, action points,
// animation set, clips) plus its category in the roster (bug, zombie or the week's special),
// the alert clips played when it first spots the player, which of the four enemy kinds it is
// (a plain enemy, an imp that pushes, a skeleton that raises bugs, a bloater that explodes), and
// the three numbers of its brain. Enemy data never changes during a run: every copy of a
// template shares one asset.
//
// Content: assets/enemies/<name>.json, one file per template. A file that is missing a field or
// holds a wrong value is logged naming the file and the field and is left out; the level data
// that names its template then gets an empty pool (logged by the enemy master).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "characters/CharacterData.hpp"
#include "doors/GameTypes.hpp"
#include "engine/scene/World.hpp"

namespace eng {
class AudioLibrary;
}

namespace qm {

// Which enemy class a template is built with.
enum class EnemyKind : int { PLAIN = 0, IMP = 1, SKELLY = 2, BLOATER = 3 };
std::string_view ToString(EnemyKind t_Kind);
std::optional<EnemyKind> ParseEnemyKind(std::string_view t_Name);

class EnemyData : public CharacterData {
public:
    EnemyType m_EnemyType = EnemyType::UNKNOWN;
    ClipList m_EnemyAlertClips;

    // The template built from this data is registered under this name; the level data names it.
    std::string m_TemplateName;
    EnemyKind m_Kind = EnemyKind::PLAIN;
    // The brain's settings (SearchingBrain): chase within, attack within, hunting turns.
    float m_DetectionRange = 4.0f;
    float m_AttackRange = 1.0f;
    int m_MaxHuntingModeTurns = 2;

    EnemyType GetEnemyType() const { return m_EnemyType; }
    const eng::AudioClip* GetAlertClip() const { return GetRandomClip(&m_EnemyAlertClips); }

    // False, with t_Error naming the field, when the schema is broken. Clip names are resolved in
    // t_Clips when given; an unknown clip is a warning and stays silent.
    static bool FromJson(const nlohmann::json& t_Json, EnemyData& t_Out, std::string& t_Error,
                         const eng::AudioLibrary* t_Clips);
    // Reads one file; a fault is logged as "file: field: what" and nothing is returned.
    static std::optional<EnemyData> LoadFile(const std::string& t_Path, const eng::AudioLibrary* t_Clips);
};

// The process's enemy templates' data, read from the content folder's "enemies" folder at
// start-up. Assets are held by pointer: the enemies built from them keep pointing at them.
class EnemyDataLibrary : public eng::Service {
public:
    // Reads every file of the folder; returns the number of files that could not be used. A second
    // load replaces assets of the same template in place.
    int LoadFolder(const std::string& t_Folder);
    // Adds (or replaces) one template's data; tests and tools make data in code.
    EnemyData& Add(const EnemyData& t_Data);
    // Null for a template name no file describes.
    EnemyData* Find(const std::string& t_TemplateName) const;
    const std::vector<std::unique_ptr<EnemyData>>& All() const { return m_Data; }

private:
    std::vector<std::unique_ptr<EnemyData>> m_Data;
};

}  // namespace qm
