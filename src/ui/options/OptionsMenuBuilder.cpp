/*
 * Builds the whole options menu in code: a canvas of its own, the GUIOptionsMenu on a root object,
 * and under it a framed panel with the settings, keys and leaderboard pages. Builder supplies the
 * pieces, from placed rectangles and texts up to framed buttons and complete rows. Each page
 * function stores pointers to its controls in the menu, wires the presses, and ends by handing its
 * rows to LinkRows for navigation. The press handlers hold references to the menu and to the
 * components they call, so those must live as long as the buttons do. The menu therefore has to
 * exist before any page is built.
 */
#include "ui/options/OptionsMenuBuilder.hpp"

#include <array>
#include <string>
#include <vector>

#include "core/ControlBindings.hpp"
#include "core/PreferenceKeys.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/InterfaceWidgets.hpp"
#include "ui/RowNavigation.hpp"
#include "ui/options/GUIKeyBindings.hpp"
#include "ui/options/GUIOptionsMenu.hpp"
#include "ui/options/GUITextField.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::RectTransform;
using eng::Vector2;

namespace Sprites {
constexpr const char* kVolumeTrack = "ui/options/volume_track";
constexpr const char* kVolumeFill = "ui/options/volume_fill";
constexpr const char* kCheckOn = "ui/options/check_on";
constexpr const char* kCheckOff = "ui/options/check_off";
}  // namespace Sprites

// The panel: 208 x 204 in the middle of the interface, narrow enough for an upright phone's
// 216-pixel-wide picture and short enough for a landscape one's 216 pixels of height. Rows of 16
// pixels from the top, labels on the left, controls from kControlX to kControlX + kControlWidth.
constexpr Vector2 kPanelSize{208, 204};
// Used for both sides of the canvas's reference size. The 208 x 204 panel leaves 4 pixels free at
// the left and right of it and 6 above and below.
constexpr float kReferenceSide = 216.0f;
// Over the HUD, the other menus and the on-screen controls: the menu pauses all of them.
constexpr int kOptionsCanvasOrder = 200;
// Heights are measured from the panel's centre, upwards positive, so the panel's own edges lie at
// 102 and -102.
constexpr float kTitleY = 86.0f;
constexpr float kFirstRowY = 66.0f;
// With buttons 12 high, a step of 15 leaves 3 pixels between rows, just enough for the focus
// underline, which ends 3 pixels below its control.
constexpr float kRowStep = 15.0f;
// Labels run from -98 to -22 and controls from -20 to 98, inside panel edges at -104 and 104.
// Widening one column means moving the other.
constexpr float kLabelX = -98.0f;
constexpr float kLabelWidth = 76.0f;
constexpr float kControlX = -20.0f;
constexpr float kControlWidth = 118.0f;
constexpr float kBottomY = -82.0f;
// The focus arrow stands in the panel's left margin, level with the focused control's row.
constexpr float kArrowX = -103.0f;
constexpr float kButtonHeight = 12.0f;
// Chosen and not chosen: a choice that is not the current one loses its light rim.
constexpr eng::Color kNotChosen = eng::Color::Black();

// One button is made for each rate. Four buttons 26 wide at a step of 30 take 116 of the 118
// pixels for controls, so a fifth would not fit without narrower ones.
constexpr std::array<int, 4> kFrameRates = {30, 60, 90, 120};

// Rows count downwards from 0: row 0 is at 66, row 3 at 21 and row 8, the last of the settings, at
// -54.
float Row(int t_Row) { return kFirstRowY - kRowStep * static_cast<float>(t_Row); }

// Holds nothing but a reference to the world, which is why its methods are const. What it creates
// goes into the world's object tree, and the references it returns point there.
struct Builder {
    eng::World& world;

    const eng::Sprite* Sprite(const char* t_Name) const { return world.GetService<eng::SpriteLibrary>().Get(t_Name); }

    GameObject& Object(const std::string& t_Name, GameObject& t_Parent) const {
        return world.CreateObject(t_Name, &t_Parent);
    }

