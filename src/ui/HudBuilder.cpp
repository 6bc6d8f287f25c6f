/*
 * Builds the HUD as one tree of objects under its own canvas and hands the finished pieces to
 * UIMaster and the returned HudParts. BuildHud sets up the canvas and the nested roots, then calls
 * a Builder whose small helpers make an object, its rectangle and its image, and whose larger ones
 * combine these into panels. Rectangles placed by element name are also registered with
 * HudOrientation; those given fixed numbers are not. Creation order matters twice: later siblings
 * draw over earlier ones, and the shell pool has to exist before the weapon panel that keeps a
 * pointer to it.
 */
#include "ui/HudBuilder.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenLibrary.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/CutscenePlayer.hpp"
#include "ui/GUIItemStatus.hpp"
#include "ui/GUILevelStarter.hpp"
#include "ui/GUINoticeLine.hpp"
#include "ui/HealthWidgets.hpp"
#include "ui/HudOrientation.hpp"
#include "ui/InterfaceWidgets.hpp"
#include "ui/QuillTypeWriter.hpp"
#include "ui/ShellPoolGUI.hpp"
#include "ui/UIMaster.hpp"
#include "ui/WeaponWidgets.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::Vector2;

namespace Sprites {
constexpr const char* kHeart = "ui/hud/heart";
constexpr const char* kHeartEmpty = "ui/hud/heart_empty";
constexpr const char* kRound = "ui/hud/round";
constexpr const char* kRoundEmpty = "ui/hud/round_empty";
constexpr const char* kPulseHeart = "ui/hud/pulse_heart";
// A name for SpriteLibrary::Frames(), which yields the whole set of pulse curves, unlike the
// single sprites around it that go through Get().
constexpr const char* kPulse = "ui/hud/pulse";
constexpr const char* kMonitor = "ui/hud/monitor";
constexpr const char* kLoading = "ui/hud/loading";
constexpr const char* kSaving = "ui/hud/saving";
constexpr const char* kGas = "ui/hud/gas";
constexpr const char* kUpgradeHeld = "ui/hud/upgrade_held";
}  // namespace Sprites

namespace Animations {
constexpr const char* kShell = "ui/shell";
constexpr const char* kCutins = "ui/cutins";
// Looked up in the animator library, while the sprite constant of the same name goes to the sprite
// library; the loading indicator uses both.
constexpr const char* kLoading = "ui/loading";
}  // namespace Animations

// Holds references only, so it must not outlive the BuildHud call that makes it. The callbacks it
// leaves behind capture the image they drive, not the builder.
struct Builder {
    eng::World& world;
    const HudLayout& layout;
    HudOrientation& placed;

    // The cells store this raw pointer for later swaps between filled and empty, so the library's
    // sprite has to outlive them.
    const eng::Sprite* Sprite(const std::string& t_Name) const {
        return world.GetService<eng::SpriteLibrary>().Get(t_Name);
    }

    GameObject& Object(const std::string& t_Name, GameObject& t_Parent) const {
        return world.CreateObject(t_Name, &t_Parent);
    }

    RectTransform& Place(GameObject& t_Object, const HudPlacement& t_Placement) const {
        // This is where an object gets its RectTransform, so an object is placed once, and before
        // anything asks for that component, as the shells' physics does.
        RectTransform& rect = t_Object.AddComponent<RectTransform>();
        ApplyPlacement(rect, t_Placement);
        return rect;
    }
    // An element of the layout file: it moves when the screen turns.
    RectTransform& Place(GameObject& t_Object, const char* t_Element) const {
        // Building uses the wide-screen place whatever the screen; the name is tracked along with
        // the rectangle so that the portrait place can be looked up later. A name the file lacks
        // still gets a rectangle, from the layout's default placement.
        RectTransform& rect = Place(t_Object, layout.Element(t_Element));
        placed.Track(t_Element, rect);
        return rect;
    }
    RectTransform& At(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Position, Vector2 t_Size) const {
        // The anchor doubles as the pivot: {0.5, 0.5} centres the object on its parent, and {0,
        // 0.5} sets the middle of its left edge on the middle of the parent's left edge.
        return Place(t_Object, HudPlacement{t_Anchor, t_Anchor, t_Position, t_Size});
    }
    RectTransform& Stretch(GameObject& t_Object, float t_Inset = 0.0f) const {
        RectTransform& rect = t_Object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        // With the anchors at the parent's corners the size is a difference from the parent's, and
        // the inset counts once for each side: an inset of 1 in a 40 x 20 parent gives -2 both
        // ways, so 38 x 18.
        rect.SetSizeDelta({-2.0f * t_Inset, -2.0f * t_Inset});
        return rect;
    }

