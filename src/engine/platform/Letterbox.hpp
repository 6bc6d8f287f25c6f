#pragma once
// Where the game's picture sits in a window: scaled by the largest whole number that fits,
// centred, with black bars around it, so pixels stay square and crisp. A window smaller than
// the picture shrinks it to fit instead (a fraction), rather than cutting it off.

#include "engine/base/Vector.hpp"

namespace eng {

struct Letterbox {
    int x = 0;  // top-left corner of the picture in window pixels
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1.0f;  // a whole number unless the window is smaller than the picture
};

Letterbox FitPicture(int t_WindowWidth, int t_WindowHeight, int t_PictureWidth, int t_PictureHeight);

// A window pixel in picture pixels (origin top left), and whether it falls on the picture.
struct PicturePoint {
    Vector2 position;
    bool inside = false;
};
PicturePoint WindowToPicture(const Letterbox& t_Box, int t_PictureWidth, int t_PictureHeight, Vector2 t_Window);

// The window scale to open with: t_Requested (0: the largest that leaves a tenth of the usable
// area free), lowered to the largest whole scale whose window fits the usable area, and never
// below 1. An unknown usable area (zero) leaves a request alone and makes the automatic choice 2.
int WindowScale(int t_Requested, int t_PictureWidth, int t_PictureHeight, int t_UsableWidth, int t_UsableHeight);

}  // namespace eng
