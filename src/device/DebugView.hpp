#pragma once
// The development view of --debug-view: once a frame, after every other update, it switches
// every active DebugObject (the run controller, the maze, the actors, the enemy brains) into
// debug mode, so that their extra log lines are written, gathers their debug pictures and draws
// them over the world, under the interface. A normal start never makes one; no rule reads it.

#include "core/DebugCanvas.hpp"
#include "engine/render/Drawable.hpp"

namespace eng {
class World;
}

namespace qm {

class DebugView : public eng::Drawable {
public:
    // Over every other world drawable, so that nothing in the maze hides a mark.
    static constexpr int kSortingLayer = 1 << 20;

    DebugView();

    // Makes the view on a kept object, so that it watches every scene; a second call changes
    // nothing.
    static void Install(eng::World& t_World);

    void LateUpdate() override;
    void Draw(const eng::DrawContext& t_Context) const override { m_Canvas.Draw(t_Context); }

    // What the last frame gathered.
    const DebugCanvas& Canvas() const { return m_Canvas; }

private:
    DebugCanvas m_Canvas;
};

}  // namespace qm
