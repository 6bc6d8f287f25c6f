/*
 * Shows the player's health in three ways: a row of cells, a beating pulse line and a portrait.
 * GUIHealthController passes each new value on to the widgets it has. The pulse and the portrait
 * compare it with a value they remember, where a negative number means none has come yet, so the
 * first report sets a baseline and does not count as damage.
 */
#include "ui/HealthWidgets.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UIImage.hpp"

namespace qm {

eng::Color ReadableTint(eng::Color t_Color) {
    // The colour is either kept whole or replaced by white; it is never blended.
    return eng::ColorLuminance(t_Color) >= 128 ? t_Color : eng::Color::White();
}

// ---------------------------------------------------------------------------------------------

void GUIFilledElement::SetFilled(bool t_Filled) {
    m_Filled = t_Filled;
    eng::TweenPlayer& tweens = GetWorld().GetService<eng::TweenPlayer>();
    if (t_Filled) {
        tweens.RestartById(GetGameObject(), kEnableTween);
    } else {
        // The fill tween is brought to its end first, so that it does not run against the emptying
        // one.
        tweens.CompleteById(GetGameObject(), kEnableTween);
        tweens.RestartById(GetGameObject(), kDisableTween);
    }
    if (m_HealthImage) m_HealthImage->SetSprite(t_Filled ? m_FilledHealthSprite : m_UnfilledHealthSprite);
}

void GUIFilledElement::SetActive(bool t_Active) {
    // Only the image is switched; the cell's object stays as it is.
    if (m_HealthImage) m_HealthImage->SetEnabled(t_Active);
}

bool GUIFilledElement::IsVisible() const { return m_HealthImage && m_HealthImage->Enabled(); }

void GUIFilledElement::Start() {
    eng::Vector3 local = GetTransform().LocalPosition();
    local.y = 0.0f;
    GetTransform().SetLocalPosition(local);
}

// ---------------------------------------------------------------------------------------------

void GUIHealthBar::SetHealth(int t_CurrentHealth, int t_MaxHealth) {
    const int cells = static_cast<int>(m_HealthElements.size());
    // The first call goes over every cell and hides those beyond the maximum, since the loop below
    // does not reach them. With 5 cells and health 2 of 3, cells 3 and 4 are hidden here; then
    // cells 0 and 1 are filled and cell 2 is emptied. The list must hold no null entries.
    if (!m_HealthInit) {
        for (int i = 0; i < cells; ++i) {
            m_HealthElements[i]->SetActive(i < t_MaxHealth);
            m_HealthElements[i]->SetFilled(i < t_MaxHealth);
        }
        m_HealthInit = true;
    }
    const int shown = std::min(t_MaxHealth, cells);
    for (int i = 0; i < shown; ++i) {
        GUIFilledElement& cell = *m_HealthElements[i];
        // At zero health the cells vanish altogether instead of standing empty.
        cell.SetActive(t_CurrentHealth != 0);
        cell.SetFilled(t_CurrentHealth != 0 && i < t_CurrentHealth);
    }
}

// ---------------------------------------------------------------------------------------------

void GUIHealthPulse::Start() {
    if (m_PulseSprites.empty()) eng::Log::Error("No pulse sprites to use for health bar");
    m_PulseTween = m_PulseAnimation;
    // Health may be set before Start, while m_PulseTween is still null; the speed stored then
    // takes effect here.
    if (m_PulseTween) eng::TweenPlayer::SetTimeScale(*m_PulseTween, m_PulseSpeed);
}

void GUIHealthPulse::SetHealth(int t_Count, int t_MaxHealth) {
    if (m_PreviousHealth < 0) {
        m_PreviousHealth = t_Count;
    } else if (t_Count < m_PreviousHealth) {
        if (m_ShakeAnimation) eng::TweenPlayer::Restart(*m_ShakeAnimation);
        m_PreviousHealth = t_Count;
    }
    if (m_HeartImage) m_HeartImage->SetEnabled(t_Count > 0);
    // Without sprites the clamp below would get an upper bound of -1, under its lower one.
    if (m_PulseSprites.empty()) return;

    const int k = std::clamp(t_Count, 0, static_cast<int>(m_PulseSprites.size()) - 1);
    if (m_PulseImage) m_PulseImage->SetSprite(m_PulseSprites[static_cast<std::size_t>(k)]);

    const float ratio = t_MaxHealth > 0 ? static_cast<float>(k) / static_cast<float>(t_MaxHealth) : 0.0f;
    // The limits themselves belong to the lower band. Of 4 health, 4 is healthy, 3 (exactly 0.75)
    // and 2 are damaged, and 1 (0.25) takes the dead colour; of 3, a single point (0.33) does too.
    m_CurrentHealthColor = ratio > 0.75f ? m_HealthyColor : ratio > 0.34f ? m_DamagedColor : m_DeadColor;
    if (m_PulseMask) m_PulseMask->SetColor(ReadableTint(m_CurrentHealthColor));
    if (m_PulseLine) {
        // The line gets a fifth of each channel of the unadjusted colour, so 200 becomes 40, and
        // stays opaque.
        const auto dim = [](std::uint8_t c) { return static_cast<std::uint8_t>(0.2f * static_cast<float>(c)); };
        m_PulseLine->SetColor(
            {dim(m_CurrentHealthColor.r), dim(m_CurrentHealthColor.g), dim(m_CurrentHealthColor.b), 255});
    }

    // The beat quickens with each point lost: at 1 of 4 with an increase of 0.5 the speed is 0.5 *
    // 3 + 1 = 2.5. Full health and zero both run at 1.
    m_PulseSpeed =
        (k > 0 && k < t_MaxHealth) ? m_PulseSpeedIncrease * static_cast<float>(t_MaxHealth - k) + 1.0f : 1.0f;
    if (m_PulseTween) eng::TweenPlayer::SetTimeScale(*m_PulseTween, m_PulseSpeed);
}

// ---------------------------------------------------------------------------------------------

void GUIHealthPortrait::SetHealth(int t_CurrentHealth) {
    if (m_CurrentHealth < 0) m_CurrentHealth = t_CurrentHealth;
    // Zero is tested first, as a drop to zero is also a loss and would otherwise show the hurt
    // state. An unchanged or higher value returns the portrait to idle.
    if (t_CurrentHealth == 0)
        Die();
    else if (t_CurrentHealth < m_CurrentHealth)
        Damage();
    else
        Idle();
    m_CurrentHealth = t_CurrentHealth;
}

void GUIHealthPortrait::SetPortrait(const std::string& t_PortraitAnimations) {
    // An empty name keeps the present animations.
    if (m_PortraitAnimator == nullptr || t_PortraitAnimations.empty()) return;
    m_PortraitAnimator->SetController(GetWorld().GetService<eng::AnimatorLibrary>().Get(t_PortraitAnimations));
}

void GUIHealthPortrait::Play(const char* t_State) {
    // A state asked for while the animator is inactive is dropped, not kept for later.
    if (m_PortraitAnimator == nullptr || !m_PortraitAnimator->IsActiveAndEnabled()) return;
    m_PortraitAnimator->Play(t_State);
}

void GUIHealthPortrait::Damage() { Play(kHurt); }
void GUIHealthPortrait::Die() { Play(kDead); }
void GUIHealthPortrait::Idle() { Play(kIdle); }

// ---------------------------------------------------------------------------------------------

void GUIHealthController::SetHealth(int t_CurrentHealth, int t_MaxHealth) {
    if (m_HealthBar) m_HealthBar->SetHealth(t_CurrentHealth, t_MaxHealth);
    if (m_HealthPulse) m_HealthPulse->SetHealth(t_CurrentHealth, t_MaxHealth);
    if (m_HealthPortrait) m_HealthPortrait->SetHealth(t_CurrentHealth);
}

void GUIHealthController::SetPortrait(const std::string& t_PortraitAnimations) {
    if (m_HealthPortrait) m_HealthPortrait->SetPortrait(t_PortraitAnimations);
}

}  // namespace qm
