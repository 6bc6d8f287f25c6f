#pragma once
// The player of the tests' small days, built in one place: an object on the player's layer,
// tagged "Player", with a body, a mover and the character the test chooses (a probe that waits,
// or the real ranged player), all wired in one construction scope so that nothing wakes before
// its parts and doors are set. What the player carries is the test's choice (SmallPlayerKit): its
// data, a gun, a heartbeat, its doors. Beside it, the walls of the drawn maze as the level's
// physics walls, which every such day needs.

#include <optional>
#include <string>
#include <type_traits>

#include "characters/CharacterData.hpp"
#include "core/PhysicsLayers.hpp"
#include "doors/GameDoors.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "maze/MazeGenerator.hpp"
#include "weapons/PlayerWeaponController.hpp"

namespace qm::test {

// What the player carries and how it starts.
struct SmallPlayerKit {
    std::string name = "Player";
    Vector2Int tile{1, 1};
    // The mover's collision mask; 0 leaves it blocked by nothing but the grid.
    int movementMask = 0;
    // Set on the character when given; otherwise its data's.
    std::optional<int> actionPoints;
    // The character already stands on the tile (m_CurrentPosition) as it wakes.
    bool standsOnTile = false;
    CharacterData* data = nullptr;
    // A weapon controller on this mask (the player's own is PlayerWeaponMask()); none: no gun.
    std::optional<int> gunMask;
    // A heartbeat sound source on a child object.
    bool heartbeat = false;
    // Handed to the character before it wakes; none: its null doors.
    std::optional<GameDoors> doors;
};

template <class TCharacter, class TMover>
struct SmallPlayer {
    TCharacter* character = nullptr;
    TMover* mover = nullptr;
    PlayerWeaponController* gun = nullptr;
    eng::AudioSource* heartbeat = nullptr;
};

template <class TCharacter, class TMover>
SmallPlayer<TCharacter, TMover> BuildSmallPlayer(eng::World& t_World, const SmallPlayerKit& t_Kit) {
    SmallPlayer<TCharacter, TMover> built;
    eng::World::ConstructionScope scope(t_World);
    eng::GameObject& body = t_World.CreateObject(t_Kit.name);
    body.SetLayer(Layers::Player);
    body.GetTransform().SetPosition(ToWorld(t_Kit.tile));
    body.AddComponent<eng::Collider2D>().tag = "Player";
    body.AddComponent<eng::Rigidbody2D>();
    built.mover = &body.AddComponent<TMover>();
    built.mover->m_MovementCollisionMask = t_Kit.movementMask;
    if (t_Kit.gunMask) {
        built.gun = &body.AddComponent<PlayerWeaponController>();
        built.gun->m_WeaponMask = *t_Kit.gunMask;
    }
    if (t_Kit.heartbeat) built.heartbeat = &t_World.CreateObject("Heartbeat", &body).AddComponent<eng::AudioSource>();
    TCharacter& character = body.AddComponent<TCharacter>();
    built.character = &character;
    character.m_BodyMover = built.mover;
    if (t_Kit.data) character.m_CharacterData = t_Kit.data;
    if (t_Kit.actionPoints) character.m_ActionPoints = *t_Kit.actionPoints;
    if (t_Kit.standsOnTile) character.m_CurrentPosition = t_Kit.tile;
    if constexpr (requires { character.m_WeaponController; }) character.m_WeaponController = built.gun;
    if constexpr (requires { character.m_HeartBeatSource; }) character.m_HeartBeatSource = built.heartbeat;
    if (t_Kit.doors) character.m_Doors = *t_Kit.doors;
    return built;
}

struct MazeWalls {
    eng::Tilemap* tiles = nullptr;
    eng::TilemapCollider2D* colliders = nullptr;
};

// The maze's walls and fences as a tile map on the level's layer whose cells are colliders
// tagged "Level" (breaking a wall clears its collider), made the maze's level colliders.
inline MazeWalls BuildMazeWalls(eng::World& t_World, MazeGenerator& t_Maze) {
    eng::GameObject& level = t_World.CreateObject("Level Walls");
    level.SetLayer(Layers::Level);
    MazeWalls walls;
    walls.tiles = &level.AddComponent<eng::Tilemap>();
    walls.colliders = &level.AddComponent<eng::TilemapCollider2D>();
    walls.colliders->tag = "Level";
    eng::TilemapCollider2D* colliders = walls.colliders;
    walls.tiles->onCellChanged = [colliders](Vector2Int t_Cell, bool t_Filled) {
        colliders->SetCell(t_Cell, t_Filled);
    };
    t_Maze.m_LevelColliders = walls.tiles;
    const eng::Sprite* block = t_World.GetService<eng::SpriteLibrary>().Placeholder();
    for (const MazeTile& tile : t_Maze.m_DynamicMaze->Tiles())
        if (tile.Value == TileType::WALL_OUTER || tile.Value == TileType::WALL_INNER || tile.Value == TileType::FENCE)
            walls.tiles->SetTile(tile.Index, block);
    return walls;
}

}  // namespace qm::test