    eng::UIImage& Image(GameObject& t_Object, const eng::Sprite* t_Sprite) const {
        eng::UIImage& image = t_Object.AddComponent<eng::UIImage>(t_Sprite);
        // HUD pictures only show state, so they are taken out of pointer hit testing.
        image.SetRaycastTarget(false);
        return image;
    }

    // A plate in the ground tone with a light rim: what keeps icons and text readable over any floor.
    GameObject& Plate(const std::string& t_Name, GameObject& t_Parent, const char* t_Element) const {
        GameObject& plate = Object(t_Name, t_Parent);
        Place(plate, t_Element);
        Image(plate, nullptr).SetColor(eng::Color::White());
        // The black face is one unit smaller on each side than the white plate under it, and what
        // stays uncovered is the rim. Content that callers add to the returned plate is created
        // after the face and so draws over it.
        GameObject& face = Object("Face", plate);
        Stretch(face, 1.0f);
        Image(face, nullptr).SetColor(eng::Color::Black());
        return plate;
    }

    eng::Tween& Tween(GameObject& t_Object, const char* t_Preset) const {
        // Presets live under a common prefix: "Shake" is looked up as "hud/Shake". The tween is
        // added to the object given, so that object and its children are what it moves.
        return world.GetService<eng::TweenLibrary>().AddTo(t_Object, std::string("hud/") + t_Preset);
    }

    // An animator that shows its frames on an image; a frame with no sprite hides the image.
    eng::Animator& AnimatedImage(GameObject& t_Object, eng::UIImage& t_Image, const std::string& t_Controller) const {
        eng::Animator& animator = t_Object.AddComponent<eng::Animator>();
        // An empty name leaves the animator without a state machine. The portrait is built this
        // way, because its controller depends on the class and arrives later through SetPortrait.
        if (!t_Controller.empty()) animator.SetController(world.GetService<eng::AnimatorLibrary>().Get(t_Controller));
        // The callback keeps a reference to the image, so the image must live as long as the
        // animator; the callers here put both on the same object.
        animator.SetFrameSink([&t_Image](const eng::Sprite* t_Sprite) {
            t_Image.SetSprite(t_Sprite);
            // An image without a sprite can still draw as a plain block, which is what the plates
            // rely on, so an empty frame has to switch the image off.
            t_Image.SetEnabled(t_Sprite != nullptr);
        });
        return animator;
    }

    // Makes one heart or one round. The object is centred vertically on its bar and t_Position.x
    // is measured from the bar's left end, so the callers' index times step gives an even row.
    GUIFilledElement& Cell(GameObject& t_Parent, const std::string& t_Name, Vector2 t_Position, Vector2 t_Size,
                           const char* t_Filled, const char* t_Empty) const {
        GameObject& object = Object(t_Name, t_Parent);
        At(object, {0, 0.5f}, t_Position, t_Size).SetPivot({0, 0.5f});
        GUIFilledElement& cell = object.AddComponent<GUIFilledElement>();
        cell.m_FilledHealthSprite = Sprite(t_Filled);
        cell.m_UnfilledHealthSprite = Sprite(t_Empty);
        // Starts on the empty sprite to agree with m_Filled being false, and stays hidden until
        // the bar turns the cell on.
        cell.m_HealthImage = &Image(object, cell.m_UnfilledHealthSprite);
        cell.m_HealthImage->SetEnabled(false);
        // The returned tweens are not stored: the cell replays its own by these two names, so both
        // have to be on the cell's object.
        Tween(object, GUIFilledElement::kEnableTween);
        Tween(object, GUIFilledElement::kDisableTween);
        return cell;
    }

