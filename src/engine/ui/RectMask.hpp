#pragma once
// Clips everything drawn below it in the tree to its own rectangle, and keeps the pointer from
// touching the clipped parts. The stepped volume bar is an image under a mask whose width is
// cut to whole cells. Masks nest: a widget is clipped by every enabled mask above it.

#include <optional>

#include "engine/scene/Component.hpp"
#include "engine/ui/UIRect.hpp"

namespace eng {

class GameObject;

class RectMask : public Component {
public:
    // The combined clip of the masks on an object and above it; none when no mask applies.
    static std::optional<PixelRect> ClipFor(const GameObject& t_Object);

    void Awake() override;
};

}  // namespace eng
