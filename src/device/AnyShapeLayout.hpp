#pragma once
// Marks a scene that lays itself out for any screen shape. Only while one is in the loaded scene
// does the picture take the screen's shape (upright, square or wide); a scene without one (a
// screen laid out for the wide picture only) gets the wide 384 x 216 picture, shown whole inside
// an upright window with bars, rather than cut off at its sides.

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace qm {

// How many shape-following layouts the world holds now.
class AnyShapeLayouts : public eng::Service {
public:
    int m_Count = 0;
};

// Put one on any object of a scene whose every screen works upright as well as wide.
class AnyShapeLayout : public eng::Component {
public:
    void Awake() override { ++GetWorld().GetService<AnyShapeLayouts>().m_Count; }
    void OnDestroy() override { --GetWorld().GetService<AnyShapeLayouts>().m_Count; }
};

}  // namespace qm
