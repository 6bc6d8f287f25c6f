#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"
#include "engine/base/Log.hpp"

using namespace eng;
using physics_test::BoxOptions;
using physics_test::Names;

namespace {

class OverlapQuery : public physics_test::PhysicsFixture {};
class CastQuery : public physics_test::PhysicsFixture {};
class QueryFilter : public physics_test::PhysicsFixture {};
class TileCells : public physics_test::PhysicsFixture {};

std::string NameOf(const Collider2D* c) { return c ? c->Name() : "<none>"; }

}  // namespace

TEST_F(OverlapQuery, OnlyInteriorsCountAtTileEdges) {
    // A ring of wall cells around the open tile (0, 0), and an enemy on (2, 0).
    Walls({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}});
    Box("Enemy", {2, 0}, {.tag = "Character"});
    struct Case {
        Vector2 center;
        Vector2 size;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, {0.5f, 0.5f}, "<none>"},          // the step and pick-up probe on a free tile
        {{0, 0}, {1, 1}, "<none>"},                // a full tile only shares edges with its neighbours
        {{0, 0}, {1.0001f, 1}, "Walls"},           // a hair wider reaches into the side walls
        {{0, 0}, {0, 0}, "<none>"},                // a point
        {{1, 0}, {0.5f, 0.5f}, "Walls"},           // the probe on a wall tile
        {{2, 0}, {0.25f, 0.25f}, "Enemy"},         // the explosion probe on a character
        {{1.5f, 0}, {0, 0}, "<none>"},             // a point on the wall/enemy edge is in neither
        {{1.5f, 0.25f}, {0.01f, 0.01f}, "Walls"},  // straddling both: the earlier registered wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(physics.OverlapBox(c.center, c.size, 0.0f, kAllLayers)), c.expected)
            << "box at " << c.center << " size " << c.size;
}

TEST_F(OverlapQuery, AllReportsEachColliderOnceInRegistrationOrder) {
    Box("Item", {1, 0}, {.tag = "Item", .trigger = true});
    Walls({{0, 0}, {0, 1}, {1, 1}});
    Box("Enemy", {1, 0}, {.tag = "Character"});
    const std::vector<Collider2D*> all = physics.OverlapBoxAll({0.5f, 0.5f}, {1.5f, 1.5f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Name(), "Item");
    EXPECT_EQ(all[1]->Name(), "Walls");
    EXPECT_EQ(all[2]->Name(), "Enemy");
}

TEST_F(OverlapQuery, QuarterTurnSwapsSidesOtherAnglesWarnOnce) {
    Box("Right", {1, 0});
    Box("Above", {0, 1});
    // 2.2 wide, 0.2 high reaches (1, 0) only; turned a quarter it reaches (0, 1) only.
    EXPECT_EQ(NameOf(physics.OverlapBox({0, 0}, {2.2f, 0.2f}, 0.0f)), "Right");
    EXPECT_EQ(NameOf(physics.OverlapBox({0, 0}, {2.2f, 0.2f}, 90.0f)), "Above");
    EXPECT_EQ(NameOf(physics.OverlapBox({0, 0}, {2.2f, 0.2f}, -270.0f)), "Above");
    EXPECT_EQ(NameOf(physics.OverlapBox({0, 0}, {2.2f, 0.2f}, 180.0f)), "Right");
    LogCapture cap;
    EXPECT_EQ(NameOf(physics.OverlapBox({0, 0}, {2.2f, 0.2f}, 45.0f)), "Right");
    EXPECT_EQ(NameOf(physics.OverlapBox({0, 0}, {2.2f, 0.2f}, 30.0f)), "Right");
    EXPECT_EQ(cap.Count("axis-aligned"), 1u);
}

TEST_F(CastQuery, RayDistancePointAndNormal) {
    Box("Player", {0, 0}, {.tag = "Player", .layer = 8});
    Box("Enemy", {3, 0}, {.tag = "Character"});
    Box("Crate", {0, -2}, {.size = {0.5f, 0.5f}});
    struct Case {
        Vector2 origin;
        Vector2 direction;
        float distance;
        const char* expected;
        float hitDistance;
        Vector2 point;
        Vector2 normal;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 4.0f, "Enemy", 2.5f, {2.5f, 0}, {-1, 0}},
        {{0, 0}, {5, 0}, 4.0f, "Enemy", 2.5f, {2.5f, 0}, {-1, 0}},  // the direction's length plays no part
        {{0, 0}, {1, 0}, 2.6f, "Enemy", 2.5f, {2.5f, 0}, {-1, 0}},
        {{0, 0}, {1, 0}, 2.5f, "<none>", 0, {}, {}},  // only reaching the face is no hit
        {{6, 0}, {-1, 0}, 10.0f, "Enemy", 2.5f, {3.5f, 0}, {1, 0}},
        {{0, 0}, {0, -1}, kUnboundedDistance, "Crate", 1.75f, {0, -1.75f}, {0, 1}},
        {{0, 0.5f}, {1, 0}, 10.0f, "<none>", 0, {}, {}},                  // grazing the enemy's top face
        {{3.2f, 0.1f}, {0, 1}, 1.0f, "Enemy", 0, {3.2f, 0.1f}, {0, -1}},  // started inside
        {{2.5f, 0}, {1, 0}, 1.0f, "Enemy", 0, {2.5f, 0}, {-1, 0}},        // on the face, going in
        {{3.5f, 0}, {1, 0}, 1.0f, "<none>", 0, {}, {}},                   // on the face, going out
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = physics.Raycast(c.origin, c.direction, c.distance, ~LayerBit(8));
        const std::string where = "ray from " + std::to_string(c.origin.x) + "," + std::to_string(c.origin.y);
        ASSERT_EQ(NameOf(hit.collider), c.expected) << where;
        if (!hit) continue;
        EXPECT_FLOAT_EQ(hit.distance, c.hitDistance) << where;
        EXPECT_EQ(hit.point, c.point) << where;
        EXPECT_EQ(hit.normal, c.normal) << where;
    }
}

