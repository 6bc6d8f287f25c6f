/*
 * Each test gets its own world, and the box and wall helpers fill it by creating an object,
 * attaching a collider and returning a reference the test can go on changing. Queries run through
 * that world's physics service, and hit lists become names for comparison.
 */
#pragma once
// A small world with helpers to place boxes and tile-map walls on the grid.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/scene/World.hpp"

namespace physics_test {

struct BoxOptions {
    std::string tag = "Untagged";
    int layer = eng::kDefaultLayer;
    // Full width and height, not half: a box at x = 2 with the default size spans 1.5 to 2.5.
    eng::Vector2 size{1.0f, 1.0f};
    bool trigger = false;
};

class PhysicsFixture : public ::testing::Test {
protected:
    eng::World world;
    // Initialised from world, so it must stay declared after it.
    eng::Physics2D& physics = world.GetService<eng::Physics2D>();

    eng::Collider2D& Box(const std::string& t_Name, eng::Vector2 t_Position, const BoxOptions& t_Options = {}) {
        eng::GameObject& o = world.CreateObject(t_Name);
        o.SetLayer(t_Options.layer);
        o.GetTransform().SetPosition(eng::Vector3(t_Position));
        auto& c = o.AddComponent<eng::Collider2D>();
        c.tag = t_Options.tag;
        c.size = t_Options.size;
        c.isTrigger = t_Options.trigger;
        return c;
    }

    eng::TilemapCollider2D& Walls(std::initializer_list<eng::Vector2Int> t_Cells, const std::string& t_Name = "Walls") {
        eng::GameObject& o = world.CreateObject(t_Name);
        auto& map = o.AddComponent<eng::TilemapCollider2D>();
        map.tag = "Level";
        for (eng::Vector2Int c : t_Cells) map.SetCell(c, true);
        return map;
    }

    // One frame of exactly one fixed step.
    void Step() { world.Frame(world.GetTime().FixedDeltaTime()); }
};

// Keeps order and repeats: a ray through two cells of one map gives "Walls" twice.
inline std::vector<std::string> Names(const std::vector<eng::RaycastHit2D>& t_Hits) {
    std::vector<std::string> out;
    for (const eng::RaycastHit2D& h : t_Hits) out.push_back(h.collider ? h.collider->Name() : "<none>");
    return out;
}

}  // namespace physics_test
