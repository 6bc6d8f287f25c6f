#include "scenes/PlaceholderScene.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/fx/ParticleLibrary.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Tilemap.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

namespace {

constexpr std::uint8_t kDark = 0;
constexpr std::uint8_t kLight = 255;
constexpr const char* kPalette = "forest";

// The ground: rows of floor below two courses of wall, across the whole view (24 units wide at
// 16 pixels a unit) with one cell to spare on each side so no edge of the map ever shows. The
// lowest floor row is only half in view, so the ground runs off the bottom of the picture.
constexpr int kFirstColumn = -13, kLastColumn = 13;
constexpr int kFloorBottom = -7, kFloorTop = -5;
constexpr int kWallBottom = -4, kWallTop = -3;

// The crate slides along the front floor row, the full width of the picture but for a margin.
constexpr float kCrateRow = static_cast<float>(kFloorTop);
constexpr float kCrateLeft = -9.0f, kCrateRight = 9.0f;
constexpr float kCrateCrossing = 4.0f;  // seconds from one end to the other
constexpr const char* kHopId = "Hop";

// Interface layout, in canvas units (interface pixels, y up) from the top edge of the picture.
constexpr float kTitleTop = 22.0f;
constexpr float kSubtitleTop = 46.0f;
constexpr float kButtonTop = 76.0f;
constexpr float kButtonWidth = 96.0f, kButtonHeight = 20.0f;  // the face; the edge adds kDepth
constexpr float kCounterTop = 108.0f;
constexpr float kRuleWidth = 56.0f, kRuleGap = 8.0f;

eng::Color Tone(std::uint8_t t_Luminance) { return {t_Luminance, t_Luminance, t_Luminance, 255}; }

// A widget hung from the top centre of its parent: t_Top is the distance of its top edge below
// the parent's top, t_X the offset of its centre from the parent's centre.
eng::RectTransform& TopCentred(eng::GameObject& t_Object, float t_X, float t_Top, float t_Width, float t_Height) {
    auto& rt = t_Object.AddComponent<eng::RectTransform>();
    rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetAnchoredPosition({t_X, -t_Top});
    rt.SetSizeDelta({t_Width, t_Height});
    return rt;
}

// A widget covering its parent, less t_Inset on every side.
eng::RectTransform& Filling(eng::GameObject& t_Object, float t_Inset = 0.0f) {
    auto& rt = t_Object.AddComponent<eng::RectTransform>();
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({-2.0f * t_Inset, -2.0f * t_Inset});
    return rt;
}

// A centred line of text across the whole canvas, one font line tall, hung t_Top below the top.
eng::UIText& Text(eng::World& t_World, eng::GameObject& t_Parent, const std::string& t_Name, std::string t_Text,
                  float t_Top, int t_FontScale) {
    eng::GameObject& o = t_World.CreateObject(t_Name, &t_Parent);
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetAnchoredPosition({0.0f, -t_Top});
    const int line = t_World.GetService<eng::FontLibrary>().DefaultFont().LineAdvance();
    rt.SetSizeDelta({0.0f, static_cast<float>(line * t_FontScale)});
    auto& text = o.AddComponent<eng::UIText>(std::move(t_Text));
    text.SetAlignment(eng::TextAlign::Center);
    text.SetWrap(false);
    text.SetFontScale(t_FontScale);
    return text;
}

void BuildCamera(eng::World& t_World) {
    auto& camera = t_World.CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.SetPixelPerfect(true);
    camera.SetBackground(kDark);
}

void BuildGround(eng::World& t_World) {
    const eng::SpriteLibrary& sprites = t_World.GetService<eng::SpriteLibrary>();
    const eng::Sprite* floor = sprites.Get("tiles/floor");
    const eng::Sprite* wall = sprites.Get("tiles/wall");
    auto& map = t_World.CreateObject("Ground").AddComponent<eng::Tilemap>();
    for (int x = kFirstColumn; x <= kLastColumn; ++x) {
        for (int y = kFloorBottom; y <= kFloorTop; ++y) map.SetTile({x, y}, floor);
        for (int y = kWallBottom; y <= kWallTop; ++y) map.SetTile({x, y}, wall);
    }
}

// The crate is two objects: the outer one slides, the inner one (the picture) hops. A slide
// sets the position outright every frame, which would flatten a hop sharing its object.
eng::GameObject& BuildCrate(eng::World& t_World) {
    eng::GameObject& crate = t_World.CreateObject(kShowcaseCrateName);
    crate.GetTransform().SetLocalPosition({kCrateLeft, kCrateRow, 0.0f});
    eng::TweenSettings slide;
    slide.id = "Slide";
    slide.kind = eng::TweenKind::Move;
    slide.duration = kCrateCrossing;
    slide.ease = eng::Ease::InOutSine;
    slide.loops = -1;
    slide.loopType = eng::LoopType::Yoyo;
    slide.from = eng::Vector3{kCrateLeft, kCrateRow, 0.0f};
    slide.value = eng::Vector3{kCrateRight, kCrateRow, 0.0f};
    slide.autoPlay = true;
    crate.AddComponent<eng::Tween>(slide);

    eng::GameObject& body = t_World.CreateObject(kShowcaseCrateBodyName, &crate);
    auto& sprite = body.AddComponent<eng::SpriteRenderer>(t_World.GetService<eng::SpriteLibrary>().Get("props/crate"));
    sprite.SetSortingOrder(1);
    // A nudge straight up that falls back without swinging below the floor.
    eng::TweenSettings hop;
    hop.id = kHopId;
    hop.kind = eng::TweenKind::Punch;
    hop.duration = 0.3f;
    hop.ease = eng::Ease::Linear;
    hop.value = eng::Vector3{0.0f, 0.5f, 0.0f};
    hop.vibrato = 1;
    hop.elasticity = 0.0f;
    body.AddComponent<eng::Tween>(hop);
    return body;
}

eng::ParticleSystem& BuildSnow(eng::World& t_World) {
    eng::GameObject& snow = t_World.CreateObject(kShowcaseSnowName);
    eng::ParticleSystem& system = t_World.GetService<eng::ParticleLibrary>().AddTo(snow, "snow");
    // The preset covers a maze's box; here it covers the view, with a unit to spare on each side
    // so that flakes drifting in from the edges are already there.
    constexpr float kUnits = eng::Camera::kPixelsPerUnit;
    system.SetShapeScale({static_cast<float>(eng::Renderer::kDefaultWidth) / kUnits + 2.0f,
                          static_cast<float>(eng::Renderer::kDefaultHeight) / kUnits + 2.0f, 0.0f});
    system.SetMaxParticles(120);
    system.SetEmissionRate(28.0f);
    return system;
}

// The button: an invisible zone that catches the pointer, an edge under the face that shows the
// key's depth, the face (a light border round a fill) and the label.
eng::UIButton& BuildButton(eng::World& t_World, eng::GameObject& t_Canvas) {
    eng::GameObject& root = t_World.CreateObject(kShowcaseButtonName, &t_Canvas);
    TopCentred(root, 0.0f, kButtonTop, kButtonWidth, kButtonHeight + ShowcaseButtonSkin::kDepth);
    root.AddComponent<eng::UIImage>().SetColor(eng::Color::clear());
    auto& button = root.AddComponent<eng::UIButton>();
    button.SetTransition(eng::Transition::None);

    eng::GameObject& edge = t_World.CreateObject("Edge", &root);
    auto& edgeRect = edge.AddComponent<eng::RectTransform>();
    edgeRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    edgeRect.SetPivot({0.5f, 0.0f});
    edgeRect.SetSizeDelta({0.0f, kButtonHeight});
    edge.AddComponent<eng::UIImage>().SetColor(Tone(kLight));

    eng::GameObject& face = t_World.CreateObject("Face", &root);
    auto& faceRect = face.AddComponent<eng::RectTransform>();
    faceRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    faceRect.SetPivot({0.5f, 1.0f});
    faceRect.SetSizeDelta({0.0f, kButtonHeight});
    face.AddComponent<eng::UIImage>().SetColor(Tone(kLight));

    eng::GameObject& fill = t_World.CreateObject("Fill", &face);
    Filling(fill, 1.0f);
    auto& fillImage = fill.AddComponent<eng::UIImage>();

    eng::GameObject& label = t_World.CreateObject("Label", &face);
    Filling(label);
    auto& labelText = label.AddComponent<eng::UIText>("PRESS ME");
    labelText.SetAlignment(eng::TextAlign::Center);
    labelText.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    labelText.SetWrap(false);

    root.AddComponent<ShowcaseButtonSkin>().Bind(button, faceRect, fillImage, labelText);
    return button;
}

// Short light rules either side of the line under the title, as a title card would have.
void BuildRules(eng::World& t_World, eng::GameObject& t_Canvas, float t_LineWidth) {
    const float offset = t_LineWidth * 0.5f + kRuleGap + kRuleWidth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject& rule = t_World.CreateObject(side < 0 ? "Rule Left" : "Rule Right", &t_Canvas);
        // Level with the middle of the lower-case letters.
        TopCentred(rule, side * offset, kSubtitleTop + 4.0f, kRuleWidth, 1.0f);
        rule.AddComponent<eng::UIImage>().SetColor(Tone(kLight));
    }
}

