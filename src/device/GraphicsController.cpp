/*
 * Keeps the frame rate in step between the field, the device and the stored preferences. Awake
 * claims the single instance, keeps its object across scene loads and loads the rate. SetFrameRate
 * clamps, applies and stores in that order, and LoadState goes through it when a stored choice
 * exists.
 */
#include "device/GraphicsController.hpp"

#include <string>

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

void GraphicsController::Awake() {
    // A copy that loses the claim stops here, so it neither reads nor reapplies the rate.
    if (!eng::ClaimInstance(m_Instance, *this)) return;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    LoadState();
}

void GraphicsController::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void GraphicsController::SetFrameRate(int t_FrameRate) {
    m_CurrentFrameRate = ClampFrameRate(t_FrameRate);
    GetWorld().GetService<eng::Device>().SetTargetFrameRate(m_CurrentFrameRate);
    CacheState();
}

void GraphicsController::CacheState() {
    GetWorld().GetService<eng::Storage>().Preferences().SetInt(PreferenceKeys::kFrameRate, m_CurrentFrameRate);
}

void GraphicsController::LoadState() {
    const eng::PreferenceStore& preferences = GetWorld().GetService<eng::Storage>().Preferences();
    if (!preferences.HasKey(PreferenceKeys::kFrameRate)) {
        // No choice made yet: the display's own rate, left unstored so another display gets its own.
        eng::Device& device = GetWorld().GetService<eng::Device>();
        m_CurrentFrameRate = device.DefaultFrameRate();
        device.SetTargetFrameRate(m_CurrentFrameRate);
        return;
    }
    const int stored = preferences.GetInt(PreferenceKeys::kFrameRate, m_CurrentFrameRate);
    // This test only decides on the warning. SetFrameRate clamps again, so a stored 200 is applied
    // and written back as 120.
    if (stored != ClampFrameRate(stored))
        eng::Log::Warning("[GraphicsController:LoadState] The stored frame rate " + std::to_string(stored) +
                          " lies outside 30 to 120; using " + std::to_string(ClampFrameRate(stored)) + ".");
    SetFrameRate(stored);
}

}  // namespace qm
