/*
 * Passes camera requests on to the follower, wiper, slow motion and cutscene parts, and runs the
 * shake tween itself. Each part is optional, and a request whose part is null is dropped. Awake
 * claims the shared instance and loads the shake preference into a field; from then on
 * RequestShake looks only at that field.
 */
#include "fx/CameraEffects.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "fx/CameraFollower.hpp"
#include "fx/ScreenWiper.hpp"
#include "fx/SlowMotionEffect.hpp"
#include "ui/CutscenePlayer.hpp"

namespace qm {

void CameraEffects::Awake() {
    // A component that fails to claim the instance stops here, with no follower looked up and no
    // preference read.
    if (!eng::ClaimInstance(m_Instance, *this, false)) return;
    // A follower assigned before Awake is kept; otherwise it is looked up on the same object.
    if (m_CameraFollower == nullptr) m_CameraFollower = GetComponent<CameraFollower>();
    eng::PreferenceStore& preferences = GetWorld().GetService<eng::Storage>().Preferences();
    // Stores the default when the key is absent, so the preference exists from the first run on.
    // Any value above 0 then counts as on.
    if (!preferences.HasKey(kScreenshakeKey)) preferences.SetInt(kScreenshakeKey, 1);
    m_ScreenshakeEnabled = preferences.GetInt(kScreenshakeKey, 1) > 0;
}

void CameraEffects::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void CameraEffects::SetCameraShake(bool t_Enabled) {
    // Field and preference change together: the field acts at once, the preference carries the
    // choice to the next Awake. A shake already running is not stopped.
    m_ScreenshakeEnabled = t_Enabled;
    GetWorld().GetService<eng::Storage>().Preferences().SetInt(kScreenshakeKey, t_Enabled ? 1 : 0);
}

void CameraEffects::SetPlayerTransform(eng::Transform* t_PlayerTransform) {
    if (m_CameraFollower) m_CameraFollower->SetPlayerTransform(t_PlayerTransform);
}

void CameraEffects::RequestSnapCamera() {
    if (m_CameraFollower) m_CameraFollower->SnapToPlayer();
}

void CameraEffects::RequestFollowCar() {
    if (m_CameraFollower) m_CameraFollower->FollowCar();
}

void CameraEffects::RequestScreenWipeRight(float t_Time) {
    if (m_ScreenWiper) m_ScreenWiper->RequestScreenWipeRight(t_Time);
}

void CameraEffects::RequestScreenWipeLeft(float t_Time) {
    if (m_ScreenWiper) m_ScreenWiper->RequestScreenWipeLeft(t_Time);
}

void CameraEffects::RequestShake() {
    if (!m_ScreenshakeEnabled || m_CameraShake == nullptr) return;
    // A shake still running ends where it began before the new one starts.
    eng::TweenPlayer::Complete(*m_CameraShake);
    eng::TweenPlayer::Restart(*m_CameraShake);
}

void CameraEffects::RequestStopMotion() {
    if (m_SlowMotion) m_SlowMotion->RequestStopMotion();
}

void CameraEffects::RequestPlayCutscene(AnimatedPlayerAction t_Action, PlayerClass t_PlayerClass) {
    if (m_CutscenePlayer) m_CutscenePlayer->RequestPlayCutscene(t_Action, t_PlayerClass);
}

}  // namespace qm
