/*
 * Collects lines and squares as world-space records and turns them into pixels only in Draw.
 * Drawing takes two passes: Stroke first marks covered pixels in a buffer the size of the target,
 * then one sweep over the clip inverts what is marked. Draw leaves the list as it is, so shapes
 * stay until Clear is called.
 */
#include "core/DebugCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Drawable.hpp"
#include "engine/render/Framebuffer.hpp"

namespace qm {

namespace {

// Whether the t_Step-th pixel along a stroke is inked.
bool Inked(DebugPen t_Pen, int t_Step) {
    switch (t_Pen) {
        case DebugPen::Solid: return true;
        // Three pixels on, three off: steps 0 to 2 are inked, 3 to 5 blank, 6 to 8 inked again.
        case DebugPen::Dashed: return (t_Step / 3) % 2 == 0;
        case DebugPen::Dotted: return t_Step % 2 == 0;
    }
    return true;
}

// Marks the pixels of a stroke from t_A to t_B (both ends included) in t_Marks.
void Stroke(Vector2Int t_A, Vector2Int t_B, DebugPen t_Pen, const eng::PixelRect& t_Clip, int t_Width,
            std::vector<std::uint8_t>& t_Marks) {
    const int dx = std::abs(t_B.x - t_A.x);
    const int dy = -std::abs(t_B.y - t_A.y);
    const int sx = t_A.x < t_B.x ? 1 : -1;
    const int sy = t_A.y < t_B.y ? 1 : -1;
    // Integer Bresenham with dy kept negative, so one error term serves every slope. From (0,0) to
    // (4,2) it starts at 4 - 2 = 2 and visits (0,0), (1,1), (2,1), (3,2), (4,2).
    int error = dx + dy;
    Vector2Int at = t_A;
    for (int step = 0;; ++step) {
        // The clip test also guards the index, so the clip must lie inside the framebuffer. Steps
        // outside it still count, which keeps the dash pattern from shifting at the clip's edge.
        if (Inked(t_Pen, step) && t_Clip.Contains(at.x, at.y))
            t_Marks[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(t_Width) +
                    static_cast<std::size_t>(at.x)] = 1;
        if (at == t_B) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
}

}  // namespace

void DebugCanvas::Line(Vector2 t_From, Vector2 t_To, DebugPen t_Pen) {
    m_Shapes.push_back({DebugShape::Kind::Line, t_From, t_To, 0.0f, t_Pen});
}

void DebugCanvas::Square(Vector2 t_Centre, float t_Size, DebugPen t_Pen) {
    m_Shapes.push_back({DebugShape::Kind::Square, t_Centre, t_Centre, t_Size, t_Pen});
}

void DebugCanvas::Draw(const eng::DrawContext& t_Context) const {
    if (m_Shapes.empty()) return;
    eng::Framebuffer& target = t_Context.target;
    const int width = target.Width();
    const eng::PixelRect clip = t_Context.ClipRect();
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(width) * static_cast<std::size_t>(target.Height()), 0);
    const auto pixel = [&](Vector2 t_World) { return t_Context.WorldToPixel(Vector3(t_World)); };
    for (const DebugShape& shape : m_Shapes) {
        if (shape.kind == DebugShape::Kind::Line) {
            Stroke(pixel(shape.from), pixel(shape.to), shape.pen, clip, width, marks);
            continue;
        }
        // A square of side s covers s x 16 pixels; its outline is the ring just inside that.
        const float half = shape.size / 2.0f;
        const Vector2Int topLeft = pixel({shape.from.x - half, shape.from.y + half});
        // The far edges belong to the next pixel, hence the step back by one: a side of 16 pixels
        // starting at 32 ends at 47, not 48.
        const Vector2Int bottomRight = pixel({shape.from.x + half, shape.from.y - half}) - Vector2Int{1, 1};
        const Vector2Int topRight{bottomRight.x, topLeft.y};
        const Vector2Int bottomLeft{topLeft.x, bottomRight.y};
        Stroke(topLeft, topRight, shape.pen, clip, width, marks);
        Stroke(topRight, bottomRight, shape.pen, clip, width, marks);
        Stroke(bottomRight, bottomLeft, shape.pen, clip, width, marks);
        Stroke(bottomLeft, topLeft, shape.pen, clip, width, marks);
    }
    // Inverting here rather than in Stroke matters at a square's corners, which two strokes share:
    // a second inversion would undo the first. A value of 40 becomes 255, and 200 becomes 0.
    for (int y = clip.y; y < clip.y + clip.height; ++y)
        for (int x = clip.x; x < clip.x + clip.width; ++x)
            if (marks[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)])
                target.Set(x, y, target.Get(x, y) < 128 ? 255 : 0);
}

}  // namespace qm
