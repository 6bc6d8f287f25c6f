// The game's own sprites: everything the levels, the maze, the player classes and the items ask
// for must exist in assets/sprites, load without a fault, and keep to the rules that make the
// one-bit art read (one tile in size; walls outweigh floors and décor; décor lets the floor show
// through; characters and items carry a dark outline so they stand out on dark floors and light
// walls alike).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace {

namespace fs = std::filesystem;

// Root of both folders read here: sprites holds what is loaded, levels holds the JSON files whose
// tile names are looked up in it.
const fs::path kAssets = QM_SOURCE_ASSETS;
constexpr int kTile = 16;

// Classes, states and directions are pieces of sprite names, joined as characters/hunter_idle_up.
// A class added here is at once required to have the full set of poses and to differ from the
// other classes.
const std::vector<std::string> kClasses = {"survivor", "assault", "hunter"};
const std::vector<std::string> kDirections = {"up", "down", "left", "right"};

// Frame counts each character state may have.
struct StateFrames {
    std::string state;
    // Both bounds are inclusive. Each min is at least 1, so a missing sheet, which counts as 0
    // frames, fails the lower bound.
    std::size_t min;
    std::size_t max;
};
// The die state is left out because its name has no direction; it is checked apart, with 3 to 4
// frames.
const std::vector<StateFrames> kDirectedStates = {
    {"idle", 2, 2}, {"step", 2, 4}, {"aim", 1, 1}, {"fire", 1, 3}, {"knife", 2, 3}, {"hit", 1, 2},
};

// Shared tiles the maze paints on every level: the road and the two tunnel mouths.
const std::vector<std::string> kSharedTiles = {"tiles/road", "tiles/tunnel_left", "tiles/tunnel_right"};

const std::vector<std::string> kItems = {"items/health",    "items/medkit",       "items/ammo",   "items/upgrade",
                                         "items/itembox",   "items/itembox_open", "items/gascan", "items/car",
                                         "items/car_drive", "items/car_locked"};

// One library for the whole suite; loading is checked on its own below.
class SpriteAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture has to exist before the load, or the lines logged while loading would be
        // missed.
        s_Capture = new eng::LogCapture();
        s_Library = new eng::SpriteLibrary();
        // The count is kept rather than asserted here, so that one test reports load faults and
        // the others still run against whatever did load.
        s_Failed = s_Library->LoadFolder((kAssets / "sprites").string());
        // The lines are copied out before the capture is deleted; the load test reads them long
        // after it is gone.
        s_LoadLines = s_Capture->Lines();
        delete s_Capture;
        s_Capture = nullptr;
    }
    static void TearDownTestSuite() {
        delete s_Library;
        s_Library = nullptr;
    }

    // Valid only between suite setup and teardown, since the pointer is null outside them. Don't
    // call it from a static initializer.
    static const eng::SpriteLibrary& Library() { return *s_Library; }

    // The frames of a sheet, or the single sprite; empty when neither exists.
    static std::vector<const eng::Sprite*> FramesOf(const std::string& t_Name) {
        // An unknown name yields an empty list, which callers treat as zero frames or assert
        // against before using front().
        if (Library().Find(t_Name) == nullptr) return {};
        return Library().Frames(t_Name);
    }

    // Collects tile names from the level files, in directory order and with duplicates kept.
    // Faults are raised with EXPECT because ASSERT can't be used in a function that returns a
    // value; a bad level is reported and the remaining ones are still read.
    static std::vector<std::string> TileNamesOfLevels() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(kAssets / "levels")) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, a syntax error gives a discarded value instead of a
            // throw, so the loop can report the file and go on.
            const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(level.is_discarded()) << entry.path();
            if (level.is_discarded()) continue;
            for (const char* field : {"OuterWallTile", "BottomWallTile", "FenceTile"}) {
                EXPECT_TRUE(level.contains(field) && level[field].is_string()) << entry.path() << ": " << field;
                // The condition is tested again because EXPECT doesn't stop the function, and
                // indexing a const JSON object by a key it lacks is undefined behaviour.
                if (level.contains(field) && level[field].is_string()) names.push_back(level[field].get<std::string>());
            }
            for (const char* field : {"InnerWallTiles", "DecorationTiles"}) {
                EXPECT_TRUE(level.contains(field) && level[field].is_array() && !level[field].empty())
                    << entry.path() << ": " << field;
                if (!level.contains(field) || !level[field].is_array()) continue;
                for (const nlohmann::json& name : level[field])
                    if (name.is_string()) names.push_back(name.get<std::string>());
            }
            // Floors are optional in a level (the environment's own floor is the default).
            if (level.contains("FloorTiles") && level["FloorTiles"].is_array())
                for (const nlohmann::json& name : level["FloorTiles"])
                    if (name.is_string()) names.push_back(name.get<std::string>());
        }
        return names;
    }

    static std::vector<std::string> DecorationNamesOfLevels() {
        std::vector<std::string> names;
        // The choice goes by the name and not by the level field it came from, so a decoration has
        // to carry this marker in its name to be checked.
        for (const std::string& name : TileNamesOfLevels())
            if (name.find("_decoration_") != std::string::npos) names.push_back(name);
        return names;
    }

    // Gives 75 names: 3 classes times 6 states times 4 directions is 72, plus one die sheet for
    // each class.
    static std::vector<std::string> CharacterNames() {
        std::vector<std::string> names;
        for (const std::string& cls : kClasses) {
            for (const StateFrames& s : kDirectedStates)
                for (const std::string& dir : kDirections)
                    names.push_back("characters/" + cls + "_" + s.state + "_" + dir);
            names.push_back("characters/" + cls + "_die");
        }
        return names;
    }

    static eng::LogCapture* s_Capture;
    static eng::SpriteLibrary* s_Library;
    static int s_Failed;
    static std::vector<eng::LogLine> s_LoadLines;
};

