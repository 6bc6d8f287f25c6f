#pragma once
// Small interface pieces that are not tied to one screen: a bar that grows in whole cells (the
// volume bars) and a simple physics integrator for interface rectangles (what throws the spent
// shells out of the ammunition bar).

#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class RectTransform;
class UIImage;
}  // namespace eng

namespace qm {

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

}  // namespace qm
