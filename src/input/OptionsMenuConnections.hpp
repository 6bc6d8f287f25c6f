#pragma once
// Joins the options menu of the game scene to what its settings switch and to the controls that
// open it. The menu lives with the HUD and knows only doors; what it switches lies in higher
// layers (the camera shake and follow mode, the screen's palette, the window, the frame rate), and
// the keyboard path and the on-screen controls that open it are built apart from it. This runs
// once the scene is built, finds each piece in the world and wires it:
//
//   Escape / pad Start, the on-screen options button   the HUD's RequestOptionsToggle
//   camera shake box                                    CameraEffects.SetCameraShake
//   snap camera box                                     CameraFollower snapped / smooth mode
//   full screen box                                     the window, and "Fullscreen"
//   palette choice                                      PaletteSwapper.SetOverridePalette
//   frame-rate buttons                                  the process's GraphicsController
//   the on-screen fire buttons                          the menu's fire-button side
//
// The program-wide settings are applied first when the program has not done so (PlayerSettings),
// which also makes the graphics controller. A piece the scene does not
// have (a test world, a scene without touch controls) is simply left out.

namespace eng {
class World;
}

namespace qm {

class HardwareInputHandler;

void ConnectOptionsMenu(eng::World& t_World, HardwareInputHandler& t_Keyboard);

}  // namespace qm
