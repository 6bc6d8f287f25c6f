/*
 * Builds the whole title scene in code: one canvas with sounds, art, a hidden group for each
 * screen, and the transitions. Small helpers make labels, pictures, plates and buttons, and one
 * builder per screen puts them together and stores in GUITitleScreen the pointers it needs to
 * switch screens and set the focus. Clicks go back to that controller, or to the screen's own
 * component, through raw pointers captured in lambdas. Each wide place may have a narrow one
 * registered with the canvas's single ShapedLayout, so the controller and that layout must exist
 * before the builders run.
 */
#include "ui/title/TitleLayout.hpp"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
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
#include "services/AchievementNames.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/title/GUIAchievementsScreen.hpp"
#include "ui/title/GUIBlink.hpp"
#include "ui/title/GUICharacterSelect.hpp"
#include "ui/title/GUILeaderboardsScreen.hpp"
#include "ui/title/GUIReplaysScreen.hpp"
#include "ui/title/GUISlideIn.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::Vector2;

// Anchors are fractions of the parent; positions are pixel offsets from the anchor with y growing
// upwards, so a heading at y 74 sits near the top of the 176-high wide plate, whose edges are at
// 88 and -88.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kButtonSize{96, 14};
constexpr Vector2 kSmallButtonSize{64, 14};
constexpr Vector2 kWidePlate{368, 176};
// On a narrow screen (upright or square) every screen keeps to the 216-pixel square in the
// middle of the picture: the plates are 208 wide, the tallest 212 high.
constexpr Vector2 kNarrowPlate{208, 212};
constexpr Vector2 kNarrowQuestionPlate{208, 64};

namespace Sprites {
// These are sprite names, while the constants of the same name outside this namespace are sizes. A
// plate needs both, and the two must be changed together when its art changes size.
constexpr const char* kLogo = "ui/title/logo";
constexpr const char* kLogoVeil = "ui/title/logo_veil";
constexpr const char* kMenuPlate = "ui/title/frame_menu";
constexpr const char* kQuestionPlate = "ui/title/frame_question";
constexpr const char* kWidePlate = "ui/title/frame_wide";
constexpr const char* kNarrowPlate = "ui/title/frame_narrow";
constexpr const char* kNarrowQuestionPlate = "ui/title/frame_question_narrow";
constexpr const char* kNameVeil = "ui/title/veil";
constexpr const char* kCheckOn = "ui/title/check_on";
constexpr const char* kCheckOff = "ui/title/check_off";
constexpr const char* kLockedCard = "ui/title/class_locked";
}  // namespace Sprites

const eng::Sprite* Sprite(eng::World& t_World, const std::string& t_Name) {
    return t_World.GetService<eng::SpriteLibrary>().Get(t_Name);
}

// The first frame of a sprite or of a sheet.
const eng::Sprite* FirstFrame(eng::World& t_World, const std::string& t_Name) {
    // A sheet yields its frames here; a name with no frames is looked up as a single sprite
    // instead, so callers need not know which kind they ask for.
    const std::vector<const eng::Sprite*> frames = t_World.GetService<eng::SpriteLibrary>().Frames(t_Name);
    return frames.empty() ? Sprite(t_World, t_Name) : frames.front();
}

// Sound is optional when building: without an AudioLibrary the result is null and the scene is
// still built, whereas Sprite asks for its library with GetService.
const eng::AudioClip* Clip(eng::World& t_World, const char* t_Name) {
    const auto* clips = t_World.FindService<eng::AudioLibrary>();
    return clips ? clips->Find(t_Name) : nullptr;
}

GameObject& Child(GameObject& t_Parent, const std::string& t_Name) {
    return t_Parent.GetWorld().CreateObject(t_Name, &t_Parent);
}

// The pivot is fixed at the middle, so each position in this layout is the centre of the object,
// not a corner. A 96-wide button at x 84 therefore spans 36 to 132.
eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, {0.5f, 0.5f}, t_Position, t_Size);
}

// The narrow places of the title's screens, kept on the title's canvas.
ShapedLayout& Shape(GameObject& t_Object) {
    // Climbs from the object towards the root until it meets a ShapedLayout. BuildTitleScreen puts
    // one on the canvas before anything else, so all screens share it and change shape together.
    GameObject* object = &t_Object;
    while (object->GetComponent<ShapedLayout>() == nullptr && object->Parent() != nullptr) object = object->Parent();
    // Only when no ancestor has a layout does the object get its own, which would then know
    // nothing of the places registered elsewhere.
    ShapedLayout* layout = object->GetComponent<ShapedLayout>();
    return layout ? *layout : t_Object.AddComponent<ShapedLayout>();
}

// Dereferences without a check, so the object must already have a RectTransform. The builders
// place an object before they register a narrow position for it; keep that order.
RectTransform& RectOf(GameObject& t_Object) { return *t_Object.GetComponent<RectTransform>(); }
RectTransform& RectOf(eng::Component& t_Component) { return RectOf(t_Component.GetGameObject()); }

void MoveWhenNarrow(eng::Component& t_Component, Vector2 t_Position) {
    Shape(t_Component.GetGameObject()).Move(RectOf(t_Component), t_Position);
}

