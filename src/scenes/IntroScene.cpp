/*
 * Builds the intro cutscene as a tree of interface objects and wires them to one
 * GUICutsceneCanvas, which receives the loaded pages, the sounds and pointers to the pieces it
 * works with. BuildIntroScene makes the camera, sound, canvas and layout first, since the smaller
 * builders hang their pieces under the page and register narrow placements with the shared
 * ShapedLayout. The picture, caption and text are placed for the wide picture at once, with a
 * second placement for a narrow one. Clicks reach the cutscene through two button callbacks, next
 * page and skip.
 */
#include "scenes/IntroScene.hpp"

#include <string>

#include "audio/SoundSetup.hpp"
#include "core/SceneNames.hpp"
#include "device/OrientationLayouts.hpp"
#include "doors/GameDoors.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectPlacement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "run/RunOptions.hpp"
#include "ui/QuillTypeWriter.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/cutscene/GUICutsceneCanvas.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::Vector2;

// The layout, in interface pixels of the 384 x 216 picture. On a narrow (upright or square)
// picture the page stands in the 216-pixel square at its middle: the picture on top, the caption
// and the text, wrapped, under it.
constexpr Vector2 kPictureSize{176, 96};
// Tops on the wide page are measured down from its upper edge. The framed picture is 100 tall and
// covers 10 to 110, the card 112 to 125 and the text 134 to 190, so changing one height means
// moving what stands below it.
constexpr float kPictureTop = 10.0f;
constexpr Vector2 kCardSize{132, 13};
constexpr float kCardTop = 112.0f;
constexpr Vector2 kTextSize{360, 56};
constexpr float kTextTop = 134.0f;
// The intro's text is longer than a banner line; it types over about three seconds.
constexpr float kTypeTime = 3.0f;
constexpr float kNewlineDelay = 0.6f;
// Narrow tops are measured from the middle of the picture, up being positive. The frame covers 88
// to -12, the card -15 to -28 and the text -34 to -98, all inside the square's 108 either way. The
// frame's top is 20 below the square's upper edge, clear of the Skip button, which ends at 16.
constexpr float kNarrowPictureTop = 88.0f;
constexpr float kNarrowCardTop = -15.0f;
constexpr Vector2 kNarrowTextSize{204, 64};
constexpr float kNarrowTextTop = -34.0f;

// The position is an offset from the anchor with y pointing up, so a piece hung from the top edge
// takes a negative y.
eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Pivot, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, t_Pivot, t_Position, t_Size);
}

void Stretch(GameObject& t_Object, float t_Inset) { eng::StretchRect(t_Object, t_Inset); }

GameObject& Child(GameObject& t_Parent, const std::string& t_Name) {
    return t_Parent.GetWorld().CreateObject(t_Name, &t_Parent);
}

// Labels ignore the pointer, so a click on one goes to the button behind it. Wrapping starts off;
// a text that needs it on a narrow picture must be given to the layout.
eng::UIText& Text(GameObject& t_Object, const std::string& t_Text, eng::TextAlign t_Align) {
    eng::UIText& text = t_Object.AddComponent<eng::UIText>(t_Text);
    text.SetAlignment(t_Align);
    text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    return text;
}

eng::UIImage& Image(GameObject& t_Object, eng::Color t_Color) {
    eng::UIImage& image = t_Object.AddComponent<eng::UIImage>();
    image.SetColor(t_Color);
    image.SetRaycastTarget(false);
    return image;
}

// The framed pictures: a light rim, the still picture, and the drifting one over it.
// A piece at the top of the wide page that hangs from the middle on a narrow one.
void HangWhenNarrow(ShapedLayout& t_Layout, eng::RectTransform& t_Rect, float t_Top, Vector2 t_Size) {
    // Anchoring at the middle with the pivot on the piece's top edge makes t_Top the signed height
    // of that edge above the middle, whatever the piece's size.
    t_Layout.Add(t_Rect, ShapedPlace{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0, t_Top}, t_Size});
}

