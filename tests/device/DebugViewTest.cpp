/*
 * A small maze with a player and an enemy runs for a frame, and the shapes the debug view has
 * gathered on its canvas are looked up by kind, pen and place. Tile values are changed after the
 * maze is built, so the letters in the map serve as names for places.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../enemies/EnemyFixture.hpp"
#include "device/DebugView.hpp"

using namespace qm;
using namespace qm::test;

namespace {

bool Has(const DebugCanvas& t_Canvas, DebugShape::Kind t_Kind, DebugPen t_Pen, Vector2 t_At) {
    return std::any_of(t_Canvas.Shapes().begin(), t_Canvas.Shapes().end(), [&](const DebugShape& s) {
        // A square is stored by its centre in from, a line by its two ends. Taking the line's
        // midpoint lets one diagonal of a cross be found by the tile it is centred on.
        const Vector2 middle = s.kind == DebugShape::Kind::Square ? s.from : (s.from + s.to) * 0.5f;
        return s.kind == t_Kind && s.pen == t_Pen && middle == t_At;
    });
}

}  // namespace

// 'i' is an item's mark; '!' a tile the maze marks as a character's with nobody on it.
TEST(DebugView, GathersTheMazesMarksAndTheCharactersTilesEveryFrame) {
    EnemyDay day;
    day.Build({"########", "#@..E.i#", "#.....!#", "########"}, "Enemy Zombie");
    day.maze->GetMazeTile(day.Mark('i'))->Value = TileType::ITEM;
    day.maze->GetMazeTile(day.Mark('!'))->Value = TileType::CHARACTER;
    DebugView::Install(day.world);
    day.Frames(1);
    const DebugView& view = *day.world.FindObjectOfType<DebugView>();
    const DebugCanvas& canvas = view.Canvas();

    EXPECT_TRUE(day.maze->m_DebugMode && day.player->m_DebugMode && day.BrainOf(*day.enemy).m_DebugMode);
    for (const char who : {'@', 'E'}) {
        SCOPED_TRACE(who);
        EXPECT_TRUE(Has(canvas, DebugShape::Kind::Square, DebugPen::Solid, Vector2(day.Mark(who))));
        EXPECT_TRUE(Has(canvas, DebugShape::Kind::Line, DebugPen::Dashed, Vector2(day.Mark(who))));
    }
    // The cross comes from the tile's value and the solid square from a character, so this tile
    // has only the first.
    EXPECT_TRUE(Has(canvas, DebugShape::Kind::Line, DebugPen::Dashed, Vector2(day.Mark('!'))));
    EXPECT_FALSE(Has(canvas, DebugShape::Kind::Square, DebugPen::Solid, Vector2(day.Mark('!'))))
        << "a mark nobody stands on has a cross but no character's square";
    EXPECT_TRUE(Has(canvas, DebugShape::Kind::Square, DebugPen::Dashed, Vector2(day.Mark('i'))));

    // The next frame draws the day as it is then, not on top of the last one.
    const std::size_t shapes = canvas.Shapes().size();
    day.Frames(1);
    // Comparing the count is enough, because shapes kept from the frame before would make it grow.
    EXPECT_EQ(canvas.Shapes().size(), shapes);
}
