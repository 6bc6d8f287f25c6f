/*
 * Converts between window and picture pixels with plain arithmetic and no stored state. FitPicture
 * places the picture, and WindowToPicture undoes that placement for a point, so it needs the same
 * picture size the box was made with. WindowScale is separate and picks the scale a window opens
 * at.
 */
#include "engine/platform/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox FitPicture(int t_WindowWidth, int t_WindowHeight, int t_PictureWidth, int t_PictureHeight) {
    Letterbox box;
    if (t_WindowWidth <= 0 || t_WindowHeight <= 0 || t_PictureWidth <= 0 || t_PictureHeight <= 0) return box;
    // Integer division drops the fraction: a 384 x 216 picture in a 1920 x 1000 window gives
    // min(5, 4) = 4, so 1536 x 864 with bars of 192 and 68.
    const int whole = std::min(t_WindowWidth / t_PictureWidth, t_WindowHeight / t_PictureHeight);
    if (whole >= 1) {
        box.scale = static_cast<float>(whole);
        box.width = t_PictureWidth * whole;
        box.height = t_PictureHeight * whole;
    } else {
        box.scale = std::min(static_cast<float>(t_WindowWidth) / static_cast<float>(t_PictureWidth),
                             static_cast<float>(t_WindowHeight) / static_cast<float>(t_PictureHeight));
        // Kept at one pixel or more, since WindowToPicture takes a zero size to mean there is no
        // picture.
        box.width = std::max(1, static_cast<int>(std::floor(static_cast<float>(t_PictureWidth) * box.scale)));
        box.height = std::max(1, static_cast<int>(std::floor(static_cast<float>(t_PictureHeight) * box.scale)));
    }
    box.x = (t_WindowWidth - box.width) / 2;
    box.y = (t_WindowHeight - box.height) / 2;
    return box;
}

int WindowScale(int t_Requested, int t_PictureWidth, int t_PictureHeight, int t_UsableWidth, int t_UsableHeight) {
    const bool known = t_UsableWidth > 0 && t_UsableHeight > 0 && t_PictureWidth > 0 && t_PictureHeight > 0;
    if (!known) return t_Requested > 0 ? t_Requested : 2;
    // For 1920 x 1080 and a 384 x 216 picture, nine tenths is 1728 x 972, which gives 4 although 5
    // would fit exactly.
    if (t_Requested <= 0)
        return std::max(1,
                        std::min(t_UsableWidth * 9 / 10 / t_PictureWidth, t_UsableHeight * 9 / 10 / t_PictureHeight));
    const int fits = std::min(t_UsableWidth / t_PictureWidth, t_UsableHeight / t_PictureHeight);
    return std::max(1, std::min(t_Requested, fits));
}

PicturePoint WindowToPicture(const Letterbox& t_Box, int t_PictureWidth, int t_PictureHeight, Vector2 t_Window) {
    PicturePoint p;
    if (t_Box.width <= 0 || t_Box.height <= 0) return p;
    // Taken from the box's real size, not its scale, because a shrunken size was rounded down and
    // the two axes may differ slightly.
    const float sx = static_cast<float>(t_Box.width) / static_cast<float>(t_PictureWidth);
    const float sy = static_cast<float>(t_Box.height) / static_cast<float>(t_PictureHeight);
    p.position = {(t_Window.x - static_cast<float>(t_Box.x)) / sx, (t_Window.y - static_cast<float>(t_Box.y)) / sy};
    p.inside = p.position.x >= 0.0f && p.position.y >= 0.0f && p.position.x < static_cast<float>(t_PictureWidth) &&
               p.position.y < static_cast<float>(t_PictureHeight);
    return p;
}

}  // namespace eng
