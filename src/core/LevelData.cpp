/*
 * Builds the level data of an environment and draws enemy kinds and tile sprites from it. Data
 * comes in through LoadFile, which has FromJson check the parsed file field by field and turns to
 * Defaults when reading or checking fails; both FromJson and Defaults end in OnLoaded, which keeps
 * the designer's weights and sums the total. Each week SetEnemyTicketDistrobution starts again
 * from those kept weights, scales them and sums them anew, and GetRandomEnemy draws against that
 * total, so weights and total have to change together. Enemy draws use the rules random stream and
 * sprite picks the cosmetic one.
 */
#include "core/LevelData.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/Palette.hpp"

namespace qm {

namespace {

using nlohmann::json;

// The pixel of a palette that holds its primary colour.
constexpr int kPrimaryColorPixel = 128;
// Weights are small designer numbers; anything a week multiplier could push past this is
// clamped, so the total can never overflow.
constexpr float kMaximumTicket = 1000000.0f;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lowercase(std::string_view t_Text) {
    std::string out(t_Text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Lowers the whole text first and then raises its first character, so "DESERT" becomes "Desert".
// An empty text comes back empty, since there is no first character to write to.
std::string TitleCase(std::string_view t_Text) {
    std::string out = Lowercase(t_Text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// A sprite pick is a look, so it draws from the cosmetic stream: a sprite added to a level file
// never changes a seed's maze, enemy decisions or drops.
const std::string* RandomEntry(const std::vector<std::string>& t_List) {
    // The result points into the list itself, so it holds only until that list is changed or
    // destroyed. A list of one entry is answered without using up a random number.
    if (t_List.empty()) return nullptr;
    if (t_List.size() == 1) return &t_List.front();
    return &t_List[static_cast<std::size_t>(eng::Random::Cosmetic().Range(0, static_cast<int>(t_List.size())))];
}

// The special enemy of an environment's family; the city meets the bloaters.
std::string SpecialTemplateOf(EnvironmentType t_Type) {
    // The default branch also catches UNKNOWN, so every value yields a template name.
    switch (t_Type) {
        case EnvironmentType::FOREST:
        case EnvironmentType::TUNDRA:
        case EnvironmentType::TEMPLE: return "Enemy Imp";
        case EnvironmentType::DESERT:
        case EnvironmentType::GRAVEYARD:
        case EnvironmentType::VILLAGE: return "Enemy Skelly";
        default: return "Enemy Bloater";
    }
}

// Returns the address of the string it was given, so it must be called with a string that outlives
// the call, such as a field of the level, and never with a temporary.
const std::string* Named(const std::string& t_Name) { return t_Name.empty() ? nullptr : &t_Name; }

// Reading helpers: each sets t_Error to "field '<name>': <problem>" and returns false.
bool ReadString(const json& t_Json, const char* t_Field, std::string& t_Out, std::string& t_Error) {
    // The order of the tests matters: the iterator may be read only once the field is known to
    // exist, and get<std::string> throws on a value that is not a string. t_Out is written only on
    // success.
    const auto it = t_Json.find(t_Field);
    if (it == t_Json.end() || !it->is_string() || it->get<std::string>().empty()) {
        t_Error = std::string("field '") + t_Field + "': expected a non-empty string";
        return false;
    }
    t_Out = it->get<std::string>();
    return true;
}

// Accepts only a non-empty array whose entries are all non-empty strings, and names the first bad
// one by index, as in "field 'FloorTiles[2]'". The old content of t_Out is dropped once the array
// itself is accepted, so a bad entry leaves a partly filled list; FromJson can bear that because
// it throws its whole local level away on failure.
bool ReadStrings(const json& t_Json, const char* t_Field, std::vector<std::string>& t_Out, std::string& t_Error) {
    const auto it = t_Json.find(t_Field);
    if (it == t_Json.end() || !it->is_array() || it->empty()) {
        t_Error = std::string("field '") + t_Field + "': expected a non-empty list of sprite names";
        return false;
    }
    t_Out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            t_Error = std::string("field '") + t_Field + "[" + std::to_string(i) + "]': expected a non-empty string";
            return false;
        }
        t_Out.push_back(entry.get<std::string>());
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Enemy draw and weights

EnemyType LevelData::GetRandomEnemy() const {
    // The ticket is matched against running sums of the weights. With weights 5, 3 and 2 the total
    // is 10: tickets 0 to 4 give the first entry, 5 to 7 the second, 8 and 9 the third. An entry
    // of weight 0 never raises the sum and so is never picked.
    const int ticket = eng::Random::Rules().Range(0, m_EnemyTotalTickets);
    // Types and weights are separate public lists; the shorter one bounds the loop so that neither
    // is read past its end.
    const std::size_t entries = std::min(m_EnemyTypes.size(), m_EnemyTickets.size());
    int runningSum = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        runningSum += m_EnemyTickets[i];
        if (runningSum > ticket) return m_EnemyTypes[i];
    }
    return EnemyType::UNKNOWN;
}

// Rebuilds the week's weights from the designer's, so calling it twice for one week gives the same
// result as calling it once. The city stops after the reset and keeps the designer's weights in
// every week.
void LevelData::SetEnemyTicketDistrobution(int t_WeekNumber) {
    SetDefaultValues();
    if (m_EnvironmentType == EnvironmentType::CITY) return;

    // The bug multiplier below divides by the week, so a week of 0 must not get that far.
    if (t_WeekNumber < 1) {
        eng::Log::Warning("[LevelData:SetEnemyTicketDistrobution] " + m_LevelName + ": week " +
                          std::to_string(t_WeekNumber) + " is not a week of the run; using week 1.");
        t_WeekNumber = 1;
    }
    if (t_WeekNumber == 1) {
        // The week's third kind (the special) is rare in the first week.
        if (m_EnemyTickets.size() < 3) {
            eng::Log::Error("[LevelData:SetEnemyTicketDistrobution] " + m_LevelName +
                            ": the first week needs at least three enemy entries; keeping the designer weights.");
        } else {
            // floor(weight x 0.35), exactly, for the non-negative weights the data holds.
            m_EnemyTickets[2] = m_EnemyTickets[2] * 7 / 20;
        }
    } else {
        // From the second week on, specials and zombies grow with the week while bugs shrink. In
        // week 3 the multipliers are 2.0 for specials, 1.75 for zombies and 1/3 for bugs, which
        // turns bug 5, zombie 3, special 2 into 2, 6 and 4.
        const float week = static_cast<float>(t_WeekNumber);
        float multiplier = 0.0f;
        for (std::size_t i = 0; i < m_EnemyTickets.size(); ++i) {
            const EnemyType type = i < m_EnemyTypes.size() ? m_EnemyTypes[i] : EnemyType::UNKNOWN;
            if (type == EnemyType::SPECIAL)
                multiplier = week * 0.5f + 0.5f;
            else if (type == EnemyType::ZOMBIE)
                multiplier = week * 0.5f + 0.25f;
            else if (type == EnemyType::BUG)
                multiplier = 1.0f / week;
            // Rounding up keeps a positive weight at 1 or more however small its multiplier gets:
            // a bug weight of 5 in week 10 is 0.5 before rounding and 1 after. The clamp comes
            // before the conversion because casting a float that does not fit an int is undefined.
            const float weight = std::ceil(multiplier * static_cast<float>(m_EnemyTickets[i]));
            m_EnemyTickets[i] = static_cast<int>(std::clamp(weight, 0.0f, kMaximumTicket));
        }
    }
    // SetDefaultValues summed the unscaled weights, so the total has to be taken again;
    // GetRandomEnemy would otherwise draw tickets for the old sum.
    UpdateEnemyBuckets();
}

// Copies rather than swaps, because the designer's weights must survive for the next week's
// rebuild.
void LevelData::SetDefaultValues() {
    m_EnemyTickets = m_DefaultEnemyTickets;
    UpdateEnemyBuckets();
}

// The lists must be non-empty and of equal length, since each weight belongs to the type at the
// same index. Run this after every change to m_EnemyTickets.
void LevelData::UpdateEnemyBuckets() {
    if (m_EnemyTypes.empty() || m_EnemyTickets.empty() || m_EnemyTypes.size() != m_EnemyTickets.size()) {
        eng::Log::Error(kTicketsError);
        return;
    }
    int total = 0;
    for (const int ticket : m_EnemyTickets) total += ticket;
    m_EnemyTotalTickets = total;
}

// The copy is taken before any week has scaled the weights, and only if none is held yet; taking
// it later would make one week's scaled weights the base of all following weeks.
void LevelData::OnLoaded() {
    if (m_DefaultEnemyTickets.empty()) m_DefaultEnemyTickets = m_EnemyTickets;
    UpdateEnemyBuckets();
}

// Reads the palette on every call and refreshes the cached colour, which is why the method is not
// const. A palette attached after loading is therefore picked up by the next call.
eng::Color LevelData::GetPrimaryColor() {
    if (m_LevelPalette != nullptr) m_LevelPrimaryColor = m_LevelPalette->GetPixel(kPrimaryColorPixel, 0);
    return m_LevelPrimaryColor;
}

// ---------------------------------------------------------------------------------------------
// Tiles

const std::string* LevelData::GetOuterWallTile() const { return Named(m_OuterWallTile); }
const std::string* LevelData::GetBottomWallTile() const { return Named(m_BottomWallTile); }
const std::string* LevelData::GetFenceTile() const { return Named(m_FenceTile); }

// Goes through Named, unlike the wall and decoration picks, so an empty entry in the list also
// comes back as null. It draws a random number even for a single entry.
const std::string* LevelData::GetRandomFloorTile() const {
    if (m_FloorTiles.empty()) return nullptr;
    return Named(m_FloorTiles[static_cast<std::size_t>(
        eng::Random::Cosmetic().Range(0, static_cast<int>(m_FloorTiles.size())))]);
}
const std::string* LevelData::GetRandomWallTile() const { return RandomEntry(m_InnerWallTiles); }
const std::string* LevelData::GetRandomDecorationTile() const { return RandomEntry(m_DecorationTiles); }

// Only the environment part is lowered; t_Part goes in as given. An environment spelled FOREST
// with the part "floor" gives "tiles/forest_floor".
std::string LevelData::TileName(EnvironmentType t_Type, const std::string& t_Part) {
    return "tiles/" + Lowercase(ToString(t_Type)) + "_" + t_Part;
}

// ---------------------------------------------------------------------------------------------
// Content

LevelData LevelData::Defaults(EnvironmentType t_Type) {
    // Fills every field that FromJson would demand from a file, including the three enemy entries
    // that levels other than the city need. OnLoaded comes last because it copies and sums the
    // weights set here, giving a total of 10.
    LevelData level;
    level.m_EnvironmentType = t_Type;
    level.m_LevelName = TitleCase(ToString(t_Type));
    level.m_WallRatio = kDefaultWallRatio;
    level.m_OuterWallTile = TileName(t_Type, "wall_outer");
    level.m_BottomWallTile = TileName(t_Type, "wall_bottom");
    level.m_FenceTile = TileName(t_Type, "fence");
    level.m_FloorTiles = {TileName(t_Type, "floor")};
    level.m_InnerWallTiles = {TileName(t_Type, "wall_inner_0")};
    level.m_DecorationTiles = {TileName(t_Type, "decoration_0")};
    level.m_EnemyTypes = {EnemyType::BUG, EnemyType::ZOMBIE, EnemyType::SPECIAL};
    level.m_EnemyTickets = {5, 3, 2};
    level.m_EnemyBugPrefab = "Enemy Bug";
    level.m_EnemyZombiePrefab = "Enemy Zombie";
    level.m_EnemySpecial = SpecialTemplateOf(t_Type);
    level.m_LevelPaletteName = Lowercase(ToString(t_Type));
    level.m_LevelAmbience = "ambience/" + Lowercase(ToString(t_Type));
    level.OnLoaded();
    return level;
}

// Stops at the first problem and describes it in t_Error. Everything is read into a local level
// that is moved to t_Out at the very end, so a failed parse leaves the caller's level untouched.
bool LevelData::FromJson(const json& t_Json, LevelData& t_Out, std::string& t_Error) {
    static const std::set<std::string> kFields{
        "format",         "LevelName",         "EnvironmentType", "WallRatio",       "OuterWallTile", "BottomWallTile",
        "FenceTile",      "FloorTiles",        "InnerWallTiles",  "DecorationTiles", "EnemyTypes",    "EnemyTickets",
        "EnemyBugPrefab", "EnemyZombiePrefab", "EnemySpecial",    "LevelPalette",    "LevelAmbience"};
    if (!t_Json.is_object()) {
        t_Error = "expected an object of level fields";
        return false;
    }
    // Unknown keys are refused, so a misspelt optional field such as "FloorTile" is reported
    // instead of being silently skipped. A new field has to be added to kFields as well as read
    // below and written in ToJson.
    for (const auto& [key, value] : t_Json.items()) {
        if (kFields.count(key) == 0) {
            t_Error = "field '" + key + "': not a level field";
            return false;
        }
    }

    // A file without a format field is accepted and read as format 1.
    if (const auto format = t_Json.find("format"); format != t_Json.end() && *format != 1) {
        t_Error = "field 'format': this build reads level files of format 1";
        return false;
    }

    LevelData level;
    if (!ReadString(t_Json, "LevelName", level.m_LevelName, t_Error)) return false;

    std::string environment;
    if (!ReadString(t_Json, "EnvironmentType", environment, t_Error)) return false;
    // The environment is settled this early because the default floor tile is named after it and
    // the check on the number of enemy entries depends on it.
    const auto type = ParseEnvironmentType(environment);
    if (!type || *type == EnvironmentType::UNKNOWN) {
        t_Error = "field 'EnvironmentType': '" + environment + "' is not an environment";
        return false;
    }
    level.m_EnvironmentType = *type;
    level.m_FloorTiles = {TileName(*type, "floor")};

    // Both ends are allowed, so 0 and 1 are valid ratios. The type test must come before
    // get<double>, which throws on a value that is not a number.
    const auto ratio = t_Json.find("WallRatio");
    if (ratio == t_Json.end() || !ratio->is_number() || ratio->get<double>() < 0.0 || ratio->get<double>() > 1.0) {
        t_Error = "field 'WallRatio': expected a number from 0 to 1";
        return false;
    }
    level.m_WallRatio = ratio->get<float>();

    if (!ReadString(t_Json, "OuterWallTile", level.m_OuterWallTile, t_Error)) return false;
    if (!ReadString(t_Json, "BottomWallTile", level.m_BottomWallTile, t_Error)) return false;
    if (!ReadString(t_Json, "FenceTile", level.m_FenceTile, t_Error)) return false;
    if (!ReadStrings(t_Json, "InnerWallTiles", level.m_InnerWallTiles, t_Error)) return false;
    if (!ReadStrings(t_Json, "DecorationTiles", level.m_DecorationTiles, t_Error)) return false;
    // Optional: older level files have no floor and keep the environment's default one.
    if (t_Json.contains("FloorTiles") && !ReadStrings(t_Json, "FloorTiles", level.m_FloorTiles, t_Error)) return false;

    const auto types = t_Json.find("EnemyTypes");
    if (types == t_Json.end() || !types->is_array() || types->empty()) {
        t_Error = "field 'EnemyTypes': expected a non-empty list of BUG, ZOMBIE or SPECIAL";
        return false;
    }
    for (std::size_t i = 0; i < types->size(); ++i) {
        const json& entry = (*types)[i];
        // A non-string entry becomes an empty optional, so it ends in the same error as an unknown
        // name.
        const auto enemy = entry.is_string() ? ParseEnemyType(entry.get<std::string>()) : std::nullopt;
        if (!enemy || *enemy == EnemyType::UNKNOWN) {
            t_Error = "field 'EnemyTypes[" + std::to_string(i) + "]': expected BUG, ZOMBIE or SPECIAL";
            return false;
        }
        level.m_EnemyTypes.push_back(*enemy);
    }
    // Read after the types because its length is checked against theirs; this is where the rule of
    // one weight per type is enforced for files.
    const auto tickets = t_Json.find("EnemyTickets");
    if (tickets == t_Json.end() || !tickets->is_array() || tickets->size() != level.m_EnemyTypes.size()) {
        t_Error = "field 'EnemyTickets': expected one weight per entry of 'EnemyTypes'";
        return false;
    }
    int total = 0;
    for (std::size_t i = 0; i < tickets->size(); ++i) {
        const json& entry = (*tickets)[i];
        // The range is tested as long long, before the value is narrowed to int, so a huge number
        // is refused rather than cut down to something that looks valid. Single zeros are fine,
        // but the sum is checked below.
        if (!entry.is_number_integer() || entry.get<long long>() < 0 || entry.get<long long>() > 1000) {
            t_Error = "field 'EnemyTickets[" + std::to_string(i) + "]': expected a whole number from 0 to 1000";
            return false;
        }
        level.m_EnemyTickets.push_back(entry.get<int>());
        total += level.m_EnemyTickets.back();
    }
    if (total <= 0) {
        t_Error = "field 'EnemyTickets': at least one weight must be above 0";
        return false;
    }
    // The first week's rule reads the third entry of every level but the city.
    if (level.m_EnvironmentType != EnvironmentType::CITY && level.m_EnemyTypes.size() < 3) {
        t_Error = "field 'EnemyTypes': a level other than the city needs at least three entries";
        return false;
    }

    if (!ReadString(t_Json, "EnemyBugPrefab", level.m_EnemyBugPrefab, t_Error)) return false;
    if (!ReadString(t_Json, "EnemyZombiePrefab", level.m_EnemyZombiePrefab, t_Error)) return false;
    if (!ReadString(t_Json, "EnemySpecial", level.m_EnemySpecial, t_Error)) return false;
    if (!ReadString(t_Json, "LevelPalette", level.m_LevelPaletteName, t_Error)) return false;
    if (!ReadString(t_Json, "LevelAmbience", level.m_LevelAmbience, t_Error)) return false;

    // Has to run after the weights are read and before the move, so that the caller receives a
    // level with its designer weights and total in place.
    level.OnLoaded();
    t_Out = std::move(level);
    return true;
}

// Writes the designer's weights, not the current ones, so a level saved in the middle of a run
// does not carry that week's scaling into its file. The palette pointer, the cached colour and the
// total are left out because they are derived after loading. The keys must match those FromJson
// accepts.
json LevelData::ToJson(const LevelData& t_Level) {
    json types = json::array();
    for (const EnemyType type : t_Level.m_EnemyTypes) types.push_back(std::string(ToString(type)));
    return json{{"format", 1},
                {"LevelName", t_Level.m_LevelName},
                {"EnvironmentType", std::string(ToString(t_Level.m_EnvironmentType))},
                {"WallRatio", t_Level.m_WallRatio},
                {"OuterWallTile", t_Level.m_OuterWallTile},
                {"BottomWallTile", t_Level.m_BottomWallTile},
                {"FenceTile", t_Level.m_FenceTile},
                {"FloorTiles", t_Level.m_FloorTiles},
                {"InnerWallTiles", t_Level.m_InnerWallTiles},
                {"DecorationTiles", t_Level.m_DecorationTiles},
                {"EnemyTypes", types},
                {"EnemyTickets", t_Level.m_DefaultEnemyTickets},
                {"EnemyBugPrefab", t_Level.m_EnemyBugPrefab},
                {"EnemyZombiePrefab", t_Level.m_EnemyZombiePrefab},
                {"EnemySpecial", t_Level.m_EnemySpecial},
                {"LevelPalette", t_Level.m_LevelPaletteName},
                {"LevelAmbience", t_Level.m_LevelAmbience}};
}

// Always returns a level of the expected environment: the file's own if it passes every check,
// otherwise the defaults, with the reason logged.
LevelData LevelData::LoadFile(const std::string& t_Path, EnvironmentType t_Expected) {
    auto fallBack = [&](const std::string& t_Problem) {
        eng::Log::Error("[LevelData:LoadFile] " + t_Path + ": " + t_Problem + "; using the defaults of " +
                        std::string(ToString(t_Expected)) + ".");
        return Defaults(t_Expected);
    };

    std::string problem;
    const std::optional<json> parsed = eng::JsonReader::ReadFile(t_Path, problem);
    if (!parsed) return fallBack(problem);
    LevelData level;
    const bool read = eng::JsonReader::Guard([&] { return FromJson(*parsed, level, problem); }, problem, false);
    if (!read) return fallBack(problem);
    // A file can be valid and still describe another environment, for instance after being copied
    // under the wrong name; using it would give this week another environment's tiles and enemies.
    if (level.m_EnvironmentType != t_Expected)
        return fallBack("field 'EnvironmentType': '" + std::string(ToString(level.m_EnvironmentType)) +
                        "' in the file of " + std::string(ToString(t_Expected)));
    return level;
}

}  // namespace qm
