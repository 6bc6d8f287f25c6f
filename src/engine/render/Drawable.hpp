#pragma once
// Anything the renderer draws: sprites, tile maps, particles, interface widgets. A drawable is a
// component that registers with the Renderer while active and enabled; the renderer sorts the
// world drawables by sorting layer, then order, then registration, and draws the screen-space
// (interface) drawables after them, over the whole picture.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class Framebuffer;
class Camera;

// How a drawable reacts to sprite masks.
enum class MaskInteraction : std::uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// A rectangle of picture pixels: x right, y down, from its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int t_X, int t_Y) const {
        return t_X >= x && t_Y >= y && t_X < x + width && t_Y < y + height;
    }
    constexpr bool operator==(const PixelRect&) const = default;
    // The part of this rectangle that also lies in t_Other (empty when they do not meet).
    PixelRect Intersect(const PixelRect& t_Other) const;
};

// How world units land on the picture: the view's centre (the camera's position) sits at the
// middle pixel of the viewport, y goes up in the world and down in the picture. Positions are
// snapped to whole pixels, halves to even, the camera and each object separately, so that two
// objects a whole number of pixels apart stay exactly that far apart while the camera glides.
struct ViewTransform {
    static constexpr float kDefaultPixelsPerUnit = 16.0f;

    PixelRect viewport;  // empty: the whole target
    Vector2 centre;      // world position shown at the viewport's middle
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    // The viewport, with an empty one read as the whole t_Width x t_Height picture.
    PixelRect Resolve(int t_Width, int t_Height) const;
    // Pixel corner a world point falls on (the middle pixel boundary for the centre itself).
    Vector2Int WorldToPixel(Vector3 t_World, int t_Width, int t_Height) const;
    // The world point under a picture position (a pointer), the inverse of WorldToPixel.
    Vector2 PixelToWorld(Vector2 t_Pixel, int t_Width, int t_Height) const;
};

// What a drawable needs to know to draw itself this frame.
struct DrawContext {
    Framebuffer& target;
    const Camera* camera = nullptr;                   // null for screen-space drawables
    const std::vector<std::uint8_t>* mask = nullptr;  // one byte per target pixel: 1 inside any mask
    // The view the world is seen through; the default is a camera at the world origin over the
    // whole target at 16 pixels a unit.
    ViewTransform view{};
    // Pixels outside this rectangle are never written (the camera's crop bars); none: the target.
    std::optional<PixelRect> clip{};
    // Sprite masks shape the world only: the renderer sets this for screen-space drawables, and
    // every mask interaction then reads as None.
    bool ignoreMasks = false;
    // Where the mask buffer can be marked at all (the union of the masks' rectangles), so that
    // drawing inside a small field of view skips the rest of the picture; none: anywhere.
    std::optional<PixelRect> maskBounds{};

    // World position to target pixel (x right, y down), rounded to whole pixels.
    Vector2Int WorldToPixel(Vector3 t_World) const;
    // May a pixel be written by a drawable with this mask interaction? Also false outside the
    // clip rectangle, so a drawable that asks this before each write honours the crop as well.
    bool MaskAllows(int t_X, int t_Y, MaskInteraction t_Interaction) const;

    // The rectangle writes are confined to: the clip within the target.
    PixelRect ClipRect() const;
    // The mask bytes when they match the target's size, else null (read as "no mask anywhere").
    const std::uint8_t* MaskData() const;
};

class Drawable : public Component {
public:
    int SortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int t_Layer) { m_SortingLayer = t_Layer; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int t_Order) { m_SortingOrder = t_Order; }
    MaskInteraction GetMaskInteraction() const { return m_MaskInteraction; }
    void SetMaskInteraction(MaskInteraction t_Mode) { m_MaskInteraction = t_Mode; }
    // Screen-space drawables (the interface) draw after the world, ignoring the camera.
    bool ScreenSpace() const { return m_ScreenSpace; }

    virtual void Draw(const DrawContext& t_Context) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Drawable(bool t_ScreenSpace = false) : m_ScreenSpace(t_ScreenSpace) {}

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
    MaskInteraction m_MaskInteraction = MaskInteraction::None;
    bool m_ScreenSpace = false;
};

}  // namespace eng
