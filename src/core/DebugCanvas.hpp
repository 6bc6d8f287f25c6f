#pragma once
// What the development view draws over the world: lines and squares in world units, gathered
// from every DebugObject once a frame and drawn after the world. The picture has one bit, so
// the pens differ by pattern rather than colour, and every pen inverts the pixels it covers:
// a mark reads over a wall as well as over a floor. A pixel two shapes cover is inverted once.

#include <cstdint>
#include <vector>

#include "doors/GameTypes.hpp"

namespace eng {
struct DrawContext;
}

namespace qm {

// Solid for what is seen, dashed for what blocks or is remembered, dotted for the choices open.
enum class DebugPen : std::uint8_t { Solid, Dashed, Dotted };

struct DebugShape {
    enum class Kind : std::uint8_t { Line, Square };
    Kind kind = Kind::Line;
    Vector2 from;       // a line's start; a square's centre
    Vector2 to;         // a line's end
    float size = 0.0f;  // a square's side, in world units
    DebugPen pen = DebugPen::Solid;
};

class DebugCanvas {
public:
    void Line(Vector2 t_From, Vector2 t_To, DebugPen t_Pen);
    // The outline of a square of side t_Size around t_Centre.
    void Square(Vector2 t_Centre, float t_Size, DebugPen t_Pen);
    void Clear() { m_Shapes.clear(); }
    const std::vector<DebugShape>& Shapes() const { return m_Shapes; }

    // Inverts the pixels the shapes cover, through the context's view and within its clip.
    void Draw(const eng::DrawContext& t_Context) const;

private:
    std::vector<DebugShape> m_Shapes;
};

}  // namespace qm
