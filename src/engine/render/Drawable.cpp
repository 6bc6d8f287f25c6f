#include "engine/render/Drawable.hpp"

#include <algorithm>

#include "engine/base/Mathf.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

namespace {
// World units to whole pixels, halves to even. A position far off any picture (or not a number)
// is clamped first, so the conversion to int stays defined; it is off screen either way.
int SnapToPixel(float t_Pixels) {
    if (!(t_Pixels == t_Pixels)) return 0;
    const float v = std::clamp(t_Pixels, -1.0e8f, 1.0e8f);
    // Below 2^22 in size, adding and taking away 1.5 * 2^23 leaves the whole number the
    // default rounding gives, halves to even, at the cost of two additions: every sprite and
    // tile drawn snaps four times.
    constexpr float kExactBelow = 4194304.0f;
    constexpr float kRounder = 12582912.0f;
    if (std::fabs(v) >= kExactBelow) return Mathf::RoundToInt(v);
    return static_cast<int>((v + kRounder) - kRounder);
}
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& t_Other) const {
    const int x0 = std::max(x, t_Other.x);
    const int y0 = std::max(y, t_Other.y);
    const int x1 = std::min(x + width, t_Other.x + t_Other.width);
    const int y1 = std::min(y + height, t_Other.y + t_Other.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect ViewTransform::Resolve(int t_Width, int t_Height) const {
    if (viewport.empty()) return {0, 0, t_Width, t_Height};
    return viewport;
}

Vector2Int ViewTransform::WorldToPixel(Vector3 t_World, int t_Width, int t_Height) const {
    const PixelRect vp = Resolve(t_Width, t_Height);
    const int midX = vp.x + vp.width / 2;
    const int midY = vp.y + vp.height / 2;
    // At 16 pixels a unit, a centre at 0.3 snaps from 4.8 to 5 and a point at 1.3 from 20.8 to 21,
    // so dx is 16; a 384 wide viewport at x = 0 then gives pixel 208.
    const int dx = SnapToPixel(t_World.x * pixelsPerUnit) - SnapToPixel(centre.x * pixelsPerUnit);
    const int dy = SnapToPixel(t_World.y * pixelsPerUnit) - SnapToPixel(centre.y * pixelsPerUnit);
    return {midX + dx, midY - dy};
}

Vector2 ViewTransform::PixelToWorld(Vector2 t_Pixel, int t_Width, int t_Height) const {
    const PixelRect vp = Resolve(t_Width, t_Height);
    const float midX = static_cast<float>(vp.x + vp.width / 2);
    const float midY = static_cast<float>(vp.y + vp.height / 2);
    // Uses the same snapped camera as WorldToPixel, so a pointer maps to the world as drawn and
    // not up to half a pixel beside it.
    const float camX = static_cast<float>(SnapToPixel(centre.x * pixelsPerUnit));
    const float camY = static_cast<float>(SnapToPixel(centre.y * pixelsPerUnit));
    return {(camX + (t_Pixel.x - midX)) / pixelsPerUnit, (camY - (t_Pixel.y - midY)) / pixelsPerUnit};
}

Vector2Int DrawContext::WorldToPixel(Vector3 t_World) const {
    return view.WorldToPixel(t_World, target.Width(), target.Height());
}

PixelRect DrawContext::ClipRect() const {
    const PixelRect whole{0, 0, target.Width(), target.Height()};
    return clip ? whole.Intersect(*clip) : whole;
}

const std::uint8_t* DrawContext::MaskData() const {
    if (!mask) return nullptr;
    const auto expected = static_cast<std::size_t>(target.Width()) * static_cast<std::size_t>(target.Height());
    return mask->size() == expected ? mask->data() : nullptr;
}

bool DrawContext::MaskAllows(int t_X, int t_Y, MaskInteraction t_Interaction) const {
    if (!ClipRect().Contains(t_X, t_Y)) return false;
    if (t_Interaction == MaskInteraction::None || ignoreMasks) return true;
    const std::uint8_t* bytes = MaskData();
    const bool inside = bytes && bytes[static_cast<std::size_t>(t_Y) * target.Width() + t_X] != 0;
    return t_Interaction == MaskInteraction::VisibleInsideMask ? inside : !inside;
}

void Drawable::OnEnable() { GetWorld().GetService<Renderer>().Register(*this); }

void Drawable::OnDisable() { GetWorld().GetService<Renderer>().Unregister(*this); }

}  // namespace eng
