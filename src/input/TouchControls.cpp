#include "input/TouchControls.hpp"

#include <string>

#include "device/OrientationCallback.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectPlacement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "input/TouchInputHandler.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::UIButton;
using eng::UIImage;
using eng::Vector2;

constexpr float kMargin = 8.0f;
// On an upright phone the thumbs rest higher than the bottom edge (and its gesture bar).
constexpr float kPortraitLift = 32.0f;
constexpr float kPadSize = 48.0f;
constexpr float kFireSize = 32.0f;
constexpr float kSkipSize = 24.0f;
constexpr float kOptionsSize = 16.0f;
// Half of full alpha: a pixel of a sprite is either opaque or clear, so any value in between
// tests "opaque".
constexpr float kHitThreshold = 0.5f;
// Dark enough to turn the light face of a control dark on the one-bit picture.
constexpr eng::Color kPressedTint{110, 110, 110, 255};

eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, t_Anchor, t_Position, t_Size);
}

// A control whose own opaque pixels catch the pointer, and whose face darkens while it is
// pressed: on a touch screen being under the finger is the feedback the player needs. A mouse
// merely resting on a control leaves it as it is: on the one-bit picture the darkened face
// would vanish into the dark background, and a resting pointer presses nothing.
UIButton& Control(GameObject& t_Object, const std::string& t_Sprite) {
    const eng::SpriteLibrary& sprites = t_Object.GetWorld().GetService<eng::SpriteLibrary>();
    UIImage& image = t_Object.AddComponent<UIImage>(sprites.Get(t_Sprite));
    image.SetAlphaHitTestMinimumThreshold(kHitThreshold);
    UIButton& button = t_Object.AddComponent<UIButton>();
    button.SetTransition(eng::Transition::ColorTint);
    button.Colors().highlighted = button.Colors().normal;
    button.Colors().pressed = kPressedTint;
    // The keyboard has its own path; focus moves between menu entries, never onto these.
    button.SetNavigationMode(eng::NavigationMode::None);
    return button;
}

