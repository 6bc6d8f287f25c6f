/*
 * Loads one LevelData per environment, groups nine of them into three enemy families and draws the
 * four-level order of a run from them. Awake loads the levels first and then gives them their
 * palettes, because the palette lookup walks the loaded levels. m_Levels owns every level; the
 * named pointers, the family lists and the drawn orders only point into it. The draws use the
 * rules random stream, so their number and order decide what a seed produces.
 */
#include "run/LevelLibrary.hpp"

#include "core/Utilities.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

namespace {

constexpr std::array<EnvironmentType, LevelLibrary::kLevelCount> kEnvironments{
    EnvironmentType::CITY,     EnvironmentType::DESERT, EnvironmentType::FOREST, EnvironmentType::GRAVEYARD,
    EnvironmentType::HOSPITAL, EnvironmentType::SEWERS, EnvironmentType::SWAMP,  EnvironmentType::TEMPLE,
    EnvironmentType::TUNDRA,   EnvironmentType::VILLAGE};

// Environments are numbered from 1 (CITY) in the order above.
std::size_t SlotOf(EnvironmentType t_Type) { return static_cast<std::size_t>(t_Type) - 1; }

}  // namespace

std::string LevelLibrary::DefaultLevelFolder() { return std::string(QM_SOURCE_ASSETS) + "/levels"; }

void LevelLibrary::Awake() {
    // A second library stops here, before it loads anything or is kept across scenes.
    if (!eng::ClaimInstance(m_Instance, *this)) return;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    LoadLevels(m_LevelFolder.empty() ? GetWorld().GetService<eng::ContentFolder>().Path("levels") : m_LevelFolder);
    // Without palettes the step is skipped whole, which avoids one warning per level.
    if (const eng::PaletteLibrary* palettes = GetWorld().FindService<eng::PaletteLibrary>();
        palettes != nullptr && palettes->size() > 0)
        ResolvePalettes(*palettes);
}

void LevelLibrary::ResolvePalettes(const eng::PaletteLibrary& t_Palettes) {
    for (const std::unique_ptr<LevelData>& level : m_Levels) {
        if (!level) continue;
        level->m_LevelPalette = t_Palettes.Find(level->m_LevelPaletteName);
        if (level->m_LevelPalette == nullptr)
            eng::Log::Warning("[LevelLibrary:ResolvePalettes] " + level->m_LevelName + ": no palette named '" +
                              level->m_LevelPaletteName + "'.");
    }
}

void LevelLibrary::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

// Loading again destroys the previous LevelData objects, so pointers handed out earlier must not
// be used afterwards, and palettes must be resolved again.
void LevelLibrary::LoadLevels(const std::string& t_Folder) {
    m_LevelFolder = t_Folder;
    for (const EnvironmentType type : kEnvironments) {
        const std::string path = t_Folder + "/" + std::string(ToString(type)) + ".json";
        m_Levels[SlotOf(type)] = std::make_unique<LevelData>(LevelData::LoadFile(path, type));
    }
    City = GetLevelData(EnvironmentType::CITY);
    Desert = GetLevelData(EnvironmentType::DESERT);
    Forest = GetLevelData(EnvironmentType::FOREST);
    Graveyard = GetLevelData(EnvironmentType::GRAVEYARD);
    Hospital = GetLevelData(EnvironmentType::HOSPITAL);
    Sewers = GetLevelData(EnvironmentType::SEWERS);
    Swamp = GetLevelData(EnvironmentType::SWAMP);
    Temple = GetLevelData(EnvironmentType::TEMPLE);
    Tundra = GetLevelData(EnvironmentType::TUNDRA);
    Village = GetLevelData(EnvironmentType::VILLAGE);

    // City is in none of the families, so GetRandomLevel does not draw it.
    m_ImpLevels = {Forest, Tundra, Temple};
    m_BloaterLevels = {Swamp, Sewers, Hospital};
    m_SkellyLevels = {Desert, Graveyard, Village};
}

// The family name must match exactly. An unknown or empty family returns null before any random
// number is drawn.
LevelData* LevelLibrary::GetRandomLevel(const std::string& t_EnemyType) {
    std::vector<LevelData*>* levels = nullptr;
    if (t_EnemyType == "Bloater")
        levels = &m_BloaterLevels;
    else if (t_EnemyType == "Imp")
        levels = &m_ImpLevels;
    else if (t_EnemyType == "Skelly")
        levels = &m_SkellyLevels;
    if (levels == nullptr) {
        eng::Log::Error("Unknown Enemy requested: " + t_EnemyType);
        return nullptr;
    }
    // The index draw below needs at least one entry; with three levels it yields 0 to 2.
    if (levels->empty()) {
        eng::Log::Error("[LevelLibrary:GetRandomLevel] No levels loaded for the family " + t_EnemyType + ".");
        return nullptr;
    }
    // From 0 to 3 shuffles, both ends included, of a copy: the family's own list keeps its order,
    // so that a seed draws the same levels however many runs drew before it.
    std::vector<LevelData*> shuffled = *levels;
    const int shuffles = eng::Random::Rules().Range(0, 4);
    for (int i = 0; i < shuffles; ++i) Utilities::Randomizer::SortRandomList(&shuffled);
    return shuffled[static_cast<std::size_t>(eng::Random::Rules().Range(0, static_cast<int>(shuffled.size())))];
}

std::vector<LevelData*> LevelLibrary::DrawLevelOrder() {
    // A braced list is evaluated left to right, so the families draw from the stream in this fixed
    // order.
    std::vector<LevelData*> order{GetRandomLevel("Imp"), GetRandomLevel("Bloater"), GetRandomLevel("Skelly")};
    // From 2 to 5 cyclic shuffles, both ends included: weeks 1 to 3 always follow one of the
    // three rotations of Imp, Bloater, Skelly.
    const int shuffles = eng::Random::Rules().Range(2, 6);
    for (int i = 0; i < shuffles; ++i) Utilities::Randomizer::SortRandomList(&order);
    // Added after the shuffles, so the final level stays at index 3, the last week's.
    order.push_back(GetFinalLevel());
    return order;
}

LevelData* LevelLibrary::GetLevelData(EnvironmentType t_LevelType) const {
    const int value = static_cast<int>(t_LevelType);
    // Resuming casts stored numbers to the enum unchecked, so they are checked here: 1 maps to
    // slot 0, while 0 would wrap to a huge index. The null makes the resume treat the save as
    // broken.
    if (value < 1 || value > kLevelCount) return nullptr;
    return m_Levels[SlotOf(t_LevelType)].get();
}

}  // namespace qm
