#pragma once
// Small interface pieces that are not tied to one screen: a bar that grows in whole cells (the
// volume bars), a simple physics integrator for interface rectangles (what throws the spent
// shells out of the ammunition bar), a snapper that keeps a moved rectangle on whole pixels, a
// button that is only touched on its opaque pixels, and a magazine that shows a gun's rounds one
// above the other and throws a shell for each round spent.

#include <vector>

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class RectTransform;
class Tween;
class UIImage;
struct Sprite;
}  // namespace eng

namespace qm {

class ShellPoolGUI;

// A bar revealed by a mask whose width is cut down to whole cells.
class ImageMaskSlider : public eng::Component {
public:
    eng::RectTransform* m_ImageMaskTransform = nullptr;
    float m_SliderMinSize = 0.0f;
    float m_SliderMaxSize = 75.0f;
    eng::Vector3 m_SliderScale{};
    int m_SliderMaskSize = 0;
    float m_CurrentRatio = 1.0f;
    float m_SliderDivisions = 10.0f;
    float m_SliderFillSize = 7.0f;
    float m_SliderCellSize = 0.1f;

    void SetMaskSlider(float t_Ratio);
    void IncrementSlider() { SetMaskSlider(m_CurrentRatio + m_SliderCellSize); }
    void DecrementSlider() { SetMaskSlider(m_CurrentRatio - m_SliderCellSize); }

    void Start() override;
};

// Moves its rectangle under an accumulated force and gravity, every physics step, while not
// frozen. Distances are world units turned into interface pixels.
class GUIPhysicsElement : public eng::Component {
public:
    eng::RectTransform* m_RectTransform = nullptr;
    int m_PixelsPerUnit = 16;
    float m_Mass = 1.0f;
    eng::Vector2 m_Forces{};
    eng::Vector2 m_Acceleration{};
    eng::Vector2 m_Velocity{};
    float m_GravityScalar = 1.0f;
    float m_PhyscisTimeScalar = 1.0f;
    bool m_FreezeBody = true;
    bool m_Gravity = true;
    bool m_FastFallObject = false;
    bool m_Falling = false;
    float m_FastFallScalar = 1.5f;
    float m_AppliedFallScalar = 1.0f;

    void AddForce(eng::Vector2 t_Force) { m_Forces = m_Forces + t_Force; }
    void ForceChange(eng::Vector2 t_Force) { m_Forces = t_Force; }
    void VelocityChange(eng::Vector2 t_Velocity) { m_Velocity = t_Velocity; }
    void SetFreeze(bool t_Freeze) { m_FreezeBody = t_Freeze; }
    void SetGravity(bool t_Gravity) { m_Gravity = t_Gravity; }
    void SetGravityScalar(float t_Scalar) { m_GravityScalar = t_Scalar; }
    void ZeroOut();

    // One step of t_Step seconds under t_Gravity (what FixedUpdate does with the world's values).
    void Step(eng::Vector2 t_Gravity, float t_Step);

    void Awake() override;
    void FixedUpdate() override;
};

// Rounds its rectangle's anchored position to whole interface pixels after everything else
// moved it this frame.
class GUIIntegerSnapper : public eng::Component {
public:
    eng::RectTransform* m_RectTransform = nullptr;

    void Awake() override;
    void LateUpdate() override;
};

// A magazine: one slot per round, stacked with a one-pixel step to the left per round, so the
// column leans like rounds in a clip.
class GUIAmmoController : public eng::Component {
public:
    static constexpr float kMagazineWidth = 32.0f;

    int m_AmmoType = 0;
    int m_MaxAmmo = 0;
    int m_CurrentAmmo = 0;
    std::vector<eng::RectTransform*> m_BulletTransforms;
    std::vector<eng::GameObject*> m_BulletObjects;
    std::vector<eng::UIImage*> m_BulletImages;
    int m_BulletIndex = 0;
    const eng::Sprite* m_AmmoTypeSprite = nullptr;
    eng::Tween* m_MagazineShake = nullptr;
    ShellPoolGUI* m_ShellEjectionPool = nullptr;
    int m_BulletPixelHeight = 0;
    int m_BulletPixelSpacing = 1;
    eng::RectTransform* m_MagazineRectTransform = nullptr;
    eng::RectTransform* m_MagazineTopRectTransform = nullptr;

    void SetAmmoGUI(const eng::Sprite* t_Sprite, int t_MaxAmmo, int t_PixelHeight);
    // Shows every round, then takes the first min(count, max) away (the count spent).
    void SetAmmoGUI(int t_CurrentAmmo);
    void FireBullet();
    void EnableAllBullets();
    void DisableAllBullets();
    void SetMaxAmmo(int t_MaxAmmo);
    void SetAmmoSprite(const eng::Sprite* t_Sprite) { m_AmmoTypeSprite = t_Sprite; }
    void SetPixelHeight(int t_Height) { m_BulletPixelHeight = t_Height; }
    void SetAmmoType(int t_Type) { m_AmmoType = t_Type; }

    void Start() override;

private:
    void EnableBullets(int t_Count);
    void Shake() const;
    int Slots() const { return static_cast<int>(m_BulletObjects.size()); }
};

}  // namespace qm
