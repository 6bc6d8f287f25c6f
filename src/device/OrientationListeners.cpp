/*
 * Turns the current shape class into a position, scale, visibility or crop and applies it to a
 * target. The base class calls OnOrientationChange on enabling and on each change; the override
 * asks GameOrientation for the class, and in most listeners a const or static function picks the
 * value. Those choices differ in how they treat square and unknown screens, so they are not
 * interchangeable.
 */
#include "device/OrientationListeners.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace qm {

namespace {
constexpr Vector3 kOne{1.0f, 1.0f, 1.0f};
}

Vector3 OrientationPositionChanger::PositionFor(OrientationMode t_Orientation) const {
    switch (t_Orientation) {
        case OrientationMode::SQUARE: return m_SquarePosition;
        case OrientationMode::PORTRAIT: return m_PortraitPosition;
        case OrientationMode::LANDSCAPE: return m_LandscapePosition;
        case OrientationMode::UNKNOWN: break;
    }
    // UNKNOWN breaks out of the switch to this zero vector, and so would a value outside the enum.
    return {};
}

void OrientationPositionChanger::OnOrientationChange() {
    const Vector3 position = PositionFor(GameOrientation());
    if (m_LocalPositionMode)
        GetTransform().SetLocalPosition(position);
    else
        GetTransform().SetPosition(position);
}

Vector3 OrientationRectPositionChange::PositionFor(OrientationMode t_Orientation) const {
    switch (t_Orientation) {
        case OrientationMode::SQUARE: return m_SquarePosition;
        case OrientationMode::LANDSCAPE: return m_LandscapePosition;
        case OrientationMode::PORTRAIT:
        case OrientationMode::UNKNOWN: break;
    }
    // Portrait and unknown share this exit, so an unmeasured screen is laid out as an upright one.
    return m_PortraitPosition;
}

void OrientationRectPositionChange::Awake() {
    // A rectangle set by scene code wins; only an empty field falls back to the object's own,
    // which may be missing too.
    if (m_RectTransform == nullptr) m_RectTransform = GetGameObject().GetComponent<eng::RectTransform>();
    // The base call joins the watcher's event; without it the listener would still lay out on
    // enabling but miss later changes.
    OrientationChangeEvent::Awake();
}

// Lays out at Start as well as on enabling, so positions filled in between the two still take
// effect.
void OrientationRectPositionChange::Start() { OnOrientationChange(); }

void OrientationRectPositionChange::OnOrientationChange() {
    if (m_RectTransform == nullptr) return;
    const Vector3 position = PositionFor(GameOrientation());
    // The anchored position takes only x and y, so z counts in local mode alone.
    if (m_LocalPosition)
        m_RectTransform->SetLocalPosition(position);
    else
        m_RectTransform->SetAnchoredPosition({position.x, position.y});
}

Vector3 OrientationRectScaler::ScaleFor(OrientationMode t_Orientation) const {
    switch (t_Orientation) {
        case OrientationMode::SQUARE: return m_SquareScale;
        case OrientationMode::PORTRAIT: return m_PortraitScale;
        case OrientationMode::LANDSCAPE: return m_LandscapeScale;
        case OrientationMode::UNKNOWN: break;
    }
    return kOne;
}

void OrientationRectScaler::OnOrientationChange() {
    if (m_TargetRectTransform != nullptr) m_TargetRectTransform->SetLocalScale(ScaleFor(GameOrientation()));
}

Vector3 OrientationScaler::ScaleFor(OrientationMode t_Orientation) const {
    switch (t_Orientation) {
        case OrientationMode::PORTRAIT: return m_PortraitScale;
        case OrientationMode::LANDSCAPE: return m_LandscapeScale;
        case OrientationMode::SQUARE:
        case OrientationMode::UNKNOWN: break;
    }
    // Square ends here as well: this scaler has no square field, unlike OrientationRectScaler.
    return kOne;
}

void OrientationScaler::OnOrientationChange() {
    if (m_TargetTransform != nullptr) m_TargetTransform->SetLocalScale(ScaleFor(GameOrientation()));
}

void OrientationSetActive::OnOrientationChange() {
    const OrientationMode orientation = GameOrientation();
    const bool portrait = orientation == OrientationMode::PORTRAIT;
    // For an unknown class both flags are false, so both lists are hidden. An object in both lists
    // follows the landscape flag, because that loop runs last: in portrait it is switched on and
    // then off again.
    const bool landscape = orientation == OrientationMode::LANDSCAPE || orientation == OrientationMode::SQUARE;
    for (eng::GameObject* object : m_PortraitObjects)
        if (object != nullptr) object->SetActive(portrait);
    for (eng::GameObject* object : m_LandscapeObjects)
        if (object != nullptr) object->SetActive(landscape);
}

// Unknown is treated like portrait and gets the pillarbox.
eng::CropMode OrientationPixelPerfect::CropFor(OrientationMode t_Orientation) {
    return t_Orientation == OrientationMode::LANDSCAPE || t_Orientation == OrientationMode::SQUARE
               ? eng::CropMode::Letterbox
               : eng::CropMode::Pillarbox;
}

void OrientationPixelPerfect::OnOrientationChange() {
    if (m_PixelPerfectCamera != nullptr) m_PixelPerfectCamera->SetCropMode(CropFor(GameOrientation()));
}

}  // namespace qm
