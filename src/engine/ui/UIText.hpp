#pragma once
// A text on the interface, drawn with a bitmap font inside its rectangle: aligned left, centred
// or right and top, middle or bottom, wrapped between words to the rectangle's width unless
// wrapping is off. The font's pixels grow with the canvas scale (rounded to a whole number) and
// the text's own font scale (2 for the large look). Without a font of its own it uses the font
// library's default. Texts do not catch the pointer unless asked, so a label never steals a
// click from the button under it.

#include <string>

#include "engine/ui/BitmapFont.hpp"
#include "engine/ui/UIGraphic.hpp"

namespace eng {

class UIText : public UIGraphic {
public:
    UIText() : UIGraphic(false) {}
    explicit UIText(std::string t_Text) : UIGraphic(false), m_Text(std::move(t_Text)) {}

    const std::string& Text() const { return m_Text; }
    void SetText(std::string t_Text) { m_Text = std::move(t_Text); }
    const BitmapFont* Font() const { return m_Font; }
    void SetFont(const BitmapFont* t_Font) { m_Font = t_Font; }
    TextAlign Alignment() const { return m_Align; }
    void SetAlignment(TextAlign t_Align) { m_Align = t_Align; }
    TextVerticalAlign VerticalAlignment() const { return m_VerticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign t_Align) { m_VerticalAlign = t_Align; }
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool t_Wrap) { m_Wrap = t_Wrap; }
    int FontScale() const { return m_FontScale; }
    void SetFontScale(int t_Scale) { m_FontScale = t_Scale < 1 ? 1 : t_Scale; }

    // The font the text draws with (its own, else the library's default).
    const BitmapFont& ResolvedFont() const;
    // Whole-number pixel scale of the glyphs on the picture.
    int PixelScale() const;
    // Size of the unwrapped text in canvas units, to size a rectangle around it.
    Vector2 PreferredSize() const;

protected:
    void DrawGraphic(Framebuffer& t_Target, const PixelRect& t_Rect, const PixelRect& t_Clip,
                     int t_Luminance) const override;

private:
    std::string m_Text;
    const BitmapFont* m_Font = nullptr;
    TextAlign m_Align = TextAlign::Left;
    TextVerticalAlign m_VerticalAlign = TextVerticalAlign::Top;
    bool m_Wrap = true;
    int m_FontScale = 1;
};

}  // namespace eng