void BuildPictures(GameObject& t_Page, GUICutsceneCanvas& t_Cutscene, ShapedLayout& t_Layout) {
    GameObject& frame = Child(t_Page, "Picture Frame");
    // Two pixels more on each side: the 176 x 96 picture gets a 180 x 100 frame. The mat, inset by
    // one, covers all but a one-pixel white rim and leaves a one-pixel black line around the
    // picture.
    const Vector2 frameSize{kPictureSize.x + 4, kPictureSize.y + 4};
    HangWhenNarrow(t_Layout, Place(frame, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -kPictureTop}, frameSize), kNarrowPictureTop,
                   frameSize);
    Image(frame, eng::Color::White());
    GameObject& mat = Child(frame, "Mat");
    Stretch(mat, 1.0f);
    Image(mat, eng::Color::Black());
    GameObject& still = Child(frame, "Static Picture");
    Place(still, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPictureSize);
    t_Cutscene.m_CutsceneStaticImage = &Image(still, eng::Color::White());
    // Same size and centre as the still picture, and created after it so that it lies on top; keep
    // this order.
    GameObject& moving = Child(frame, "Dynamic Picture");
    Place(moving, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPictureSize);
    t_Cutscene.m_CutsceneDynamicImage = &Image(moving, eng::Color::White());
}

// The caption card: dark letters on a light card, like a name written under a photograph.
void BuildCaption(GameObject& t_Page, GUICutsceneCanvas& t_Cutscene, ShapedLayout& t_Layout) {
    GameObject& card = Child(t_Page, "Polaroid");
    HangWhenNarrow(t_Layout, Place(card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -kCardTop}, kCardSize), kNarrowCardTop,
                   kCardSize);
    Image(card, eng::Color::White());
    GameObject& name = Child(card, "Polaroid Name");
    Stretch(name, 0.0f);
    eng::UIText& text = Text(name, "", eng::TextAlign::Center);
    text.SetColor(eng::Color::Black());
    t_Cutscene.m_PolaroidCanvas = &card;
    t_Cutscene.m_PolaroidName = &text;
}

QuillTypeWriter& BuildStoryText(GameObject& t_Page, const GameDoors& t_Doors, ShapedLayout& t_Layout) {
    GameObject& object = Child(t_Page, "Story Text");
    HangWhenNarrow(t_Layout, Place(object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -kTextTop}, kTextSize), kNarrowTextTop,
                   kNarrowTextSize);
    eng::UIText& text = Text(object, "", eng::TextAlign::Center);
    // Replaces the middle alignment set by Text, so that short and long texts both begin right at
    // the top of the box.
    text.SetVerticalAlignment(eng::TextVerticalAlign::Top);
    t_Layout.WrapWhenNarrow(text);
    QuillTypeWriter& typer = object.AddComponent<QuillTypeWriter>();
    typer.m_TargetTextMesh = &text;
    typer.m_TimeToPrint = kTypeTime;
    typer.m_NewlineDelay = kNewlineDelay;
    typer.m_TypeSound = t_Doors.m_SoundMaster;
    typer.UseGameClips();
    return typer;
}

eng::UIButton& CornerButton(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Label,
                            Vector2 t_Anchor, Vector2 t_Position, float t_Width) {
    GameObject& object = Child(t_Parent, t_Name);
    // The anchor serves as pivot too, so the position is the gap between matching corners: {-6,
    // -4} at the top right leaves 6 pixels to the side and 4 above.
    Place(object, t_Anchor, t_Anchor, t_Position, {t_Width, 12});
    // Invisible, but added directly rather than through Image, which would turn off its pointer
    // target and leave the button nothing to be hit on.
    eng::UIImage& face = object.AddComponent<eng::UIImage>();
    face.SetColor(eng::Color::clear());
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    GameObject& label = Child(object, "Label");
    Stretch(label, 0.0f);
    Text(label, t_Label, t_Anchor.x > 0.5f ? eng::TextAlign::Right : eng::TextAlign::Left);
    return button;
}

}  // namespace

