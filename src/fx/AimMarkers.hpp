#pragma once
// Marks, while the player aims a loaded gun, the cells its shot would reach along the grid
// line: one small ring per tile out to the gun's range, stopping before the first wall. A new
// player sees where the shot goes before firing it. The markers hang under the player's object
// (they go and hide with it), are placed in world space each frame after everything moved, and
// draw above the characters.

#include <vector>

#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
struct Sprite;
class World;
}  // namespace eng

namespace qm {

class RangedPlayer;

class AimMarkers : public eng::Component {
public:
    static constexpr int kSortingOrder = 100;

    RangedPlayer* m_Player = nullptr;
    const eng::Sprite* m_MarkerSprite = nullptr;
    // One per cell, made as a longer reach first needs them.
    std::vector<eng::GameObject*> m_Markers;

    void LateUpdate() override;
    // How many markers show now.
    int ShownCells() const;

private:
    void EnsureMarkers(int t_Count);
};

// Builds the markers under t_Player, hidden until the player aims. The player's template calls it.
AimMarkers& AttachAimMarkers(eng::World& t_World, RangedPlayer& t_Player);

}  // namespace qm
