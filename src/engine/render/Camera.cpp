/*
 * Works out which part of the picture the camera's view covers and at what scale, and keeps the
 * Renderer's main camera filled. Crop mode and reference size give the viewport, the viewport's
 * height gives the scale, and ViewFor joins both with the object's position in a ViewTransform
 * that does the point conversions. Nothing is cached, so a changed setting or resolution counts
 * from the next call.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace eng {

void Camera::SetReferenceResolution(Vector2Int t_Size) {
    if (t_Size.x <= 0 || t_Size.y <= 0) {
        Log::Warning("[Camera:setReferenceResolution] " + Name() + ": reference resolution " +
                     std::to_string(t_Size.x) + "x" + std::to_string(t_Size.y) + " is not positive; keeping " +
                     std::to_string(m_Reference.x) + "x" + std::to_string(m_Reference.y));
        return;
    }
    m_Reference = t_Size;
}

void Camera::SetOrthographicSize(float t_Size) {
    // Written as a negated comparison so that NaN is refused too; isfinite then refuses infinity.
    // The stored size stays positive and finite, which PixelsPerUnitFor needs to divide by it.
    if (!(t_Size > 0.0f) || !std::isfinite(t_Size)) {
        Log::Warning("[Camera:setOrthographicSize] " + Name() + ": orthographic size " + std::to_string(t_Size) +
                     " is not positive; keeping " + std::to_string(m_OrthographicSize));
        return;
    }
    m_OrthographicSize = t_Size;
}

float Camera::PixelsPerUnitFor(int t_ViewHeight) const {
    if (m_PixelPerfect) return kPixelsPerUnit;
    return static_cast<float>(t_ViewHeight) / (2.0f * m_OrthographicSize);
}

float Camera::OrthographicSize() const {
    if (!m_PixelPerfect) return m_OrthographicSize;
    return static_cast<float>(PixelHeight()) / (2.0f * kPixelsPerUnit);
}

float Camera::PixelsPerUnit() const { return PixelsPerUnitFor(PixelHeight()); }

PixelRect Camera::CropViewport(CropMode t_Mode, Vector2Int t_Reference, int t_PictureWidth, int t_PictureHeight) {
    PixelRect r{0, 0, t_PictureWidth, t_PictureHeight};
    const bool cropX = t_Mode == CropMode::Pillarbox || t_Mode == CropMode::Windowbox;
    const bool cropY = t_Mode == CropMode::Letterbox || t_Mode == CropMode::Windowbox;
    // Each axis is cropped on its own, and only when the picture exceeds the reference. A 384x216
    // windowbox in a 400x200 picture gives x 8 and width 384, but y 0 and height 200.
    if (cropX && t_Reference.x > 0 && t_Reference.x < t_PictureWidth) {
        r.width = t_Reference.x;
        r.x = (t_PictureWidth - t_Reference.x) / 2;
    }
    if (cropY && t_Reference.y > 0 && t_Reference.y < t_PictureHeight) {
        r.height = t_Reference.y;
        r.y = (t_PictureHeight - t_Reference.y) / 2;
    }
    return r;
}

PixelRect Camera::GetPixelRect() const {
    const Renderer& renderer = GetWorld().GetService<Renderer>();
    return PixelRectFor(renderer.Width(), renderer.Height());
}

ViewTransform Camera::ViewFor(int t_PictureWidth, int t_PictureHeight) const {
    ViewTransform v;
    v.viewport = CropViewport(m_CropMode, m_Reference, t_PictureWidth, t_PictureHeight);
    const Vector3 p = GetTransform().Position();
    v.centre = {p.x, p.y};
    // Uses the cropped height, so the viewport must be set first. At orthographic size 5, a 216
    // pixel letterbox view gives 21.6 pixels a unit however tall the picture around it is.
    v.pixelsPerUnit = PixelsPerUnitFor(v.viewport.height);
    return v;
}

Vector2Int Camera::WorldToPixel(Vector3 t_World) const {
    const Renderer& renderer = GetWorld().GetService<Renderer>();
    return ViewFor(renderer.Width(), renderer.Height()).WorldToPixel(t_World, renderer.Width(), renderer.Height());
}

Vector2 Camera::PixelToWorld(Vector2 t_Pixel) const {
    const Renderer& renderer = GetWorld().GetService<Renderer>();
    return ViewFor(renderer.Width(), renderer.Height()).PixelToWorld(t_Pixel, renderer.Width(), renderer.Height());
}

void Camera::OnEnable() {
    Renderer& renderer = GetWorld().GetService<Renderer>();
    if (!renderer.MainCamera()) renderer.SetMainCamera(this);
}

void Camera::OnDisable() {
    Renderer& renderer = GetWorld().GetService<Renderer>();
    if (renderer.MainCamera() != this) return;
    // Cleared before the search, so that with no other enabled camera the renderer is left with
    // null and not a pointer to this one.
    renderer.SetMainCamera(nullptr);
    for (Camera* other : GetWorld().FindObjectsOfType<Camera>()) {
        if (other != this && other->IsActiveAndEnabled()) {
            renderer.SetMainCamera(other);
            return;
        }
    }
}

}  // namespace eng