TEST_F(CastQuery, LinecastAllListsEveryBoxAndCellNearestFirst) {
    // A sight line from an enemy's tile centre: its own box first, a second enemy, the player
    // and a two-tile-thick wall behind them.
    Box("Self", {0, 0}, {.tag = "Character"});
    Box("Player", {4, 0}, {.tag = "Player"});
    Box("Other", {2, 0}, {.tag = "Character"});
    Walls({{6, 0}, {5, 0}, {5, 1}});
    const std::vector<RaycastHit2D> hits = physics.LinecastAll({0, 0}, {8, 0});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Self", "Other", "Player", "Walls", "Walls"}));
    const float distances[] = {0.0f, 1.5f, 3.5f, 4.5f, 5.5f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_FLOAT_EQ(hits[i].distance, distances[i]) << i;
        EXPECT_FLOAT_EQ(hits[i].fraction, distances[i] / 8.0f) << i;
    }
    EXPECT_EQ(hits[3].Tag(), "Level");
    EXPECT_EQ(hits[3].point, Vector2(4.5f, 0));
    EXPECT_EQ(hits[4].point, Vector2(5.5f, 0));
    EXPECT_TRUE(hits[2].CompareTag("Player"));
    // The single-hit form gives the nearest, the origin's own box.
    EXPECT_EQ(physics.Linecast({0, 0}, {8, 0}).collider->Name(), "Self");
    // A segment ending inside the player stops there: nothing behind it.
    EXPECT_EQ(Names(physics.LinecastAll({0, 0}, {4, 0})), (std::vector<std::string>{"Self", "Other", "Player"}));
}

TEST_F(CastQuery, SightLinesThroughTileCornersAreExact) {
    // A line between tile centres that passes exactly through the shared corner of four tiles
    // enters two of them and only touches the other two, whatever the rounding of its slope.
    struct Case {
        Vector2 end;
        Vector2Int wall;
        bool blocked;
    };
    const Case cases[] = {
        {{2, 2}, {1, 0}, false},   {{2, 2}, {0, 1}, false},  {{2, 2}, {1, 1}, true},  {{3, 3}, {1, 0}, false},
        {{3, 3}, {2, 1}, false},   {{3, 3}, {2, 2}, true},  // corner at t = 1/6, 1/2, 5/6
        {{3, 1}, {2, 0}, false},   {{3, 1}, {1, 1}, false},  {{3, 1}, {1, 0}, true},  {{3, 1}, {2, 1}, true},
        {{9, 3}, {2, 0}, false},   {{9, 3}, {1, 1}, false},  {{9, 3}, {2, 1}, true},  // 1.5 / 9 against 0.5 / 3
        {{-5, 5}, {-1, 0}, false}, {{-5, 5}, {-3, 3}, true}, {{7, 5}, {4, 2}, false}, {{7, 5}, {4, 3}, true},
    };
    for (const Case& c : cases) {
        World local;
        GameObject& o = local.CreateObject("Walls");
        auto& map = o.AddComponent<TilemapCollider2D>();
        map.SetCell(c.wall, true);
        const RaycastHit2D hit = local.GetService<Physics2D>().Linecast({0, 0}, c.end);
        EXPECT_EQ(static_cast<bool>(hit), c.blocked) << "to " << c.end << " past wall " << c.wall;
    }
}

