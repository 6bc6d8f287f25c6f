/*
 * Turns enumeration values into names and back, and names the four facings. Lookup uses the
 * value's number as an index into a name table and Parse returns the index of the matching name,
 * so the public functions only choose the table. A value or name without a match gives an empty
 * result rather than an error.
 */
#include "doors/GameTypes.hpp"

namespace qm {

namespace {
// The cast turns a negative number into a huge index, so the one comparison with N rejects it too.
template <class E, std::size_t N>
std::string_view Lookup(E value, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}
// The match is exact, including case: "CITY" gives 1, "City" gives nothing. "UNKNOWN" and "NONE"
// parse as valid names, so a caller that cannot use them must test for them.
template <class E, std::size_t N>
std::optional<E> Parse(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// Each name must sit at its enumerator's number, as "FENCE" does at 5.
constexpr std::array<std::string_view, 8> kTiles{"UNKNOWN",    "PATH",  "DECORATION", "WALL_OUTER",
                                                 "WALL_INNER", "FENCE", "ITEM",       "CHARACTER"};
constexpr std::array<std::string_view, 4> kDamage{"UNKNOWN", "MISS", "MELEE", "RANGED"};
constexpr std::array<std::string_view, 4> kClasses{"NONE", "SURVIVOR", "ASSAULT", "HUNTER"};
constexpr std::array<std::string_view, 4> kEnemies{"UNKNOWN", "BUG", "ZOMBIE", "SPECIAL"};
constexpr std::array<std::string_view, 7> kItems{"UNKNOWN", "HEALTH", "AMMO", "UPGRADE", "ITEMBOX", "GASCAN", "CAR"};
constexpr std::array<std::string_view, 11> kEnvironments{
    "UNKNOWN", "CITY", "DESERT", "FOREST", "GRAVEYARD", "HOSPITAL", "SEWERS", "SWAMP", "TEMPLE", "TUNDRA", "VILLAGE"};
constexpr std::array<std::string_view, 5> kRanks{"NONE", "C", "B", "A", "S"};
}  // namespace

std::string_view ToString(TileType t) { return Lookup(t, kTiles); }
std::string_view ToString(DamageType t) { return Lookup(t, kDamage); }
std::string_view ToString(PlayerClass t) { return Lookup(t, kClasses); }
std::string_view ToString(EnemyType t) { return Lookup(t, kEnemies); }
std::string_view ToString(ItemType t) { return Lookup(t, kItems); }
std::string_view ToString(EnvironmentType t) { return Lookup(t, kEnvironments); }
std::string_view ToString(GameRank t) { return Lookup(t, kRanks); }
std::optional<PlayerClass> ParsePlayerClass(std::string_view n) { return Parse<PlayerClass>(n, kClasses); }
std::optional<EnvironmentType> ParseEnvironmentType(std::string_view n) {
    return Parse<EnvironmentType>(n, kEnvironments);
}
std::optional<EnemyType> ParseEnemyType(std::string_view n) { return Parse<EnemyType>(n, kEnemies); }

namespace Direction {
bool IsFacing(Vector2 d) {
    return d == Vector2{0, 1} || d == Vector2{0, -1} || d == Vector2{-1, 0} || d == Vector2{1, 0};
}
std::string_view Word(Vector2Int d) {
    if (d == Up) return "Up";
    if (d == Down) return "Down";
    if (d == Left) return "Left";
    if (d == Right) return "Right";
    return {};
}
std::string_view Word(Vector2 d) {
    // Testing before rounding keeps near misses out: {0.9, 0.1} would otherwise round to {1, 0}
    // and be called "Right".
    if (!IsFacing(d)) return {};
    return Word(Vector2Int{eng::Mathf::RoundToInt(d.x), eng::Mathf::RoundToInt(d.y)});
}
}  // namespace Direction

}  // namespace qm
