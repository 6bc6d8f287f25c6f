#include "input/TouchControls.hpp"

#include <cmath>
#include <string>

#include "device/OrientationCallback.hpp"
#include "device/ThumbReach.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectPlacement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "input/TouchInputHandler.hpp"
#include "input/TouchLayout.hpp"
#include "input/TouchTargetArea.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::UIButton;
using eng::UIImage;
using eng::Vector2;

constexpr float kPadSize = 48.0f;
constexpr float kFireSize = 32.0f;
constexpr float kSkipSize = 24.0f;
constexpr float kOptionsSize = 16.0f;
constexpr float kMargin = 8.0f;
// Dark enough to turn the light face of a control dark on the one-bit picture.
constexpr eng::Color kPressedTint{110, 110, 110, 255};

eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, t_Anchor, t_Position, t_Size);
}

// A control: an invisible hit area the touch layout sizes for a finger, with its picture, at
// the picture's own size, on a child t_FaceOffset from the area's centre. The face darkens
// while the control is pressed: on a touch screen being under the finger is the feedback the
// player needs. A mouse merely resting on a control leaves it as it is: on the one-bit picture
// the darkened face would vanish into the dark background, and a resting pointer presses
// nothing.
UIButton& Control(GameObject& t_Object, const std::string& t_Sprite, Vector2 t_FaceSize,
                  TouchTargetArea::Shape t_Shape = TouchTargetArea::Shape::WHOLE, Vector2 t_FaceOffset = {}) {
    eng::World& world = t_Object.GetWorld();
    const eng::SpriteLibrary& sprites = world.GetService<eng::SpriteLibrary>();
    t_Object.AddComponent<TouchTargetArea>(t_Shape);
    GameObject& face = world.CreateObject(t_Object.Name() + " Face", &t_Object);
    Place(face, {0.5f, 0.5f}, t_FaceOffset, t_FaceSize);
    UIImage& image = face.AddComponent<UIImage>(sprites.Get(t_Sprite));
    image.SetRaycastTarget(false);
    UIButton& button = t_Object.AddComponent<UIButton>();
    button.SetTargetGraphic(&image);
    button.SetTransition(eng::Transition::ColorTint);
    button.Colors().highlighted = button.Colors().normal;
    button.Colors().pressed = kPressedTint;
    // The keyboard has its own path; focus moves between menu entries, never onto these.
    button.SetNavigationMode(eng::NavigationMode::None);
    return button;
}

UIButton& FireButton(GameObject& t_Root, const std::string& t_Name, TouchInputHandler& t_Handler) {
    GameObject& object = t_Root.GetWorld().CreateObject(t_Name, &t_Root);
    Place(object, {0, 0}, {}, {kFireSize, kFireSize});
    UIButton& button = Control(object, TouchSprites::kFire, {kFireSize, kFireSize});
    button.onPointerDown.Add([&t_Handler] { t_Handler.TouchButtonFireDown(); });
    button.onPointerUp.Add([&t_Handler] { t_Handler.TouchButtonFireReleased(); });
    return button;
}

void SetRect(eng::UIButton* t_Button, const eng::UIRect& t_Rect) {
    if (t_Button == nullptr) return;
    RectTransform* rect = t_Button->GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    rect->SetAnchoredPosition(t_Rect.Min());
    rect->SetSizeDelta(t_Rect.size());
}

FireSide ChosenFireSide(const TouchControls& t_Controls) {
    const auto active = [](eng::UIButton* t_Button) {
        return t_Button != nullptr && t_Button->GetGameObject().ActiveSelf();
    };
    if (active(t_Controls.fireLeft)) return FireSide::LEFT;
    if (active(t_Controls.fireMiddle)) return FireSide::MIDDLE;
    return FireSide::RIGHT;
}

std::string Describe(const char* t_Name, const eng::UIRect& t_Rect) {
    const auto whole = [](float t_Value) { return std::to_string(static_cast<int>(std::lround(t_Value))); };
    return std::string(t_Name) + " " + whole(t_Rect.width) + "x" + whole(t_Rect.height) + " at " + whole(t_Rect.x) +
           "," + whole(t_Rect.y);
}

