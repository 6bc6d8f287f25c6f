/*
 * Lays a row of markers over the tiles an aimed shot would reach. Each LateUpdate works out the
 * number of cells, grows the marker list if needed, places the markers in use and then switches
 * every marker on or off. The list never shrinks, and a marker's index is its cell, so the first
 * ones are always those in use. AttachAimMarkers has to supply the player, without whom nothing
 * shows.
 */
#include "fx/AimMarkers.hpp"

#include <algorithm>
#include <string>

#include "characters/RangedPlayer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "weapons/PlayerWeaponController.hpp"

namespace qm {

namespace {

constexpr const char* kMarkerSprite = "fx/aim_marker";

}  // namespace

void AimMarkers::LateUpdate() {
    // Stays 0 when the player is missing, dead, not aiming or out of ammo, and the last loop then
    // hides every marker.
    int shown = 0;
    if (m_Player != nullptr && m_Player->IsAiming() && !m_Player->IsDead()) {
        const PlayerWeaponController* gun = m_Player->GetWeaponController();
        const Vector2 facing = m_Player->GetCurrentDirection();
        const Vector2Int tile = m_Player->GetTilePosition();
        if (gun != nullptr && gun->HasAmmo() && facing.Magnitude() > 0.0f)
            shown = gun->ReachInTiles(Vector2(tile), facing);
        EnsureMarkers(shown);
        for (int cell = 0; cell < shown; ++cell) {
            // Cell 0 is one step ahead of the player, not under them: from tile (4, 2) facing (1,
            // 0) the markers stand at (5, 2), (6, 2) and so on.
            const Vector2 at = Vector2(tile) + facing * static_cast<float>(cell + 1);
            m_Markers[static_cast<std::size_t>(cell)]->GetTransform().SetPosition({at.x, at.y, 0.0f});
        }
    }
    for (std::size_t cell = 0; cell < m_Markers.size(); ++cell) {
        eng::GameObject& marker = *m_Markers[cell];
        // When the reach drops from 5 to 3, markers 3 and 4 are hidden but kept for later.
        const bool show = static_cast<int>(cell) < shown;
        if (marker.ActiveSelf() != show) marker.SetActive(show);
    }
}

// Reads the flags LateUpdate set, so the count is as of its last run.
int AimMarkers::ShownCells() const {
    return static_cast<int>(std::count_if(m_Markers.begin(), m_Markers.end(),
                                          [](const eng::GameObject* t_Marker) { return t_Marker->ActiveSelf(); }));
}

void AimMarkers::EnsureMarkers(int t_Count) {
    // Creates only what is lacking; a count of zero or less, or one already covered, adds nothing.
    while (static_cast<int>(m_Markers.size()) < t_Count) {
        const std::string name = "Aim Marker " + std::to_string(m_Markers.size() + 1);
        eng::GameObject& marker = GetWorld().CreateObject(name, &GetGameObject());
        eng::SpriteRenderer& renderer = marker.AddComponent<eng::SpriteRenderer>();
        renderer.SetSprite(m_MarkerSprite);
        renderer.SetSortingOrder(kSortingOrder);
        // Starts hidden, and LateUpdate places it before switching it on.
        marker.SetActive(false);
        m_Markers.push_back(&marker);
    }
}

AimMarkers& AttachAimMarkers(eng::World& t_World, RangedPlayer& t_Player) {
    // Under the player, so the markers go (and hide) with it; their places are set in world
    // space every frame, so the body's slides and nudges do not carry them.
    AimMarkers& markers = t_World.CreateObject("Aim Markers", &t_Player.GetGameObject()).AddComponent<AimMarkers>();
    markers.m_Player = &t_Player;
    const eng::SpriteLibrary* sprites = t_World.FindService<eng::SpriteLibrary>();
    // Without a sprite library the markers are still made and moved, with a null sprite.
    markers.m_MarkerSprite = sprites ? sprites->Find(kMarkerSprite) : nullptr;
    return markers;
}

}  // namespace qm
