/*
 * Builds the HUD canvas and its hidden menus in code: small helpers make labels, framed plates and
 * buttons, a builder for each menu wires them to its component, and BuildUserInterface runs the
 * builders in order. Builders store pointers to the new objects in the component's fields and hook
 * clicks to its methods. The lambdas hold references to components, so these must live as long as
 * the buttons and the layout that call them. Narrow-picture places are registered with the
 * ShapedLayout on the canvas, which must therefore exist before the builders run.
 */
#include "ui/MenuScreens.hpp"

#include <array>
#include <string>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectPlacement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/GUIContinuePrompt.hpp"
#include "ui/HudBuilder.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/UIMaster.hpp"
#include "ui/options/OptionsMenuBuilder.hpp"
#include "upgrades/GUICarMenu.hpp"
#include "upgrades/GUIUpgradeButton.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"
#include "upgrades/UpgradeLibrary.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::Vector2;

// Over the HUD's later widgets and the touch controls.
constexpr int kMenuCanvasOrder = 20;
constexpr Vector2 kButtonSize{48, 16};
constexpr Vector2 kOfferSize{96, 72};
// On a narrow picture (216 wide when upright) the two offers close in, so that each one's focus
// marker still shows on its left.
constexpr Vector2 kNarrowOfferSize{88, 72};
// At 50 from the middle and 88 wide, the left offer ends at -94 and its marker spans -104 to -96,
// inside the 108 units on that side. The wide place, 54 with a width of 96, would put the marker
// at -112 to -104, past the edge.
constexpr float kNarrowOfferX = 50.0f;

namespace Sprites {
constexpr const char* kButton = "ui/menu/button";
constexpr const char* kOfferAvailable = "ui/menu/offer_available";
constexpr const char* kOfferAcquired = "ui/menu/offer_acquired";
constexpr const char* kOfferLocked = "ui/menu/offer_locked";
constexpr const char* kNarrowSuffix = "_narrow";
}  // namespace Sprites

const eng::Sprite* Sprite(eng::World& t_World, const char* t_Name) {
    return t_World.GetService<eng::SpriteLibrary>().Get(t_Name);
}

// The pivot is the centre, so a position given here is where the rectangle's middle goes, measured
// from the anchor.
eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, {0.5f, 0.5f}, t_Position, t_Size);
}

void Stretch(GameObject& t_Object, float t_Inset) { eng::StretchRect(t_Object, t_Inset); }

eng::UIText& Label(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text, Vector2 t_Position,
                   Vector2 t_Size) {
    GameObject& object = t_Parent.GetWorld().CreateObject(t_Name, &t_Parent);
    Place(object, {0.5f, 0.5f}, t_Position, t_Size);
    eng::UIText& text = object.AddComponent<eng::UIText>(t_Text);
    text.SetAlignment(eng::TextAlign::Center);
    text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    return text;
}

// A framed plate: a light rim around a dark face, so text on it reads over any floor.
GameObject& Panel(GameObject& t_Parent, const std::string& t_Name) {
    eng::World& world = t_Parent.GetWorld();
    GameObject& panel = world.CreateObject(t_Name, &t_Parent);
    panel.AddComponent<eng::UIImage>().SetColor(eng::Color::White());
    GameObject& face = world.CreateObject("Face", &panel);
    // The inset of one unit leaves the white parent showing as the rim.
    Stretch(face, 1.0f);
    face.AddComponent<eng::UIImage>().SetColor(eng::Color::Black());
    return panel;
}

// The marker beside the focused control: what the keyboard and the pad point at.
void AddFocusMarker(eng::UIButton& t_Button, Vector2 t_Size) {
    GameObject& marker = t_Button.GetWorld().CreateObject("Focus", &t_Button.GetGameObject());
    // Anchored to the middle of the button's left edge and centred 6 to the left of it, the 8-wide
    // marker covers 10 to 2 units outside the button, so a button needs that much room on its
    // left.
    Place(marker, {0.0f, 0.5f}, {-6.0f, 0.0f}, {8.0f, t_Size.y});
    eng::UIText& arrow = marker.AddComponent<eng::UIText>(">");
    arrow.SetAlignment(eng::TextAlign::Center);
    arrow.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    marker.SetActive(false);
    t_Button.SetSelectionMarker(&marker);
}

