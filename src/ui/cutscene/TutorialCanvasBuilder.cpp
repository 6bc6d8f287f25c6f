// The tutorial's card as the player sees it: a dark screen over whatever opened it, and on it a
// framed card with the title, the picture, the description, the page counter, the arrows and
// the close button. Laid out in interface pixels of the 384 x 216 picture, and for a narrow
// (upright or square) picture in the 216-pixel square at its middle, through the shape layout of
// the screen that opens it.

#include <functional>
#include <string>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectPlacement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/cutscene/GUITutorialCanvas.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::Vector2;

constexpr const char* kObjectName = "Tutorial";
constexpr const char* kButtonSprite = "ui/menu/button";
// Over the screen that opened it, when the tutorial is a canvas of its own.
constexpr int kCanvasOrder = 50;
constexpr Vector2 kCardSize{340, 206};
constexpr Vector2 kNarrowCardSize{208, 212};
constexpr Vector2 kPictureSize{96, 64};
constexpr Vector2 kButtonSize{48, 16};

eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Pivot, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, t_Pivot, t_Position, t_Size);
}

void Stretch(GameObject& t_Object, float t_Inset) { eng::StretchRect(t_Object, t_Inset); }

GameObject& Child(GameObject& t_Parent, const std::string& t_Name) {
    return t_Parent.GetWorld().CreateObject(t_Name, &t_Parent);
}

eng::UIText& Text(GameObject& t_Object, eng::TextAlign t_Align, eng::TextVerticalAlign t_Vertical) {
    eng::UIText& text = t_Object.AddComponent<eng::UIText>();
    text.SetAlignment(t_Align);
    text.SetVerticalAlignment(t_Vertical);
    text.SetRaycastTarget(false);
    return text;
}

eng::UIImage& Image(GameObject& t_Object, eng::Color t_Color, bool t_CatchesPointer = false) {
    eng::UIImage& image = t_Object.AddComponent<eng::UIImage>();
    image.SetColor(t_Color);
    image.SetRaycastTarget(t_CatchesPointer);
    return image;
}

eng::UIButton& Button(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Label, Vector2 t_Anchor,
                      Vector2 t_Position) {
    GameObject& object = Child(t_Parent, t_Name);
    Place(object, t_Anchor, {0.5f, 0.5f}, t_Position, kButtonSize);
    object.AddComponent<eng::UIImage>(t_Parent.GetWorld().GetService<eng::SpriteLibrary>().Get(kButtonSprite));
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    GameObject& label = Child(object, "Label");
    Stretch(label, 0.0f);
    Text(label, eng::TextAlign::Center, eng::TextVerticalAlign::Middle).SetText(t_Label);
    return button;
}

// The framed card: a light rim around a dark face.
GameObject& Card(GameObject& t_Parent) {
    GameObject& card = Child(t_Parent, "Tutorial Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
    Image(card, eng::Color::White(), true);
    GameObject& face = Child(card, "Face");
    Stretch(face, 1.0f);
    Image(face, eng::Color::Black());
    return card;
}

// The shape layout of the screen the tutorial opens over; a screen without one keeps it wide.
ShapedLayout* LayoutAbove(GameObject& t_Parent) {
    for (GameObject* object = &t_Parent; object != nullptr; object = object->Parent())
        if (auto* layout = object->GetComponent<ShapedLayout>()) return layout;
    return nullptr;
}

void NarrowPlaces(GameObject& t_Card, ShapedLayout& t_Layout, GUITutorialCanvas& t_Tutorial) {
    const float inner = kNarrowCardSize.x - 16;
    const auto rect = [](eng::Component& t_Component) -> eng::RectTransform& {
        return *t_Component.GetGameObject().GetComponent<eng::RectTransform>();
    };
    t_Layout.Move(*t_Card.GetComponent<eng::RectTransform>(), {0, 0}, kNarrowCardSize);
    t_Layout.Move(rect(*t_Tutorial.m_TutorialHeader), {0, -5}, {inner, 10});
    t_Layout.Move(rect(*t_Tutorial.m_TutorialDescription), {0, -86}, {inner, 78});
    // The controls line is wider than the card: two short lines above the page counter.
    t_Layout.Move(rect(*t_Tutorial.m_ControlsHint), {0, 21}, {inner, 19});
    GUITutorialCanvas* tutorial = &t_Tutorial;
    t_Layout.OnShapeChange([tutorial](bool t_Narrow) { tutorial->StackControlsHint(t_Narrow); });
}

void BuildPage(GameObject& t_Card, GUITutorialCanvas& t_Tutorial) {
    GameObject& header = Child(t_Card, "Tutorial Header");
    Place(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -5}, {kCardSize.x - 16, 10});
    t_Tutorial.m_TutorialHeader = &Text(header, eng::TextAlign::Center, eng::TextVerticalAlign::Middle);
    t_Tutorial.m_TutorialHeader->SetWrap(false);

    GameObject& picture = Child(t_Card, "Tutorial Image");
    Place(picture, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -19}, kPictureSize);
    t_Tutorial.m_TutorialImage = &Image(picture, eng::Color::White());

    GameObject& description = Child(t_Card, "Tutorial Description");
    Place(description, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -88}, {kCardSize.x - 20, 70});
    t_Tutorial.m_TutorialDescription = &Text(description, eng::TextAlign::Center, eng::TextVerticalAlign::Top);

    GameObject& hint = Child(t_Card, "Controls Hint");
    Place(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {kCardSize.x - 16, 10});
    t_Tutorial.m_ControlsHint = &Text(hint, eng::TextAlign::Center, eng::TextVerticalAlign::Middle);
    t_Tutorial.m_ControlsHint->SetWrap(false);

    GameObject& counter = Child(t_Card, "Page Number");
    Place(counter, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 6}, {96, 14});
    t_Tutorial.m_PageNumber = &Text(counter, eng::TextAlign::Center, eng::TextVerticalAlign::Middle);
    t_Tutorial.m_PageNumber->SetWrap(false);
}