    // Builds the portrait, the heart row and the pulse monitor on one plate and links all three to
    // the controller, which passes each health change on to them.
    GUIHealthController& HealthPanel(GameObject& t_Status) const {
        GameObject& panel = Plate("Health Panel", t_Status, "HealthPanel");
        GUIHealthController& health = panel.AddComponent<GUIHealthController>();

        GameObject& portraitObject = Object("Portrait", panel);
        Place(portraitObject, "Portrait");
        eng::UIImage& portraitImage = Image(portraitObject, nullptr);
        // Hidden until the animator delivers a frame with a sprite, which cannot happen before
        // SetPortrait has given it a controller.
        portraitImage.SetEnabled(false);
        GUIHealthPortrait& portrait = portraitObject.AddComponent<GUIHealthPortrait>();
        portrait.m_PortraitAnimator = &AnimatedImage(portraitObject, portraitImage, "");
        health.m_HealthPortrait = &portrait;

        GameObject& barObject = Object("Health Bar", panel);
        Place(barObject, "HealthBar");
        GUIHealthBar& bar = barObject.AddComponent<GUIHealthBar>();
        const Vector2 heartSize{7, 7};
        // The cells are made up front, so m_HealthCells is the most hearts the bar has to work
        // with. With the default step of 8 and hearts 7 wide there is a gap of 1: "Heart 3" starts
        // at 16, and eight hearts span 7 * 8 + 7 = 63.
        for (int i = 0; i < layout.m_HealthCells; ++i)
            bar.m_HealthElements.push_back(&Cell(barObject, "Heart " + std::to_string(i + 1),
                                                 {static_cast<float>(i) * layout.m_HealthCellStep, 0}, heartSize,
                                                 Sprites::kHeart, Sprites::kHeartEmpty));
        health.m_HealthBar = &bar;

        GameObject& pulseObject = Object("Pulse Monitor", panel);
        Place(pulseObject, "Pulse");
        GUIHealthPulse& pulse = pulseObject.AddComponent<GUIHealthPulse>();
        // Sits on the monitor's root, so the heart, the frame and the curve shake as one.
        pulse.m_ShakeAnimation = &Tween(pulseObject, "Shake");
        GameObject& heart = Object("Heart", pulseObject);
        At(heart, {0, 0.5f}, {0, 0}, {7, 7}).SetPivot({0, 0.5f});
        pulse.m_HeartImage = &Image(heart, Sprite(Sprites::kPulseHeart));
        GameObject& frame = Object("Monitor", pulseObject);
        Place(frame, "PulseWindow");
        pulse.m_PulseMask = &Image(frame, Sprite(Sprites::kMonitor));
        // The clipping happens on this inner object, not on the frame image stored as m_PulseMask.
        // The inset of 1 keeps the moving curve off the frame's border.
        GameObject& window = Object("Window", frame);
        Stretch(window, 1.0f);
        window.AddComponent<eng::RectMask>();
        GameObject& line = Object("Base Line", window);
        // The length is fixed rather than taken from the window; the mask cuts off whatever
        // reaches past the window's edges.
        At(line, {0.5f, 0.5f}, {0, 0}, {64, 1});
        pulse.m_PulseLine = &Image(line, nullptr);
        // Created after the base line, so the curve draws over it.
        GameObject& curve = Object("Curve", window);
        At(curve, {0, 0.5f}, {0, 0}, {48, 7}).SetPivot({0, 0.5f});
        pulse.m_PulseImage = &Image(curve, nullptr);
        // The tween is on the curve alone, so the window and its mask stay still while the curve
        // scrolls behind them.
        pulse.m_PulseAnimation = &Tween(curve, "Pulse");
        pulse.m_PulseSprites = world.GetService<eng::SpriteLibrary>().Frames(Sprites::kPulse);
        health.m_HealthPulse = &pulse;
        return health;
    }

    // The day in play, on its own small plate below the weapon panel.
    eng::UIText& DayLabel(GameObject& t_Status) const {
        GameObject& plate = Plate("Day Label", t_Status, "DayLabel");
        return PlateText(plate);
    }

    GUINoticeLine& NoticeLine(GameObject& t_Canvas) const {
        GameObject& holder = Object("Notice Line", t_Canvas);
        Stretch(holder);
        // The component goes on the stretched holder and not on the plate, so hiding the plate
        // leaves the component's own object active and able to show it again.
        GUINoticeLine& line = holder.AddComponent<GUINoticeLine>();
        GameObject& plate = Plate("Notice", holder, "Notice");
        line.m_Plate = &plate;
        line.m_Text = &PlateText(plate);
        plate.SetActive(false);
        return line;
    }

    eng::UIText& PlateText(GameObject& t_Plate) const {
        GameObject& object = Object("Text", t_Plate);
        // Two units of inset: one for the plate's rim and one of clearance between the rim and the
        // letters.
        Stretch(object, 2.0f);
        eng::UIText& text = object.AddComponent<eng::UIText>();
        text.SetAlignment(eng::TextAlign::Center);
        text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
        text.SetWrap(false);
        return text;
    }