eng::LogCapture* SpriteAssets::s_Capture = nullptr;
eng::SpriteLibrary* SpriteAssets::s_Library = nullptr;
int SpriteAssets::s_Failed = 0;
std::vector<eng::LogLine> SpriteAssets::s_LoadLines;

// A light pixel that touches a clear pixel or the sprite's edge: the outline is broken there.
bool LightPixelUnoutlined(const eng::Sprite& t_Sprite, int& t_X, int& t_Y) {
    auto clear = [&](int x, int y) {
        // The bounds are tested first, so OpaqueAt is never called with a coordinate outside the
        // sprite. Counting the outside as clear is what makes a light pixel in column 0 a broken
        // outline.
        return x < 0 || y < 0 || x >= t_Sprite.width || y >= t_Sprite.height || !t_Sprite.OpaqueAt(x, y);
    };
    for (int y = 0; y < t_Sprite.height; ++y) {
        for (int x = 0; x < t_Sprite.width; ++x) {
            // Clear pixels are skipped whatever luminance they store. Light starts at 128, the
            // same threshold LitOverFloor uses, so 127 still counts as outline.
            if (clear(x, y) || t_Sprite.LuminanceAt(x, y) < 128) continue;
            // Only the four side neighbours count; a light pixel that meets a clear one at a
            // corner passes.
            if (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)) {
                // The position is written only when a pixel is found. Rows are scanned from the
                // top, so it is the first such pixel in the topmost row that has one.
                t_X = x;
                t_Y = y;
                return true;
            }
        }
    }
    return false;
}

TEST_F(SpriteAssets, EveryFileLoadsWithoutAFault) {
    EXPECT_EQ(s_Failed, 0);
    for (const eng::LogLine& line : s_LoadLines) ADD_FAILURE() << "loading logged: " << line.text;
    // An empty sprites folder could load with no failure and no log line; this keeps it from
    // passing.
    EXPECT_GT(Library().size(), 0u);
}

TEST_F(SpriteAssets, EveryTileTheLevelsAndTheMazeAskForExists) {
    std::vector<std::string> names = TileNamesOfLevels();
    EXPECT_FALSE(names.empty());
    names.insert(names.end(), kSharedTiles.begin(), kSharedTiles.end());
    for (const std::string& name : names) {
        const eng::Sprite* sprite = Library().Find(name);
        // This has to be an ASSERT, because the next lines dereference the sprite.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->width, kTile) << name;
        EXPECT_EQ(sprite->height, kTile) << name;
    }
}

