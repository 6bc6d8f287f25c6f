#pragma once
// Gives the game's picture the shape of the screen, so that an upright window plays as well as
// a wide one: the short side of the picture is always the game's 216 pixels (so the interface,
// laid out on a 216-pixel square, keeps whole pixels). Sideways, the long side follows the
// screen's ratio up to the 384 pixels of a 16:9 screen. Upright, the width sets the largest
// whole scale and the picture runs down the screen at that scale, up to 480 pixels (20:9), so
// the play area and the HUD fill the width and the on-screen controls get the space below the
// maze. The platform then scales the picture to the window by a whole number, with bars only
// where the screen is longer than that. Only scenes
// that lay out for any shape (AnyShapeLayout) get a shaped picture; others keep the wide one.

#include "doors/GameTypes.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

// Lives beside the aspect-ratio watcher on its kept object and checks the screen every frame,
// before anything is laid out or drawn; a new size goes to the Renderer at once.
class PictureSizer : public eng::Component {
public:
    static constexpr int kShortSide = 216;
    static constexpr int kLongSide = 384;
    // An upright picture may run longer, down to a 20:9 phone's bottom edge.
    static constexpr int kUprightLongSide = 480;

    // The picture for a screen of t_Screen pixels; a screen with no size gets the wide default.
    static Vector2Int PictureSizeFor(Vector2Int t_Screen);
    // The picture a scene gets: shaped when it lays out for any shape, else the wide default.
    static Vector2Int PictureSizeFor(Vector2Int t_Screen, bool t_AnyShape);

    void Awake() override { FitPicture(); }
    void Update() override { FitPicture(); }

private:
    void FitPicture();
};

}  // namespace qm