    // Placed by its left edge's middle, relative to the parent's centre.
    RectTransform& At(GameObject& t_Object, Vector2 t_Position, Vector2 t_Size, Vector2 t_Pivot = {0, 0.5f}) const {
        // Both anchors sit at the parent's centre, so the size delta is the plain size. With the
        // default pivot the x position is the left edge: -98 with a width of 76 covers -98 to -22.
        RectTransform& rect = t_Object.AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot(t_Pivot);
        rect.SetAnchoredPosition(t_Position);
        rect.SetSizeDelta(t_Size);
        return rect;
    }

    void Stretch(GameObject& t_Object, float t_Inset) const {
        RectTransform& rect = t_Object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        // With the anchors on the parent's corners, the size delta is the difference from the
        // parent's size. An inset of 1 gives -2, so a face in the 208 x 204 panel is 206 x 202 and
        // a rim of one pixel shows around it.
        rect.SetSizeDelta({-2.0f * t_Inset, -2.0f * t_Inset});
    }

    eng::UIImage& Image(GameObject& t_Object, const eng::Sprite* t_Sprite, eng::Color t_Color) const {
        eng::UIImage& image = t_Object.AddComponent<eng::UIImage>(t_Sprite);
        image.SetColor(t_Color);
        return image;
    }

    eng::UIText& Text(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text, Vector2 t_Position,
                      Vector2 t_Size, eng::TextAlign t_Align) const {
        GameObject& object = Object(t_Name, t_Parent);
        // The alignment also decides what the position means: the middle of the text for centred
        // text, the middle of its left edge otherwise.
        At(object, t_Position, t_Size, t_Align == eng::TextAlign::Center ? Vector2{0.5f, 0.5f} : Vector2{0, 0.5f});
        eng::UIText& text = object.AddComponent<eng::UIText>(t_Text);
        text.SetAlignment(t_Align);
        text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
        return text;
    }

    void RowLabel(GameObject& t_Page, int t_Row, const std::string& t_Text) const {
        Text(t_Page, t_Text, t_Text, {kLabelX, Row(t_Row)}, {kLabelWidth, kButtonHeight}, eng::TextAlign::Left);
    }

    // The focus, as plain as the title's: an arrow in the margin of the focused control's row and
    // a double line under the control itself. t_Left is the control's left edge, relative to
    // the panel's centre.
    void FocusMarker(eng::UIButton& t_Button, float t_Left, float t_Width) const {
        GameObject& marker = Object("Focus", t_Button.GetGameObject());
        RectTransform& rect = marker.AddComponent<RectTransform>();
        // The marker covers its button exactly, from the button's left edge. The underline and the
        // arrow are placed against the marker, and so move with the button.
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetPivot({0.0f, 0.5f});
        rect.SetSizeDelta({t_Width, kButtonHeight});
        GameObject& line = Object("Underline", marker);
        RectTransform& lineRect = line.AddComponent<RectTransform>();
        lineRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // Hung by its top edge one pixel below the marker, so its two pixels stay clear of the
        // button's rim.
        lineRect.SetPivot({0.5f, 1.0f});
        lineRect.SetAnchoredPosition({0, -1});
        lineRect.SetSizeDelta({t_Width, 2});
        Image(line, nullptr, eng::Color::White()).SetRaycastTarget(false);
        GameObject& arrow = Object("Arrow", marker);
        // The arrow is placed from the marker's centre, which lies at t_Left + t_Width / 2 on the
        // panel; subtracting that puts it at kArrowX for any control. For a check box at -20 and
        // 12 wide, the offset is -103 + 20 - 6 = -89 from a centre at -14, which is -103.
        At(arrow, {kArrowX - t_Left - t_Width / 2.0f, 0}, {5, kButtonHeight});
        eng::UIText& text = arrow.AddComponent<eng::UIText>(">");
        text.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
        text.SetRaycastTarget(false);
        // Hidden until its button is selected; otherwise each control would start out with an
        // arrow and an underline.
        marker.SetActive(false);
        t_Button.SetSelectionMarker(&marker);
    }