eng::UIButton& TextButton(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text, Vector2 t_Anchor,
                          Vector2 t_Position) {
    eng::World& world = t_Parent.GetWorld();
    GameObject& object = world.CreateObject(t_Name, &t_Parent);
    Place(object, t_Anchor, t_Position, kButtonSize);
    object.AddComponent<eng::UIImage>(Sprite(world, Sprites::kButton));
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    Label(object, "Label", t_Text, {0, 0}, kButtonSize);
    AddFocusMarker(button, kButtonSize);
    return button;
}

// The car's question sits low on a wide picture. A narrow one (upright or square) keeps its
// bottom corners for the on-screen pad, so there the question hangs under the status panels.
GUICarMenu& BuildCarMenu(GameObject& t_Canvas, const GameDoors& t_Doors, PromptItem* t_Car) {
    GameObject& panel = Panel(t_Canvas, "Car Menu");
    // Covers 14 to 66 units above the bottom edge; the narrow place below is measured from the top
    // edge instead and covers 56 to 108 units under it.
    RectTransform& rect = Place(panel, {0.5f, 0.0f}, {0, 40}, {184, 52});
    if (auto* layout = t_Canvas.GetComponent<ShapedLayout>())
        layout->Add(rect, ShapedPlace{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -82}, {184, 52}});
    GUICarMenu& menu = panel.AddComponent<GUICarMenu>();
    menu.m_CarItem = t_Car;
    menu.SetDoors(t_Doors);
    Label(panel, "Question", MenuTexts::kCarQuestion, {0, 12}, {176, 12});
    menu.m_YesButton = &TextButton(panel, "Yes Button", MenuTexts::kYes, {0.5f, 0.5f}, {-36, -10});
    menu.m_NoButton = &TextButton(panel, "No Button", MenuTexts::kNo, {0.5f, 0.5f}, {36, -10});
    menu.m_YesButton->onClick.Add([&menu] { menu.AcceptPrompt(); });
    menu.m_NoButton->onClick.Add([&menu] { menu.CancelPrompt(); });
    panel.SetActive(false);
    return menu;
}

// Builds one offer: a button with an icon over a wrapped description, driven by GUIUpgradeButton.
// Without a layout it keeps the wide size and faces in every shape.
GUIUpgradeButton& BuildOffer(GameObject& t_Parent, const std::string& t_Name, Vector2 t_Position,
                             GUIUpgradeMenuV2& t_Menu, ShapedLayout* t_Layout) {
    eng::World& world = t_Parent.GetWorld();
    GameObject& object = world.CreateObject(t_Name, &t_Parent);
    RectTransform& rect = Place(object, {0.5f, 0.5f}, t_Position, kOfferSize);
    // The side comes from the sign of the wide position, so an offer at -54 moves to -50 and one
    // at 54 to 50; the height stays.
    const float side = t_Position.x < 0 ? -1.0f : 1.0f;
    if (t_Layout) t_Layout->Move(rect, {side * kNarrowOfferX, t_Position.y}, kNarrowOfferSize);
    eng::UIImage& face = object.AddComponent<eng::UIImage>(Sprite(world, Sprites::kOfferAvailable));
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    AddFocusMarker(button, kOfferSize);

    GameObject& icon = world.CreateObject("Icon", &object);
    Place(icon, {0.5f, 1.0f}, {0, -14}, {12, 12});
    eng::UIImage& iconImage = icon.AddComponent<eng::UIImage>();
    // Leaves the pointer to the button beneath the icon.
    iconImage.SetRaycastTarget(false);

    // The icon ends 20 units under the offer's top edge and this box starts at 24, so the two do
    // not touch.
    eng::UIText& description = Label(object, "Description", "", {0, -8}, {88, 40});
    description.SetWrap(true);
    if (t_Layout)
        t_Layout->Move(*description.GetGameObject().GetComponent<RectTransform>(), {0, -8},
                       {kNarrowOfferSize.x - 8, 40});

    GUIUpgradeButton& offer = object.AddComponent<GUIUpgradeButton>();
    offer.m_UpgradeButton = &button;
    offer.m_ButtonFace = &face;
    offer.m_UpgradeIcon = &iconImage;
    offer.m_UpgradeDescription = &description;
    offer.m_AvailableSprite = Sprite(world, Sprites::kOfferAvailable);
    offer.m_AcquiredSprite = Sprite(world, Sprites::kOfferAcquired);
    offer.m_LockedSprite = Sprite(world, Sprites::kOfferLocked);
    if (t_Layout) {
        // The faces drawn for the narrow size; the one showing now is swapped for its twin.
        const auto faces = [&world](bool t_Narrow) {
            const std::string suffix = t_Narrow ? Sprites::kNarrowSuffix : "";
            return std::array<const eng::Sprite*, 3>{
                world.GetService<eng::SpriteLibrary>().Get(Sprites::kOfferAvailable + suffix),
                world.GetService<eng::SpriteLibrary>().Get(Sprites::kOfferAcquired + suffix),
                world.GetService<eng::SpriteLibrary>().Get(Sprites::kOfferLocked + suffix)};
        };
        t_Layout->OnShapeChange([&offer, &face, faces](bool t_Narrow) {
            // The face is matched by pointer against the set of the shape being left, so an offer
            // showing its acquired face gets the other acquired face and keeps its state. As long
            // as the two sets share no sprite, a call for the shape already in use finds no match
            // and leaves the face alone.
            const auto from = faces(!t_Narrow);
            const auto to = faces(t_Narrow);
            offer.m_AvailableSprite = to[0];
            offer.m_AcquiredSprite = to[1];
            offer.m_LockedSprite = to[2];
            for (std::size_t i = 0; i < from.size(); ++i)
                if (face.GetSprite() == from[i]) face.SetSprite(to[i]);
        });
    }
    // RefreshMenu follows UseUpgrade so that it works from the state after the click.
    button.onClick.Add([&offer, &t_Menu] {
        offer.UseUpgrade();
        t_Menu.RefreshMenu();
    });
    return offer;
}

