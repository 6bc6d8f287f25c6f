#pragma once
// The menus and screens around the game are drawn for a wide 384 x 216 picture. On an upright
// or a square screen the picture is only 216 pixels wide, and on a 4:3 or 16:10 one it is still
// too narrow for the wide plates, so each screen also knows a narrow place for every piece that
// would not fit: this component remembers both and puts each piece in the right one. The narrow
// places keep every control inside the 216-pixel square in the middle of the picture, which
// every picture holds.
//
// Which layout fits is a matter of the picture's width, not only of the screen's class: a wide
// screen can change from 16:9 to 4:3 without the class changing. So the layout lays out again on
// every class change the watcher reports and also whenever the picture's width changes.
//
// The canvases that carry these screens use one interface pixel per picture pixel in every shape
// (UseWholePixels), so nothing is drawn at a fractional scale.

#include <functional>
#include <vector>

#include "doors/GameTypes.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Canvas;
class GameObject;
class RectTransform;
struct Sprite;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

// Where a rectangle sits: its anchor corners, pivot, position from the anchors and size.
struct ShapedPlace {
    eng::Vector2 anchorMin{0.5f, 0.5f};
    eng::Vector2 anchorMax{0.5f, 0.5f};
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::Vector2 position{};
    eng::Vector2 size{};
};

// Sits on a screen's canvas, so it lives exactly as long as the rectangles it moves. The screen's
// builder registers the pieces; the scene hooks ApplyOrientation to the screen-shape watcher.
class ShapedLayout : public eng::Component {
public:
    // The widest wide plate (368) with a little room on each side.
    static constexpr int kWideLayoutWidth = 376;
    // A picture narrower than that gets the narrow layout: every upright and square one
    // (at most 270 wide), and the wide ones short of 16:9.
    static bool IsNarrow(int t_PictureWidth) { return t_PictureWidth < kWideLayoutWidth; }
    // The place the rectangle has now is its wide place.
    static ShapedPlace PlaceOf(const eng::RectTransform& t_Rect);

    // Remembers the rectangle's present place as its wide one and t_Narrow as its narrow one.
    void Add(eng::RectTransform& t_Rect, const ShapedPlace& t_Narrow);
    // The same, moving only the position (and, when given, the size) on a narrow screen.
    void Move(eng::RectTransform& t_Rect, eng::Vector2 t_NarrowPosition);
    void Move(eng::RectTransform& t_Rect, eng::Vector2 t_NarrowPosition, eng::Vector2 t_NarrowSize);
    // A plate drawn for the wide picture gets its narrow twin on a narrow screen.
    void Swap(eng::UIImage& t_Image, const eng::Sprite* t_Narrow);
    // A line that fits the wide picture wraps on a narrow screen.
    void WrapWhenNarrow(eng::UIText& t_Text);
    // A piece that only the wide layout has room for; nothing else may show or hide it.
    void HideWhenNarrow(eng::GameObject& t_Object);
    // Anything else that changes with the shape: called with whether the screen is narrow, now
    // and at every change. The caller keeps what it captures alive as long as this layout.
    void OnShapeChange(std::function<void(bool)> t_Apply);

    // The watcher's change: lays out for the picture as it is now.
    void ApplyOrientation(OrientationMode t_Orientation);
    bool Narrow() const { return m_Narrow; }

    void Update() override;

private:
    struct Entry {
        eng::RectTransform* m_Rect = nullptr;
        ShapedPlace m_Wide;
        ShapedPlace m_Narrow;
    };
    struct SpriteEntry {
        eng::UIImage* m_Image = nullptr;
        const eng::Sprite* m_Wide = nullptr;
        const eng::Sprite* m_Narrow = nullptr;
    };
    std::vector<Entry> m_Entries;
    std::vector<SpriteEntry> m_Sprites;
    std::vector<eng::UIText*> m_Wrapped;
    std::vector<eng::GameObject*> m_WideOnly;
    std::vector<std::function<void(bool)>> m_Callbacks;
    bool m_Narrow = false;
    int m_LaidOutWidth = 0;

    int PictureWidth() const;
    void Apply(bool t_Narrow);
};

// Sets a canvas to one interface pixel per picture pixel whichever way the screen is held: the
// picture's short side is always 216 pixels.
void UseWholePixels(eng::Canvas& t_Canvas);

// Puts a rectangle in a place.
void ApplyPlace(eng::RectTransform& t_Rect, const ShapedPlace& t_Place);

}  // namespace qm
