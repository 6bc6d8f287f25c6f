#pragma once
// The maze's one door to drawing: it paints cells of the two tile maps with sprites named in the
// level data, looked up in the sprite library (an unknown name shows the library's placeholder).
// A map that is not set is skipped, so the maze also runs with nothing drawn (tests, the debug
// command).

#include <string>

#include "doors/GameTypes.hpp"

namespace eng {
class Tilemap;
class Component;
}  // namespace eng

namespace qm {

class MazePainter {
public:
    explicit MazePainter(eng::Component& t_Owner) : m_Owner(t_Owner) {}

    // A null sprite name clears the cell, as an unset sprite would.
    void Paint(eng::Tilemap* t_Map, Vector2Int t_Cell, const std::string* t_SpriteName) const;
    void Clear(eng::Tilemap* t_Map, Vector2Int t_Cell) const;
    void ClearAll(eng::Tilemap* t_Map) const;

private:
    eng::Component& m_Owner;
};

}  // namespace qm
