/*
 * Passes the palette by reference to the world's renderer service, which is taken as present, and
 * turns null away with a warning.
 */
#include "fx/PaletteSwapper.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

namespace qm {

void PaletteSwapper::SetPalette(const eng::Palette* t_Palette) {
    if (t_Palette == nullptr) {
        eng::Log::Warning("[PaletteSwapper:SetPalette] No palette given; the screen keeps its colours.");
        return;
    }
    world().service<eng::Renderer>().setPalette(*t_Palette);
}

}  // namespace qm
