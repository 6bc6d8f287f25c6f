#include "autoplay/AutoplayBrain.hpp"

#include <algorithm>
#include <array>
#include <deque>

namespace qm {

namespace {

constexpr std::array<Vector2Int, 4> kDirections{Vector2Int{0, -1}, Vector2Int{0, 1}, Vector2Int{-1, 0},
                                                Vector2Int{1, 0}};

bool Has(const std::vector<Vector2Int>& t_Tiles, Vector2Int t_Tile) {
    return std::find(t_Tiles.begin(), t_Tiles.end(), t_Tile) != t_Tiles.end();
}

bool SolidItemAt(const LevelView& t_View, Vector2Int t_Tile) {
    return std::any_of(t_View.items.begin(), t_View.items.end(),
                       [t_Tile](const LevelView::Thing& t) { return t.tile == t_Tile && IsSolidItem(t.type); });
}

// A tile the player can stand on: floor, with no box or car on it, and no enemy (unless the walk
// goes through the enemies, knifing each on its way).
bool Passable(const LevelView& t_View, Vector2Int t_Tile, bool t_ThroughEnemies) {
    return t_View.IsFloor(t_Tile) && (t_ThroughEnemies || !Has(t_View.enemies, t_Tile)) && !SolidItemAt(t_View, t_Tile);
}

// The nearest item of a kind by walking distance, with the first step to it.
struct Route {
    Vector2Int step{0, 0};
    int distance = 0;
};

std::optional<Route> NearestOf(const LevelView& t_View, ItemType t_Type, bool t_ThroughEnemies = false) {
    std::optional<Route> best;
    for (const LevelView::Thing& thing : t_View.items) {
        if (thing.type != t_Type) continue;
        int distance = 0;
        const auto step =
            AutoplayBrain::FirstStepTowards(t_View, thing.tile, IsSolidItem(t_Type), &distance, t_ThroughEnemies);
        if (step && (!best || distance < best->distance)) best = Route{*step, distance};
    }
    return best;
}

AutoplayAction StepTo(Vector2Int t_Direction) { return {AutoplayAction::Kind::Step, t_Direction}; }

}  // namespace

std::optional<Vector2Int> AutoplayBrain::FirstStepTowards(const LevelView& t_View, Vector2Int t_Goal, bool t_Solid,
                                                          int* t_Distance, bool t_ThroughEnemies) {
    if (!t_View.Inside(t_View.player)) return std::nullopt;
    // Breadth first from the goal back to the player, so each tile knows its step towards it.
    const auto index = [&](Vector2Int t) { return static_cast<std::size_t>(t.x * t_View.rows + t.y); };
    std::vector<int> distance(static_cast<std::size_t>(t_View.columns * t_View.rows), -1);
    std::deque<Vector2Int> open;
    if (t_Solid) {
        // The goal is entered from any tile beside it: those are the sources.
        for (const Vector2Int d : kDirections) {
            const Vector2Int beside{t_Goal.x + d.x, t_Goal.y + d.y};
            if (beside == t_View.player) {
                if (t_Distance) *t_Distance = 1;
                return Vector2Int{-d.x, -d.y};
            }
            if (!Passable(t_View, beside, t_ThroughEnemies)) continue;
            distance[index(beside)] = 1;
            open.push_back(beside);
        }
    } else {
        if (!t_View.IsFloor(t_Goal) || t_Goal == t_View.player) return std::nullopt;
        distance[index(t_Goal)] = 0;
        open.push_back(t_Goal);
    }
    while (!open.empty()) {
        const Vector2Int at = open.front();
        open.pop_front();
        for (const Vector2Int d : kDirections) {
            const Vector2Int next{at.x + d.x, at.y + d.y};
            if (next == t_View.player) {
                if (t_Distance) *t_Distance = distance[index(at)] + 1;
                // The player's best step is the first direction (in order) onto a tile one
                // nearer the goal.
                for (const Vector2Int e : kDirections) {
                    const Vector2Int onto{next.x + e.x, next.y + e.y};
                    if (t_View.Inside(onto) && distance[index(onto)] == distance[index(at)]) return e;
                }
                return Vector2Int{-d.x, -d.y};
            }
            if (!Passable(t_View, next, t_ThroughEnemies) || distance[index(next)] >= 0) continue;
            distance[index(next)] = distance[index(at)] + 1;
            open.push_back(next);
        }
    }
    return std::nullopt;
}

std::optional<Vector2Int> AutoplayBrain::ShotAt(const LevelView& t_View) {
    if (t_View.ammo <= 0) return std::nullopt;
    for (const Vector2Int d : kDirections) {
        for (int reach = 1; reach <= t_View.range; ++reach) {
            const Vector2Int tile{t_View.player.x + d.x * reach, t_View.player.y + d.y * reach};
            if (!t_View.IsFloor(tile) || SolidItemAt(t_View, tile)) break;
            if (Has(t_View.enemies, tile)) {
                // One beside the player is cheaper to knife.
                if (reach >= 2) return d;
                break;
            }
        }
    }
    return std::nullopt;
}

AutoplayAction AutoplayBrain::Decide(const LevelView& t_View) {
    for (const Vector2Int d : kDirections)
        if (Has(t_View.enemies, Vector2Int{t_View.player.x + d.x, t_View.player.y + d.y})) return StepTo(d);
    if (const auto shot = ShotAt(t_View)) return {AutoplayAction::Kind::Shoot, *shot};

    const bool hurt = t_View.health < t_View.maxHealth;
    const bool badlyHurt = t_View.health * 2 <= t_View.maxHealth;
    const bool lowOnRounds = t_View.ammo * 2 <= t_View.maxAmmo;
    std::optional<Route> health;
    if (hurt) health = NearestOf(t_View, ItemType::HEALTH);
    std::optional<Route> ammo;
    if (t_View.ammo < t_View.maxAmmo) ammo = NearestOf(t_View, ItemType::AMMO);
    if (health && (badlyHurt || health->distance <= 6)) return StepTo(health->step);
    if (ammo && (lowOnRounds || ammo->distance <= 6)) return StepTo(ammo->step);
    if (const auto upgrade = NearestOf(t_View, ItemType::UPGRADE)) return StepTo(upgrade->step);
    if (const auto box = NearestOf(t_View, ItemType::ITEMBOX); box && box->distance <= kBoxDetour)
        return StepTo(box->step);
    if (health) return StepTo(health->step);
    if (ammo) return StepTo(ammo->step);
    const ItemType goal = t_View.carLocked ? ItemType::GASCAN : ItemType::CAR;
    // The way round the enemies, unless it is much longer than the way through them: an enemy
    // that paces a corridor opens one way and shuts the other, and a walk that turned with it
    // would go back and forth for ever. The way through is walked knifing (or shooting) each
    // enemy on it.
    const auto around = NearestOf(t_View, goal);
    const auto through = NearestOf(t_View, goal, true);
    if (around && (!through || around->distance <= through->distance + kDetourAroundEnemies))
        return StepTo(around->step);
    // Cut off (an enemy in the corridor, or nothing left to fetch): wait for the way to open, but
    // not for ever.
    if (through && (around || t_View.waitedTurns >= kPatience)) return StepTo(through->step);
    return {};
}

}  // namespace qm