    // One item of the status row: a black 14 x 14 square with a 12 x 12 icon, leaving a margin of
    // 1. Each is created at the row's left end and hidden, so the indicators overlap until the row
    // spreads them out.
    GameObject& Indicator(GameObject& t_Row, const std::string& t_Name, const eng::Sprite* t_Icon) const {
        GameObject& plate = Object(t_Name, t_Row);
        At(plate, {0, 0.5f}, {0, 0}, {14, 14}).SetPivot({0, 0.5f});
        Image(plate, nullptr).SetColor(eng::Color::Black());
        GameObject& icon = Object("Icon", plate);
        At(icon, {0.5f, 0.5f}, {0, 0}, {12, 12});
        Image(icon, t_Icon);
        plate.SetActive(false);
        return plate;
    }

    GUIItemStatus& ItemRow(GameObject& t_Status) const {
        GameObject& row = Object("Item Status", t_Status);
        Place(row, "Items");
        GUIItemStatus& items = row.AddComponent<GUIItemStatus>();
        // The row gets the distance between icons because no position is worked out here. The
        // default of 15 leaves 1 between squares 14 wide.
        items.m_IconStep = layout.m_ItemStep;
        const auto upgrade = [this](const char* t_Name) { return Sprite(std::string("ui/upgrades/") + t_Name); };
        items.m_ItemGasCan = &Indicator(row, "Gas Can", Sprite(Sprites::kGas));
        items.m_ItemUpgrade = &Indicator(row, "Upgrade", Sprite(Sprites::kUpgradeHeld));
        // Both health indicators show the same picture but are separate objects, so each can be
        // shown without the other. The two ammo indicators work the same way.
        items.m_UpgradeHealth_1 = &Indicator(row, "Health 1", upgrade("health"));
        items.m_UpgradeHealth_2 = &Indicator(row, "Health 2", upgrade("health"));
        items.m_MedkitUpgrade = &Indicator(row, "Medkit", upgrade("medkit"));
        items.m_UpgradeMelee = &Indicator(row, "Melee", upgrade("knife"));
        items.m_UpgradeFlashlight = &Indicator(row, "Flashlight", upgrade("flashlight"));
        items.m_UpgradeAmmo_1 = &Indicator(row, "Ammo 1", upgrade("ammo"));
        items.m_UpgradeAmmo_2 = &Indicator(row, "Ammo 2", upgrade("ammo"));
        items.m_UpgradeSawedOff = &Indicator(row, "Sawed Off", upgrade("sawedoff"));
        items.m_UpgradeScope = &Indicator(row, "Scope", upgrade("scope"));
        items.m_UpgradePierce = &Indicator(row, "Pierce", upgrade("pierce"));
        items.m_UpgradeKnockback = &Indicator(row, "Knockback", upgrade("knockback"));
        items.m_UpgradeSledgehammer = &Indicator(row, "Sledgehammer", upgrade("sledgehammer"));
        return items;
    }

    // Makes every shell in advance, m_ShellCount of them, so that throwing one reuses an object of
    // the pool instead of creating it.
    ShellPoolGUI& Shells(GameObject& t_Canvas) const {
        GameObject& layer = Object("Shells", t_Canvas);
        Stretch(layer);
        ShellPoolGUI& pool = layer.AddComponent<ShellPoolGUI>();
        for (int i = 0; i < layout.m_ShellCount; ++i) {
            GameObject& object = Object("Shell [" + std::to_string(i) + "]", layer);
            At(object, {0.5f, 0.5f}, {0, 0}, {4, 4});
            EjectedShell2D& shell = object.AddComponent<EjectedShell2D>();
            shell.m_ShellImage = &Image(object, nullptr);
            shell.m_ShellAnimator = &AnimatedImage(object, *shell.m_ShellImage, Animations::kShell);
            GUIPhysicsElement& physics = object.AddComponent<GUIPhysicsElement>();
            // Found because At() has just added the RectTransform; the physics element needs the
            // rectangle it is to move.
            physics.m_RectTransform = object.GetComponent<RectTransform>();
            physics.m_FastFallObject = true;
            shell.m_GUIPhysics2D = &physics;
            // The two forces are bounds for each axis: by default 40 to 100 in x and 250 to 350 in
            // y. The layout parser rejects a file whose minimum exceeds its maximum on either
            // axis.
            shell.m_MinimumEjectForce = layout.m_ShellForceMin;
            shell.m_MaximumEjectForce = layout.m_ShellForceMax;
            shell.m_RandomXAxis = true;
            // Comes after the image, the animator and the physics are linked, so the shell is
            // complete before it is first hidden and enters the pool.
            shell.Hide();
            pool.m_PooledObjs.push_back(&shell);
        }
        return pool;
    }

