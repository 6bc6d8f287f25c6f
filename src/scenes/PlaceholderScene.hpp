#pragma once
// A stand-in first scene that proves the picture pipeline end to end: it draws straight into
// the framebuffer (a framed box, a checker, bars of several luminances and a square that moves
// with time) under a two-tone palette, which the platform then scales into the window. The real
// scenes replace it.

#include "engine/render/Drawable.hpp"
#include "engine/scene/World.hpp"

namespace qm {

class PlaceholderPicture : public eng::Drawable {
public:
    PlaceholderPicture() : eng::Drawable(true) {}

    void Awake() override;
    void Update() override;
    void Draw(const eng::DrawContext& t_Context) const override;

    // Left edge of the moving square, in pixels from the box's inner edge.
    int squareOffset() const { return m_SquareOffset; }

private:
    int m_SquareOffset = 0;
};

inline constexpr const char* kPlaceholderSceneName = "Placeholder";

void RegisterPlaceholderScene(eng::World& t_World);

}  // namespace qm
