#include "ui/InterfaceWidgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenPlayer.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "ui/ShellPoolGUI.hpp"

namespace qm {

namespace {

float RoundHalfEven(float t_Value) { return std::nearbyint(t_Value); }

}  // namespace

// ---------------------------------------------------------------------------------------------

void ImageMaskSlider::Start() {
    if (m_ImageMaskTransform) {
        const eng::Vector2 size = m_ImageMaskTransform->SizeDelta();
        m_SliderScale = {size.x, size.y, 0.0f};
    }
    m_SliderCellSize = m_SliderDivisions > 0.0f ? 1.0f / m_SliderDivisions : 1.0f;
}

void ImageMaskSlider::SetMaskSlider(float t_Ratio) {
    const float r = std::clamp(t_Ratio, 0.0f, 1.0f);
    m_CurrentRatio = r;
    float w = RoundHalfEven(m_SliderMinSize + (m_SliderMaxSize - m_SliderMinSize) * r);
    if (m_SliderFillSize > 0.0f) w -= RoundHalfEven(std::fmod(w, m_SliderFillSize));
    m_SliderMaskSize = static_cast<int>(w);
    m_SliderScale = {w, 16.0f, 0.0f};
    if (m_ImageMaskTransform) m_ImageMaskTransform->SetSizeDelta({w, 16.0f});
}

// ---------------------------------------------------------------------------------------------

void GUIPhysicsElement::Awake() {
    if (m_RectTransform == nullptr) m_RectTransform = GetComponent<eng::RectTransform>();
}

void GUIPhysicsElement::ZeroOut() {
    m_Forces = {};
    m_Acceleration = {};
    m_Velocity = {};
    m_Falling = false;
    m_AppliedFallScalar = 1.0f;
}

void GUIPhysicsElement::Step(eng::Vector2 t_Gravity, float t_Step) {
    if (m_FreezeBody) return;
    if (m_Gravity) m_Forces = m_Forces + t_Gravity * (m_GravityScalar * m_AppliedFallScalar);
    m_Acceleration = m_Mass != 0.0f ? m_Forces / m_Mass : eng::Vector2{};
    m_Velocity = m_Acceleration * t_Step;
    if (m_FastFallObject && m_Velocity.y <= 0.0f && !m_Falling) {
        m_Falling = true;
        m_AppliedFallScalar = m_FastFallScalar;
    }
    if (m_RectTransform == nullptr) return;
    const eng::Vector2 moved = m_Velocity * (m_PhyscisTimeScalar * t_Step * static_cast<float>(m_PixelsPerUnit));
    m_RectTransform->SetAnchoredPosition(m_RectTransform->AnchoredPosition() + moved);
}

void GUIPhysicsElement::FixedUpdate() {
    const auto* physics = GetWorld().FindService<eng::Physics2D>();
    Step(physics ? physics->Gravity() : eng::Vector2{0.0f, -9.81f}, GetWorld().GetTime().FixedDeltaTime());
}

// ---------------------------------------------------------------------------------------------

void GUIIntegerSnapper::Awake() {
    if (m_RectTransform == nullptr) m_RectTransform = GetComponent<eng::RectTransform>();
}

void GUIIntegerSnapper::LateUpdate() {
    if (m_RectTransform == nullptr) return;
    const eng::Vector2 p = m_RectTransform->AnchoredPosition();
    m_RectTransform->SetAnchoredPosition({RoundHalfEven(p.x), RoundHalfEven(p.y)});
}

// ---------------------------------------------------------------------------------------------

void GUIAmmoController::Start() {
    if (m_MagazineRectTransform == nullptr) m_MagazineRectTransform = GetComponent<eng::RectTransform>();
    DisableAllBullets();
    EnableAllBullets();
}

void GUIAmmoController::SetAmmoGUI(const eng::Sprite* t_Sprite, int t_MaxAmmo, int t_PixelHeight) {
    m_AmmoTypeSprite = t_Sprite;
    m_MaxAmmo = std::clamp(t_MaxAmmo, 0, Slots());
    m_BulletPixelHeight = t_PixelHeight;
    m_BulletIndex = 0;
    const float h = static_cast<float>(m_BulletPixelHeight), s = static_cast<float>(m_BulletPixelSpacing);
    const eng::Vector2 size{kMagazineWidth,
                            h * static_cast<float>(m_MaxAmmo + 1) + static_cast<float>(m_MaxAmmo) * s + 1.0f};
    if (m_MagazineRectTransform) m_MagazineRectTransform->SetSizeDelta(size);
    if (m_MagazineTopRectTransform) m_MagazineTopRectTransform->SetSizeDelta(size);
    for (int i = 0; i < static_cast<int>(m_BulletImages.size()); ++i) {
        if (m_BulletImages[i]) m_BulletImages[i]->SetSprite(m_AmmoTypeSprite);
        if (i < static_cast<int>(m_BulletTransforms.size()) && m_BulletTransforms[i])
            m_BulletTransforms[i]->SetLocalPosition({-static_cast<float>(i), static_cast<float>(i) * (h + s), 0.0f});
        if (i < Slots() && m_BulletObjects[i]) m_BulletObjects[i]->SetActive(i < m_MaxAmmo);
    }
    m_BulletIndex = 0;
}

void GUIAmmoController::SetAmmoGUI(int t_CurrentAmmo) {
    m_CurrentAmmo = t_CurrentAmmo;
    EnableBullets(t_CurrentAmmo);
}

void GUIAmmoController::EnableBullets(int t_Count) {
    if (m_MaxAmmo <= 0) return;
    for (int i = 0; i < m_MaxAmmo; ++i) m_BulletObjects[i]->SetActive(true);
    const int spent = std::clamp(t_Count, 0, m_MaxAmmo);
    for (int i = 0; i < spent; ++i) m_BulletObjects[i]->SetActive(false);
    m_BulletIndex = m_MaxAmmo - spent;
}

void GUIAmmoController::Shake() const {
    if (m_MagazineShake) eng::TweenPlayer::Restart(*m_MagazineShake);
}

void GUIAmmoController::FireBullet() {
    if (m_BulletIndex >= m_MaxAmmo) return;
    --m_CurrentAmmo;
    if (m_ShellEjectionPool && m_MaxAmmo - 1 < static_cast<int>(m_BulletTransforms.size()))
        m_ShellEjectionPool->RequestSpawn(m_BulletTransforms[m_MaxAmmo - 1], m_AmmoType);
    m_BulletObjects[m_BulletIndex]->SetActive(false);
    ++m_BulletIndex;
    Shake();
}

void GUIAmmoController::EnableAllBullets() {
    if (m_MaxAmmo <= 0) return;
    m_CurrentAmmo = m_MaxAmmo;
    for (int i = m_MaxAmmo - 1; i >= 0; --i) m_BulletObjects[i]->SetActive(true);
    m_BulletIndex = 0;
    Shake();
}

void GUIAmmoController::DisableAllBullets() {
    if (m_MaxAmmo <= 0) return;
    for (int i = 0; i < m_MaxAmmo; ++i) m_BulletObjects[i]->SetActive(false);
}

void GUIAmmoController::SetMaxAmmo(int t_MaxAmmo) {
    if (t_MaxAmmo >= 0 && t_MaxAmmo <= Slots()) m_MaxAmmo = t_MaxAmmo;
}

}  // namespace qm