    // Needs the finished pool, because the ammunition bar built here stores a pointer to it and
    // throws its shells from it.
    GUIWeaponController& WeaponPanel(GameObject& t_Status, ShellPoolGUI& t_Shells) const {
        GameObject& panel = Plate("Weapon Panel", t_Status, "WeaponPanel");
        GUIWeaponController& weapon = panel.AddComponent<GUIWeaponController>();

        GameObject& gun = Object("Weapon", panel);
        Place(gun, "WeaponImage");
        weapon.m_WeaponTypeImage = &Image(gun, nullptr);
        weapon.m_FireAnimation = &Tween(gun, "Fire");
        // A child stretched over the gun's picture, so it keeps the gun's exact rectangle and
        // follows it when the "Fire" tween moves the gun. It stays off until a shot is shown.
        GameObject& fire = Object("Weapon Fire", gun);
        Stretch(fire);
        weapon.m_WeaponFireImage = &Image(fire, nullptr);
        weapon.m_WeaponFireImage->SetEnabled(false);

        GameObject& round = Object("Ammo Type", panel);
        Place(round, "AmmoType");
        weapon.m_AmmoTypeImage = &Image(round, nullptr);

        GameObject& barObject = Object("Ammo Bar", panel);
        Place(barObject, "AmmoBar");
        GUIAmmoBar& bar = barObject.AddComponent<GUIAmmoBar>();
        bar.m_ShellEjectionPool = &t_Shells;
        // Same scheme as the hearts: rounds 4 wide at the default step of 5 leave a gap of 1, and
        // eight of them span 7 * 5 + 4 = 39.
        for (int i = 0; i < layout.m_AmmoCells; ++i)
            bar.m_BulletElements.push_back(&Cell(barObject, "Round " + std::to_string(i + 1),
                                                 {static_cast<float>(i) * layout.m_AmmoCellStep, 0}, {4, 8},
                                                 Sprites::kRound, Sprites::kRoundEmpty));
        weapon.m_AmmoGUI = &bar;
        return weapon;
    }

    CutscenePlayer& Cutscenes(GameObject& t_Gameplay) const {
        GameObject& panel = Object("Cutscene Player", t_Gameplay);
        Place(panel, "Cutscene");
        eng::UIImage& image = Image(panel, nullptr);
        // Off from the start, so the panel shows nothing until the cut-in animator delivers a
        // frame with a sprite.
        image.SetEnabled(false);
        CutscenePlayer& player = panel.AddComponent<CutscenePlayer>();
        player.m_CutscenePlayer = &AnimatedImage(panel, image, Animations::kCutins);
        return player;
    }

    // Makes a line of text together with the typewriter that prints it. The text is returned and
    // the typewriter comes back through t_Typer, so a caller can fill a widget's field directly.
    eng::UIText& TypedLine(GameObject& t_Parent, const std::string& t_Name, const char* t_Element,
                           QuillTypeWriter*& t_Typer) const {
        GameObject& object = Object(t_Name, t_Parent);
        Place(object, t_Element);
        eng::UIText& text = object.AddComponent<eng::UIText>();
        text.SetAlignment(eng::TextAlign::Center);
        text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
        text.SetWrap(false);
        QuillTypeWriter& typer = object.AddComponent<QuillTypeWriter>();
        typer.m_TargetTextMesh = &text;
        typer.m_TimeToPrint = layout.m_TypeTime;
        typer.UseGameClips();
        t_Typer = &typer;
        return text;
    }

    // The starter component sits on a stretched root that stays active; only the "Typing" plate
    // below it is switched on and off, and the show and hide tweens belong to that plate.
    GUILevelStarter& Banner(GameObject& t_Canvas) const {
        GameObject& root = Object("Level Start", t_Canvas);
        Stretch(root);
        GUILevelStarter& banner = root.AddComponent<GUILevelStarter>();
        banner.m_LevelStartWaitTime = layout.m_LevelStartWaitTime;

        GameObject& typing = Plate("Typing", root, "Banner");
        banner.m_TypingGUI = &typing;
        banner.m_ShowAnimation = &Tween(typing, "Show");
        banner.m_HideAnimation = &Tween(typing, "Hide");
        // The returned text is dropped, since the day's line is reached through its typewriter,
        // which holds the text as its target. The level name below keeps both.
        TypedLine(typing, "Day", "BannerDay", banner.m_DayTyperGUI);
        GameObject& line = Object("Line", typing);
        Place(line, "BannerLine");
        banner.m_HorizontalLine = &Image(line, nullptr);
        banner.m_LineAnimation = &Tween(line, "Line");
        banner.m_LevelText = &TypedLine(typing, "Level Name", "BannerLevel", banner.m_LevelTyperGUI);
        // Hidden only once its children and tweens are in place, so the banner can be shown later
        // without further building.
        typing.SetActive(false);
        return banner;
    }