    // What a caller needs for wiring a framed button: the press, the rim to tint and the text to
    // change. The pointers own nothing.
    struct Button {
        eng::UIButton* button = nullptr;
        eng::UIImage* rim = nullptr;
        eng::UIText* label = nullptr;
    };

    // A framed button: a light rim (the part a choice tints), a dark face, the label over it.
    // t_Left: its left edge relative to the panel's centre, where the parent does not say it.
    Button FramedButton(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text, Vector2 t_Position,
                        float t_Width) const {
        // For a parent centred on the panel the x position already is the left edge the focus
        // arrow needs. A parent placed elsewhere, such as the frame-rate group, has to use the
        // other overload.
        return FramedButton(t_Parent, t_Name, t_Text, t_Position, t_Width, t_Position.x);
    }
    Button FramedButton(GameObject& t_Parent, const std::string& t_Name, const std::string& t_Text, Vector2 t_Position,
                        float t_Width, float t_Left) const {
        GameObject& object = Object(t_Name, t_Parent);
        At(object, t_Position, {t_Width, kButtonHeight});
        Button built;
        // The rim is the button's whole rectangle; the face, a child one pixel smaller on each
        // side, covers all but its edge. Tinting this image therefore changes the outline alone.
        built.rim = &Image(object, nullptr, eng::Color::White());
        GameObject& face = Object("Face", object);
        Stretch(face, 1.0f);
        // The face takes no presses, leaving them to the button's own image beneath it.
        Image(face, nullptr, eng::Color::Black()).SetRaycastTarget(false);
        built.button = &object.AddComponent<eng::UIButton>();
        built.label = &Text(object, "Label", t_Text, {0, 0}, {t_Width - 2.0f, kButtonHeight}, eng::TextAlign::Center);
        built.label->GetGameObject().GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        FocusMarker(*built.button, t_Left, t_Width);
        return built;
    }

    // A volume bar: the outlined cells, and over them the filled cells shown through a mask as
    // wide as the volume.
    ImageMaskSlider& VolumeBar(GameObject& t_Page, const std::string& t_Name, Vector2 t_Position) const {
        GameObject& track = Object(t_Name, t_Page);
        At(track, t_Position, {70, 16});
        Image(track, Sprite(Sprites::kVolumeTrack), eng::Color::White()).SetRaycastTarget(false);
        GameObject& mask = Object("Mask", track);
        RectTransform& maskRect = mask.AddComponent<RectTransform>();
        maskRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        // Mask and fill are both held by their left edge, so a narrower mask cuts the cells off
        // from the right. The fill keeps its full 70 pixels and is not squeezed: a mask 35 wide
        // shows its left half.
        maskRect.SetPivot({0, 0.5f});
        maskRect.SetSizeDelta({70, 16});
        mask.AddComponent<eng::RectMask>();
        GameObject& fill = Object("Fill", mask);
        RectTransform& fillRect = fill.AddComponent<RectTransform>();
        fillRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        fillRect.SetPivot({0, 0.5f});
        fillRect.SetSizeDelta({70, 16});
        Image(fill, Sprite(Sprites::kVolumeFill), eng::Color::White()).SetRaycastTarget(false);
        ImageMaskSlider& slider = track.AddComponent<ImageMaskSlider>();
        // The slider sits on the track but works on the mask's rectangle. It is the slider that
        // the menu keeps and sets from the stored volume.
        slider.m_ImageMaskTransform = &maskRect;
        return slider;
    }

    using Controls = std::vector<eng::Selectable*>;