// Keeps the controls laid out for the screen as it is now: its density and the picture's scale
// change with a turn, a new window size or a zoom, and the fire side with the options menu.
// Each new layout is logged with its hit areas, which a tester reads to measure them.
class TouchTargetSizer : public eng::Component {
public:
    TouchControls m_Controls;
    OrientationMode m_Orientation = OrientationMode::LANDSCAPE;

    void Update() override {
        const TouchLayout layout = LayOutTouchControls(m_Controls, m_Orientation);
        if (m_Logged && layout.pad == m_Last.pad && layout.fire == m_Last.fire && layout.skip == m_Last.skip &&
            layout.options == m_Last.options)
            return;
        m_Logged = true;
        m_Last = layout;
        eng::Log::Info("[TouchControls] Hit areas in interface pixels: " + Describe("pad", layout.pad) + ", " +
                       Describe("fire", layout.fire) + ", " + Describe("skip", layout.skip) + ", " +
                       Describe("options", layout.options) + ".");
    }

private:
    TouchLayout m_Last;
    bool m_Logged = false;
};

}  // namespace

TouchControls BuildTouchControls(GameObject& t_CanvasRoot) {
    eng::World& world = t_CanvasRoot.GetWorld();
    eng::World::ConstructionScope scope(world);
    TouchControls controls;

    GameObject& root = world.CreateObject("Touch Controls", &t_CanvasRoot);
    RectTransform& rootRect = root.AddComponent<RectTransform>();
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    TouchInputHandler& handler = root.AddComponent<TouchInputHandler>();
    controls.root = &root;
    controls.handler = &handler;

    GameObject& pad = world.CreateObject("Direction Pad", &root);
    Place(pad, {0, 0}, {kMargin, kMargin}, {kPadSize, kPadSize});

    // The four arms share the pad's square, each its quarter of it; their pictures keep their
    // places in the middle of it.
    struct ZoneLayout {
        const char* name;
        const char* sprite;
        TouchTargetArea::Shape shape;
        Vector2 offset;
        Vector2 size;
        void (TouchInputHandler::*enter)();
        void (TouchInputHandler::*exit)();
    };
    const float half = kPadSize / 2.0f;
    const float quarter = kPadSize / 4.0f;
    const ZoneLayout zones[4] = {
        {"Pad Up",
         TouchSprites::kPadUp,
         TouchTargetArea::Shape::UP,
         {0, quarter},
         {kPadSize, half},
         &TouchInputHandler::TouchInputEnterUp,
         &TouchInputHandler::TouchInputExitUp},
        {"Pad Down",
         TouchSprites::kPadDown,
         TouchTargetArea::Shape::DOWN,
         {0, -quarter},
         {kPadSize, half},
         &TouchInputHandler::TouchInputEnterDown,
         &TouchInputHandler::TouchInputExitDown},
        {"Pad Left",
         TouchSprites::kPadLeft,
         TouchTargetArea::Shape::LEFT,
         {-quarter, 0},
         {half, kPadSize},
         &TouchInputHandler::TouchInputEnterLeft,
         &TouchInputHandler::TouchInputExitLeft},
        {"Pad Right",
         TouchSprites::kPadRight,
         TouchTargetArea::Shape::RIGHT,
         {quarter, 0},
         {half, kPadSize},
         &TouchInputHandler::TouchInputEnterRight,
         &TouchInputHandler::TouchInputExitRight},
    };
    for (int i = 0; i < 4; ++i) {
        const ZoneLayout& z = zones[i];
        GameObject& object = world.CreateObject(z.name, &pad);
        RectTransform& area = object.AddComponent<RectTransform>();
        area.SetAnchors({0, 0}, {1, 1});
        area.SetSizeDelta({0, 0});
        UIButton& button = Control(object, z.sprite, z.size, z.shape, z.offset);
        const auto enter = z.enter;
        const auto exit = z.exit;
        button.onPointerEnter.Add([&handler, enter] { (handler.*enter)(); });
        button.onPointerDown.Add([&handler, enter] { (handler.*enter)(); });
        button.onPointerExit.Add([&handler, exit] { (handler.*exit)(); });
        controls.pad[static_cast<std::size_t>(i)] = &button;
    }

    controls.fireRight = &FireButton(root, "Fire Button Right", handler);
    controls.fireMiddle = &FireButton(root, "Fire Button Middle", handler);
    controls.fireLeft = &FireButton(root, "Fire Button Left", handler);
    controls.fireMiddle->GetGameObject().SetActive(false);
    controls.fireLeft->GetGameObject().SetActive(false);
    handler.m_FireButtonLeft = &controls.fireLeft->GetGameObject();
    handler.m_FireButtonRight = &controls.fireRight->GetGameObject();
    handler.m_FireButtonMiddle = &controls.fireMiddle->GetGameObject();

    GameObject& skip = world.CreateObject("Skip Button", &root);
    Place(skip, {0, 0}, {}, {kSkipSize, kSkipSize});
    controls.skip = &Control(skip, TouchSprites::kSkip, {kSkipSize, kSkipSize});
    controls.skip->onPointerDown.Add([&handler] { handler.TouchButtonSkipDown(); });
    controls.skip->onPointerUp.Add([&handler] { handler.TouchButtonSkipReleased(); });

    GameObject& options = world.CreateObject("Options Button", &root);
    Place(options, {0, 0}, {}, {kOptionsSize, kOptionsSize});
    controls.options = &Control(options, TouchSprites::kOptions, {kOptionsSize, kOptionsSize});
    controls.options->onClick.Add([&handler] { handler.TouchButtonOptions(); });
    controls.padRect = pad.GetComponent<RectTransform>();

    // One interface pixel per picture pixel whichever way the screen is held: the picture's short
    // side is 216 pixels (the HUD's own reference).
    if (eng::Canvas* canvas = t_CanvasRoot.GetComponent<eng::Canvas>()) {
        canvas->Scaler().referenceResolution = {kReferenceSide, kReferenceSide};
        canvas->Scaler().matchMode = eng::ScreenMatchMode::Expand;
    }
    TouchTargetSizer& sizer = root.AddComponent<TouchTargetSizer>();
    sizer.m_Controls = controls;
    root.AddComponent<OrientationCallback>().m_Apply = [controls, &sizer](OrientationMode t_Orientation) {
        sizer.m_Orientation = t_Orientation;
        LayOutTouchControls(controls, t_Orientation);
    };
    LayOutTouchControls(controls, OrientationMode::LANDSCAPE);
    return controls;
}