void MoveWhenNarrow(eng::Component& t_Component, Vector2 t_Position, Vector2 t_Size) {
    Shape(t_Component.GetGameObject()).Move(RectOf(t_Component), t_Position, t_Size);
}

void MoveWhenNarrow(GameObject& t_Object, Vector2 t_Position, Vector2 t_Size) {
    Shape(t_Object).Move(RectOf(t_Object), t_Position, t_Size);
}

// A wide plate becomes the narrow one, drawn for its size.
void NarrowPlate(GameObject& t_Plate, const char* t_Sprite, Vector2 t_Size) {
    // The narrow plate stays where the wide one is now, as the position is read at this moment.
    // Place the plate first, and give it its UIImage, since the next line dereferences it.
    // Children are not touched: each one that would stick out needs its own narrow place.
    MoveWhenNarrow(t_Plate, RectOf(t_Plate).AnchoredPosition(), t_Size);
    Shape(t_Plate).Swap(*t_Plate.GetComponent<eng::UIImage>(), Sprite(t_Plate.GetWorld(), t_Sprite));
}

void Stretch(GameObject& t_Object) { eng::StretchRect(t_Object); }

// A screen: an empty group over the whole canvas, hidden until the controller shows it.
GameObject& Screen(GameObject& t_Parent, const std::string& t_Name) {
    GameObject& screen = Child(t_Parent, t_Name);
    Stretch(screen);
    screen.SetActive(false);
    return screen;
}

// The text is centred vertically in its box and kept on one line. Callers whose text may run
// longer, such as the unlock hint and the achievement description, turn wrapping on afterwards and
// give the box more height where it is needed.
eng::UIText& Label(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text, Vector2 t_Position,
                   Vector2 t_Size, eng::TextAlign t_Align = eng::TextAlign::Center) {
    GameObject& object = Child(t_Parent, t_Name);
    Place(object, kCentre, t_Position, t_Size);
    eng::UIText& text = object.AddComponent<eng::UIText>(t_Text);
    text.SetAlignment(t_Align);
    text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    text.SetWrap(false);
    return text;
}

eng::UIImage& Picture(GameObject& t_Parent, const std::string& t_Name, const eng::Sprite* t_Sprite,
                      Vector2 t_Position) {
    GameObject& object = Child(t_Parent, t_Name);
    eng::UIImage& image = object.AddComponent<eng::UIImage>(t_Sprite);
    // The 16 by 16 size is only a start: SetNativeSize follows and takes the sprite's own size.
    // Swapping the two steps would leave the picture at 16 by 16.
    Place(object, kCentre, t_Position, {16, 16});
    image.SetNativeSize();
    // Pictures let the pointer through, so one drawn on a button, like the box of the skip toggle,
    // does not keep the button from being hovered or clicked.
    image.SetRaycastTarget(false);
    return image;
}

// A plate: the framed dark face every menu sits on, so its text reads over the title art. It
// catches the pointer, so a click beside a button never reaches what lies under the menu.
GameObject& Plate(GameObject& t_Parent, const char* t_Sprite, Vector2 t_Position, Vector2 t_Size) {
    GameObject& plate = Child(t_Parent, "Plate");
    Place(plate, kCentre, t_Position, t_Size);
    plate.AddComponent<eng::UIImage>(Sprite(t_Parent.GetWorld(), t_Sprite));
    return plate;
}

// Shows the focus: a marker left of the control, and the pointer over it takes the focus.
void MakeFocusable(eng::UIButton& t_Button, float t_Height) {
    GameObject& marker = Child(t_Button.GetGameObject(), "Focus");
    Place(marker, {0.0f, 0.5f}, {-6.0f, 0.0f}, {8.0f, t_Height});
    eng::UIText& arrow = marker.AddComponent<eng::UIText>(">");
    arrow.SetAlignment(eng::TextAlign::Center);
    arrow.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    // Starts hidden and is then handed to the button as its selection marker, so an unselected
    // button shows no arrow from the first frame.
    marker.SetActive(false);
    t_Button.SetSelectionMarker(&marker);
    eng::UIButton* button = &t_Button;
    // Hovering selects the button, so pointer, keyboard and pad move one shared focus instead of
    // lighting two controls. The EventSystem is looked up when the pointer enters, not while the
    // scene is built.
    t_Button.onPointerEnter.Add([button] { button->GetWorld().GetService<eng::EventSystem>().SetSelected(button); });
}

// A menu button in the title's look: normal, focused (double rim) and pressed (checker face).
eng::UIButton& MenuButton(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text,
                          Vector2 t_Position, bool t_Small = false) {
    eng::World& world = t_Parent.GetWorld();
    // The three faces are found by adding "normal", "focused" and "pressed" to this prefix, so a
    // new size needs a full set of sprites under the same endings.
    const std::string look = t_Small ? "ui/title/small_button_" : "ui/title/button_";
    const Vector2 size = t_Small ? kSmallButtonSize : kButtonSize;
    GameObject& object = Child(t_Parent, t_Name);
    Place(object, kCentre, t_Position, size);
    object.AddComponent<eng::UIImage>(Sprite(world, look + "normal"));
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    button.SetTransition(eng::Transition::SpriteSwap);
    const eng::Sprite* focused = Sprite(world, look + "focused");
    button.GetSpriteState().highlighted = focused;
    // Hover and selection share one sprite, because MakeFocusable turns a hover into a selection
    // anyway; two looks would flicker between them.
    button.GetSpriteState().selected = focused;
    button.GetSpriteState().pressed = Sprite(world, look + "pressed");
    Label(object, "Label", t_Text, {0, 0}, size);
    MakeFocusable(button, size.y);
    return button;
}