    // The minus button covers -20 to -6, the bar -2 to 68 and the plus button 72 to 86. The two
    // buttons are returned from left to right for the page's navigation; the bar is display only.
    Controls VolumeRow(GameObject& t_Page, GUIOptionsMenu& t_Menu, int t_Row, const char* t_Label, bool t_Music) const {
        RowLabel(t_Page, t_Row, t_Label);
        const std::string name = t_Music ? "Music Volume" : "Game Volume";
        Button down = FramedButton(t_Page, name + " Down", "-", {kControlX, Row(t_Row)}, 14);
        ImageMaskSlider& bar = VolumeBar(t_Page, name + " Bar", {kControlX + 18, Row(t_Row)});
        Button up = FramedButton(t_Page, name + " Up", "+", {kControlX + 92, Row(t_Row)}, 14);
        // The handler takes t_Music by value, since the parameter is gone when the press comes.
        // The menu is taken by reference and has to outlive the button.
        down.button->onClick.Add([&t_Menu, t_Music] { t_Menu.RequestVolumeStep(t_Music, false); });
        up.button->onClick.Add([&t_Menu, t_Music] { t_Menu.RequestVolumeStep(t_Music, true); });
        (t_Music ? t_Menu.m_MusicVolumeSlider : t_Menu.m_GameVolumeSlider) = &bar;
        // The game volume's minus button, top left on the page, is where the focus goes when the
        // settings are shown.
        if (!t_Music) t_Menu.m_FirstSettingsControl = down.button;
        return {down.button, up.button};
    }

    // Box is one of the GUICheckboxButton classes, which differ in the setting they read. The box
    // shares its object with the button, and ControlOf relies on that to find the button again.
    template <class Box>
    Box& CheckboxRow(GameObject& t_Page, int t_Row, const char* t_Label, bool t_CheckedInScene) const {
        RowLabel(t_Page, t_Row, t_Label);
        GameObject& object = Object(std::string(t_Label) + " Box", t_Page);
        At(object, {kControlX, Row(t_Row)}, {12, 12});
        // The empty box is just the picture to start with; the component puts up the sprite for
        // its real state when it first shows it.
        eng::UIImage& image = Image(object, Sprite(Sprites::kCheckOff), eng::Color::White());
        eng::UIButton& button = object.AddComponent<eng::UIButton>();
        FocusMarker(button, kControlX, 12);
        Box& box = object.AddComponent<Box>();
        // The state the box has before its setting is read. It is what shows when the box's own
        // reading leaves it alone.
        box.m_Checked = t_CheckedInScene;
        box.m_CheckboxImage = &image;
        box.m_CheckedSprite = Sprite(Sprites::kCheckOn);
        box.m_UnCheckedSprite = Sprite(Sprites::kCheckOff);
        button.onClick.Add([&box] { box.RequestCheckbox(); });
        return box;
    }

    Controls FireButtonRow(GameObject& t_Page, GUIOptionsMenu& t_Menu, int t_Row) const {
        RowLabel(t_Page, t_Row, "Fire button");
        struct Choice {
            ButtonAlignment side;
            const char* text;
        };
        // Listed in the order seen on screen, which is not the order of the enum's numbers: MIDDLE
        // is 2 but stands second. Each request therefore carries its side, and nothing may go by
        // position.
        constexpr Choice kChoices[] = {
            {ButtonAlignment::LEFT, "Left"}, {ButtonAlignment::MIDDLE, "Middle"}, {ButtonAlignment::RIGHT, "Right"}};
        float x = kControlX;
        Controls row;
        for (const Choice& c : kChoices) {
            Button b = FramedButton(t_Page, std::string("Fire ") + c.text, c.text, {x, Row(t_Row)}, 38);
            GUIAlignmentRequest& request = b.button->GetGameObject().AddComponent<GUIAlignmentRequest>();
            request.m_AlignmentType = c.side;
            request.m_OptionsMenu = &t_Menu;
            request.m_ButtonImage = b.rim;
            request.m_DisabledColor = kNotChosen;
            b.button->onClick.Add([&request] { request.RequestButtonAlignment(); });
            t_Menu.m_FireOptionButtons.push_back(&request);
            row.push_back(b.button);
            // Buttons 38 wide at a step of 40 start at -20, 20 and 60; the last one ends at 98,
            // the right edge of the controls.
            x += 40;
        }
        return row;
    }

