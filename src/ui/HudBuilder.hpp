#pragma once
// Builds the HUD a player sees during a day on its own canvas, from the layout file: the status
// panel (portrait, hearts, pulse monitor), the row of item indicators, the weapon panel with its
// ammunition bar and the shells it throws, the cut-in panel, the level-start banner and the
// loading and saving indicators, and hands each piece to the coordinator.
//
// The banner and the two indicators sit beside the interface's root, not under it: the run
// controller hides the root while a level is being prepared, which is exactly when they show.

#include "ui/HudLayout.hpp"

namespace eng {
class World;
}

namespace qm {

class CutscenePlayer;
class HudOrientation;
class ShellPoolGUI;
class UIMaster;

struct HudParts {
    CutscenePlayer* cutscenes = nullptr;
    ShellPoolGUI* shells = nullptr;
    HudOrientation* orientation = nullptr;
};

// Draws over the world and under the menus.
constexpr int kHudCanvasOrder = 10;

// Also sets the coordinator's m_CutscenePlayer, m_ShellPool and m_HudOrientation.
HudParts BuildHud(eng::World& t_World, UIMaster& t_Master, const HudLayout& t_Layout);

}  // namespace qm
