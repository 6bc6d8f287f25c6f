#pragma once
// The health side of the status panel: the row of heart cells, the pulse monitor beside it and
// the class portrait, with the controller the HUD coordinator reports health to. Each widget
// draws one thing and only changes when it is told; nothing here runs per frame except the
// tweens and the portrait's animator.
//
// A cell (GUIFilledElement) is also what the ammunition bar is made of: one image that shows a
// filled or an empty sprite and pops (tween "Enable") or drops (tween "Disable") when set.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
class Tween;
class UIImage;
struct Sprite;
}  // namespace eng

namespace qm {

// One heart of the health bar or one round of the ammunition bar.
class GUIFilledElement : public eng::Component {
public:
    static constexpr const char* kEnableTween = "Enable";
    static constexpr const char* kDisableTween = "Disable";

    const eng::Sprite* m_FilledHealthSprite = nullptr;
    const eng::Sprite* m_UnfilledHealthSprite = nullptr;
    eng::UIImage* m_HealthImage = nullptr;
    bool m_Filled = false;

    // Records the state, replays the cell's own tween for it and shows its sprite.
    void SetFilled(bool t_Filled);
    // Shows or hides the cell's image.
    void SetActive(bool t_Active);
    bool IsVisible() const;

    void Start() override;
};

class GUIHealthBar : public eng::Component {
public:
    std::vector<GUIFilledElement*> m_HealthElements;
    bool m_HealthInit = false;

    void SetHealth(int t_CurrentHealth, int t_MaxHealth);
};

// A heart-rate monitor: a curve per health value scrolling under a mask, faster the more health
// is missing, and a shake when health drops below its lowest point so far.
class GUIHealthPulse : public eng::Component {
public:
    static inline const eng::Color kHealthyColor{0, 255, 0, 255};
    static inline const eng::Color kDamagedColor{255, 235, 4, 255};
    static inline const eng::Color kDeadColor{255, 0, 0, 255};

    std::vector<const eng::Sprite*> m_PulseSprites;
    eng::UIImage* m_HeartImage = nullptr;
    eng::UIImage* m_PulseImage = nullptr;
    eng::UIImage* m_PulseLine = nullptr;
    int m_PreviousHealth = -1;
    eng::Tween* m_ShakeAnimation = nullptr;
    eng::Tween* m_PulseAnimation = nullptr;
    eng::Tween* m_PulseTween = nullptr;
    float m_PulseSpeedIncrease = 0.5f;
    float m_PulseSpeed = 0.5f;
    eng::UIImage* m_PulseMask = nullptr;
    eng::Color m_HealthyColor = kHealthyColor;
    eng::Color m_DamagedColor = kDamagedColor;
    eng::Color m_DeadColor = kDeadColor;
    eng::Color m_CurrentHealthColor = eng::Color::White();

    void SetHealth(int t_Count, int t_MaxHealth);
    void Start() override;
};

// The class's face: idle, hurt on every drop, dead at 0.
class GUIHealthPortrait : public eng::Component {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kHurt = "Hurt";
    static constexpr const char* kDead = "Dead";

    eng::Animator* m_PortraitAnimator = nullptr;
    int m_CurrentHealth = -1;

    void SetHealth(int t_CurrentHealth);
    // The class's portrait state machine, by name in the animator library.
    void SetPortrait(const std::string& t_PortraitAnimations);
    void Damage();
    void Die();
    void Idle();

private:
    void Play(const char* t_State);
};

class GUIHealthController : public eng::Component {
public:
    GUIHealthBar* m_HealthBar = nullptr;
    GUIHealthPulse* m_HealthPulse = nullptr;
    GUIHealthPortrait* m_HealthPortrait = nullptr;

    // The bar, the pulse and the portrait, in that order.
    void SetHealth(int t_CurrentHealth, int t_MaxHealth);
    void SetPortrait(const std::string& t_PortraitAnimations);
};

// A tint that still reads on a one-bit picture: a colour too dark to cross the light threshold
// would make a light widget vanish, so such a colour draws light.
eng::Color ReadableTint(eng::Color t_Color);

}  // namespace qm