void BuildTitleArt(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    eng::World& world = t_Canvas.GetWorld();
    GameObject& art = Child(t_Canvas, "Title Splash");
    eng::UIImage& logo = art.AddComponent<eng::UIImage>(Sprite(world, Sprites::kLogo));
    // Anchored to the top edge of the canvas, with the centre 34 pixels below it, so the logo
    // follows the edge if the canvas height changes, unlike the centre-anchored screens.
    Place(art, {0.5f, 1.0f}, {0, -34}, {16, 16});
    logo.SetNativeSize();
    logo.SetRaycastTarget(false);
    t_Title.m_TitleSplashImage = &logo;
    // The veil is a child at the logo's centre, so it follows the logo wherever that goes. It
    // starts inactive: the title art is undimmed until the controller says otherwise.
    eng::UIImage& veil = Picture(art, "Veil", Sprite(world, Sprites::kLogoVeil), {0, 0});
    veil.GetGameObject().SetActive(false);
    t_Title.m_TitleSplashVeil = &veil.GetGameObject();

    // The moor under the title: a horizon, the car waiting on the road and the survivor
    // walking up to it. Both stand within the main menu's plate, which hides them whole rather
    // than leaving a piece of the car at its edge.
    GameObject& moor = Child(t_Canvas, "Moor");
    Stretch(moor);
    t_Title.m_Backdrop = &moor;
    GameObject& horizon = Child(moor, "Horizon");
    Place(horizon, kCentre, {0, -57}, {384, 1});
    horizon.AddComponent<eng::UIImage>().SetColor(eng::Color::White());
    for (int i = 0; i < 24; ++i) {
        GameObject& tuft = Child(moor, "Tuft");
        // The grass is scattered by remainders instead of random numbers, so it is the same on
        // every start. Tuft 1 lies at x 53 - 192 = -139, y -62 - 7 = -69; tuft 8 wraps, 424 % 384
        // = 40, to x -152. As y runs from -62 to -101, no tuft reaches the horizon at -57. Widths
        // cycle through 1, 2 and 3 pixels.
        const float x = static_cast<float>((i * 53) % 384 - 192);
        const float y = static_cast<float>(-62 - (i * 7) % 40);
        Place(tuft, kCentre, {x, y}, {static_cast<float>(1 + i % 3), 1});
        tuft.AddComponent<eng::UIImage>().SetColor(eng::Color::White());
    }
    // The main menu's plate, 128 square and centred at {0, -8}, covers x -64 to 64 and y -72 to
    // 56. Keep both figures inside that when moving either.
    Picture(moor, "Car", FirstFrame(world, "items/car"), {44, -48});
    Picture(moor, "Survivor", FirstFrame(world, "characters/survivor_idle_right"), {12, -48});
}

void BuildSplash(GameObject& t_Canvas, GUITitleScreen& t_Title, bool t_TouchControls) {
    GameObject& splash = Screen(t_Canvas, "Splash");
    MoveWhenNarrow(Label(splash, "Tagline", TitleTexts::kTagline, {0, 40}, {300, 10}), {0, 40}, {200, 10});
    GameObject& prompt = Child(splash, "Prompt");
    Stretch(prompt);
    // The blinker sits on the prompt's group and is pointed at the text below it, so switching the
    // text on and off does not touch the object that carries the blinker.
    GUIBlink& blink = prompt.AddComponent<GUIBlink>();
    blink.m_OnSeconds = 0.9f;
    blink.m_OffSeconds = 0.3f;
    eng::UIText& press =
        Label(prompt, "Press Any Key", t_TouchControls ? TitleTexts::kTapToStart : TitleTexts::kPressAnyKey, {0, -20},
              {200, 10});
    blink.m_Target = &press.GetGameObject();
    t_Title.m_SplashCanvas = &splash;
}