    Controls FrameRateRow(GameObject& t_Page, GUIOptionsMenu& t_Menu, int t_Row,
                          Door<IGraphicsController> t_Graphics) const {
        RowLabel(t_Page, t_Row, "Frame rate");
        GameObject& group = Object("Frame Rate Options", t_Page);
        // The group is placed by its left edge, but its children are measured from its centre at
        // 39. That is why half of kControlWidth is taken off below.
        At(group, {kControlX, Row(t_Row)}, {kControlWidth, kButtonHeight});
        GUIFrameRateOptions& options = group.AddComponent<GUIFrameRateOptions>();
        float x = 0.0f;
        Controls row;
        for (const int rate : kFrameRates) {
            // Two coordinates are needed: the place within the group, and the left edge on the
            // panel for the focus arrow. For 60, x is 30, so the button sits at 30 - 59 = -29 in
            // the group, which is 39 - 29 = 10 on the panel, the same as kControlX + 30.
            Button b = FramedButton(group, "Frame Rate " + std::to_string(rate), std::to_string(rate),
                                    {x - kControlWidth / 2.0f, 0}, 26, kControlX + x);
            GUIFrameRateButton& choice = b.button->GetGameObject().AddComponent<GUIFrameRateButton>();
            choice.m_FrameRateOptions = &options;
            choice.m_FrameRateValue = rate;
            choice.m_DisabledColor = kNotChosen;
            choice.m_FrameRateImage = b.rim;
            // Each choice gets its own copy of the door, so none depends on this function's
            // parameter later.
            choice.m_GraphicsController = t_Graphics;
            b.button->onClick.Add([&choice] { choice.RequestFrameRate(); });
            // The options component goes through this list to show which rate is active; a button
            // left out of it would never be updated.
            options.m_FrameRateButtons.push_back(&choice);
            row.push_back(b.button);
            x += 30;
        }
        t_Menu.m_FrameRateOptions = &options;
        return row;
    }

    Controls PaletteRow(GameObject& t_Page, GUIOptionsMenu& t_Menu, int t_Row) const {
        RowLabel(t_Page, t_Row, "Palette");
        Button b = FramedButton(t_Page, "Palette Choice", "", {kControlX, Row(t_Row)}, kControlWidth);
        GUIPaletteChoice& choice = b.button->GetGameObject().AddComponent<GUIPaletteChoice>();
        // The order is the order of the presses. The week's own has to stay first, because
        // GUIPaletteChoice starts at index 0 and falls back to the week's for a stored name it
        // does not find.
        choice.m_Choices = {{"", "The week's"},
                            {"contrast", "High contrast"},
                            {"contrast_inverted", "Inverted contrast"},
                            {"contrast_amber", "Amber contrast"}};
        // The button's own text, created blank, serves as the display: GUIPaletteChoice writes the
        // current choice's name into it.
        choice.m_Label = b.label;
        b.button->onClick.Add([&choice] { choice.RequestNextPalette(); });
        t_Menu.m_PaletteChoice = &choice;
        return {b.button};
    }

    // Works for components that share their object with a UIButton, as the check boxes and text
    // fields built here do. On another object the list would hold a null pointer.
    static Controls ControlOf(eng::Component& t_Box) { return {t_Box.GetGameObject().GetComponent<eng::UIButton>()}; }

