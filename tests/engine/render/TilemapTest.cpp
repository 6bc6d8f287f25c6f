#include <gtest/gtest.h>

#include <utility>

#include "RenderFixture.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/Tilemap.hpp"

using namespace eng;
using render_test::MakeSprite;
using render_test::RenderFixture;
using Rows = std::vector<std::string>;

namespace {

class TilemapFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        map = &world.CreateObject("Map").AddComponent<Tilemap>();
    }
    Tilemap* map = nullptr;
    // 16 x 16 tiles with the default centre pivot, one of each tone.
    const Sprite dark = MakeSprite(Rows(16, std::string(16, '#')), {8, 8}, "dark");
    const Sprite light = MakeSprite(Rows(16, std::string(16, '.')), {8, 8}, "light");
};

TEST_F(TilemapFixture, CellsAreSetReplacedClearedAndBounded) {
    std::vector<std::pair<Vector2Int, bool>> changes;
    map->onCellChanged = [&](Vector2Int c, bool filled) { changes.emplace_back(c, filled); };
    EXPECT_TRUE(map->Bounds().empty);

    map->SetTile({-2, 3}, &dark);
    map->SetTile({4, -1}, &light);
    map->SetTile({4, -1}, &light);  // no change, no report
    map->SetTile({4, -1}, &dark);   // another sprite is a change
    map->SetTile({7, 7}, nullptr);  // clearing an empty cell is no change
    EXPECT_EQ(map->GetTile({-2, 3}), &dark);
    EXPECT_EQ(map->GetTile({4, -1}), &dark);
    EXPECT_FALSE(map->HasTile({0, 0}));
    EXPECT_EQ(map->TileCount(), 2u);
    EXPECT_EQ(map->Bounds(), (CellBounds{{-2, -1}, {4, 3}, false}));
    EXPECT_EQ(map->Cells(), (std::vector<Vector2Int>{{4, -1}, {-2, 3}}));

    map->SetTile({-2, 3}, nullptr);  // the bounds shrink with the map
    EXPECT_EQ(map->Bounds(), (CellBounds{{4, -1}, {4, -1}, false}));
    const std::vector<std::pair<Vector2Int, bool>> expected{
        {{-2, 3}, true}, {{4, -1}, true}, {{4, -1}, true}, {{-2, 3}, false}};
    EXPECT_EQ(changes, expected);

    // Without an onCleared hook each cleared cell is reported; with one, only the hook runs.
    changes.clear();
    map->SetTile({1, 1}, &light);
    changes.clear();
    map->ClearAllTiles();
    EXPECT_EQ(changes, (std::vector<std::pair<Vector2Int, bool>>{{{4, -1}, false}, {{1, 1}, false}}));
    EXPECT_TRUE(map->Bounds().empty);
    int cleared = 0;
    map->onCleared = [&] { ++cleared; };
    map->SetTile({0, 0}, &light);
    changes.clear();
    map->ClearAllTiles();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(map->TileCount(), 0u);
}

TEST_F(TilemapFixture, CellIsDrawnCentredOnItsWorldPoint) {
    map->SetTile({0, 0}, &dark);    // pixels 8..23 both ways
    map->SetTile({-1, 1}, &light);  // one unit left and up: pixels -8..7 across, -8..7 down
    renderer.RenderFrame();
    const Framebuffer& fb = renderer.GetFramebuffer();
    EXPECT_EQ(fb.Get(8, 8), 0);
    EXPECT_EQ(fb.Get(23, 23), 0);
    EXPECT_EQ(fb.Get(24, 16), RenderFixture::kBackground);
    EXPECT_EQ(fb.Get(16, 7), RenderFixture::kBackground);
    EXPECT_EQ(fb.Get(0, 0), 255);
    EXPECT_EQ(fb.Get(7, 7), 255);
    EXPECT_EQ(fb.Get(8, 7), RenderFixture::kBackground);

    // The map's object moves every cell with it.
    map->GetTransform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(map->CellToWorld({0, 0}), Vector3(0.5f, 0, 0));
    EXPECT_EQ(map->WorldToCell({1.4f, -0.6f, 0}), Vector2Int(1, -1));
    renderer.RenderFrame();
    EXPECT_EQ(fb.Get(16, 16), 0);
    EXPECT_EQ(fb.Get(15, 16), RenderFixture::kBackground);
}

