#pragma once
// The replay viewer's plate, drawn over the run's picture in its bottom left corner, in the
// picture's own two colours so it reads on every palette. With a keyboard it lists the state and
// the keys; on a touch screen it is a row of buttons under the state line, each at least a
// thumb wide (44 points) however the picture is scaled, which the viewer hit-tests in the same
// picture pixels it draws them in.

#include <string>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/base/Vector.hpp"
#include "engine/ui/BitmapFont.hpp"

namespace eng {

// A rectangle of the picture, in its pixels from the top left corner.
struct PlateBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(Vector2 t_Point) const {
        return t_Point.x >= static_cast<float>(x) && t_Point.x < static_cast<float>(x + width) &&
               t_Point.y >= static_cast<float>(y) && t_Point.y < static_cast<float>(y + height);
    }
};

// The picture with the keyboard's plate: a framed box with one line of text a row.
Image WithPlate(const Image& t_Picture, const BitmapFont& t_Font, const std::vector<std::string>& t_Lines);

// The picture pixels a finger needs: 44 points on a screen of t_Screen pixels with
// t_PixelsPerPoint, where the picture is shown at the largest whole scale that fits.
int ThumbPixels(Vector2Int t_Picture, Vector2Int t_Screen, float t_PixelsPerPoint);

// Where the touch plate's buttons sit: a row along the bottom left corner, each t_Side pixels
// high and wide enough for its label.
std::vector<PlateBox> LayOutPlateButtons(Vector2Int t_Picture, const BitmapFont& t_Font,
                                         const std::vector<std::string>& t_Labels, int t_Side);

// The picture with the touch plate: the state line above the buttons, each a framed box with its
// label in the middle.
Image WithTouchPlate(const Image& t_Picture, const BitmapFont& t_Font, const std::string& t_State,
                     const std::vector<std::string>& t_Labels, const std::vector<PlateBox>& t_Boxes);

}  // namespace eng