TEST_F(CastQuery, EqualDistancesKeepRegistrationOrder) {
    Collider2D& first = Box("First", {2, 0});
    Box("Second", {2, 0});
    Box("Third", {2, 0});
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"First", "Second", "Third"}));
    // Re-enabling does not move a collider to the back: its order is fixed at first registration.
    first.SetEnabled(false);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).collider->Name(), "Second");
    first.SetEnabled(true);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).collider->Name(), "First");
    EXPECT_EQ(NameOf(physics.OverlapBox({2, 0}, {0.5f, 0.5f})), "First");
    // Cells of one tile map met at the same distance: bottom row first.
    World local;
    auto& map = local.CreateObject("Walls").AddComponent<TilemapCollider2D>();
    map.SetCell({3, 1}, true);
    map.SetCell({3, 0}, true);
    const std::vector<RaycastHit2D> hits =
        local.GetService<Physics2D>().BoxCastAll({0, 0.5f}, {0.5f, 0.5f}, 0.0f, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].distance, 2.25f);
    EXPECT_FLOAT_EQ(hits[1].distance, 2.25f);
    EXPECT_LT(hits[0].point.y, hits[1].point.y);
}

TEST_F(CastQuery, BoxCastSlidesAlongCorridorWalls) {
    // A one-tile corridor along x with a wall at its end: a full-tile box cast touches the side
    // walls all the way but only the end wall stops it.
    Walls({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, 0}});
    const RaycastHit2D hit = physics.BoxCast({0, 0}, {1, 1}, 0.0f, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
    EXPECT_EQ(hit.centroid, Vector2(3, 0));
    EXPECT_EQ(hit.point, Vector2(3.5f, 0));
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    EXPECT_FLOAT_EQ(hit.fraction, 0.3f);
    // Shifted up a little it overlaps the upper walls from the start.
    const RaycastHit2D stuck = physics.BoxCast({0, 0.1f}, {1, 1}, 0.0f, {1, 0}, 10.0f);
    ASSERT_TRUE(stuck);
    EXPECT_FLOAT_EQ(stuck.distance, 0.0f);
    EXPECT_EQ(stuck.normal, Vector2(-1, 0));
    EXPECT_EQ(physics.BoxCastAll({0, 0}, {1, 1}, 0.0f, {1, 0}, 3.0f).size(), 0u);
}

TEST_F(QueryFilter, LayerMasksSelectLayers) {
    Box("Default", {1, 0}, {.layer = kDefaultLayer});
    Box("Ignored", {2, 0}, {.layer = kIgnoreRaycastLayer});
    Box("Enemies", {3, 0}, {.layer = 9});
    struct Case {
        int mask;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {kDefaultRaycastLayers, {"Default", "Enemies"}},
        {kAllLayers, {"Default", "Ignored", "Enemies"}},
        {LayerBit(kIgnoreRaycastLayer), {"Ignored"}},
        {LayerBit(9) | LayerBit(0), {"Default", "Enemies"}},
        {0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0}, 10.0f, c.mask)), c.expected) << c.mask;

    LogCapture cap;
    Box("Lost", {4, 0}, {.layer = 40});
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "layer 40"));
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}, 10.0f, kAllLayers).size(), 3u);
}

TEST_F(QueryFilter, TriggersFollowTheGlobalSettingUnlessOverridden) {
    Box("Pickup", {1, 0}, {.tag = "Item", .trigger = true});
    struct Case {
        bool global;
        QueryTriggers query;
        bool found;
    };
    const Case cases[] = {
        {true, QueryTriggers::UseGlobal, true},
        {false, QueryTriggers::UseGlobal, false},
        {false, QueryTriggers::Hit, true},
        {true, QueryTriggers::Ignore, false},
    };
    for (const Case& c : cases) {
        physics.SetQueriesHitTriggers(c.global);
        EXPECT_EQ(physics.OverlapBox({1, 0}, {0.5f, 0.5f}, 0.0f, 1, c.query) != nullptr, c.found);
        EXPECT_EQ(static_cast<bool>(physics.Raycast({0, 0}, {1, 0}, 4.0f, 1, c.query)), c.found);
        EXPECT_EQ(physics.LinecastAll({0, 0}, {3, 0}, 1, c.query).size(), c.found ? 1u : 0u);
    }
}