void BuildMainMenu(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    GameObject& menu = Screen(t_Canvas, "Main Menu");
    GameObject& plate = Plate(menu, Sprites::kMenuPlate, {0, -8}, {128, 128});
    GUITitleScreen* title = &t_Title;
    // Each row ties a label to the controller method it runs. The row order is the order on screen
    // and in m_MenuEntries, so a new entry needs only a new row here.
    const struct {
        const char* name;
        const char* text;
        void (GUITitleScreen::*press)();
    } entries[] = {
        {"Continue Button", TitleTexts::kContinue, &GUITitleScreen::RequestContinueGame},
        {"New Game Button", TitleTexts::kNewGame, &GUITitleScreen::NewGameButton},
        {"Daily Run Button", TitleTexts::kDailyRun, &GUITitleScreen::DailyRunButton},
        {"Replays Button", TitleTexts::kReplays, &GUITitleScreen::ShowReplays},
        {"Achievements Button", TitleTexts::kAchievements, &GUITitleScreen::ShowAchievements},
        {"Leaderboards Button", TitleTexts::kLeaderboards, &GUITitleScreen::ShowLeaderboards},
        {"Erase Button", TitleTexts::kErase, &GUITitleScreen::RequestEraseQuestion},
        {"Quit Button", TitleTexts::kQuit, &GUITitleScreen::QuitButton},
    };
    float y = 40;
    for (const auto& entry : entries) {
        eng::UIButton& button = MenuButton(plate, entry.name, entry.text, {0, y});
        // The method pointer is copied into the lambda: the table is a local array and is gone
        // when this function returns, long before the first click.
        button.onClick.Add([title, press = entry.press] { (title->*press)(); });
        // Entries the controller needs by name are recognised by their method, so rows can be
        // renamed or reordered without breaking these pointers.
        if (entry.press == &GUITitleScreen::RequestContinueGame) t_Title.m_ContinueButton = &button;
        if (entry.press == &GUITitleScreen::NewGameButton) t_Title.m_NewGameButton = &button;
        if (entry.press == &GUITitleScreen::ShowReplays) t_Title.m_ReplaysButton = &button;
        t_Title.m_MenuEntries.push_back(&button);
        // The same step as the default of GUITitleScreen::m_MenuStep; change them together, or the
        // places given here and the controller's spacing differ.
        y -= 15;
    }
    t_Title.m_MainMenuCanvas = &menu;
}

// A yes-or-no question; the safe answer has the focus, so a hurried press keeps what is saved.
GameObject& BuildQuestion(GameObject& t_Canvas, const char* t_Name, const char* t_Question, const char* t_Detail,
                          const char* t_Confirm, std::function<void()> t_OnConfirm, GUITitleScreen& t_Title,
                          eng::Selectable*& t_Focus) {
    GameObject& screen = Screen(t_Canvas, t_Name);
    GameObject& plate = Plate(screen, Sprites::kQuestionPlate, {0, -8}, {220, 64});
    NarrowPlate(plate, Sprites::kNarrowQuestionPlate, kNarrowQuestionPlate);
    Label(plate, "Question", t_Question, {0, 18}, {200, 10});
    Label(plate, "Detail", t_Detail, {0, 6}, {200, 10});
    // The buttons are 64 wide, so they span -72 to -8 and 8 to 72. The keep button's focus marker,
    // from -2 to 6, just fits the gap between them, and both stay inside the 208-wide narrow plate
    // without a narrow place of their own.
    eng::UIButton& confirm = MenuButton(plate, "Confirm Button", t_Confirm, {-40, -16}, true);
    eng::UIButton& keep = MenuButton(plate, "Keep Button", TitleTexts::kKeep, {40, -16}, true);
    confirm.onClick.Add(std::move(t_OnConfirm));
    GUITitleScreen* title = &t_Title;
    keep.onClick.Add([title] { title->Back(); });
    t_Focus = &keep;
    return screen;
}

// All Back buttons run the controller's Back, so where a screen returns to is decided there and
// not by the screen. The caller places the narrow version, since it differs from plate to plate.
eng::UIButton& BackButton(GameObject& t_Plate, GUITitleScreen& t_Title, Vector2 t_Position) {
    eng::UIButton& back = MenuButton(t_Plate, "Back Button", TitleTexts::kBack, t_Position, true);
    GUITitleScreen* title = &t_Title;
    back.onClick.Add([title] { title->Back(); });
    return back;
}