// Builds the upgrade screen under a root that stays active. Only the "Upgrade Canvas" child is
// switched off, so the menu component and its audio source are not on the object that gets hidden.
GUIUpgradeMenuV2& BuildUpgradeMenu(GameObject& t_Canvas, const GameDoors& t_Doors) {
    eng::World& world = t_Canvas.GetWorld();
    GameObject& root = world.CreateObject("Upgrade Menu", &t_Canvas);
    Stretch(root, 0.0f);
    GUIUpgradeMenuV2& menu = root.AddComponent<GUIUpgradeMenuV2>();
    menu.SetDoors(t_Doors);
    // GetService is used without a check, so the UpgradeLibrary has to be in the world before the
    // menus are built; the audio library below is optional.
    menu.SetCatalogue(world.GetService<UpgradeLibrary>().Entries());
    menu.m_UpgradeMenuAudio = &root.AddComponent<eng::AudioSource>();
    if (const auto* clips = world.FindService<eng::AudioLibrary>()) {
        menu.m_MenuOpen = clips->Find("sfx/ui/menu_open");
        menu.m_MenuClose = clips->Find("sfx/ui/menu_close");
    }

    GameObject& screen = Panel(root, "Upgrade Canvas");
    Stretch(screen, 0.0f);
    menu.m_UpgradeCanvas = &screen;
    Label(screen, "Title", MenuTexts::kUpgradeTitle, {0, 60}, {200, 12}).SetFontScale(2);
    menu.m_HeldText = &Label(screen, "Held", "", {0, 44}, {200, 10});
    ShapedLayout* layout = t_Canvas.GetComponent<ShapedLayout>();
    menu.m_UpgradeOption_1 = &BuildOffer(screen, "Upgrade Option 1", {-54, 0}, menu, layout);
    // The offers leave a gap of 12 between them, from -6 to 6, in both the wide and the narrow
    // places, and this one's marker covers -4 to 4 in it.
    menu.m_UpgradeOption_2 = &BuildOffer(screen, "Upgrade Option 2", {54, 0}, menu, layout);
    menu.m_ContinueButton = &TextButton(screen, "Continue Button", MenuTexts::kContinue, {0.5f, 0.5f}, {0, -56});
    menu.m_ContinueButton->onClick.Add([&menu] { menu.CloseMenu(); });
    screen.SetActive(false);
    return menu;
}

