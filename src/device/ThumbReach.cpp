/*
 * Recomputes the smallest hit side every frame from the current screen and picture sizes, so a
 * resized window needs no notification.
 */
#include "device/ThumbReach.hpp"

#include "engine/platform/Device.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace qm {

float InterfacePixelsPerPoint(float t_PixelsPerPoint, float t_PictureScale) {
    // Guards the division below, and keeps a density of zero from shrinking the side to nothing.
    if (t_PixelsPerPoint <= 0.0f || t_PictureScale <= 0.0f) return 1.0f;
    return t_PixelsPerPoint / t_PictureScale;
}

float ThumbSide(eng::World& t_World) {
    const eng::Device& device = t_World.GetService<eng::Device>();
    const eng::Renderer& renderer = t_World.GetService<eng::Renderer>();
    const eng::Letterbox box =
        eng::FitPicture(device.ScreenWidth(), device.ScreenHeight(), renderer.Width(), renderer.Height());
    // At 2 screen pixels per point and a scale of 4, a point covers 0.5 picture pixels and the
    // side is 22.
    return kMinimumTouchPoints * InterfacePixelsPerPoint(device.PixelsPerPoint(), box.scale);
}

void ThumbReach::Update() {
    eng::World& world = GetWorld();
    const bool touch = world.GetService<eng::Device>().TouchDevice();
    world.GetService<eng::EventSystem>().SetMinimumHitSide(touch ? ThumbSide(world) : 0.0f);
}

}  // namespace qm