    // Fills rows 0 to 8 from the top, then the note and the bottom buttons. The rows are collected
    // in the order they appear, so a row added in between needs its number and its place in the
    // list changed together.
    void SettingsPage(GameObject& t_Panel, GUIOptionsMenu& t_Menu) const {
        GameObject& page = Object("Settings Page", t_Panel);
        Stretch(page, 0.0f);
        t_Menu.m_SettingsPage = &page;
        Text(page, "Title", "Options", {0, kTitleY}, {200, 16}, eng::TextAlign::Center).SetFontScale(2);
        SelectableRows rows;
        rows.push_back(VolumeRow(page, t_Menu, 0, "Game volume", false));
        rows.push_back(VolumeRow(page, t_Menu, 1, "Music volume", true));
        rows.push_back(FireButtonRow(page, t_Menu, 2));
        // Starts checked, in line with the setting being on when nothing is stored.
        t_Menu.m_CameraShakeBox = &CheckboxRow<GUICameraShakeCheckbox>(page, 3, "Camera shake", true);
        rows.push_back(ControlOf(*t_Menu.m_CameraShakeBox));
        // Smooth following unless the player chose snapping.
        t_Menu.m_CameraSnapBox = &CheckboxRow<GUICameraSnapCheckbox>(page, 4, "Snap camera", false);
        rows.push_back(ControlOf(*t_Menu.m_CameraSnapBox));
        rows.push_back(FrameRateRow(page, t_Menu, 5, Door<IGraphicsController>()));
        t_Menu.m_FullscreenBox = &CheckboxRow<GUIFullscreenCheckbox>(page, 6, "Full screen", false);
        rows.push_back(ControlOf(*t_Menu.m_FullscreenBox));
        rows.push_back(PaletteRow(page, t_Menu, 7));
        t_Menu.m_VibrationBox = &CheckboxRow<GUIVibrationCheckbox>(page, 8, "Vibration", false);
        rows.push_back(ControlOf(*t_Menu.m_VibrationBox));

        // Stands at -68, halfway between row 8 at -54 and the buttons at -82. Its text is left
        // blank, as Open writes it from the player's medkits each time.
        t_Menu.m_GiveUpNote =
            &Text(page, "Give Up Note", "", {0, kBottomY + 14.0f}, {200, kButtonHeight}, eng::TextAlign::Center);
        // Four buttons side by side: the keys and the leaderboard pages, giving up and resuming.
        Button keys = FramedButton(page, "Keys Button", "Keys", {-100, kBottomY}, 47);
        Button board = FramedButton(page, "Leaderboard Button", "Board", {-50, kBottomY}, 47);
        Button giveUp = FramedButton(page, "Give Up Button", "Give up", {0, kBottomY}, 47);
        Button resume = FramedButton(page, "Resume Button", "Resume", {50, kBottomY}, 47);
        keys.button->onClick.Add([&t_Menu] { t_Menu.ShowKeysPage(true); });
        board.button->onClick.Add([&t_Menu] { t_Menu.ShowLeaderboardPage(true); });
        giveUp.button->onClick.Add([&t_Menu] { t_Menu.RequestSuicideButton(); });
        resume.button->onClick.Add([&t_Menu] {
            // ToggleOptionsMenu would open a closed menu, so a press arriving after the menu has
            // closed must not reach it.
            if (t_Menu.Visible()) t_Menu.ToggleOptionsMenu();
        });
        rows.push_back({keys.button, board.button, giveUp.button, resume.button});
        // Linked last, once each row is in the list, the bottom buttons included.
        LinkRows(rows);
    }

    // Builds a framed button whose label doubles as the text being edited. The key and kind are
    // set here, before the field's first Load reads them; the caller adds a default or a word for
    // the empty value in the same building pass.
    GUITextField& TextFieldRow(GameObject& t_Page, int t_Row, const char* t_Label, TextFieldKind t_Kind,
                               const char* t_Key) const {
        RowLabel(t_Page, t_Row, t_Label);
        Button b = FramedButton(t_Page, std::string(t_Label) + " Field", "", {kControlX, Row(t_Row)}, kControlWidth);
        // Text from the left, clear of the rim.
        b.label->SetAlignment(eng::TextAlign::Left);
        RectTransform* labelRect = b.label->GetGameObject().GetComponent<RectTransform>();
        // The label is still placed by its centre. Moved 1 to the right and made 110 wide, it
        // covers 5 to 115 of the 118-pixel button.
        labelRect->SetAnchoredPosition({1, 0});
        labelRect->SetSizeDelta({kControlWidth - 8.0f, kButtonHeight});
        GUITextField& field = b.button->GetGameObject().AddComponent<GUITextField>();
        field.m_Kind = t_Kind;
        field.m_PreferenceKey = t_Key;
        field.m_Label = b.label;
        b.button->onClick.Add([&field] { field.RequestEdit(); });
        return field;
    }