TEST_F(SpriteAssets, EveryEnvironmentHasAFloor) {
    std::set<std::string> environments;
    for (const std::string& name : TileNamesOfLevels()) {
        // The part before the marker names the environment: a tile called tiles/a_wall_outer would
        // give tiles/a and require tiles/a_floor. The set folds levels that share an environment
        // into one entry.
        const std::size_t cut = name.find("_wall_outer");
        if (cut != std::string::npos) environments.insert(name.substr(0, cut));
    }
    // The count is exact, so adding or dropping an environment in the levels means changing this
    // number too.
    EXPECT_EQ(environments.size(), 10u);
    for (const std::string& env : environments) EXPECT_NE(Library().Find(env + "_floor"), nullptr) << env;
}

TEST_F(SpriteAssets, DecorationsLetTheFloorShowThrough) {
    // Décor sits on the floor: a tile without clear pixels would paint over it.
    for (const std::string& name : DecorationNamesOfLevels()) {
        const eng::Sprite* sprite = Library().Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        int clear = 0;
        for (int y = 0; y < sprite->height; ++y)
            for (int x = 0; x < sprite->width; ++x) clear += sprite->OpaqueAt(x, y) ? 0 : 1;
        // More than half must be clear: in a 16 by 16 tile, at least 129 of the 256 pixels.
        EXPECT_GT(clear, sprite->width * sprite->height / 2) << name << " hides most of the floor";
    }
}

// Lit pixels of a tile as the maze shows it: painted over a floor, whose pixels show where the
// tile is clear.
int LitOverFloor(const eng::Sprite& t_Tile, const eng::Sprite& t_Floor) {
    int lit = 0;
    for (int y = 0; y < t_Tile.height; ++y) {
        for (int x = 0; x < t_Tile.width; ++x) {
            // The floor is read at the tile's own coordinates, so it must be at least as large as
            // the tile.
            const eng::Sprite& shown = t_Tile.OpaqueAt(x, y) ? t_Tile : t_Floor;
            lit += shown.LuminanceAt(x, y) >= 128 ? 1 : 0;
        }
    }
    return lit;
}

TEST_F(SpriteAssets, WallsOutweighFloorsAndDecorationsTwiceOnEveryLevel) {
    // Solid must read as solid at a glance: the lightest wall, fence or wall face of a level
    // carries at least twice the light of its busiest floor or decoration, so a walkable tile is
    // never taken for a wall.
    for (const fs::directory_entry& entry : fs::directory_iterator(kAssets / "levels")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(level.is_discarded()) << entry.path();
        // Accepts a field that holds one name or an array of names and returns a list either way;
        // an absent field gives an empty list, so single and multiple wall fields go through the
        // same loop.
        auto names = [&](const char* t_Field) {
            std::vector<std::string> found;
            if (!level.contains(t_Field)) return found;
            if (level[t_Field].is_string()) found.push_back(level[t_Field].get<std::string>());
            if (level[t_Field].is_array())
                for (const nlohmann::json& name : level[t_Field])
                    if (name.is_string()) found.push_back(name.get<std::string>());
            return found;
        };
        std::vector<std::string> walls;
        for (const char* field : {"OuterWallTile", "BottomWallTile", "FenceTile", "InnerWallTiles"})
            for (const std::string& name : names(field)) walls.push_back(name);
        const std::vector<std::string> floors = names("FloorTiles");
        std::vector<std::string> ground = floors;
        for (const std::string& name : names("DecorationTiles")) ground.push_back(name);
        // Tiles are measured over the level's floors. With none, each count would be 0 and the
        // comparison below would pass as 0 >= 0 without looking at a pixel.
        ASSERT_FALSE(floors.empty()) << entry.path();

        // Gives a tile's highest lit count over the level's floors, since the clear parts of a
        // tile show a different floor each time. A pair with a sprite that can't be found is
        // skipped.
        auto lit = [&](const std::string& t_Tile) {
            int most = 0;
            for (const std::string& floor : floors) {
                const eng::Sprite* tile = Library().Find(t_Tile);
                const eng::Sprite* under = Library().Find(floor);
                if (tile == nullptr || under == nullptr) continue;
                most = std::max(most, LitOverFloor(*tile, *under));
            }
            return most;
        };
        std::string lightestWall;
        std::string busiestGround;
        // The empty check lets the first name start the search; on a tie the earlier name stays.
        for (const std::string& name : walls)
            if (lightestWall.empty() || lit(name) < lit(lightestWall)) lightestWall = name;
        for (const std::string& name : ground)
            if (busiestGround.empty() || lit(name) > lit(busiestGround)) busiestGround = name;
        // If the busiest ground tile shows 30 lit pixels, the lightest wall needs at least 60.
        EXPECT_GE(lit(lightestWall), 2 * lit(busiestGround))
            << entry.path().filename().string() << ": " << lightestWall << " has " << lit(lightestWall)
            << " lit pixels, " << busiestGround << " " << lit(busiestGround);
    }
}