void BuildControls(GameObject& t_Card, GUITutorialCanvas& t_Tutorial) {
    eng::UIButton& previous = Button(t_Card, "Previous Button", "<", {0.0f, 0.0f}, {32, 13});
    previous.onClick.Add([&t_Tutorial] { t_Tutorial.RequestPreviousPage(); });
    t_Tutorial.m_PreviousButton = &previous.GetGameObject();
    eng::UIButton& next = Button(t_Card, "Next Button", ">", {1.0f, 0.0f}, {-32, 13});
    next.onClick.Add([&t_Tutorial] { t_Tutorial.RequestNextPage(); });
    t_Tutorial.m_NextButton = &next.GetGameObject();
    eng::UIButton& close = Button(t_Card, "Tutorial Exit Button", "Close", {1.0f, 0.0f}, {-32, 13});
    close.onClick.Add([&t_Tutorial] { t_Tutorial.Close(); });
    t_Tutorial.m_TutorialExitButton = &close.GetGameObject();
}

}  // namespace

GUITutorialCanvas& BuildTutorialCanvas(GameObject& t_Parent, const GameDoors& t_Doors) {
    eng::World& world = t_Parent.GetWorld();
    // Switched off before anything is added, so that nothing opens while it is built.
    GameObject& root = Child(t_Parent, kObjectName);
    root.SetActive(false);
    Stretch(root, 0.0f);
    root.AddComponent<eng::Canvas>().SetSortingOrder(kCanvasOrder);
    // The dark screen catches the pointer, so nothing under the tutorial is clicked through it.
    Image(root, eng::Color::Black(), true);

    GUITutorialCanvas& tutorial = root.AddComponent<GUITutorialCanvas>();
    tutorial.m_TutorialPages = TutorialScript::Load(world.GetService<eng::ContentFolder>().Path(TutorialScript::kFile),
                                                    world.GetService<eng::SpriteLibrary>());
    tutorial.m_TutorialSound = t_Doors.m_SoundMaster;
    tutorial.m_Achievements = t_Doors.m_AchievementMaster;
    tutorial.m_PageTurn = world.GetService<eng::AudioLibrary>().Find(GUITutorialCanvas::kPageTurnClipName);
    tutorial.SetControlDevice(world.GetService<eng::Device>().TouchDevice() ? ControlDevice::TOUCH
                                                                            : ControlDevice::KEYBOARD);

    GameObject& card = Card(root);
    tutorial.m_TutorialCanvas = &card;
    BuildPage(card, tutorial);
    BuildControls(card, tutorial);
    if (ShapedLayout* layout = LayoutAbove(t_Parent)) NarrowPlaces(card, *layout, tutorial);
    return tutorial;
}

GUITutorialCanvas& ShowTutorial(GameObject& t_Parent, const GameDoors& t_Doors, std::function<void()> t_OnClosed) {
    GUITutorialCanvas* tutorial = nullptr;
    for (GameObject* child : t_Parent.Children()) {
        if (child->Destroyed() || child->Name() != kObjectName) continue;
        tutorial = child->GetComponent<GUITutorialCanvas>();
        if (tutorial) break;
    }
    if (!tutorial) tutorial = &BuildTutorialCanvas(t_Parent, t_Doors);
    if (t_OnClosed) tutorial->SetOnClosed(std::move(t_OnClosed));
    tutorial->Open();
    return *tutorial;
}

}  // namespace qm
