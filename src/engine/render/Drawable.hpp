#pragma once
// Anything the renderer draws: sprites, tile maps, particles, interface widgets. A drawable is a
// component that registers with the Renderer while active and enabled; the renderer sorts the
// world drawables by sorting layer, then order, then registration, and draws the screen-space
// (interface) drawables after them, over the whole picture.

#include <cstdint>

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class Framebuffer;
class Camera;

// How a drawable reacts to sprite masks.
enum class MaskInteraction : std::uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// What a drawable needs to know to draw itself this frame.
struct DrawContext {
    Framebuffer& target;
    const Camera* camera = nullptr;          // null for screen-space drawables
    const std::vector<std::uint8_t>* mask = nullptr;  // one byte per target pixel: 1 inside any mask
    // World position to target pixel (x right, y down), rounded to whole pixels.
    Vector2Int WorldToPixel(Vector3 t_World) const;
    // May a pixel be written by a drawable with this mask interaction?
    bool MaskAllows(int t_X, int t_Y, MaskInteraction t_Interaction) const;
};

class Drawable : public Component {
public:
    int sortingLayer() const { return m_SortingLayer; }
    void setSortingLayer(int t_Layer) { m_SortingLayer = t_Layer; }
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int t_Order) { m_SortingOrder = t_Order; }
    MaskInteraction maskInteraction() const { return m_MaskInteraction; }
    void setMaskInteraction(MaskInteraction t_Mode) { m_MaskInteraction = t_Mode; }
    // Screen-space drawables (the interface) draw after the world, ignoring the camera.
    bool screenSpace() const { return m_ScreenSpace; }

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