TEST_F(SpriteAssets, EveryClassHasEveryStateInEveryDirection) {
    for (const std::string& cls : kClasses) {
        for (const StateFrames& s : kDirectedStates) {
            for (const std::string& dir : kDirections) {
                const std::string name = "characters/" + cls + "_" + s.state + "_" + dir;
                const std::size_t frames = FramesOf(name).size();
                EXPECT_GE(frames, s.min) << name;
                EXPECT_LE(frames, s.max) << name;
            }
        }
        const std::string die = "characters/" + cls + "_die";
        EXPECT_GE(FramesOf(die).size(), 3u) << die;
        EXPECT_LE(FramesOf(die).size(), 4u) << die;
    }
}

TEST_F(SpriteAssets, EveryItemExists) {
    for (const std::string& name : kItems) EXPECT_FALSE(FramesOf(name).empty()) << name;
    // These two sheets have exact lengths, where the other items need just one frame.
    EXPECT_EQ(FramesOf("items/itembox_open").size(), 3u);
    EXPECT_EQ(FramesOf("items/car_drive").size(), 2u);
}

TEST_F(SpriteAssets, CharactersAndItemsAreOneTileWithAnUnbrokenDarkOutline) {
    std::vector<std::string> names = CharacterNames();
    names.insert(names.end(), kItems.begin(), kItems.end());
    for (const std::string& name : names) {
        // A missing name gives no frames and is passed over here; the two tests above report it.
        const std::vector<const eng::Sprite*> frames = FramesOf(name);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const eng::Sprite& frame = *frames[i];
            EXPECT_EQ(frame.width, kTile) << name << " frame " << i;
            EXPECT_EQ(frame.height, kTile) << name << " frame " << i;
            // Filled in by the call below when it finds a pixel, and read only for the failure
            // message.
            int x = 0, y = 0;
            EXPECT_FALSE(LightPixelUnoutlined(frame, x, y))
                << name << " frame " << i << ": light pixel at column " << x << ", row " << y << " has no dark outline";
        }
    }
}

TEST_F(SpriteAssets, TheClassesLookDifferentInEveryPose) {
    // Three classes that drew the same picture could not be told apart on the field.
    auto same = [](const eng::Sprite& a, const eng::Sprite& b) {
        // Sprites count as the same only if both brightness and transparency match throughout, so
        // a difference in either one is enough.
        return a.luminance == b.luminance && a.alpha == b.alpha;
    };
    for (const StateFrames& s : kDirectedStates) {
        for (const std::string& dir : kDirections) {
            for (std::size_t a = 0; a < kClasses.size(); ++a) {
                // Starting at a + 1 compares each pair once and never a class with itself: 3 pairs
                // for each state and direction.
                for (std::size_t b = a + 1; b < kClasses.size(); ++b) {
                    const auto fa = FramesOf("characters/" + kClasses[a] + "_" + s.state + "_" + dir);
                    const auto fb = FramesOf("characters/" + kClasses[b] + "_" + s.state + "_" + dir);
                    // Both lists must be known to hold a frame before front() is called on them.
                    ASSERT_FALSE(fa.empty());
                    ASSERT_FALSE(fb.empty());
                    // Only the first frame of each pose is compared, so the difference has to show
                    // there and not just later in the animation.
                    EXPECT_FALSE(same(*fa.front(), *fb.front()))
                        << kClasses[a] << " and " << kClasses[b] << " " << s.state << " " << dir;
                }
            }
        }
    }
}

}  // namespace
