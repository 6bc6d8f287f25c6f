#pragma once
// The invisible hit area of an on-screen control. A finger needs a larger target than the
// one-bit picture of a control shows, so each control catches the pointer on an area of its
// own (sized by the touch layout) while its picture, a child, keeps its size and only shows.

#include "engine/ui/UIGraphic.hpp"

namespace qm {

// Sits on a control's object beside its UIButton and draws nothing. A pad arm takes the quarter
// of its square that points its way, cut along the diagonals, so the four arms of one square
// share it without overlapping and each reaches out to the pad's edge; anything else takes the
// whole rectangle.
class TouchTargetArea : public eng::UIGraphic {
public:
    enum class Shape { WHOLE, UP, DOWN, LEFT, RIGHT };

    explicit TouchTargetArea(Shape t_Shape = Shape::WHOLE) : m_Shape(t_Shape) {}

    Shape GetShape() const { return m_Shape; }

protected:
    void DrawGraphic(eng::Framebuffer&, const eng::PixelRect&, const eng::PixelRect&, int) const override {}
    bool HitTest(eng::Vector2 t_Pixel, const eng::PixelRect& t_Rect) const override;

private:
    Shape m_Shape;
};

}  // namespace qm