// Wires the class chooser. The component lies on the screen's own object and is filled with every
// sprite, text and button it drives. Its texts start empty and the chooser must set them. The
// choice itself is not known here; buttons only forward to RequestNextClass, ConfirmClass and
// RequestSkipIntro.
void BuildClassSelect(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    eng::World& world = t_Canvas.GetWorld();
    GameObject& screen = Screen(t_Canvas, "Class Select");
    GUICharacterSelect& select = screen.AddComponent<GUICharacterSelect>();
    select.m_TitleScreenController = &t_Title;
    // The order matters, as the cards are picked by index: slot 0, the survivor, is the card both
    // images start with.
    select.m_ClassSprites = {Sprite(world, "ui/title/class_survivor"), Sprite(world, "ui/title/class_hunter"),
                             Sprite(world, "ui/title/class_assault")};
    select.m_LockedClassSprite = Sprite(world, Sprites::kLockedCard);
    select.m_CheckedSprite = Sprite(world, Sprites::kCheckOn);
    select.m_UncheckedSprite = Sprite(world, Sprites::kCheckOff);

    GameObject& plate = Plate(screen, Sprites::kWidePlate, {0, 0}, kWidePlate);
    NarrowPlate(plate, Sprites::kNarrowPlate, kNarrowPlate);
    MoveWhenNarrow(Label(plate, "Heading", TitleTexts::kChooseClass, {0, 74}, {300, 10}), {0, 94}, {196, 10});

    const Vector2 card{-92, 22};
    select.m_PreviousClassImage = &Picture(plate, "Previous Class", select.m_ClassSprites[0], card);
    // Two images share the same place: the previous class's card and, on this holder, the selected
    // one. Only the holder has GUISlideIn, so the previous card keeps still. Moving one means
    // moving the other, in the wide and the narrow layout alike.
    GameObject& holder = Child(plate, "Selected Class");
    Place(holder, kCentre, card, {56, 56});
    select.m_SelectedClassImage = &holder.AddComponent<eng::UIImage>(select.m_ClassSprites[0]);
    select.m_SelectedClassImage->SetRaycastTarget(false);
    holder.AddComponent<GUISlideIn>();
    select.m_SelectedClassObject = &holder;
    select.m_ClassNameText = &Label(plate, "Class Name", "", {card.x, -16}, {150, 10});
    select.m_UnlockHintText = &Label(plate, "Unlock Hint", "", {card.x, -40}, {160, 30});
    select.m_UnlockHintText->SetWrap(true);
    // Narrow: the card and its name on the left of the upper half, the record and the choices
    // on the right, the unlock hint across the plate below them.
    const Vector2 narrowCard{-54, 52};
    MoveWhenNarrow(*select.m_PreviousClassImage, narrowCard);
    MoveWhenNarrow(holder, narrowCard, {56, 56});
    MoveWhenNarrow(*select.m_ClassNameText, {narrowCard.x, 14}, {96, 10});
    MoveWhenNarrow(*select.m_UnlockHintText, {0, -14}, {196, 30});

    const float right = 84;
    const float narrowRight = 52;
    select.m_RankText = &Label(plate, "Rank", "", {right, 44}, {140, 10});
    MoveWhenNarrow(*select.m_RankText, {narrowRight, 72}, {100, 10});
    select.m_PlaytimeText = &Label(plate, "Playtime", "", {right, 32}, {140, 10});
    MoveWhenNarrow(*select.m_PlaytimeText, {narrowRight, 60}, {100, 10});
    eng::UIButton& next = MenuButton(plate, "Next Class Button", TitleTexts::kNextClass, {right, 8});
    MoveWhenNarrow(next, {narrowRight, 40});
    eng::UIButton& confirm = MenuButton(plate, "Confirm Class Button", TitleTexts::kConfirmClass, {right, -8});
    MoveWhenNarrow(confirm, {narrowRight, 24});
    // The chooser gets the whole object and not just the button, so hiding it takes the label and
    // the focus marker along.
    select.m_ConfirmClassButton = &confirm.GetGameObject();
    GUICharacterSelect* chooser = &select;
    next.onClick.Add([chooser] { chooser->RequestNextClass(); });
    confirm.onClick.Add([chooser] { chooser->ConfirmClass(); });

    // A group around the toggle, so the intro choice can be shown or hidden as one. The toggle
    // sits at {0, 0} inside it and needs no narrow place: it moves with the group.
    GameObject& skip = Child(plate, "Skip Cutscene");
    Place(skip, kCentre, {right, -28}, kButtonSize);
    MoveWhenNarrow(skip, {narrowRight, 8}, kButtonSize);
    select.m_SkipCutsceneCanvas = &skip;
    eng::UIButton& toggle = MenuButton(skip, "Skip Intro Toggle", "", {0, 0});
    select.m_SkipIntroBox = &Picture(toggle.GetGameObject(), "Box", select.m_UncheckedSprite, {-36, 0});
    Label(toggle.GetGameObject(), "Skip Label", TitleTexts::kSkipIntro, {6, 0}, {70, 10}, eng::TextAlign::Left);
    // Reads the current choice at click time and asks for the opposite. The box picture is not
    // changed here; that is left to the chooser.
    toggle.onClick.Add([chooser] { chooser->RequestSkipIntro(!chooser->m_SkipIntro); });

    MoveWhenNarrow(BackButton(plate, t_Title, {right, -64}), {0, -86});
    t_Title.m_ClassSelectCanvas = &screen;
    t_Title.m_ClassSelectFocus = &confirm;
    t_Title.m_ClassSelectFallback = &next;
}