    // A full picture placed by the layout file, unlike the item indicators of the same name. A
    // null t_Animation leaves the given sprite standing still, as for "Saving"; otherwise the
    // animator's frames replace it, as for "Loading".
    GameObject& Indicator(GameObject& t_Canvas, const std::string& t_Name, const char* t_Element, const char* t_Sprite,
                          const char* t_Animation) const {
        GameObject& object = Object(t_Name, t_Canvas);
        Place(object, t_Element);
        eng::UIImage& image = Image(object, Sprite(t_Sprite));
        if (t_Animation) AnimatedImage(object, image, t_Animation);
        object.SetActive(false);
        return object;
    }
};

}  // namespace

HudParts BuildHud(eng::World& t_World, UIMaster& t_Master, const HudLayout& t_Layout) {
    HudParts parts;
    eng::World::ConstructionScope scope(t_World);

    GameObject& canvasObject = t_World.CreateObject("HUD Status Canvas");
    // Has to exist before the Builder, because placing any named element registers it here.
    HudOrientation& orientation = canvasObject.AddComponent<HudOrientation>();
    orientation.m_Layout = t_Layout;
    t_Master.m_HudOrientation = &orientation;
    parts.orientation = &orientation;
    const Builder b{t_World, t_Layout, orientation};
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.SetSortingOrder(kHudCanvasOrder);
    // A square reference that fits the picture at a whole scale both ways: the game's own
    // 384 x 216 and a portrait 216 x 384 both draw the HUD at one pixel per interface pixel.
    canvas.Scaler().referenceResolution = t_Layout.m_ReferenceResolution;
    // Expand scales by the smaller of the two ratios, so nothing of the reference is cut off: 384
    // x 216 against 216 x 216 gives 1.78 and 1, hence a scale of 1 with spare width at the sides.
    canvas.Scaler().matchMode = eng::ScreenMatchMode::Expand;

    // Three nested groups, each stretched over the whole canvas: hiding the root hides all of
    // them, hiding "Gameplay" also hides the cut-ins, and hiding "Status" takes away only the
    // panels.
    GameObject& root = t_World.CreateObject("User Interface", &canvasObject);
    b.Stretch(root);
    GameObject& gameplay = t_World.CreateObject("Gameplay", &root);
    b.Stretch(gameplay);
    GameObject& status = t_World.CreateObject("Status", &gameplay);
    b.Stretch(status);

    t_Master.m_UserInterfaceGUI = &root;
    t_Master.m_GameplayGUI = &gameplay;
    t_Master.m_StatusGUI = &status;
    t_Master.m_HealthGUI = &b.HealthPanel(status);
    t_Master.m_ItemGUI = &b.ItemRow(status);
    // Created after the interface's root, so the shells fly over the panels they come out of.
    ShellPoolGUI& shells = b.Shells(canvasObject);
    parts.shells = &shells;
    t_Master.m_ShellPool = &shells;
    // Built after the shells but placed under the status group, which belongs to the earlier root,
    // so the shells still draw over this panel.
    t_Master.m_WeaponGUI = &b.WeaponPanel(status, shells);
    parts.cutscenes = &b.Cutscenes(gameplay);
    t_Master.m_CutscenePlayer = parts.cutscenes;

    t_Master.m_DayLabel = &b.DayLabel(status);
    // Beside the interface's root, so a notice reads to its end while the root is hidden.
    t_Master.m_NoticeLine = &b.NoticeLine(canvasObject);
    t_Master.m_levelStartGUI = &b.Banner(canvasObject);
    t_Master.m_LoadingCanvas =
        &b.Indicator(canvasObject, "Loading", "Loading", Sprites::kLoading, Animations::kLoading);
    t_Master.m_SavingCanvas = &b.Indicator(canvasObject, "Saving", "Saving", Sprites::kSaving, nullptr);
    // The pointers do not own anything: the objects belong to the world, and the cut-in player and
    // the shell pool are the same ones the coordinator was given.
    return parts;
}

}  // namespace qm