    void LeaderboardPage(GameObject& t_Panel, GUIOptionsMenu& t_Menu) const {
        GameObject& page = Object("Leaderboard Page", t_Panel);
        Stretch(page, 0.0f);
        t_Menu.m_LeaderboardPage = &page;
        Text(page, "Title", "Leaderboard", {0, kTitleY}, {200, 16}, eng::TextAlign::Center).SetFontScale(2);
        GUITextField& name = TextFieldRow(page, 0, "Name", TextFieldKind::Name, PreferenceKeys::kBoardName);
        // Has to be set before the field loads, as Load passes it as the value to use when nothing
        // is stored. The address is given no such default.
        name.m_Default = "Player";
        GUITextField& address = TextFieldRow(page, 1, "Address", TextFieldKind::Address, PreferenceKeys::kBoardAddress);
        address.m_EmptyText = "Off";
        eng::UIText& message = Text(page, "Message", "", {0, Row(3)}, {196, 12}, eng::TextAlign::Center);
        // One line serves both fields. That works because RequestEdit refuses while the other
        // field holds the keyboard, so the two do not write to it at once.
        name.m_Message = &message;
        address.m_Message = &message;
        Text(page, "About",
             "With an address, each finished run\nis sent to that leaderboard service.\nWithout one, nothing "
             "leaves\nthis machine.",
             {0, Row(5) - 4}, {196, 40}, eng::TextAlign::Center);
        t_Menu.m_BoardNameField = &name;
        t_Menu.m_BoardAddressField = &address;
        // The name field's button takes the focus when this page is shown.
        t_Menu.m_FirstLeaderboardControl = name.GetGameObject().GetComponent<eng::UIButton>();
        Button back = FramedButton(page, "Back Button", "Back", {-31, kBottomY}, 62);
        back.button->onClick.Add([&t_Menu] { t_Menu.ShowLeaderboardPage(false); });
        SelectableRows rows;
        rows.push_back(ControlOf(name));
        rows.push_back(ControlOf(address));
        rows.push_back({back.button});
        LinkRows(rows);
    }

