/*
 * Turns a sprite name into a tile on the given map, looking the sprite up through the owner's
 * world at each call and keeping no copy of it.
 */
#include "maze/MazePainting.hpp"

#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace qm {

void MazePainter::Paint(eng::Tilemap* t_Map, Vector2Int t_Cell, const std::string* t_SpriteName) const {
    if (t_Map == nullptr) return;
    // An empty name clears the cell just like a null one, so neither reaches the library.
    if (t_SpriteName == nullptr || t_SpriteName->empty()) {
        t_Map->SetTile(t_Cell, nullptr);
        return;
    }
    t_Map->SetTile(t_Cell, m_Owner.GetWorld().GetService<eng::SpriteLibrary>().Get(*t_SpriteName));
}

void MazePainter::Clear(eng::Tilemap* t_Map, Vector2Int t_Cell) const {
    if (t_Map != nullptr) t_Map->SetTile(t_Cell, nullptr);
}

void MazePainter::ClearAll(eng::Tilemap* t_Map) const {
    if (t_Map != nullptr) t_Map->ClearAllTiles();
}

}  // namespace qm