void BuildShowcase(eng::World& t_World) {
    eng::Renderer& renderer = t_World.GetService<eng::Renderer>();
    renderer.SetPalette(*t_World.GetService<eng::PaletteLibrary>().Get(kPalette));
    renderer.SetBackground(kDark);

    BuildCamera(t_World);
    BuildGround(t_World);
    eng::GameObject& crateBody = BuildCrate(t_World);
    eng::ParticleSystem& snow = BuildSnow(t_World);

    eng::GameObject& canvas = t_World.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    Text(t_World, canvas, "Title", "QUELLMOOR", kTitleTop, 2);
    eng::UIText& subtitle = Text(t_World, canvas, "Subtitle", "Engine showcase", kSubtitleTop, 1);
    BuildRules(t_World, canvas, subtitle.PreferredSize().x);
    eng::UIButton& button = BuildButton(t_World, canvas);
    eng::UIText& counter =
        Text(t_World, canvas, kShowcaseCounterName, ShowcaseDirector::CounterText(0), kCounterTop, 1);

    auto& director = t_World.CreateObject(kShowcaseDirectorName).AddComponent<ShowcaseDirector>();
    director.Bind(counter, crateBody, snow);
    button.onClick.Add([&director] { director.OnButtonClicked(); });
    // Arrow keys give the button focus and Return presses it, for players without a mouse.
    t_World.GetService<eng::EventSystem>().SetFirstSelected(&button);
}

}  // namespace

