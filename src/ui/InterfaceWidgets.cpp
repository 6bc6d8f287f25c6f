/*
 * Sizes a bar's mask in whole cells and moves interface rectangles under force and gravity. The
 * slider's increment and decrement go through SetMaskSlider, which keeps the clamped ratio for the
 * next one. The physics element's FixedUpdate feeds the world's gravity and time step to Step,
 * which does the work.
 */
#include "ui/InterfaceWidgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"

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
    // With no divisions one increment covers the whole range, which avoids a division by zero.
    m_SliderCellSize = m_SliderDivisions > 0.0f ? 1.0f / m_SliderDivisions : 1.0f;
}

void ImageMaskSlider::SetMaskSlider(float t_Ratio) {
    const float r = std::clamp(t_Ratio, 0.0f, 1.0f);
    m_CurrentRatio = r;
    float w = RoundHalfEven(m_SliderMinSize + (m_SliderMaxSize - m_SliderMinSize) * r);
    // With the defaults a ratio of 0.5 gives 37.5, rounded to 38, less a remainder of 3, so 35 or
    // five cells of 7.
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
    // m_Forces is not cleared between steps, so gravity adds up in it and the speed, worked out
    // afresh below, still grows from step to step.
    if (m_Gravity) m_Forces = m_Forces + t_Gravity * (m_GravityScalar * m_AppliedFallScalar);
    m_Acceleration = m_Mass != 0.0f ? m_Forces / m_Mass : eng::Vector2{};
    m_Velocity = m_Acceleration * t_Step;
    // The stronger pull counts from the next step on, until ZeroOut resets it.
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

}  // namespace qm