TouchLayout LayOutTouchControls(const TouchControls& t_Controls, OrientationMode t_Orientation) {
    if (t_Controls.root == nullptr) return {};
    const RectTransform* rootRect = t_Controls.root->GetComponent<RectTransform>();
    const Vector2 interface = rootRect != nullptr ? rootRect->size() : Vector2{};
    const float minimum = ThumbSide(t_Controls.root->GetWorld());
    const auto layOut = [&](FireSide t_Side) { return LayOutTouchTargets(interface, minimum, t_Side, t_Orientation); };
    const TouchLayout layout = layOut(ChosenFireSide(t_Controls));
    if (t_Controls.padRect != nullptr) {
        t_Controls.padRect->SetAnchoredPosition(layout.pad.Min());
        t_Controls.padRect->SetSizeDelta(layout.pad.size());
    }
    // Each placement keeps its own place, so a switch of the options takes effect at once.
    SetRect(t_Controls.fireRight, layOut(FireSide::RIGHT).fire);
    SetRect(t_Controls.fireMiddle, layOut(FireSide::MIDDLE).fire);
    SetRect(t_Controls.fireLeft, layOut(FireSide::LEFT).fire);
    SetRect(t_Controls.skip, layout.skip);
    SetRect(t_Controls.options, layout.options);
    return layout;
}

}  // namespace qm