void BuildAchievements(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    eng::World& world = t_Canvas.GetWorld();
    GameObject& screen = Screen(t_Canvas, "Achievements");
    GUIAchievementsScreen& shown = screen.AddComponent<GUIAchievementsScreen>();
    GameObject& plate = Plate(screen, Sprites::kWidePlate, {0, 0}, kWidePlate);
    NarrowPlate(plate, Sprites::kNarrowPlate, kNarrowPlate);
    // Narrow: one column of sixteen; on the top line the back button and beside it the
    // description, wrapped on two lines (the heading gives way to them); the count below.
    eng::UIText& heading = Label(plate, "Heading", TitleTexts::kAchievements, {0, 74}, {200, 10});
    Shape(plate).HideWhenNarrow(heading.GetGameObject());
    shown.m_CountText = &Label(plate, "Count", "", {130, 74}, {90, 10}, eng::TextAlign::Right);
    MoveWhenNarrow(*shown.m_CountText, {0, -98}, {200, 10});

    const auto all = AllAchievements();
    // The index i ties everything together: medal sprites, entry slot and place all follow the
    // order of AllAchievements. Reordering that list without renaming the sprites gives
    // achievements the wrong medals, and the screen's arrays must have a slot for each item.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Two columns of eight: entry 7 ends the left one at y 56 - 98 = -42, and entry 8 starts
        // the right one at y 56 again.
        const float x = i < 8 ? -84.0f : 86.0f;
        const float y = 56.0f - 14.0f * static_cast<float>(i % 8);
        char medal[48];
        // Two digits with a leading zero: entry 3 loads "ui/title/achievement_03" and, for the
        // locked look, "ui/title/achievement_03_locked".
        std::snprintf(medal, sizeof medal, "ui/title/achievement_%02zu", i);
        shown.m_EarnedMedals[i] = Sprite(world, medal);
        shown.m_LockedMedals[i] = Sprite(world, std::string(medal) + "_locked");

        GameObject& entry = Child(plate, std::string(ToString(all[i])));
        Place(entry, kCentre, {x, y}, {164, 12});
        // One column with no space between its 11-high rows: entry 15 lies at 79 - 165 = -86,
        // above the count at -98. The entry spans x -94 to 70, which leaves the 10 pixels its
        // focus marker needs before the plate's edge at -104.
        MoveWhenNarrow(entry, {-12, 79.0f - 11.0f * static_cast<float>(i)}, {164, 11});
        // An invisible face that catches the pointer; the marker shows the focus.
        entry.AddComponent<eng::UIImage>().SetColor(eng::Color::clear());
        eng::UIButton& control = entry.AddComponent<eng::UIButton>();
        control.SetTransition(eng::Transition::None);
        MakeFocusable(control, 12);
        GUIAchievementsScreen::Entry& slot = shown.m_Entries[i];
        slot.m_Control = &control;
        slot.m_Medal = &Picture(entry, "Medal", shown.m_EarnedMedals[i], {-76, 0});
        control.SetTargetGraphic(slot.m_Medal);
        slot.m_Name = &Label(entry, "Name", "", {16, 0}, {160, 10}, eng::TextAlign::Left);
        eng::UIImage& veil = Picture(entry, "Veil", Sprite(world, Sprites::kNameVeil), {18, 0});
        slot.m_Veil = &veil.GetGameObject();
    }
    shown.m_DescriptionText = &Label(plate, "Description", "", {0, -58}, {340, 10});
    shown.m_DescriptionText->SetWrap(true);
    // Fits beside the Back button: that one spans x -94 to -30 and this text -27 to 101.
    MoveWhenNarrow(*shown.m_DescriptionText, {37, 93}, {128, 20});
    // Must come after the loop, which is what fills m_Control.
    t_Title.m_AchievementsFocus = shown.m_Entries[0].m_Control;
    MoveWhenNarrow(BackButton(plate, t_Title, {0, -74}), {-62, 94});
    t_Title.m_AchievementsCanvas = &shown;
}

void BuildLeaderboards(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    GameObject& screen = Screen(t_Canvas, "Leaderboards");
    GUILeaderboardsScreen& shown = screen.AddComponent<GUILeaderboardsScreen>();
    GameObject& plate = Plate(screen, Sprites::kWidePlate, {0, 0}, kWidePlate);
    NarrowPlate(plate, Sprites::kNarrowPlate, kNarrowPlate);
    // Narrow: each board takes two lines, its name and under it the best and the date.
    MoveWhenNarrow(Label(plate, "Heading", TitleTexts::kLeaderboards, {0, 74}, {200, 10}), {0, 94});
    MoveWhenNarrow(Label(plate, "Best Heading", "Your best", {50, 58}, {80, 10}, eng::TextAlign::Right), {-10, 80});
    shown.m_DateHeading = &Label(plate, "Date Heading", "Reached on", {128, 58}, {70, 10}, eng::TextAlign::Right);
    MoveWhenNarrow(*shown.m_DateHeading, {60, 80});
    // The rows already exist in the component, and the loop only gives each one its labels, so
    // m_Rows.size() decides how many boards fit. Texts stay empty for the screen to fill.
    for (std::size_t i = 0; i < shown.m_Rows.size(); ++i) {
        const float y = 42.0f - 14.0f * static_cast<float>(i);
        // A pair of lines every 19 pixels: row 1 has its name at y 47 and its best and date at 38,
        // and row 2 starts at 28.
        const float narrowY = 66.0f - 19.0f * static_cast<float>(i);
        GUILeaderboardsScreen::Row& row = shown.m_Rows[i];
        row.m_Title = &Label(plate, "Board Title", "", {-88, y}, {160, 10}, eng::TextAlign::Left);
        MoveWhenNarrow(*row.m_Title, {2, narrowY}, {192, 10});
        // Shares x and width with its heading, as the date does below, so the right-aligned texts
        // end on the same edge: 90 for the best and 163 for the date, or 30 and 95 when narrow.
        row.m_Value = &Label(plate, "Board Best", "", {50, y}, {80, 10}, eng::TextAlign::Right);
        MoveWhenNarrow(*row.m_Value, {-10, narrowY - 9});
        row.m_Date = &Label(plate, "Board Date", "", {128, y}, {70, 10}, eng::TextAlign::Right);
        MoveWhenNarrow(*row.m_Date, {60, narrowY - 9});
    }
    // Where the service's column comes from, in the heading row's free space on the left.
    shown.m_Status = &Label(plate, "Service Status", "", {-88, 58}, {160, 10});
    MoveWhenNarrow(*shown.m_Status, {0, -83}, {200, 10});
    MoveWhenNarrow(*shown.m_Status, {0, -84}, {200, 10});
    eng::UIButton& back = BackButton(plate, t_Title, {0, -74});
    MoveWhenNarrow(back, {0, -94});
    // The boards are plain labels, so Back is the only control here that can take the focus.
    t_Title.m_LeaderboardsFocus = &back;
    t_Title.m_LeaderboardsCanvas = &shown;
}

