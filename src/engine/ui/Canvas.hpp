#pragma once
// The root of an interface: a component on the top object of a widget tree. It owns the scaler
// settings and turns canvas units (interface pixels, y up from the bottom, as layouts are
// written) into picture pixels (y down from the top) inside the rectangle the camera shows.
// Each frame it gives its widgets their drawing order, which is the order of the tree: a parent
// under its children, a later sibling over an earlier one; canvases stack by sortingOrder.
// The event system hit-tests in the same order, so what is drawn on top is what is touched.
//
// A canvas inside another canvas is an ordinary part of the outer tree: only the root canvas
// scales and orders.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UIRect.hpp"

namespace eng {

class UIGraphic;

class Canvas : public Component {
public:
    // Drawing orders reserved for the widgets of one root canvas; more than this many widgets
    // share the last order (and then draw by registration).
    static constexpr int kOrdersPerCanvas = 1 << 16;

    CanvasScalerSettings& Scaler() { return m_Scaler; }
    const CanvasScalerSettings& Scaler() const { return m_Scaler; }

    // Canvases with a higher order draw over, and are touched before, lower ones.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int t_Order) { m_SortingOrder = t_Order; }
    int SortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int t_Layer) { m_SortingLayer = t_Layer; }

    // The part of the picture the interface covers, in picture pixels: the camera's view. Unless
    // set, the whole picture of the renderer.
    PixelRect GetPixelRect() const;
    void SetPixelRect(std::optional<PixelRect> t_Rect) { m_PixelRect = t_Rect; }

    // The scale computation for the scale-with-screen-size mode, on the camera's pixel size.
    float HandleScaleWithScreenSize() const;
    // Picture pixels per canvas unit. A scale the settings cannot give (an empty picture, a zero
    // reference) falls back to 1 with one warning, so the interface never collapses to nothing.
    float ScaleFactor() const;
    // Size of the canvas in canvas units: the pixel rectangle divided by the scale factor.
    Vector2 size() const;

    // Conversions between canvas units (y up) and picture pixels (y down).
    Vector2 CanvasToPixel(Vector2 t_Point) const;
    Vector2 PixelToCanvas(Vector2 t_Pixel) const;
    // Edges are rounded to whole pixels (halves to even), so that neighbouring rectangles tile.
    PixelRect ToPixels(const UIRect& t_Rect) const;

    // A canvas with no canvas above it.
    bool IsRootCanvas() const;

    // The graphics of the tree that draw this frame, in drawing order (active objects, enabled
    // components).
    std::vector<UIGraphic*> CollectGraphics() const;
    // Gives every graphic of the tree its sorting layer and order; done in LateUpdate when the
    // tree, the canvas's layer or its place among the canvases changed since the last time.
    void RefreshDrawOrder() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What the kept scale factor was computed for: the view and every scaler setting.
    struct ScaleKey {
        PixelRect view;
        CanvasScaleMode scaleMode;
        ScreenMatchMode matchMode;
        float referenceWidth;
        float referenceHeight;
        float matchWidthOrHeight;
        float scaleFactor;
        bool operator==(const ScaleKey&) const = default;
    };
    float ScaleWithScreenSizeFor(const PixelRect& t_View) const;
    // The scale factor for a view, kept until the view or a setting changes (the power and
    // logarithms of the match mode are asked for by every widget drawn).
    float ScaleFactorFor(const PixelRect& t_View) const;
    float FreshScaleFactor(const PixelRect& t_View) const;

    CanvasScalerSettings m_Scaler;
    std::optional<PixelRect> m_PixelRect;
    int m_SortingOrder = 0;
    int m_SortingLayer = 0;
    mutable bool m_WarnedScale = false;
    mutable std::optional<ScaleKey> m_ScaledFor;
    mutable float m_Scale = 1.0f;
    struct OrderKey {
        std::uint64_t hierarchyVersion;
        int base;
        int layer;
        bool operator==(const OrderKey&) const = default;
    };
    mutable std::optional<OrderKey> m_OrderedFor;
};

// Maps a canvas rectangle to pixels for a viewport and a scale (what Canvas::ToPixels does).
PixelRect CanvasRectToPixels(const UIRect& t_Rect, const PixelRect& t_Viewport, float t_Scale);

}  // namespace eng
