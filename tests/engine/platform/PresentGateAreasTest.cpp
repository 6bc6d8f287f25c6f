// Which areas of a picture the present gate finds changed, for a window that draws only those.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/PresentGate.hpp"

using namespace eng;

namespace {

// Taken from the gate itself, so the drawings below stay right if the tile size changes.
constexpr int kTile = PresentGate::kTile;

// A picture of the drawn tiles, each kTile pixels square, all black.
Image TilePicture(const std::vector<std::string>& t_Tiles) {
    // The first row sets the width, so a drawing needs at least one row, and rows of equal length.
    return Image(static_cast<int>(t_Tiles.front().size()) * kTile, static_cast<int>(t_Tiles.size()) * kTile);
}

// The picture with one pixel changed in every tile drawn '#', a different pixel in each.
Image Changed(const Image& t_Picture, const std::vector<std::string>& t_Tiles) {
    Image changed = t_Picture;
    // The remainder keeps the changed pixel inside its own tile. Row 1, column 2 gives 11 % kTile
    // across and 14 % kTile down, so a gate that looked only at a tile's corner would miss it.
    for (int row = 0; row < static_cast<int>(t_Tiles.size()); ++row)
        for (int column = 0; column < static_cast<int>(t_Tiles[row].size()); ++column)
            if (t_Tiles[row][column] == '#')
                changed.Set(column * kTile + (row * 5 + column * 3) % kTile, row * kTile + (column * 7) % kTile,
                            Color{255, 255, 255, 255});
    return changed;
}

// Lets expected areas be written in tiles, as in the drawings. The list comes by value, so scaling
// it to pixels leaves the caller's table alone.
std::vector<PictureArea> Tiles(std::vector<PictureArea> t_InTiles) {
    for (PictureArea& a : t_InTiles) a = {a.x * kTile, a.y * kTile, a.width * kTile, a.height * kTile};
    return t_InTiles;
}

}  // namespace

TEST(PresentGate, ChangedTilesBecomeAreasJoinedAlongRowsAndDownMatchingColumns) {
    // Runs join downwards only when they cover exactly the same columns. In the fourth case the
    // first two rows share column 1 but start and end elsewhere, so they stay two areas.
    const struct {
        const char* name;
        std::vector<std::string> tiles;
        std::vector<PictureArea> areasInTiles;
    } cases[] = {
        {"one tile",
         {
             "#...",
             "....",
             "....",
         },
         {{0, 0, 1, 1}}},
        {"a run along a row",
         {
             ".##.",
             "....",
             "....",
         },
         {{1, 0, 2, 1}}},
        {"the same run in the rows below",
         {
             "....",
             ".##.",
             ".##.",
         },
         {{1, 1, 2, 2}}},
        {"runs of other columns stay apart",
         {
             "##..",
             ".##.",
             "...#",
         },
         {{0, 0, 2, 1}, {1, 1, 2, 1}, {3, 2, 1, 1}}},
        {"two runs in a row",
         {
             "#..#",
             "#..#",
             "....",
         },
         {{0, 0, 1, 2}, {3, 0, 1, 2}}},
    };
    for (const auto& c : cases) {
        const Image before = TilePicture(c.tiles);
        PresentGate gate;
        // The first call gives the gate something to compare with. Without it the next call would
        // be the first frame and count as wholly changed.
        ASSERT_TRUE(gate.ShouldPresent(before));
        ASSERT_TRUE(gate.ShouldPresent(Changed(before, c.tiles))) << c.name;
        EXPECT_FALSE(gate.WholeChanged()) << c.name;
        // The vectors are compared in order: areas are listed by their top row, then from left to
        // right.
        EXPECT_EQ(gate.ChangedAreas(), Tiles(c.areasInTiles)) << c.name;
    }
}

TEST(PresentGate, AreasAreCutToAPictureThatIsNoWholeNumberOfTiles) {
    // The picture is two tiles and 8 pixels wide, one tile and 4 pixels high. Changing its last
    // pixel touches the cut corner tile, whose area must be 8x4 and not reach past the edge.
    Image picture(kTile * 2 + 8, kTile + 4);
    PresentGate gate;
    ASSERT_TRUE(gate.ShouldPresent(picture));
    picture.Set(picture.width - 1, picture.height - 1, Color{1, 1, 1, 255});
    ASSERT_TRUE(gate.ShouldPresent(picture));
    EXPECT_EQ(gate.ChangedAreas(), (std::vector<PictureArea>{{kTile * 2, kTile, 8, 4}}));
}

TEST(PresentGate, TheFirstFrameARedrawAndANewShapeAreWhole) {
    Image picture(40, 30);
    PresentGate gate;
    const std::vector<PictureArea> whole{{0, 0, 40, 30}};
    ASSERT_TRUE(gate.ShouldPresent(picture));
    EXPECT_TRUE(gate.WholeChanged());
    EXPECT_EQ(gate.ChangedAreas(), whole);
    // The picture has not changed, so the request alone makes the next call return true.
    gate.RequestRedraw();
    ASSERT_TRUE(gate.ShouldPresent(picture));
    EXPECT_TRUE(gate.WholeChanged()) << "an exposed window has lost what it showed";
    EXPECT_EQ(gate.ChangedAreas(), whole);
    // Both shapes hold 1200 black pixels, so only comparing width and height can tell them apart.
    ASSERT_TRUE(gate.ShouldPresent(Image(30, 40)));
    EXPECT_TRUE(gate.WholeChanged());
    EXPECT_EQ(gate.ChangedAreas(), (std::vector<PictureArea>{{0, 0, 30, 40}}));
}

TEST(PresentGate, ScatteredChangesPastTheLimitBecomeOneAreaAroundThem) {
    std::vector<std::string> checker;
    for (int row = 0; row < 10; ++row) {
        std::string line;
        // Half of the 100 tiles change and no two share a side, so nothing can be joined and there
        // would be 50 areas. The changed tiles reach all four edges, which makes the area around
        // them the full 10x10.
        for (int column = 0; column < 10; ++column) line += (row + column) % 2 ? '#' : '.';
        checker.push_back(line);
    }
    const Image before = TilePicture(checker);
    PresentGate gate;
    ASSERT_TRUE(gate.ShouldPresent(before));
    ASSERT_TRUE(gate.ShouldPresent(Changed(before, checker)));
    EXPECT_EQ(gate.ChangedAreas(), Tiles({{0, 0, 10, 10}}));
}

TEST(PresentGate, EveryChangedPixelLiesInAnArea) {
    // The fixed seed lets a failing round be repeated.
    std::mt19937 random(23);
    Image picture(100, 70);
    PresentGate gate;
    ASSERT_TRUE(gate.ShouldPresent(picture));
    for (int round = 0; round < 40; ++round) {
        // Every round hands its picture to the gate, so this copy is what the gate compares with
        // next.
        const Image before = picture;
        const int changes = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < changes; ++i)
            picture.Set(static_cast<int>(random() % 100), static_cast<int>(random() % 70),
                        Color{static_cast<std::uint8_t>(1 + random() % 255), 0, 0, 255});
        // A random pixel may get the colour it already has. If that leaves the picture as it was,
        // there is nothing to present and no new areas to check.
        if (!gate.ShouldPresent(picture)) continue;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // The check runs one way only. Areas are made of whole tiles, so they may also
                // cover pixels that did not change.
                if (picture.At(x, y) == before.At(x, y)) continue;
                bool covered = false;
                for (const PictureArea& a : gate.ChangedAreas())
                    covered |= x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
                EXPECT_TRUE(covered) << "round " << round << ": " << x << "," << y;
            }
    }
}
