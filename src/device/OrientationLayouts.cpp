#include "device/OrientationLayouts.hpp"

#include "device/AnyShapeLayout.hpp"
#include "device/OrientationCallback.hpp"
#include "engine/scene/GameObject.hpp"
#include "fx/CameraFollower.hpp"
#include "ui/HudOrientation.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/UIMaster.hpp"

namespace qm {

CameraOffsets CameraOffsetsFor(bool t_TouchControls) {
    // The status panels take the top 50 pixels; the pad, lifted on an upright screen, the
    // bottom 88. The camera moves by the half of what the two leave unequal.
    return t_TouchControls ? CameraOffsets{0.0f, -1.25f} : CameraOffsets{0.0f, 1.5f};
}

void AddOrientationLayouts(CameraFollower* t_Camera, UIMaster* t_Hud, bool t_TouchControls) {
    if (t_Camera != nullptr) {
        const CameraOffsets offsets = CameraOffsetsFor(t_TouchControls);
        t_Camera->m_LandscapeTransformOffset = Vector3{0.0f, offsets.m_Landscape, 0.0f};
        t_Camera->m_PortraitTransformOffset = Vector3{0.0f, offsets.m_Portrait, 0.0f};
        OrientationCallback& listener = t_Camera->GetGameObject().AddComponent<OrientationCallback>();
        listener.m_Apply = [t_Camera](OrientationMode t_Orientation) { t_Camera->OnOrientationChange(t_Orientation); };
    }
    if (t_Hud != nullptr && t_Hud->m_HudOrientation != nullptr) {
        HudOrientation* const hud = t_Hud->m_HudOrientation;
        // With the HUD laid out for every shape, the whole game scene is.
        hud->GetGameObject().AddComponent<AnyShapeLayout>();
        OrientationCallback& listener = hud->GetGameObject().AddComponent<OrientationCallback>();
        listener.m_Apply = [hud](OrientationMode t_Orientation) { hud->ApplyOrientation(t_Orientation); };
    }
    // The menus on the HUD's canvas (the car's question) have narrow places of their own.
    if (t_Hud != nullptr) {
        if (ShapedLayout* menus = t_Hud->GetGameObject().GetComponent<ShapedLayout>()) {
            OrientationCallback& listener = menus->GetGameObject().AddComponent<OrientationCallback>();
            listener.m_Apply = [menus](OrientationMode t_Orientation) { menus->ApplyOrientation(t_Orientation); };
        }
    }
}

void AddShapedLayoutListener(ShapedLayout& t_Layout) {
    t_Layout.GetGameObject().AddComponent<AnyShapeLayout>();
    OrientationCallback& listener = t_Layout.GetGameObject().AddComponent<OrientationCallback>();
    ShapedLayout* const layout = &t_Layout;
    listener.m_Apply = [layout](OrientationMode t_Orientation) { layout->ApplyOrientation(t_Orientation); };
}

}  // namespace qm