// The recorded runs, a page of rows at a time; Newer, Back and Older along the bottom.
void BuildReplays(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    constexpr int kRows = 9;
    GameObject& screen = Screen(t_Canvas, "Replays");
    GUIReplaysScreen& shown = screen.AddComponent<GUIReplaysScreen>();
    GameObject& plate = Plate(screen, Sprites::kWidePlate, {0, 0}, kWidePlate);
    NarrowPlate(plate, Sprites::kNarrowPlate, kNarrowPlate);
    MoveWhenNarrow(Label(plate, "Heading", TitleTexts::kReplays, {0, 74}, {200, 10}), {0, 94});
    shown.m_PageText = &Label(plate, "Page", "", {150, 74}, {40, 10}, eng::TextAlign::Right);
    MoveWhenNarrow(*shown.m_PageText, {78, 94}, {40, 10});
    GUIReplaysScreen* list = &shown;
    // Row 8, the last, lies at y 56 - 104 = -48, or 76 - 136 = -60 when narrow, which keeps it
    // above the buttons at -74 and -94. Check this when changing kRows.
    for (int i = 0; i < kRows; ++i) {
        GameObject& row = Child(plate, "Replay Row");
        Place(row, kCentre, {0, 56.0f - 13.0f * static_cast<float>(i)}, {300, 12});
        MoveWhenNarrow(row, {2, 76.0f - 17.0f * static_cast<float>(i)}, {188, 14});
        // An invisible face that catches the pointer; the marker shows the focus.
        row.AddComponent<eng::UIImage>().SetColor(eng::Color::clear());
        eng::UIButton& control = row.AddComponent<eng::UIButton>();
        control.SetTransition(eng::Transition::None);
        MakeFocusable(control, 12);
        eng::UIText& text = Label(row, "Text", "", {0, 0}, {300, 10}, eng::TextAlign::Left);
        MoveWhenNarrow(text, {0, 0}, {188, 10});
        // Passes the row's place on the page, not the recording's number; the list must work out
        // which recording that is. It relies on m_Rows being filled in the same order, so that
        // m_Rows[i] is the row that reports i.
        control.onClick.Add([list, i] { list->Choose(static_cast<std::size_t>(i)); });
        shown.m_Rows.push_back({&control, &text});
    }
    shown.m_EmptyText = &Label(plate, "Empty", TitleTexts::kNoRecordings, {0, 8}, {200, 10});
    shown.m_NewerButton = &MenuButton(plate, "Newer Button", TitleTexts::kNewer, {-100, -74}, true);
    MoveWhenNarrow(*shown.m_NewerButton, {-66, -94});
    // Minus one turns towards newer recordings and plus one towards older ones; the list itself
    // has to deal with the first and last page.
    shown.m_NewerButton->onClick.Add([list] { list->TurnPage(-1); });
    shown.m_OlderButton = &MenuButton(plate, "Older Button", TitleTexts::kOlder, {100, -74}, true);
    MoveWhenNarrow(*shown.m_OlderButton, {66, -94});
    shown.m_OlderButton->onClick.Add([list] { list->TurnPage(1); });
    shown.m_BackButton = &BackButton(plate, t_Title, {0, -74});
    MoveWhenNarrow(*shown.m_BackButton, {0, -94});
    GUITitleScreen* title = &t_Title;
    // The list hands over the chosen file through this callback and needs no knowledge of the
    // title, which passes the request on.
    shown.m_OnChosen = [title](const std::filesystem::path& t_File) { title->WatchReplay(t_File); };
    // Moving the rows is not enough, since their text has less width when narrow, 188 pixels
    // instead of 300. Shape finds the canvas's layout, so the list hears of the same changes that
    // move the plate.
    Shape(plate).OnShapeChange([list](bool t_Narrow) { list->SetNarrow(t_Narrow); });
    t_Title.m_ReplaysCanvas = &shown;
}

// What a page that cannot close its own tab shows once the player quits: the game has stopped
// and nothing is lost.
void BuildClosed(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    GameObject& screen = Screen(t_Canvas, "Closed");
    Label(screen, "Closed Title", TitleTexts::kClosedTitle, {0, 0}, {200, 10});
    eng::UIText& detail = Label(screen, "Closed Detail", TitleTexts::kClosedDetail, {0, -22}, {200, 20});
    detail.SetWrap(true);
    t_Title.m_ClosedCanvas = &screen;
}