UIButton& FireButton(GameObject& t_Root, const std::string& t_Name, Vector2 t_Anchor, Vector2 t_Position,
                     TouchInputHandler& t_Handler) {
    GameObject& object = t_Root.GetWorld().CreateObject(t_Name, &t_Root);
    Place(object, t_Anchor, t_Position, {kFireSize, kFireSize});
    UIButton& button = Control(object, TouchSprites::kFire);
    button.onPointerDown.Add([&t_Handler] { t_Handler.TouchButtonFireDown(); });
    button.onPointerUp.Add([&t_Handler] { t_Handler.TouchButtonFireReleased(); });
    return button;
}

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

    // Each zone covers its half of the pad; the wedge's own pixels decide where it is touched.
    struct ZoneLayout {
        const char* name;
        const char* sprite;
        Vector2 anchor;
        Vector2 size;
        void (TouchInputHandler::*enter)();
        void (TouchInputHandler::*exit)();
    };
    const float half = kPadSize / 2.0f;
    const ZoneLayout zones[4] = {
        {"Pad Up",
         TouchSprites::kPadUp,
         {0.5f, 1.0f},
         {kPadSize, half},
         &TouchInputHandler::TouchInputEnterUp,
         &TouchInputHandler::TouchInputExitUp},
        {"Pad Down",
         TouchSprites::kPadDown,
         {0.5f, 0.0f},
         {kPadSize, half},
         &TouchInputHandler::TouchInputEnterDown,
         &TouchInputHandler::TouchInputExitDown},
        {"Pad Left",
         TouchSprites::kPadLeft,
         {0.0f, 0.5f},
         {half, kPadSize},
         &TouchInputHandler::TouchInputEnterLeft,
         &TouchInputHandler::TouchInputExitLeft},
        {"Pad Right",
         TouchSprites::kPadRight,
         {1.0f, 0.5f},
         {half, kPadSize},
         &TouchInputHandler::TouchInputEnterRight,
         &TouchInputHandler::TouchInputExitRight},
    };
    for (int i = 0; i < 4; ++i) {
        const ZoneLayout& z = zones[i];
        GameObject& object = world.CreateObject(z.name, &pad);
        Place(object, z.anchor, {0, 0}, z.size);
        UIButton& button = Control(object, z.sprite);
        const auto enter = z.enter;
        const auto exit = z.exit;
        button.onPointerEnter.Add([&handler, enter] { (handler.*enter)(); });
        button.onPointerDown.Add([&handler, enter] { (handler.*enter)(); });
        button.onPointerExit.Add([&handler, exit] { (handler.*exit)(); });
        controls.pad[static_cast<std::size_t>(i)] = &button;
    }

    controls.fireRight = &FireButton(root, "Fire Button Right", {1, 0}, {}, handler);
    controls.fireMiddle = &FireButton(root, "Fire Button Middle", {0.5f, 0}, {}, handler);
    controls.fireLeft = &FireButton(root, "Fire Button Left", {0, 0}, {}, handler);
    controls.fireMiddle->GetGameObject().SetActive(false);
    controls.fireLeft->GetGameObject().SetActive(false);
    handler.m_FireButtonLeft = &controls.fireLeft->GetGameObject();
    handler.m_FireButtonRight = &controls.fireRight->GetGameObject();
    handler.m_FireButtonMiddle = &controls.fireMiddle->GetGameObject();

    GameObject& skip = world.CreateObject("Skip Button", &root);
    Place(skip, {1, 0}, {}, {kSkipSize, kSkipSize});
    controls.skip = &Control(skip, TouchSprites::kSkip);
    controls.skip->onPointerDown.Add([&handler] { handler.TouchButtonSkipDown(); });
    controls.skip->onPointerUp.Add([&handler] { handler.TouchButtonSkipReleased(); });

    GameObject& options = world.CreateObject("Options Button", &root);
    Place(options, {1, 1}, {-kMargin, -kMargin}, {kOptionsSize, kOptionsSize});
    controls.options = &Control(options, TouchSprites::kOptions);
    controls.options->onClick.Add([&handler] { handler.TouchButtonOptions(); });
    controls.padRect = pad.GetComponent<RectTransform>();

    // One interface pixel per picture pixel whichever way the screen is held: the picture's short
    // side is 216 pixels (the HUD's own reference).
    if (eng::Canvas* canvas = t_CanvasRoot.GetComponent<eng::Canvas>()) {
        canvas->Scaler().referenceResolution = {kReferenceSide, kReferenceSide};
        canvas->Scaler().matchMode = eng::ScreenMatchMode::Expand;
    }
    root.AddComponent<OrientationCallback>().m_Apply = [controls](OrientationMode t_Orientation) {
        LayOutTouchControls(controls, t_Orientation);
    };
    LayOutTouchControls(controls, OrientationMode::LANDSCAPE);
    return controls;
}

float TouchControlsLift(OrientationMode t_Orientation) {
    return t_Orientation == OrientationMode::PORTRAIT ? kPortraitLift : kMargin;
}

void LayOutTouchControls(const TouchControls& t_Controls, OrientationMode t_Orientation) {
    const float lift = TouchControlsLift(t_Orientation);
    const auto at = [](eng::UIButton* t_Button, Vector2 t_Position) {
        if (t_Button == nullptr) return;
        if (RectTransform* rect = t_Button->GetGameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition(t_Position);
    };
    if (t_Controls.padRect != nullptr) t_Controls.padRect->SetAnchoredPosition({kMargin, lift});
    at(t_Controls.fireRight, {-kMargin, lift});
    at(t_Controls.fireMiddle, {0, lift});
    at(t_Controls.fireLeft, {kMargin + kPadSize + kMargin, lift});
    at(t_Controls.skip, {-(kMargin + (kFireSize - kSkipSize) / 2.0f), lift + kFireSize + kMargin});
    at(t_Controls.options, {-kMargin, -kMargin});
}

}  // namespace qm