void BuildIntroScene(eng::World& t_World) {
    eng::Camera& camera = t_World.CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.SetBackground(0);

    SoundMaster& sound = InstallSoundMaster(t_World);
    // The intro has a looping ambience source of its own, set up below, so the sound master's
    // ambience is stopped first.
    sound.StopAmbience();
    GameDoors doors;
    doors.m_SoundMaster = sound;

    const auto* options = t_World.FindService<RunOptions>();
    const bool touch = t_World.GetService<eng::Device>().TouchDevice() || (options && options->m_TouchControls);
    const eng::AudioLibrary& clips = t_World.GetService<eng::AudioLibrary>();
    std::vector<CutscenePage> pages;
    // Without a content folder the list stays empty, and the cutscene is handed no pages.
    if (const auto* content = t_World.FindService<eng::ContentFolder>())
        pages = CutsceneScript::Load(content->Path(CutsceneScript::kIntroFile),
                                     t_World.GetService<eng::SpriteLibrary>(), clips);

    eng::World::ConstructionScope scope(t_World);
    GameObject& canvasObject = t_World.CreateObject("Cutscene Canvas");
    UseWholePixels(canvasObject.AddComponent<eng::Canvas>());
    ShapedLayout& layout = canvasObject.AddComponent<ShapedLayout>();
    AddShapedLayoutListener(layout);
    GUICutsceneCanvas& cutscene = canvasObject.AddComponent<GUICutsceneCanvas>();
    cutscene.m_CutscenePages = std::move(pages);
    cutscene.m_CutsceneSound = doors.m_SoundMaster;
    cutscene.m_NextCutsceneClip = clips.Find(GUICutsceneCanvas::kPageTurnClipName);
    cutscene.m_TouchControls = touch;
    eng::AudioSource& ambience = canvasObject.AddComponent<eng::AudioSource>();
    ambience.SetLoop(true);
    ambience.SetOutputGroup("Game");
    cutscene.m_CutsceneAmbientSource = &ambience;

    // The whole page is the next-page control: a click or tap anywhere turns it, except on Skip.
    GameObject& page = Child(canvasObject, "Page");
    Stretch(page, 0.0f);
    page.AddComponent<eng::UIImage>().SetColor(eng::Color::clear());
    eng::UIButton& next = page.AddComponent<eng::UIButton>();
    // The captured reference names the component, not a local, so it stays good after this
    // function returns; button and cutscene both belong to the canvas's tree.
    next.onClick.Add([&cutscene] { cutscene.RequestNextPage(); });

    BuildPictures(page, cutscene, layout);
    BuildCaption(page, cutscene, layout);
    cutscene.m_TypeWriter = &BuildStoryText(page, doors, layout);

    GameObject& hint = Child(page, "Next Hint");
    Place(hint, {1.0f, 0.0f}, {1.0f, 0.0f}, {-6, 4}, {120, 12});
    Text(hint, touch ? "Tap to go on >" : "Any key >", eng::TextAlign::Right);
    cutscene.m_ContinueButton = &hint;

    eng::UIButton& skip = CornerButton(page, "Skip Button", touch ? "Skip" : "Skip [Esc]", {1.0f, 1.0f}, {-6, -4}, 64);
    skip.onClick.Add([&cutscene] { cutscene.RequestSkip(); });
    cutscene.m_SkipButton = &skip.GetGameObject();

    GameObject& transition = Child(canvasObject, "Cutscene Transition");
    Stretch(transition, 0.0f);
    // Image turns the pointer target off, so it is turned on again here: while the black cover is
    // active it takes the clicks that would otherwise turn the page or skip. It is created after
    // the page to lie over it, and starts inactive so the page can be seen.
    Image(transition, eng::Color::Black()).SetRaycastTarget(true);
    transition.SetActive(false);
    cutscene.m_CutsceneTransition = &transition;
}

void RegisterIntroScene(eng::World& t_World) { t_World.RegisterScene(kIntroCutsceneScene, BuildIntroScene); }

}  // namespace qm