// The draw walks a grid of the cells kept beside the map; every kind of change must reach it.
TEST_F(TilemapFixture, EveryChangeOfTheCellsShowsInTheNextDraw) {
    // Probes inside cell (-1, 1) (top left), cell (0, 0) (the middle) and cell (1, -1) (bottom right).
    const auto drawn = [&] {
        renderer.RenderFrame();
        const Framebuffer& fb = renderer.GetFramebuffer();
        const auto tone = [&](int x, int y) {
            const std::uint8_t l = fb.Get(x, y);
            return l == 0 ? '#' : l == 255 ? '.' : ' ';
        };
        return std::string{tone(2, 2), tone(16, 16), tone(28, 28)};
    };
    map->SetTile({0, 0}, &dark);
    EXPECT_EQ(drawn(), " # ");
    map->SetTile({1, -1}, &light);
    EXPECT_EQ(drawn(), " #.") << "a cell added beyond the bounds";
    map->SetTile({0, 0}, &light);
    EXPECT_EQ(drawn(), " ..") << "a cell's sprite replaced";
    map->SetTile({-1, 1}, &dark);
    map->SetTile({1, -1}, nullptr);
    EXPECT_EQ(drawn(), "#. ") << "a cell added on the other side and one cleared";
    map->ClearAllTiles();
    EXPECT_EQ(drawn(), "   ") << "every cell cleared";
    map->SetTile({1, -1}, &dark);
    EXPECT_EQ(drawn(), "  #") << "a cell added to the emptied map";
}

TEST_F(TilemapFixture, CullingKeepsTilesThatReachIntoTheView) {
    // A wide tile two cells right of the view's edge whose pixels reach back into it.
    const Sprite wide = MakeSprite({std::string(64, 'o')}, {56, 0}, "wide");
    map->SetTile({3, 0}, &wide);               // pivot pixel 64; its row spans 8..71
    map->SetTile({1000000, -1000000}, &dark);  // far off: a sparse map must still draw quickly
    renderer.RenderFrame();
    EXPECT_EQ(renderer.GetFramebuffer().Get(8, 15), 128);
    EXPECT_EQ(renderer.GetFramebuffer().Get(7, 15), RenderFixture::kBackground);
    EXPECT_EQ(renderer.GetFramebuffer().Get(31, 15), 128);
}

TEST_F(TilemapFixture, LowerRowsOverlapTheRowAboveAndMasksApply) {
    const Sprite tall = MakeSprite(Rows(20, std::string(16, '#')), {8, 8}, "tall");  // reaches 4 pixels up
    map->SetTile({0, -1}, &tall);  // rows 20..39: its top four rows lie over the cell above
    map->SetTile({0, 0}, &light);  // rows 8..23
    renderer.RenderFrame();
    EXPECT_EQ(renderer.GetFramebuffer().Get(16, 21), 0);  // the lower tile's top wins
    EXPECT_EQ(renderer.GetFramebuffer().Get(16, 19), 255);

    const Sprite hole = MakeSprite({"#"}, {0, 0});
    world.CreateObject("View").AddComponent<SpriteMask>(&hole);  // marks pixel (16, 15)
    map->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.GetFramebuffer().Get(16, 15), 255);
    EXPECT_EQ(renderer.GetFramebuffer().Get(15, 15), RenderFixture::kBackground);
    EXPECT_EQ(renderer.GetFramebuffer().Get(16, 21), RenderFixture::kBackground);
}

}  // namespace