// The continue prompt: a plate over the upper half of the view (the dead player stays in sight
// below it) with the question, the countdown and the two answers. The pointer over an answer
// moves the focus there, so one marker always shows what Return or the pad's button would press.
GUIContinuePrompt& BuildContinuePrompt(GameObject& t_Canvas, const GameDoors& t_Doors) {
    eng::World& world = t_Canvas.GetWorld();
    GameObject& root = world.CreateObject("Continue Prompt", &t_Canvas);
    Stretch(root, 0.0f);
    GUIContinuePrompt& prompt = root.AddComponent<GUIContinuePrompt>();
    prompt.SetDoors(t_Doors);

    GameObject& panel = Panel(root, "Continue Panel");
    // Centred 44 above the middle and 76 high, the plate covers 6 to 82, which keeps it out of the
    // lower half.
    Place(panel, {0.5f, 0.5f}, {0, 44}, {168, 76});
    prompt.m_PromptPanel = &panel;
    Label(panel, "Question", MenuTexts::kContinueQuestion, {0, 24}, {160, 12});
    // "The run ends in 5": the label left of the middle, the number right of it.
    eng::UIText& label = Label(panel, "Countdown Label", MenuTexts::kCountdownLabel, {-14, 2}, {100, 12});
    prompt.m_CountdownLabel = &label;
    // The label's box runs from -64 to 36 and the number's from 36 to 60, so they meet without
    // overlapping.
    eng::UIText& countdown = Label(panel, "Countdown", "", {48, 4}, {24, 20});
    countdown.SetFontScale(2);
    prompt.m_CountdownText = &countdown;
    prompt.m_ContinueButton = &TextButton(panel, "Continue Button", MenuTexts::kContinue, {0.5f, 0.5f}, {-36, -22});
    prompt.m_GiveUpButton = &TextButton(panel, "Give Up Button", MenuTexts::kGiveUp, {0.5f, 0.5f}, {36, -22});
    // The button pointer is captured by value because the loop variable is gone when the event
    // fires.
    for (eng::UIButton* button : {prompt.m_ContinueButton, prompt.m_GiveUpButton})
        button->onPointerEnter.Add([button] { button->GetWorld().GetService<eng::EventSystem>().SetSelected(button); });
    prompt.m_ContinueButton->onClick.Add([&prompt] { prompt.RequestContinue(); });
    prompt.m_GiveUpButton->onClick.Add([&prompt] { prompt.RequestGiveUp(); });
    // The countdown and its label are switched off on their own as well, so showing the panel
    // alone does not bring them up.
    countdown.GetGameObject().SetActive(false);
    label.GetGameObject().SetActive(false);
    panel.SetActive(false);
    return prompt;
}

}  // namespace

UIMaster& BuildUserInterface(eng::World& t_World, const GameDoors& t_Doors, PromptItem* t_Car) {
    UIMaster* hud = nullptr;
    {
        eng::World::ConstructionScope scope(t_World);
        GameObject& canvasObject = t_World.CreateObject("HUD Canvas");
        eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
        canvas.SetSortingOrder(kMenuCanvasOrder);
        // Whole pixels in every shape: on an upright picture the wide scale would shrink the
        // menus to about half their size.
        UseWholePixels(canvas);
        hud = &canvasObject.AddComponent<UIMaster>();
        // The menus' narrow places; the scene hooks it to the screen-shape watcher.
        canvasObject.AddComponent<ShapedLayout>();
        // The builders look the ShapedLayout up on the canvas and skip the narrow places when it
        // is not there, so it has to be added before this point.
        hud->m_CarMenu = &BuildCarMenu(canvasObject, t_Doors, t_Car);
        hud->m_UpgradeMenu = &BuildUpgradeMenu(canvasObject, t_Doors);
        hud->m_ContinuePrompt = &BuildContinuePrompt(canvasObject, t_Doors);
        hud->m_OptionsMenu = &BuildOptionsMenu(t_World, t_Doors);
    }
    const auto* content = t_World.FindService<eng::ContentFolder>();
    // Without a content folder the HUD is built from a default HudLayout and no file is read.
    const HudLayout layout = content ? HudLayout::Load(content->Path(HudLayout::kFile)) : HudLayout{};
    BuildHud(t_World, *hud, layout);
    hud->SetDoors(t_Doors);
    return *hud;
}

}  // namespace qm
