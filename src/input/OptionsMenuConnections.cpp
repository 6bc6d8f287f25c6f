/*
 * Adds listeners to the options menu's widgets and to the controls that open it, so that later
 * events go straight to the camera, palette, window or HUD. The menu is reached through the HUD,
 * so ConnectOptionsMenu finds that first and then hands the menu to ConnectSettings. Listeners are
 * only added here, so wire a scene once; they keep plain pointers, which must stay valid while
 * events can still be raised.
 */
#include "input/OptionsMenuConnections.hpp"

#include "core/PreferenceKeys.hpp"
#include "device/GraphicsController.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/CameraEffects.hpp"
#include "fx/CameraFollower.hpp"
#include "fx/PaletteSwapper.hpp"
#include "input/HardwareInputHandler.hpp"
#include "input/PlayerSettings.hpp"
#include "input/TouchInputHandler.hpp"
#include "ui/UIMaster.hpp"
#include "ui/options/GUIOptionsMenu.hpp"

namespace qm {

namespace {

void ConnectSettings(eng::World& t_World, GUIOptionsMenu& t_Menu) {
    // The call does more than return the controller: it reloads the key bindings and, the first
    // time in this world, applies the stored full-screen choice.
    if (t_Menu.m_FrameRateOptions) {
        GraphicsController& graphics = ApplyPlayerSettings(t_World);
        for (GUIFrameRateButton* button : t_Menu.m_FrameRateOptions->m_FrameRateButtons)
            if (button) button->m_GraphicsController = graphics;
    }
    if (CameraEffects* camera = t_World.FindObjectOfType<CameraEffects>(true); camera && t_Menu.m_CameraShakeBox) {
        t_Menu.m_CameraShakeBox->m_OnCheckboxEnableEvent.Add([camera] { camera->SetCameraShake(true); });
        t_Menu.m_CameraShakeBox->m_OnCheckboxDisableEvent.Add([camera] { camera->SetCameraShake(false); });
    }
    if (CameraFollower* follower = t_World.FindObjectOfType<CameraFollower>(true); follower && t_Menu.m_CameraSnapBox) {
        t_Menu.m_CameraSnapBox->m_OnCheckboxEnableEvent.Add([follower] { follower->RequestSnapMode(); });
        t_Menu.m_CameraSnapBox->m_OnCheckboxDisableEvent.Add([follower] { follower->RequestSmoothMode(); });
    }
    if (PaletteSwapper* palette = t_World.FindObjectOfType<PaletteSwapper>(true); palette && t_Menu.m_PaletteChoice)
        t_Menu.m_PaletteChoice->m_OnPaletteChosen.Add(
            [palette](const std::string& t_Name) { palette->SetOverridePalette(t_Name); });
    if (t_Menu.m_FullscreenBox) {
        eng::World* world = &t_World;
        auto setFullscreen = [world](bool t_On) {
            world->GetService<eng::Device>().SetFullScreen(t_On);
            // ApplyPlayerSettings treats a value above 0 as full screen and a missing one as 0, so
            // storing 1 restores it next session.
            world->GetService<eng::Storage>().Preferences().SetInt(PreferenceKeys::kFullscreen, t_On ? 1 : 0);
        };
        t_Menu.m_FullscreenBox->m_OnCheckboxEnableEvent.Add([setFullscreen] { setFullscreen(true); });
        t_Menu.m_FullscreenBox->m_OnCheckboxDisableEvent.Add([setFullscreen] { setFullscreen(false); });
    }
}

}  // namespace

void ConnectOptionsMenu(eng::World& t_World, HardwareInputHandler& t_Keyboard) {
    UIMaster* hud = t_World.FindObjectOfType<UIMaster>(true);
    TouchInputHandler* touch = t_World.FindObjectOfType<TouchInputHandler>(true);
    if (hud) {
        t_Keyboard.onOptionsToggle.Add([hud] { hud->RequestOptionsToggle(); });
        if (touch) touch->onOptionsToggle.Add([hud] { hud->RequestOptionsToggle(); });
    }
    GUIOptionsMenu* menu = hud ? hud->m_OptionsMenu : nullptr;
    // Without a HUD there is no menu either; the toggles above are already wired, so a HUD lacking
    // a menu still receives them.
    if (menu == nullptr) return;
    // The touch layout reads the fire side from which of these objects is active: left first, then
    // middle, otherwise right.
    if (touch) menu->SetFireButtons(touch->m_FireButtonLeft, touch->m_FireButtonRight, touch->m_FireButtonMiddle);
    ConnectSettings(t_World, *menu);
}

}  // namespace qm
