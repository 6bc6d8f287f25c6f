#pragma once
// The orthographic camera the world is seen through. Its object's position is the world point
// at the middle of its view. In pixel-perfect mode (the default) one world unit is exactly 16
// picture pixels and the orthographic size follows from the view's height; otherwise the
// orthographic size (half the view's height in world units) sets the scale.
//
// A crop keeps the view at the reference resolution inside a larger picture, with bars of the
// bar luminance around it: letterbox bars above and below, pillarbox bars left and right,
// windowbox both. The bars are part of the background: nothing of the world is drawn on them.
// The first camera enabled becomes the Renderer's main camera; when it goes, the next enabled
// camera takes over.

#include <cstdint>
#include <optional>

#include "engine/base/Vector.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

enum class CropMode : std::uint8_t { None, Letterbox, Pillarbox, Windowbox };

class Camera : public Component {
public:
    static constexpr float kPixelsPerUnit = 16.0f;
    static constexpr int kDefaultReferenceWidth = 384;
    static constexpr int kDefaultReferenceHeight = 216;

    bool PixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool t_On) { m_PixelPerfect = t_On; }
    CropMode GetCropMode() const { return m_CropMode; }
    void SetCropMode(CropMode t_Mode) { m_CropMode = t_Mode; }
    // The view a crop keeps, in picture pixels.
    Vector2Int ReferenceResolution() const { return m_Reference; }
    void SetReferenceResolution(Vector2Int t_Size);

    // Luminance of the view's background, and of the crop bars (the background unless set).
    std::uint8_t Background() const { return m_Background; }
    void SetBackground(std::uint8_t t_Luminance) { m_Background = t_Luminance; }
    std::uint8_t BarLuminance() const { return m_BarLuminance.value_or(m_Background); }
    void SetBarLuminance(std::optional<std::uint8_t> t_Luminance) { m_BarLuminance = t_Luminance; }

    // Half the view's height in world units. In pixel-perfect mode it is derived (a 216 pixel
    // view shows 6.75 units above and below the centre) and setting it only takes effect once
    // pixel-perfect mode is off.
    float OrthographicSize() const;
    void SetOrthographicSize(float t_Size);
    float PixelsPerUnit() const;

    // The view inside the current picture (the Renderer's resolution) and its size: the picture
    // size minus the crop bars.
    PixelRect GetPixelRect() const;
    // The same view inside a picture of the given size (for a caller that holds the renderer).
    PixelRect PixelRectFor(int t_PictureWidth, int t_PictureHeight) const {
        return CropViewport(m_CropMode, m_Reference, t_PictureWidth, t_PictureHeight);
    }
    int PixelWidth() const { return GetPixelRect().width; }
    int PixelHeight() const { return GetPixelRect().height; }

    // How the world maps onto a picture of the given size this frame.
    ViewTransform ViewFor(int t_PictureWidth, int t_PictureHeight) const;
    // World point to picture pixel and back (a pointer position into the world).
    Vector2Int WorldToPixel(Vector3 t_World) const;
    Vector2 PixelToWorld(Vector2 t_Pixel) const;

    // The view a crop mode leaves of a picture: the reference size where the picture is larger,
    // centred (an odd leftover puts the extra pixel after the view).
    static PixelRect CropViewport(CropMode t_Mode, Vector2Int t_Reference, int t_PictureWidth, int t_PictureHeight);

    void OnEnable() override;
    void OnDisable() override;

private:
    float PixelsPerUnitFor(int t_ViewHeight) const;

    bool m_PixelPerfect = true;
    CropMode m_CropMode = CropMode::None;
    Vector2Int m_Reference{kDefaultReferenceWidth, kDefaultReferenceHeight};
    std::uint8_t m_Background = 0;
    std::optional<std::uint8_t> m_BarLuminance;
    float m_OrthographicSize = 5.0f;
};

}  // namespace eng