TEST_F(QueryFilter, DisabledInactiveAndDyingCollidersAreNotFound) {
    Collider2D& a = Box("A", {1, 0});
    Collider2D& b = Box("B", {2, 0});
    Collider2D& c = Box("C", {3, 0});
    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    world.Destroy(c.GetGameObject());
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}).size(), 0u);
    EXPECT_EQ(physics.Colliders().size(), 1u);  // C leaves the registry when it is really destroyed
    world.Frame(0.0f);
    EXPECT_EQ(physics.Colliders().size(), 0u);
    b.GetGameObject().SetActive(true);
    a.SetEnabled(true);
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"A", "B"}));
}

TEST_F(QueryFilter, NonFiniteAndNegativeInputsAreRefusedWithOneWarning) {
    Box("Crate", {0, 0});
    LogCapture cap;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics.Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(physics.Raycast({-3, 0}, {1, nan}));
    EXPECT_FALSE(physics.Linecast({-3, 0}, {nan, 0}));
    EXPECT_EQ(physics.OverlapBox({0, 0}, {nan, 1}), nullptr);
    EXPECT_EQ(cap.Count("Non-finite"), 1u);
    // A negative distance only finds what holds the origin.
    EXPECT_FALSE(physics.Raycast({-3, 0}, {1, 0}, -5.0f));
    EXPECT_TRUE(physics.Raycast({0.2f, 0}, {1, 0}, -5.0f));
    EXPECT_EQ(cap.Count("Negative distance"), 1u);
    // A zero direction or an empty segment is a point test.
    EXPECT_TRUE(physics.Raycast({0.2f, 0}, {0, 0}, 10.0f));
    EXPECT_FALSE(physics.Raycast({-3, 0}, {0, 0}, 10.0f));
    EXPECT_TRUE(physics.Linecast({0.1f, 0.1f}, {0.1f, 0.1f}));
}

TEST_F(TileCells, SetAndClearCellsChangeQueriesAtOnce) {
    TilemapCollider2D& walls = Walls({{2, 0}, {3, 0}});
    walls.SetCell({2, 0}, true);  // setting twice keeps one cell
    EXPECT_EQ(walls.CellCount(), 2u);
    EXPECT_TRUE(walls.HasCell({3, 0}));
    EXPECT_FALSE(walls.HasCell({0, 0}));
    EXPECT_FLOAT_EQ(physics.Raycast({0, 0}, {1, 0}).distance, 1.5f);
    // Breaking the nearer wall lets the shot through to the next one.
    walls.SetCell({2, 0}, false);
    EXPECT_FLOAT_EQ(physics.Raycast({0, 0}, {1, 0}).distance, 2.5f);
    EXPECT_EQ(physics.OverlapBox({2, 0}, {0.5f, 0.5f}), nullptr);
    walls.ClearAll();
    EXPECT_EQ(walls.CellCount(), 0u);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}));
}

TEST_F(TileCells, CellsFollowTheMapObjectPlacement) {
    TilemapCollider2D& walls = Walls({{0, 0}, {1, 0}});
    walls.GetGameObject().GetTransform().SetPosition({10, 5, 0});
    EXPECT_EQ(NameOf(physics.OverlapBox({11, 5}, {0.5f, 0.5f})), "Walls");
    EXPECT_EQ(physics.OverlapBox({1, 0}, {0.5f, 0.5f}), nullptr);
    // Doubling the scale doubles both the spacing and the boxes: cell 1 now spans x 11..13.
    walls.GetGameObject().GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(NameOf(physics.OverlapBox({12.9f, 5}, {0.1f, 0.1f})), "Walls");
    EXPECT_FLOAT_EQ(physics.Raycast({20, 5}, {-1, 0}).distance, 7.0f);
}

TEST(Rigidbody2DMove, TakesEffectAtOnceAndKeepsDepth) {
    World world;
    GameObject& o = world.CreateObject("Player");
    o.GetTransform().SetPosition({0, 0, -1});
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<Collider2D>();
    body.MovePosition({3.25f, 0});
    EXPECT_EQ(body.Position(), Vector2(3.25f, 0));
    EXPECT_FLOAT_EQ(o.GetTransform().Position().z, -1.0f);
    // The very next query sees the body where it was put.
    EXPECT_FLOAT_EQ(world.GetService<Physics2D>().Raycast({0, 0}, {1, 0}).distance, 2.75f);
    LogCapture cap;
    body.MovePosition({std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(body.Position(), Vector2(3.25f, 0));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "[Rigidbody2D:MovePosition]"));
}

TEST(Physics2DSettings, GravityIsOnlyASetting) {
    World world;
    Physics2D& physics = world.GetService<Physics2D>();
    EXPECT_EQ(physics.Gravity(), Vector2(0, -9.81f));
    physics.SetGravity({0, -20});
    EXPECT_EQ(physics.Gravity(), Vector2(0, -20));
    EXPECT_TRUE(physics.QueriesHitTriggers());
}
