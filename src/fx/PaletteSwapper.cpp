/*
 * Chooses between the run's palette and the player's override and hands the winner to the
 * renderer. Both setters store their choice and end in Show, where the override wins. The
 * override's name is kept in the preferences and read back in Awake.
 */
#include "fx/PaletteSwapper.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

void PaletteSwapper::Awake() {
    const std::string stored =
        GetWorld().GetService<eng::Storage>().Preferences().GetString(PreferenceKeys::kPalette, "");
    if (!stored.empty()) SetOverridePalette(stored);
}

void PaletteSwapper::SetPalette(const eng::Palette* t_Palette) {
    if (t_Palette == nullptr) {
        eng::Log::Warning("[PaletteSwapper:SetPalette] No palette given; the screen keeps its colours.");
        return;
    }
    m_RunPalette = t_Palette;
    Show();
}

void PaletteSwapper::SetOverridePalette(const std::string& t_Name) {
    const eng::Palette* chosen = nullptr;
    if (!t_Name.empty()) {
        chosen = GetWorld().GetService<eng::PaletteLibrary>().Find(t_Name);
        if (chosen == nullptr)
            eng::Log::Warning("[PaletteSwapper:SetOverridePalette] No palette named \"" + t_Name +
                              "\"; the week's palette is shown.");
    }
    // An unknown name counts as no override: both fields are cleared and the stored preference is
    // overwritten, even when the name came from Awake.
    m_Override = chosen;
    m_OverrideName = chosen ? t_Name : std::string();
    GetWorld().GetService<eng::Storage>().Preferences().SetString(PreferenceKeys::kPalette, m_OverrideName);
    Show();
}

void PaletteSwapper::Show() {
    eng::Renderer& renderer = GetWorld().GetService<eng::Renderer>();
    if (m_Override) {
        renderer.SetPalette(*m_Override);
        return;
    }
    // With neither palette set, the renderer keeps what it has.
    if (m_RunPalette) renderer.SetPalette(*m_RunPalette);
}

}  // namespace qm
