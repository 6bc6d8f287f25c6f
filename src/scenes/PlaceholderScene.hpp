#pragma once
// The engine showcase, the first scene until the title screen exists: a night over the moor in
// the forest palette. A pixel-perfect camera looks at a brick wall and the ground in front of it
// (a tile map), a crate slides to and fro on the ground (a tween), snow falls over everything (a
// particle preset), and the interface shows the game's name in the large font, a line under it,
// and a button that lights up under the pointer, sinks when pressed and counts its clicks (the
// crate hops on every click). Each part uses the engine the way the game's own scenes will, so
// when this picture looks right, drawing, palettes, text, input, tweens and particles all work.

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace eng {
class GameObject;
class ParticleSystem;
class RectTransform;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

inline constexpr const char* kPlaceholderSceneName = "Placeholder";

// Names of the scene's objects that a test or a tool may look up.
inline constexpr const char* kShowcaseButtonName = "Showcase Button";
inline constexpr const char* kShowcaseCounterName = "Click Counter";
inline constexpr const char* kShowcaseCrateName = "Crate";
inline constexpr const char* kShowcaseCrateBodyName = "Crate Body";
inline constexpr const char* kShowcaseSnowName = "Snow";
inline constexpr const char* kShowcaseDirectorName = "Showcase";

// How the showcase button looks: raised (dark face, light label), lit (face and label swap
// tones: the pointer is over it or the keyboard has focus on it) or pushed (lit and sunk by its
// edge's depth, so the press reads as a key going down).
enum class ShowcaseButtonLook { Raised, Lit, Pushed };

// Shows the button's state on its face. A control's stock transition only tints one graphic,
// and a tint cannot turn a one-bit picture inside out or move it, so this reads the state
// after the event system has updated it and sets the parts itself.
class ShowcaseButtonSkin : public eng::Component {
public:
    // The depth of the key: how far the face sinks when pressed.
    static constexpr float kDepth = 2.0f;

    void Bind(eng::UIButton& t_Button, eng::RectTransform& t_Face, eng::UIImage& t_Fill, eng::UIText& t_Label);

    ShowcaseButtonLook Look() const { return m_Look; }

    void LateUpdate() override;

private:
    void Show(ShowcaseButtonLook t_Look);

    eng::UIButton* m_Button = nullptr;
    eng::RectTransform* m_Face = nullptr;
    eng::UIImage* m_Fill = nullptr;
    eng::UIText* m_Label = nullptr;
    ShowcaseButtonLook m_Look = ShowcaseButtonLook::Raised;
};

// Runs the showcase: counts the button's clicks into the counter text, makes the crate hop on
// each one, and fills the sky with snow before the first frame so the scene opens looking as it
// will a few seconds later, rather than with an empty sky.
class ShowcaseDirector : public eng::Component {
public:
    // Seconds of snowfall simulated before the first frame: longer than a flake lives, so the
    // sky starts at its steady density.
    static constexpr float kPrewarmSeconds = 5.0f;

    // t_Crate is the object that hops (the crate's picture).
    void Bind(eng::UIText& t_Counter, eng::GameObject& t_Crate, eng::ParticleSystem& t_Snow);

    int Clicks() const { return m_Clicks; }
    void OnButtonClicked();

    static std::string CounterText(int t_Clicks);

    void Start() override;

private:
    eng::UIText* m_Counter = nullptr;
    eng::GameObject* m_Crate = nullptr;
    eng::ParticleSystem* m_Snow = nullptr;
    int m_Clicks = 0;
};

void RegisterPlaceholderScene(eng::World& t_World);

}  // namespace qm
