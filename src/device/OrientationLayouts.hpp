#pragma once
// Hooks the game scene's camera and HUD to the screen-shape watcher. On an upright screen the
// picture is tall: the camera keeps the player in the middle of the room the interface leaves
// (below the status panels, above the on-screen pad when there is one) and the HUD moves the
// elements its layout file places differently for portrait. Wide and square screens keep the
// wide layout.

namespace qm {

class CameraFollower;
class ShapedLayout;
class UIMaster;

// Camera offsets from the player, in world units (16 pixels each).
struct CameraOffsets {
    float m_Landscape = 0.0f;
    float m_Portrait = 0.0f;
};

// Upright with the on-screen controls, the player sits above the middle; without them, below it.
CameraOffsets CameraOffsetsFor(bool t_TouchControls);

// Adds a listener for each of the camera and the HUD (either may be missing), and with the HUD
// marks the scene as one that plays in any screen shape. Call it while the scene is being built,
// so both lay out for the current screen before the first frame.
void AddOrientationLayouts(CameraFollower* t_Camera, UIMaster* t_Hud, bool t_TouchControls);

// Hooks a menu screen's wide and narrow places to the watcher and marks its scene as one that
// plays in any screen shape. Call it while the scene is being built, like the above.
void AddShapedLayoutListener(ShapedLayout& t_Layout);

}  // namespace qm