    // Makes one row for each action, numbered as the actions are, with a button for each key slot.
    // The same number picks the row on screen, the entry in GUIKeyBindings and the navigation row,
    // so the three stay in step.
    void KeysPage(GameObject& t_Panel, GUIOptionsMenu& t_Menu) const {
        GameObject& page = Object("Keys Page", t_Panel);
        Stretch(page, 0.0f);
        t_Menu.m_KeysPage = &page;
        GUIKeyBindings& keys = page.AddComponent<GUIKeyBindings>();
        Text(page, "Title", "Keys", {0, kTitleY}, {200, 16}, eng::TextAlign::Center).SetFontScale(2);
        // The parentheses create kActions empty rows that the loop fills by index. The bottom row
        // is appended afterwards and so comes last.
        SelectableRows rows(ControlBindings::kActions);
        for (int a = 0; a < static_cast<int>(ControlBindings::kActions); ++a) {
            const auto action = static_cast<ControlAction>(a);
            GUIKeyBindings::Row& row = keys.m_Rows[a];
            row.action = action;
            const std::string name(ControlBindings::ActionName(action));
            RowLabel(page, a, name);
            for (int s = 0; s < ControlBindings::kKeySlots; ++s) {
                // Slots start 60 apart: slot 0 at -20 and slot 1 at 40, each 56 wide, which leaves
                // 4 pixels between them. The names count from 1.
                Button b = FramedButton(page, name + " Key " + std::to_string(s + 1), "",
                                        {kControlX + 60.0f * static_cast<float>(s), Row(a)}, 56);
                row.buttons[s] = b.button;
                row.labels[s] = b.label;
                rows[a].push_back(b.button);
                // Action and slot are copied, since both loop variables have moved on by the time
                // of a press. GUIKeyBindings is held by reference, as it lives on the page itself.
                b.button->onClick.Add([&keys, action, s] { keys.RequestCapture(action, s); });
                if (a == 0 && s == 0) t_Menu.m_FirstKeysControl = b.button;
            }
        }
        // One row below the last action and 4 pixels lower, so it moves down by itself when an
        // action is added. The bottom buttons do not move, so the space between has to be checked
        // then.
        eng::UIText& message = Text(page, "Message", "", {0, Row(static_cast<int>(ControlBindings::kActions)) - 4},
                                    {196, 20}, eng::TextAlign::Center);
        keys.m_Message = &message;
        // Two buttons 62 wide, from -66 to -4 and from 4 to 66, even about the centre.
        Button reset = FramedButton(page, "Reset Keys Button", "Defaults", {-66, kBottomY}, 62);
        Button back = FramedButton(page, "Back Button", "Back", {4, kBottomY}, 62);
        reset.button->onClick.Add([&keys] { keys.RequestReset(); });
        back.button->onClick.Add([&t_Menu] { t_Menu.ShowKeysPage(false); });
        rows.push_back({reset.button, back.button});
        LinkRows(rows);
    }
};

}  // namespace

// Creates the menu component first and then the pages that fill in its pointers. The pages are
// left as created; the menu's Start hides the panel, and Open picks the page to show.
GUIOptionsMenu& BuildOptionsMenu(eng::World& t_World, const GameDoors& t_Doors) {
    const Builder build{t_World};
    GameObject& canvasObject = t_World.CreateObject("Options Canvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.SetSortingOrder(kOptionsCanvasOrder);
    // One interface pixel per picture pixel whichever way the screen is held: the picture's short
    // side is 216 pixels, and the panel fits within 216 both ways.
    canvas.Scaler().referenceResolution = {kReferenceSide, kReferenceSide};
    canvas.Scaler().matchMode = eng::ScreenMatchMode::Expand;
    GameObject& root = build.Object("Options Menu", canvasObject);
    build.Stretch(root, 0.0f);
    // The menu sits on the root and not on the panel, so hiding the panel leaves the component
    // itself active, able to update and to open the panel again.
    GUIOptionsMenu& menu = root.AddComponent<GUIOptionsMenu>();
    menu.SetDoors(t_Doors);
    menu.m_MenuAudio = &root.AddComponent<eng::AudioSource>();
    // The audio library may be absent. The clips then stay null and the menu opens and closes
    // without a sound, as Open and Close check them before playing.
    if (const auto* clips = build.world.FindService<eng::AudioLibrary>()) {
        menu.m_MenuOpen = clips->Find("sfx/ui/menu_open");
        menu.m_MenuClose = clips->Find("sfx/ui/menu_close");
    }

    GameObject& panel = build.Object("Options Panel", root);
    build.At(panel, {0, 0}, kPanelSize, {0.5f, 0.5f});
    // A white rectangle with a black face one pixel smaller on each side: the same way of drawing
    // a rim as in FramedButton.
    build.Image(panel, nullptr, eng::Color::White());
    GameObject& face = build.Object("Face", panel);
    build.Stretch(face, 1.0f);
    build.Image(face, nullptr, eng::Color::Black());
    // The single object that Open shows and Close hides; the pages are its children and go with
    // it.
    menu.m_OptionsGUI = &panel;
    build.SettingsPage(panel, menu);
    build.KeysPage(panel, menu);
    build.LeaderboardPage(panel, menu);
    return menu;
}

}  // namespace qm
