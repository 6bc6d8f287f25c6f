#pragma once
// The game's shared enumerations and the tile-position vocabulary used by every subsystem.
// Values are stored in saves by number, so they never change.

#include <array>
#include <optional>
#include <string_view>

#include "engine/base/Mathf.hpp"
#include "engine/base/Vector.hpp"

namespace qm {

using eng::Vector2;
using eng::Vector2Int;
using eng::Vector3;

enum class TileType : int {
    UNKNOWN = 0,
    PATH = 1,
    DECORATION = 2,
    WALL_OUTER = 3,
    WALL_INNER = 4,
    FENCE = 5,
    ITEM = 6,
    CHARACTER = 7
};
enum class DamageType : int { UNKNOWN = 0, MISS = 1, MELEE = 2, RANGED = 3 };
enum class PlayerClass : int { NONE = 0, SURVIVOR = 1, ASSAULT = 2, HUNTER = 3 };
enum class EnemyType : int { UNKNOWN = 0, BUG = 1, ZOMBIE = 2, SPECIAL = 3 };
enum class ItemType : int { UNKNOWN = 0, HEALTH = 1, AMMO = 2, UPGRADE = 3, ITEMBOX = 4, GASCAN = 5, CAR = 6 };
enum class EnvironmentType : int {
    UNKNOWN = 0,
    CITY = 1,
    DESERT = 2,
    FOREST = 3,
    GRAVEYARD = 4,
    HOSPITAL = 5,
    SEWERS = 6,
    SWAMP = 7,
    TEMPLE = 8,
    TUNDRA = 9,
    VILLAGE = 10
};
enum class AnimatedPlayerAction : int {
    NONE = 0,
    HEAL = 1,
    RELOAD = 2,
    AIM = 3,
    FIRE = 4,
    EMPTY_SHOW = 5,
    EMPTY_HIDE = 6,
    KNIFE = 7,
    ITEM = 8,
    GAS = 9,
    UPGRADE = 10
};
enum class GameRank : int { NONE = 0, C = 1, B = 2, A = 3, S = 4 };
enum class FollowMode : int { SNAPPED = 0, SMOOTH = 1 };
// The shape class of the screen the game lays out for.
enum class OrientationMode : int { UNKNOWN = 0, PORTRAIT = 1, LANDSCAPE = 2, SQUARE = 3 };
// The muzzle flash of a weapon, by its shape.
enum class FlashType : int { PISTOL = 0, SHOTGUN = 1, RIFLE = 2, SMG = 3 };

// Walkable tiles: a path or a decoration.
constexpr bool IsWalkable(TileType t) { return t == TileType::PATH || t == TileType::DECORATION; }

std::string_view ToString(TileType t);
std::string_view ToString(DamageType t);
std::string_view ToString(PlayerClass t);
// A class a run can be played as (SURVIVOR, ASSAULT, HUNTER).
constexpr bool IsPlayableClass(PlayerClass t) {
    return t == PlayerClass::SURVIVOR || t == PlayerClass::ASSAULT || t == PlayerClass::HUNTER;
}
std::string_view ToString(EnemyType t);
std::string_view ToString(ItemType t);
std::string_view ToString(EnvironmentType t);
std::string_view ToString(GameRank t);
std::optional<PlayerClass> ParsePlayerClass(std::string_view t_Name);
std::optional<EnvironmentType> ParseEnvironmentType(std::string_view t_Name);
std::optional<EnemyType> ParseEnemyType(std::string_view t_Name);

// The four facings, in the neighbour order of the maze: below, above, left, right.
namespace Direction {
constexpr Vector2Int Up{0, 1};
constexpr Vector2Int Down{0, -1};
constexpr Vector2Int Left{-1, 0};
constexpr Vector2Int Right{1, 0};
constexpr std::array<Vector2Int, 4> kNeighbourOrder{Down, Up, Left, Right};

// True only for the four unit vectors; diagonal or zero vectors are never a facing.
constexpr bool IsFacing(Vector2Int d) { return (d.x == 0) != (d.y == 0) && d.x * d.x + d.y * d.y == 1; }
bool IsFacing(Vector2 d);
// "Up", "Down", "Left", "Right" for a facing; empty otherwise.
std::string_view Word(Vector2Int d);
std::string_view Word(Vector2 d);
}  // namespace Direction

// A world position to its tile: each coordinate rounded to the nearest integer, halves to even.
inline Vector2Int ToTile(Vector3 p) { return eng::Mathf::RoundToTile(p); }
inline Vector2Int ToTile(Vector2 p) { return eng::Mathf::RoundToTile(p); }
inline Vector3 ToWorld(Vector2Int t) { return Vector3{static_cast<float>(t.x), static_cast<float>(t.y), 0.0f}; }

}  // namespace qm
