/*
 * Picks the flash object for a gun's kind, moves and turns it, and restarts it by switching it off
 * and on.
 */
#include "fx/MuzzleFlash.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace qm {

namespace {

// Directions count as equal when less than 0.00001 apart (1e-10 is that squared), so small
// rounding errors in a computed direction do not matter.
bool Same(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace

eng::GameObject* MuzzleFlash::FlashFor(FlashType t_FlashType) const {
    const int index = static_cast<int>(t_FlashType);
    if (index >= 0 && index < kFlashTypes && m_Flashes[static_cast<std::size_t>(index)] != nullptr)
        return m_Flashes[static_cast<std::size_t>(index)];
    return m_Flashes[static_cast<std::size_t>(FlashType::PISTOL)];
}

void MuzzleFlash::PlayFlash(FlashType t_FlashType, Vector2 t_WorldPosition, Vector2 t_Direction) {
    eng::GameObject* flash = FlashFor(t_FlashType);
    if (flash == nullptr) return;
    flash->GetTransform().SetPosition({t_WorldPosition.x, t_WorldPosition.y, 0.0f});
    Vector3 rotation{0.0f, 0.0f, 0.0f};
    if (Same(t_Direction, {0.0f, 1.0f}))
        rotation = m_Rotation_Up;
    else if (Same(t_Direction, {0.0f, -1.0f}))
        rotation = m_Rotation_Down;
    else if (Same(t_Direction, {-1.0f, 0.0f}))
        rotation = m_Rotation_Left;
    else if (Same(t_Direction, {1.0f, 0.0f}))
        rotation = m_Rotation_Right;
    else
        eng::Log::Error("Unknown direction sent to Muzzle Flash");
    flash->GetTransform().SetRotation(rotation.z);
    // A flash that is still on has to go off first, so that the next call is a fresh switch-on and
    // replays it.
    flash->SetActive(false);
    flash->SetActive(true);
}

}  // namespace qm
