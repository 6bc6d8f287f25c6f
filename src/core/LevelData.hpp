#pragma once
// The designer data of one environment, the level of one week: its name, how many walls its
// mazes keep, the tile sprites of walls, fences and decorations, its palette and ambience, the
// week's three enemy templates and the weights with which the enemy kinds are drawn. One asset
// per environment lives for the whole process and is shared by everyone who uses it; only the
// current weights change (each week starts again from the designer's weights).
//
// Content: assets/levels/<ENVIRONMENT>.json. A file that is missing or wrong is logged with its
// name and field, and that environment falls back to safe defaults so the game stays playable.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "doors/GameTypes.hpp"

namespace eng {
class Palette;
}

namespace qm {

class LevelData {
public:
    static constexpr float kDefaultWallRatio = 0.225f;
    static constexpr const char* kTicketsError = "FIX YOUR LEVEL DATA ENEMY TICKETS AND TYPES!!";

    std::string m_LevelName;
    EnvironmentType m_EnvironmentType = EnvironmentType::UNKNOWN;
    float m_WallRatio = kDefaultWallRatio;

    // Tile sprite names in the sprite library; an empty name means "not set".
    std::string m_OuterWallTile;
    std::string m_BottomWallTile;
    std::string m_FenceTile;
    // The ground under everything; walkable tiles show one of these (picked for looks only).
    std::vector<std::string> m_FloorTiles;
    std::vector<std::string> m_InnerWallTiles;
    std::vector<std::string> m_DecorationTiles;

    // The enemy kinds that can be drawn, in draw order, and their weights.
    std::vector<EnemyType> m_EnemyTypes;
    std::vector<int> m_EnemyTickets;
    std::vector<int> m_DefaultEnemyTickets;
    int m_EnemyTotalTickets = 0;

    // The week's enemy templates, by template name.
    std::string m_EnemyBugPrefab;
    std::string m_EnemyZombiePrefab;
    std::string m_EnemySpecial;

    // The palette (by name, assets/palettes/<name>.json) and, once the palettes are loaded, the
    // palette itself; its pixel at x = 128 is the level's primary colour.
    std::string m_LevelPaletteName;
    const eng::Palette* m_LevelPalette = nullptr;
    eng::Color m_LevelPrimaryColor{0, 0, 0, 255};

    // The ambience clip of the week, by clip name.
    std::string m_LevelAmbience;

    // Weighted draw of an enemy kind; UNKNOWN when no entry can be drawn.
    EnemyType GetRandomEnemy() const;
    // The week's weights, always rebuilt from the designer's weights.
    void SetEnemyTicketDistrobution(int t_WeekNumber);
    void SetDefaultValues();
    // Recomputes the total; mismatched or empty arrays log an error and keep the old total.
    void UpdateEnemyBuckets();
    // The palette's pixel (128, 0), cached in m_LevelPrimaryColor. Without a palette the cached
    // colour is returned.
    eng::Color GetPrimaryColor();

    // The sprite name, or null when unset.
    const std::string* GetOuterWallTile() const;
    const std::string* GetBottomWallTile() const;
    const std::string* GetFenceTile() const;
    // A floor tile drawn from the cosmetic random stream, so that the look never moves a run.
    const std::string* GetRandomFloorTile() const;
    // Null for an empty list, the only entry for one, otherwise a uniformly random entry drawn
    // from the cosmetic random stream.
    const std::string* GetRandomWallTile() const;
    const std::string* GetRandomDecorationTile() const;

    // The data a level falls back to when its file cannot be used: playable, named after the
    // environment, with the standard sprite names and the weights (5, 3, 2).
    static LevelData Defaults(EnvironmentType t_Type);
    // Reads one level file. Any schema error is logged naming the file and the field, and the
    // environment's defaults are returned instead.
    static LevelData LoadFile(const std::string& t_Path, EnvironmentType t_Expected);
    // Parses a level from JSON; false (with t_Error naming the field) when the schema is broken.
    static bool FromJson(const nlohmann::json& t_Json, LevelData& t_Out, std::string& t_Error);
    static nlohmann::json ToJson(const LevelData& t_Level);

    // The standard sprite name of a tile of an environment: "tiles/<env>_<part>".
    static std::string TileName(EnvironmentType t_Type, const std::string& t_Part);

private:
    // Called once the fields are read, as the asset's load does: defaults copied from the
    // weights when none were kept yet, then the total.
    void OnLoaded();
};

}  // namespace qm
