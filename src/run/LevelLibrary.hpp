#pragma once
// The catalogue of the ten environments. It owns the process's LevelData assets, lives across
// scene loads (a second library removes itself) and hands out a random level of an enemy family
// ("Imp", "Bloater", "Skelly") for the weekly level order; the city is the final week's level.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelData.hpp"
#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class PaletteLibrary;
}

namespace qm {

class LevelLibrary : public eng::Component {
public:
    static inline LevelLibrary* m_Instance = nullptr;
    static constexpr int kLevelCount = 10;

    // Where the level files are read from: <folder>/<ENVIRONMENT>.json.
    std::string m_LevelFolder;

    LevelData* City = nullptr;
    LevelData* Desert = nullptr;
    LevelData* Forest = nullptr;
    LevelData* Graveyard = nullptr;
    LevelData* Hospital = nullptr;
    LevelData* Sewers = nullptr;
    LevelData* Swamp = nullptr;
    LevelData* Temple = nullptr;
    LevelData* Tundra = nullptr;
    LevelData* Village = nullptr;

    std::vector<LevelData*> m_ImpLevels;
    std::vector<LevelData*> m_BloaterLevels;
    std::vector<LevelData*> m_SkellyLevels;

    void Awake() override;
    void OnDestroy() override;

    // Loads the ten levels (missing or broken files fall back to defaults) and fills the family
    // lists. Awake calls it once, and resolves the palettes when the palette library is loaded
    // already; a test may call it on a library built by hand.
    void LoadLevels(const std::string& t_Folder);

    // Points each level at its palette (m_LevelPalette) once the palettes are loaded; a name the
    // palette library does not hold logs a warning and leaves that level without a palette.
    void ResolvePalettes(const eng::PaletteLibrary& t_Palettes);

    // One level of the named family; the family's list keeps its new order. An unknown family
    // logs an error and gives null.
    LevelData* GetRandomLevel(const std::string& t_EnemyType);
    // The level of an environment; UNKNOWN or any other value gives null.
    LevelData* GetLevelData(EnvironmentType t_LevelType) const;
    LevelData* GetFinalLevel() const { return City; }
    // The four weekly levels of a new run, week 1 first: one level of each family in a random
    // rotation, then the city. The run controller stores it as its level order.
    std::vector<LevelData*> DrawLevelOrder();

    // The folder the game's own level files are in.
    static std::string DefaultLevelFolder();

private:
    std::array<std::unique_ptr<LevelData>, kLevelCount> m_Levels;
};

}  // namespace qm
