/*
 * Turns command-line arguments into one printed maze. ParseRequest checks the options, then
 * RunMazeCommand seeds the random source, builds a world of its own, draws the level order, picks
 * the day's level and has a MazeGenerator fill a grid with the EnemyMaster at hand. SpawnedOf
 * joins what the generator asked for with what the roster spawned, and PrintText or PrintJson
 * writes it out. The order of the steps matters, because the level's enemy weights and the roster
 * must be in place before generation. Results and help go to one stream with status 0, errors to
 * the other with status 2.
 */
#include "app/MazeCommand.hpp"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/LevelData.hpp"
#include "doors/GameTypes.hpp"
#include "enemies/EnemyData.hpp"
#include "enemies/EnemyMaster.hpp"
#include "enemies/EnemyTemplates.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"
#include "run/LevelAttributes.hpp"
#include "run/LevelLibrary.hpp"
#include "run/RunStreams.hpp"

namespace qm {

namespace {

// "1 enemy", "3 enemies".
std::string Count(std::size_t t_Count, const char* t_One, const char* t_Many) {
    // Zero takes the plural, so a maze without enemies reads "0 enemies".
    return std::to_string(t_Count) + " " + (t_Count == 1 ? t_One : t_Many);
}

// The last day is spelled out here and in ParseRequest's message, while the check uses
// LevelAttributes::kLastDay, so a change of that constant has to reach both texts.
constexpr const char* kUsage =
    "usage: quellmoor maze --seed S --day D [--json]\n"
    "  --seed S   the run's seed (a whole number from 0 to 18446744073709551615)\n"
    "  --day D    the day of the run, 1 to 28\n"
    "  --json     print one JSON object instead of the grid as text\n";

// The zeros are placeholders. Seed 0 is a legal seed, so ParseRequest tracks separately whether
// --seed and --day were given and hands out no request until both were.
struct MazeRequest {
    std::uint64_t seed = 0;
    int day = 0;
    bool json = false;
};

// Accepts the text only when the whole of it is one number that fits T. A sign is refused up
// front, since from_chars would read "-5" into an int. "12x" leaves ptr short of end and is
// refused, and 18446744073709551616 is one too large for 64 bits and comes back as an error.
template <class T>
std::optional<T> ParseWhole(const std::string& t_Text) {
    T value{};
    if (t_Text.empty() || t_Text.front() == '-' || t_Text.front() == '+') return std::nullopt;
    const char* end = t_Text.data() + t_Text.size();
    const auto [ptr, error] = std::from_chars(t_Text.data(), end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// The request, or an error message (empty for --help, which prints the usage).
std::optional<MazeRequest> ParseRequest(const std::vector<std::string>& t_Args, std::string& t_Error, bool& t_Help) {
    MazeRequest request;
    bool haveSeed = false;
    bool haveDay = false;
    // Only a first "maze" is skipped; a later one standing where an option is due is reported as
    // unknown.
    std::size_t i = !t_Args.empty() && t_Args.front() == "maze" ? 1 : 0;
    for (; i < t_Args.size(); ++i) {
        const std::string& arg = t_Args[i];
        // Help ends the parsing at once: what follows it goes unchecked, but a mistake before it
        // has already been returned as an error.
        if (arg == "--help" || arg == "-h") {
            t_Help = true;
            return std::nullopt;
        }
        if (arg == "--json") {
            request.json = true;
            continue;
        }
        if (arg != "--seed" && arg != "--day") {
            t_Error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= t_Args.size()) {
            t_Error = "option " + arg + " needs a value";
            return std::nullopt;
        }
        // Stepping i here consumes the value, so the loop's own step lands on the next option.
        // Whatever comes next is taken as the value, so "--seed --json" fails as a bad number. A
        // repeated option overwrites the earlier one.
        const std::string& value = t_Args[++i];
        if (arg == "--seed") {
            const auto seed = ParseWhole<std::uint64_t>(value);
            if (!seed) {
                t_Error = "--seed wants a whole number from 0 to 18446744073709551615, not '" + value + "'";
                return std::nullopt;
            }
            request.seed = *seed;
            haveSeed = true;
        } else {
            const auto day = ParseWhole<int>(value);
            if (!day || *day < 1 || *day > LevelAttributes::kLastDay) {
                t_Error = "--day wants a day of the run from 1 to 28, not '" + value + "'";
                return std::nullopt;
            }
            request.day = *day;
            haveDay = true;
        }
    }
    // With both missing, --seed is the one named.
    if (!haveSeed || !haveDay) {
        t_Error = !haveSeed ? "missing --seed" : "missing --day";
        return std::nullopt;
    }
    return request;
}

// Gives the character for a tile that carries no mark in PrintText. A new TileType prints as '?'
// until it gets a case here.
char TileCharacter(TileType t_Type) {
    switch (t_Type) {
        case TileType::PATH: return '.';
        case TileType::DECORATION: return ',';
        case TileType::WALL_OUTER: return '#';
        case TileType::WALL_INNER: return 'x';
        case TileType::FENCE: return '|';
        case TileType::ITEM: return 'i';
        case TileType::CHARACTER: return 'c';
        default: return '?';
    }
}

// Capitals are used for the car, gas can and item boxes, small letters for enemies, which keeps a
// 'b' (bug) apart from a 'B' (item box).
char EnemyCharacter(EnemyType t_Type) {
    switch (t_Type) {
        case EnemyType::BUG: return 'b';
        case EnemyType::ZOMBIE: return 'z';
        case EnemyType::SPECIAL: return 's';
        default: return 'e';
    }
}

// The enemies the roster put in play, in the order the maze asked for them.
std::vector<MazeEnemyPlacement> SpawnedOf(const MazePlacements& t_Placed, const EnemyMaster& t_Enemies) {
    // Looks up the living enemies by tile, because the generator's list holds the places it asked
    // for and the roster decides what stands there. The kind comes from the roster, and a place
    // where it holds no living enemy is dropped. Two enemies on one tile would leave the later
    // one's kind.
    std::map<std::pair<int, int>, EnemyType> kinds;
    for (const SpawnedEnemy& enemy : t_Enemies.SpawnedEnemies())
        if (!enemy.m_Dead) kinds[{enemy.m_Tile.x, enemy.m_Tile.y}] = enemy.m_Type;
    std::vector<MazeEnemyPlacement> spawned;
    for (const MazeEnemyPlacement& asked : t_Placed.enemies) {
        const auto kind = kinds.find({asked.position.x, asked.position.y});
        if (kind != kinds.end()) spawned.push_back({asked.position, kind->second});
    }
    return spawned;
}

// Draws the grid from two layers: marks for things placed on it, and the tile's own character
// wherever no mark lies.
void PrintText(std::ostream& t_Out, const MazeRequest& t_Request, const MazeGenerator& t_Maze, const LevelData& t_Level,
               const std::vector<MazeEnemyPlacement>& t_Enemies) {
    const int columns = t_Maze.GetColumns();
    const int rows = t_Maze.GetRows();
    const MazePlacements& placed = t_Maze.m_Placements;
    // Later writes win when two things share a tile: an enemy hides an item box, the car hides an
    // enemy, the gas can hides the car, and the player hides all of these.
    std::map<std::pair<int, int>, char> marks;
    for (const Vector2Int box : placed.itemBoxes) marks[{box.x, box.y}] = 'B';
    for (const MazeEnemyPlacement& enemy : t_Enemies)
        marks[{enemy.position.x, enemy.position.y}] = EnemyCharacter(enemy.type);
    marks[{placed.car.x, placed.car.y}] = 'C';
    marks[{placed.gas.x, placed.gas.y}] = 'G';
    marks[{placed.player.x, placed.player.y}] = '@';
    // The tunnels lie at both ends of the car's row and are written last so that nothing covers
    // them. With 21 columns and the car at y 10 they are at (0, 10) and (20, 10).
    marks[{0, placed.car.y}] = '<';
    marks[{columns - 1, placed.car.y}] = '>';

    t_Out << "seed " << t_Request.seed << ", day " << t_Request.day << ": " << t_Level.m_LevelName << " ("
          << ToString(t_Level.m_EnvironmentType) << "), " << columns << " x " << rows << ", "
          << Count(t_Enemies.size(), "enemy", "enemies") << ", "
          << Count(placed.itemBoxes.size(), "item box", "item boxes") << "\n";
    // Rows go out from the highest y down, so y grows upward on the page and (0, 0) is the bottom
    // left character.
    for (int y = rows - 1; y >= 0; --y) {
        for (int x = 0; x < columns; ++x) {
            const auto mark = marks.find({x, y});
            t_Out << (mark != marks.end() ? mark->second : TileCharacter(t_Maze.GetMazeTile({x, y})->Value));
        }
        t_Out << '\n';
    }
    t_Out << "legend: # outer wall  x inner wall  | fence  . floor  , decoration  < > tunnels\n"
             "        C car  G gas can  @ player  B item box  b bug  z zombie  s special\n";
}

// Writes the request and the maze as one object on a single line. The ordered JSON type keeps the
// keys in the order they are assigned below, so moving an assignment changes the output scripts
// see.
void PrintJson(std::ostream& t_Out, const MazeRequest& t_Request, const MazeGenerator& t_Maze, const LevelData& t_Level,
               const std::vector<MazeEnemyPlacement>& t_Enemies) {
    using Json = nlohmann::ordered_json;
    const MazePlacements& placed = t_Maze.m_Placements;
    auto point = [](Vector2Int p) { return Json::array({p.x, p.y}); };

    Json tiles = Json::array();
    // The outer array runs over columns, so a reader addresses a tile as tiles[x][y], unlike the
    // text form, which goes row by row.
    for (const std::vector<int>& column : t_Maze.ConvertMazeToArray()) tiles.push_back(column);
    Json boxes = Json::array();
    for (const Vector2Int box : placed.itemBoxes) boxes.push_back(point(box));
    Json enemies = Json::array();
    // Each enemy becomes a triple of x, y and the name of its kind.
    for (const MazeEnemyPlacement& enemy : t_Enemies)
        enemies.push_back(Json::array({enemy.position.x, enemy.position.y, std::string(ToString(enemy.type))}));

    Json out;
    out["seed"] = t_Request.seed;
    out["day"] = t_Request.day;
    out["columns"] = t_Maze.GetColumns();
    out["rows"] = t_Maze.GetRows();
    out["level"] = t_Level.m_LevelName;
    out["environment"] = std::string(ToString(t_Level.m_EnvironmentType));
    out["tiles"] = tiles;
    out["car"] = point(placed.car);
    out["gas"] = point(placed.gas);
    out["player"] = point(placed.player);
    out["itemboxes"] = boxes;
    out["enemies"] = enemies;
    t_Out << out.dump() << '\n';
}

}  // namespace

int RunMazeCommand(const std::vector<std::string>& t_Args) { return RunMazeCommand(t_Args, std::cout, std::cerr); }

// Help is tested before the request because ParseRequest returns nothing in both cases, and the
// help flag is what tells a wish for help from a mistake.
int RunMazeCommand(const std::vector<std::string>& t_Args, std::ostream& t_Out, std::ostream& t_Err) {
    std::string error;
    bool help = false;
    const std::optional<MazeRequest> request = ParseRequest(t_Args, error, help);
    if (help) {
        t_Out << kUsage;
        return 0;
    }
    if (!request) {
        t_Err << "quellmoor maze: " << error << '\n' << kUsage;
        return 2;
    }

    // Seeding comes before the world and its components are created, so that a draw made while
    // they are set up already depends on the seed.
    eng::Random::Seed(request->seed);
    eng::World world;
    LevelLibrary& library = world.CreateObject("Level Library").AddComponent<LevelLibrary>();
    std::vector<LevelData*> levelOrder;
    {
        // The level order is drawn on a stream with a seed of its own, and the braces end that
        // stream right after the draw, so the setup below runs outside it.
        const eng::ScopedRulesStream levelOrderStream(LevelOrderSeed(request->seed));
        levelOrder = library.DrawLevelOrder();
    }

    LevelAttributes attributes = LevelAttributes::ForDay(request->day);
    // A slot of the level order can be null, so the check has to stand before the level's first
    // use.
    LevelData* level = levelOrder[static_cast<std::size_t>(attributes.LevelOrderIndex())];
    if (level == nullptr) {
        t_Err << "quellmoor maze: the level library holds no level for week " << attributes.m_Week << '\n';
        return 2;
    }
    // The week's weights are set on the level before the roster receives it and before the maze is
    // generated from it.
    level->SetEnemyTicketDistrobution(attributes.m_Week);

    // The enemies come from the game's own roster: its templates and the week's weighted draw.
    // (Their pictures and state machines too, so that spawning them is as quiet as in the game.)
    const eng::ContentFolder& content = world.GetService<eng::ContentFolder>();
    world.GetService<eng::SpriteLibrary>().LoadFolder(content.Path("sprites"));
    world.GetService<eng::AnimatorLibrary>().LoadFolder(content.Path("anim"));
    world.GetService<EnemyDataLibrary>().LoadFolder(content.Path("enemies"));
    RegisterEnemyTemplates(world);
    // The roster is made with empty doors; the generator gets doors of its own below, with this
    // roster in them.
    EnemyMaster& enemies = AddEnemies(world, GameDoors{});
    enemies.SetEnemies(level);

    MazeGenerator& maze = world.CreateObject("Maze Generator").AddComponent<MazeGenerator>();
    maze.m_EnemyCount = attributes.m_EnemyCount;
    maze.m_ItemBoxPerWeek = attributes.m_ItemBoxesPerWeek;
    GameDoors doors;
    doors.m_EnemyMaster = enemies;
    // The doors must be set before the request, since they are how the generator is given the
    // roster that SpawnedOf reads afterwards.
    maze.SetDoors(doors);
    {
        // The day's own stream, as the run draws it (run/RunStreams.hpp).
        const eng::ScopedRulesStream dayStream(DayMazeSeed(request->seed, request->day));
        // Nothing else belongs in this block: another random draw ahead of this call would shift
        // the numbers the maze is made from.
        maze.RequestGenerateMaze(attributes.m_LevelColumns, attributes.m_LevelRows, level);
    }
    const std::vector<MazeEnemyPlacement> spawned = SpawnedOf(maze.m_Placements, enemies);
    // Zero columns means that no grid exists, and the printers count on one.
    if (maze.GetColumns() == 0) {
        t_Err << "quellmoor maze: no maze was generated\n";
        return 2;
    }

    if (request->json)
        PrintJson(t_Out, *request, maze, *level, spawned);
    else
        PrintText(t_Out, *request, maze, *level, spawned);
    return 0;
}

}  // namespace qm