void BuildTransitions(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    GameObject& flash = Screen(t_Canvas, "New Game Flash");
    GUIBlink& blink = flash.AddComponent<GUIBlink>();
    GameObject& light = Child(flash, "Light");
    Stretch(light);
    light.AddComponent<eng::UIImage>().SetColor(eng::Color::White());
    // The light starts off, so activating the flash group does not by itself show a white picture;
    // the blinker on the group decides when it is lit.
    light.SetActive(false);
    blink.m_Target = &light;
    blink.m_OnSeconds = 0.08f;
    blink.m_OffSeconds = 0.08f;
    blink.m_Times = 2;
    t_Title.m_NewGameFlash = &flash;

    GameObject& transition = Screen(t_Canvas, "Load Transition");
    // The black image is on the screen object itself, which Screen has already stretched, so it
    // covers the whole canvas without a child of its own.
    transition.AddComponent<eng::UIImage>().SetColor(eng::Color::Black());
    MoveWhenNarrow(Label(transition, "Loading", TitleTexts::kLoading, {150, -96}, {70, 10}, eng::TextAlign::Right),
                   {66, -96});
    t_Title.m_LoadTransition = &transition;
}

// Only prepares the sources; nothing is played here. Music and effects go to separate output
// groups, so each can have its own volume. Clips may be null when Clip finds no library.
void BuildSounds(GameObject& t_Canvas, GUITitleScreen& t_Title) {
    eng::World& world = t_Canvas.GetWorld();
    eng::AudioSource& music = Child(t_Canvas, "Menu Music").AddComponent<eng::AudioSource>();
    music.SetClip(Clip(world, "music/title"));
    music.SetLoop(true);
    music.SetOutputGroup("Music");
    t_Title.m_MenuMusicSource = &music;
    eng::AudioSource& announcer = Child(t_Canvas, "Announcer").AddComponent<eng::AudioSource>();
    announcer.SetClip(Clip(world, "sfx/ui/title_announcer"));
    announcer.SetOutputGroup("Game");
    t_Title.m_AnnouncerSource = &announcer;
    // This source gets no clip of its own: the open, close and move clips are kept in the title,
    // which picks one for each sound.
    eng::AudioSource& menu = Child(t_Canvas, "Menu Sounds").AddComponent<eng::AudioSource>();
    menu.SetOutputGroup("Game");
    t_Title.m_MenuSounds = &menu;
    t_Title.m_MenuOpenClip = Clip(world, "sfx/ui/menu_open");
    t_Title.m_MenuCloseClip = Clip(world, "sfx/ui/menu_close");
    t_Title.m_MenuMoveClip = Clip(world, "sfx/ui/type_key");
}

}  // namespace

// Order matters: the scope is held until the return and so covers every object and field set
// below, and the canvas gets its ShapedLayout and its controller before the builders, which look
// up the first and write into the second. The returned reference is the controller on the canvas
// object, with all its screens still hidden.
GUITitleScreen& BuildTitleScreen(eng::World& t_World, const TitleLayoutOptions& t_Options) {
    eng::World::ConstructionScope scope(t_World);
    GameObject& canvasObject = t_World.CreateObject("Title Canvas");
    UseWholePixels(canvasObject.AddComponent<eng::Canvas>());
    canvasObject.AddComponent<ShapedLayout>();
    GUITitleScreen& title = canvasObject.AddComponent<GUITitleScreen>();
    title.m_GameSceneName = t_Options.m_GameSceneName;
    title.m_IntroSceneName = t_Options.m_IntroSceneName;
    title.m_OpenTutorial = t_Options.m_OpenTutorial;

    BuildSounds(canvasObject, title);
    BuildTitleArt(canvasObject, title);
    BuildSplash(canvasObject, title, t_Options.m_TouchControls);
    BuildMainMenu(canvasObject, title);
    GUITitleScreen* controller = &title;
    // The focus field is passed by reference and is filled during the call. Confirming here runs
    // DeleteRun, while the second question below runs DeleteSave; they share everything else.
    title.m_NewRunCanvas = &BuildQuestion(
        canvasObject, "New Run Question", TitleTexts::kAbandonQuestion, TitleTexts::kAbandonDetail,
        TitleTexts::kAbandon, [controller] { controller->DeleteRun(); }, title, title.m_NewRunFocus);
    title.m_EraseCanvas = &BuildQuestion(
        canvasObject, "Erase Question", TitleTexts::kEraseQuestion, TitleTexts::kEraseDetail, TitleTexts::kEraseConfirm,
        [controller] { controller->DeleteSave(); }, title, title.m_EraseFocus);
    BuildClassSelect(canvasObject, title);
    BuildAchievements(canvasObject, title);
    BuildLeaderboards(canvasObject, title);
    BuildReplays(canvasObject, title);
    // Left empty on purpose: it is only the parent for whatever m_OpenTutorial builds.
    title.m_TutorialCanvas = &Screen(canvasObject, "Tutorial");
    BuildClosed(canvasObject, title);
    BuildTransitions(canvasObject, title);
    return title;
}

}  // namespace qm
