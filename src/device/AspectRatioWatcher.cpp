#include "device/AspectRatioWatcher.hpp"

#include "device/PictureSizer.hpp"
#include "device/ThumbReach.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

OrientationMode AspectRatioWatcher::Classify(int t_Width, int t_Height) {
    if (t_Width <= 0 || t_Height <= 0) return OrientationMode::UNKNOWN;
    const float ratio = static_cast<float>(t_Width) / static_cast<float>(t_Height);
    if (ratio > 0.75f && ratio < 1.25f) return OrientationMode::SQUARE;
    if (t_Width > t_Height) return OrientationMode::LANDSCAPE;
    if (t_Height > t_Width) return OrientationMode::PORTRAIT;
    return OrientationMode::UNKNOWN;
}

AspectRatioWatcher& AspectRatioWatcher::Install(eng::World& t_World) {
    if (m_Instance != nullptr) return *m_Instance;
    // One made earlier in a construction that has not closed yet has not claimed the slot.
    if (AspectRatioWatcher* waiting = t_World.FindObjectOfType<AspectRatioWatcher>(true)) return *waiting;
    eng::GameObject& object = t_World.CreateObject("Aspect Ratio Watcher");
    // The picture follows the screen's shape in every scene, so it lives beside the watcher.
    object.AddComponent<PictureSizer>();
    object.AddComponent<ThumbReach>();
    return object.AddComponent<AspectRatioWatcher>();
}

void AspectRatioWatcher::Awake() {
    if (!eng::ClaimInstance(m_Instance, *this, false)) return;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // Measured at once, so that listeners made in the same scene already lay out for the real
    // screen when they become active, rather than for the initial portrait class.
    CheckDeviceOrientation();
}

void AspectRatioWatcher::Update() { CheckDeviceOrientation(); }

void AspectRatioWatcher::CheckDeviceOrientation() {
    const eng::Device& device = GetWorld().GetService<eng::Device>();
    const int width = device.ScreenWidth();
    const int height = device.ScreenHeight();
    // A window with no size (minimised) has no shape: the layout stays as it was.
    if (width <= 0 || height <= 0) return;
    m_AspectRatio = static_cast<float>(width) / static_cast<float>(height);
    const OrientationMode measured = Classify(width, height);
    if (m_GameOrientation != OrientationMode::UNKNOWN) {
        m_CurrentOrientation = measured;
        if (measured == m_GameOrientation) return;
    }
    m_GameOrientation = measured;
    RaiseOrientationChangeEvent();
}

void AspectRatioWatcher::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

}  // namespace qm