void ShowcaseButtonSkin::Bind(eng::UIButton& t_Button, eng::RectTransform& t_Face, eng::UIImage& t_Fill,
                              eng::UIText& t_Label) {
    m_Button = &t_Button;
    m_Face = &t_Face;
    m_Fill = &t_Fill;
    m_Label = &t_Label;
    Show(ShowcaseButtonLook::Raised);
}

void ShowcaseButtonSkin::LateUpdate() {
    if (!m_Button) return;
    switch (m_Button->State()) {
        case eng::SelectionState::Pressed: Show(ShowcaseButtonLook::Pushed); break;
        case eng::SelectionState::Highlighted:
        case eng::SelectionState::Selected: Show(ShowcaseButtonLook::Lit); break;
        case eng::SelectionState::Normal:
        case eng::SelectionState::Disabled: Show(ShowcaseButtonLook::Raised); break;
    }
}

void ShowcaseButtonSkin::Show(ShowcaseButtonLook t_Look) {
    m_Look = t_Look;
    const bool lit = t_Look != ShowcaseButtonLook::Raised;
    m_Fill->SetColor(Tone(lit ? kLight : kDark));
    m_Label->SetColor(Tone(lit ? kDark : kLight));
    m_Face->SetAnchoredPosition({0.0f, t_Look == ShowcaseButtonLook::Pushed ? -kDepth : 0.0f});
}

void ShowcaseDirector::Bind(eng::UIText& t_Counter, eng::GameObject& t_Crate, eng::ParticleSystem& t_Snow) {
    m_Counter = &t_Counter;
    m_Crate = &t_Crate;
    m_Snow = &t_Snow;
}

std::string ShowcaseDirector::CounterText(int t_Clicks) {
    if (t_Clicks == 0) return "Not clicked yet";
    return "Clicked " + std::to_string(t_Clicks) + (t_Clicks == 1 ? " time" : " times");
}

void ShowcaseDirector::OnButtonClicked() {
    ++m_Clicks;
    if (m_Counter) m_Counter->SetText(CounterText(m_Clicks));
    if (m_Crate) GetWorld().GetService<eng::TweenPlayer>().RestartById(*m_Crate, kHopId);
}

void ShowcaseDirector::Start() {
    if (!m_Snow) return;
    // Steps of a tenth of a second: fine enough for the drift, few enough to cost nothing.
    constexpr float kStep = 0.1f;
    const int steps = static_cast<int>(kPrewarmSeconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) m_Snow->Simulate(kStep);
}

void RegisterPlaceholderScene(eng::World& t_World) { t_World.RegisterScene(kPlaceholderSceneName, BuildShowcase); }

}  // namespace qm
