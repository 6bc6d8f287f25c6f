/*
 * Builds the screen shown when a run ends; the lost and the won scene share one builder and differ
 * only in the title text. The builder lays out the canvas, then hands the parts it made to the
 * components on it through plain pointers: the statistics gets the texts, badge, sounds and
 * buttons, the loader its two covers, and the key handler all it watches. The pointers stay valid
 * because everything hangs under the one canvas. After that the components work by themselves each
 * frame, and both the Return button and the keys leave through the loader. Creation order matters,
 * since later children are drawn over earlier ones.
 */
#include "scenes/ResultScenes.hpp"

#include <filesystem>
#include <optional>
#include "audio/SoundEntity.hpp"
#include "autoplay/AutoplayOptions.hpp"
#include "core/SceneNames.hpp"
#include "device/OrientationLayouts.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectPlacement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "services/AchievementMaster.hpp"
#include "services/RecordingFolder.hpp"
#include "services/ReplayRequest.hpp"
#include "stats/StatTracker.hpp"
#include "ui/ShapedLayout.hpp"
#include "ui/results/GUIStatistics.hpp"
#include "ui/results/SimpleSceneLoader.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::Vector2;

// Shared by the button, its label and the height of its focus marker. The spacing of the buttons
// in BuildResultScene is worked out against this width.
constexpr Vector2 kButtonSize{48, 16};
// The tick climbs an octave over a count.
constexpr float kTickPitchStart = 0.75f;
constexpr float kTickPitchEnd = 1.5f;

namespace Sprites {
constexpr const char* kButton = "ui/menu/button";
constexpr const char* kPolaroid = "ui/results/polaroid";
// Copied in this order into m_RankSprites, so a rank's place here is its index there.
constexpr const char* kRanks[] = {"ui/results/rank_c", "ui/results/rank_b", "ui/results/rank_a", "ui/results/rank_s"};
}  // namespace Sprites

namespace Clips {
constexpr const char* kLabel = "sfx/ui/stats_label";
constexpr const char* kTick = "sfx/ui/stats_tick";
constexpr const char* kFinished = "sfx/ui/stats_finished";
}  // namespace Clips

// The results screen's own keys: once the buttons are up the return button takes the focus (so
// Enter, Space and the pad's South press it), and Escape or the pad's East button return.
class ResultSceneControls : public eng::Component {
public:
    GUIStatistics* m_Statistics = nullptr;
    SimpleSceneLoader* m_Loader = nullptr;
    eng::GameObject* m_Buttons = nullptr;
    eng::UIButton* m_ReturnButton = nullptr;

    void Update() override {
        // The return button is not required here: without it only the focus step below is skipped,
        // and Escape and East still work.
        if (!m_Statistics || !m_Loader || !m_Buttons) return;
        // Without a run there is no count whose end would bring the buttons up, so they are shown
        // from here.
        if (!m_Statistics->HasRun() && !m_Buttons->ActiveSelf()) m_Buttons->SetActive(true);
        // While the buttons are hidden the return keys are ignored too, so Escape does not cut the
        // count short through this component.
        if (!m_Buttons->ActiveInHierarchy()) return;
        eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
        // Done once only: selecting the button again each frame would pull the focus back whenever
        // the player moves to another button.
        if (!m_Focused && m_ReturnButton) {
            events.SetSelected(m_ReturnButton);
            m_Focused = true;
        }
        const eng::Input& input = GetWorld().GetService<eng::Input>();
        if (input.GetKeyDown(eng::Key::Escape) || input.GetPadDown(eng::PadButton::East)) m_Loader->ReturnToMainMenu();
    }

private:
    bool m_Focused = false;
};

// A headless run of the built-in player goes through the results screen as a player's run does
// (it writes the records, the unlock and the achievements) and the program ends once the screen
// is done.
class QuitAfterResults : public eng::Component {
public:
    GUIStatistics* m_Statistics = nullptr;

    void Update() override {
        // Waits only while there is a run still being shown. With no run, or no statistics set,
        // the first update already asks to quit, so a headless program cannot hang here.
        if (m_Statistics && m_Statistics->HasRun() && !m_Statistics->Finished()) return;
        GetWorld().RequestQuit();
    }
};

const eng::Sprite* Sprite(eng::World& t_World, const char* t_Name) {
    return t_World.GetService<eng::SpriteLibrary>().Get(t_Name);
}

// Returns the rectangle so that a caller can pass it straight on to ShapedLayout::Move, as the
// rank badge does.
eng::RectTransform& Place(GameObject& t_Object, Vector2 t_Anchor, Vector2 t_Pivot, Vector2 t_Position, Vector2 t_Size) {
    return eng::PlaceRect(t_Object, t_Anchor, t_Pivot, t_Position, t_Size);
}

void Stretch(GameObject& t_Object) { eng::StretchRect(t_Object); }

// The text starts empty and its caller fills it. Wrapping is off because the label and value
// columns must keep their rows level: a line broken in one would push its later rows out of step
// with the other.
eng::UIText& Text(GameObject& t_Parent, const char* t_Name, Vector2 t_Anchor, Vector2 t_Pivot, Vector2 t_Position,
                  Vector2 t_Size, eng::TextAlign t_Align) {
    GameObject& object = t_Parent.GetWorld().CreateObject(t_Name, &t_Parent);
    Place(object, t_Anchor, t_Pivot, t_Position, t_Size);
    eng::UIText& text = object.AddComponent<eng::UIText>();
    text.SetAlignment(t_Align);
    text.SetWrap(false);
    return text;
}

// The position is that of the button's centre, measured from the bottom middle of the parent. At a
// height of 14 the 16 pixel button covers 6 to 22 above the edge.
eng::UIButton& TextButton(GameObject& t_Parent, const char* t_Name, const char* t_Label, Vector2 t_Position) {
    eng::World& world = t_Parent.GetWorld();
    GameObject& object = world.CreateObject(t_Name, &t_Parent);
    Place(object, {0.5f, 0.0f}, {0.5f, 0.5f}, t_Position, kButtonSize);
    object.AddComponent<eng::UIImage>(Sprite(world, Sprites::kButton));
    eng::UIButton& button = object.AddComponent<eng::UIButton>();
    eng::UIText& label = Text(object, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kButtonSize, eng::TextAlign::Center);
    label.SetText(t_Label);
    label.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    // The marker beside the focused button: what the keyboard and the pad point at.
    GameObject& marker = world.CreateObject("Focus", &object);
    // Centred 6 pixels left of the button's edge and 8 wide, so it covers 10 to 2 pixels outside
    // the button and leaves a gap of 2.
    Place(marker, {0.0f, 0.5f}, {0.5f, 0.5f}, {-6, 0}, {8, kButtonSize.y});
    eng::UIText& arrow = marker.AddComponent<eng::UIText>(">");
    arrow.SetAlignment(eng::TextAlign::Center);
    arrow.SetVerticalAlignment(eng::TextVerticalAlign::Middle);
    marker.SetActive(false);
    button.SetSelectionMarker(&marker);
    // Pointing at a button selects it, so the mouse moves the same focus as the keyboard and the
    // pad and only one marker shows. The captured reference is to the component that owns this
    // event.
    button.onPointerEnter.Add([&button] { button.GetWorld().GetService<eng::EventSystem>().SetSelected(&button); });
    return button;
}

// Labels and ticks get sources on separate objects. The sources and pitches are set before the
// library is looked up, so without an audio library the statistics still has its sources and
// merely lacks the clips.
void WireSounds(GameObject& t_Screen, GUIStatistics& t_Statistics) {
    eng::World& world = t_Screen.GetWorld();
    GameObject& labels = world.CreateObject("Label Sounds", &t_Screen);
    t_Statistics.m_StatLabelsEntity = &labels.AddComponent<SoundEntity>();
    GameObject& counter = world.CreateObject("Counter Sounds", &t_Screen);
    t_Statistics.m_StatCounterAudio = &counter.AddComponent<eng::AudioSource>();
    t_Statistics.m_PitchStart = kTickPitchStart;
    t_Statistics.m_PitchEnd = kTickPitchEnd;
    const auto* clips = world.FindService<eng::AudioLibrary>();
    if (clips == nullptr) return;
    t_Statistics.m_StatsLabelClip = clips->Find(Clips::kLabel);
    t_Statistics.m_StatsFinishedClip = clips->Find(Clips::kFinished);
    t_Statistics.m_StatCounterAudio->SetClip(clips->Find(Clips::kTick));
}

// The recording of the run just played, when the recorder finished one and a replay can be
// played from here: the newest finished recording of the run's seed and class.
std::optional<std::filesystem::path> RecordingToWatch(eng::World& t_World) {
    // Both conditions come before any look at the folder: the class to search for can only be read
    // from the tracker.
    if (!t_World.GetService<ReplayRequest>().m_Available || StatTracker::m_Instance == nullptr) return std::nullopt;
    const PlayerClass played = StatTracker::m_Instance->GetStatistics().m_PlayerClass;
    const std::filesystem::path folder = RecordingsFolder(t_World.GetService<eng::Storage>().Paths().saves);
    // The seed is the one the random generator reports now, so this search relies on the run's
    // seed still being current when the scene is built.
    const auto found = NewestFinishedRecording(folder, eng::Random::CurrentSeed(), std::string(ToString(played)));
    if (!found) return std::nullopt;
    return folder / found->fileName;
}

void BuildResultScene(eng::World& t_World, bool t_Won) {
    eng::Camera& camera = t_World.CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.SetBackground(0);
    AchievementMaster& achievements = AchievementMaster::Install(t_World);

    GameObject& canvas = t_World.CreateObject("Results Canvas");
    UseWholePixels(canvas.AddComponent<eng::Canvas>());
    // On a narrow (upright or square) picture the columns close up to fit its 216 pixels and the
    // rank badge moves up beside the title.
    ShapedLayout& layout = canvas.AddComponent<ShapedLayout>();
    AddShapedLayoutListener(layout);
    GUIStatistics& statistics = canvas.AddComponent<GUIStatistics>();
    statistics.m_AchievementMaster = achievements;
    const AutoplayOptions& autoplay = t_World.GetService<AutoplayOptions>();
    // Both options are needed: an autoplay run that is not to quit at its end shows the screen at
    // its usual pace and stays open.
    if (autoplay.m_Autoplay && autoplay.m_QuitAtEnd) {
        statistics.m_AtOnce = true;
        canvas.AddComponent<QuitAfterResults>().m_Statistics = &statistics;
    }

    const Vector2 top{0.5f, 1.0f};
    eng::UIText& title = Text(canvas, "Title", top, {0.5f, 1.0f}, {0, -10}, {360, 20}, eng::TextAlign::Center);
    title.SetText(t_Won ? ResultTexts::kWonTitle : ResultTexts::kLostTitle);
    title.SetFontScale(2);
    // The second placement is the narrow one: 208 of the 216 pixels, 4 free on each side, in place
    // of the 360 pixel box.
    layout.Move(*title.GetGameObject().GetComponent<eng::RectTransform>(), {0, -10}, {208, 20});
    // A daily run says which, between the numbers and the buttons; another run leaves the line
    // empty.
    statistics.m_DailyText =
        &Text(canvas, "Daily", {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 46}, {200, 8}, eng::TextAlign::Center);
    layout.Move(*statistics.m_DailyText->GetGameObject().GetComponent<eng::RectTransform>(), {0, 46}, {208, 8});
    // Two columns meeting at the middle: the labels end a little left of it, the values start a
    // little right of it.
    statistics.m_StatLabelsTextMesh =
        &Text(canvas, "Labels", top, {1.0f, 1.0f}, {-6, -36}, {150, 130}, eng::TextAlign::Right);
    statistics.m_StatValuesTextMesh =
        &Text(canvas, "Values", top, {0.0f, 1.0f}, {6, -36}, {150, 130}, eng::TextAlign::Left);
    // The narrow form keeps each column's position and changes only its width. From the middle a
    // column then covers 6 to 102 of the 108 pixels on its side, where the wide one reaches 156.
    for (eng::UIText* column : {statistics.m_StatLabelsTextMesh, statistics.m_StatValuesTextMesh}) {
        eng::RectTransform& rect = *column->GetGameObject().GetComponent<eng::RectTransform>();
        layout.Move(rect, rect.AnchoredPosition(), {96, 130});
    }

    GameObject& badge = t_World.CreateObject("Rank Badge", &canvas);
    // In the narrow place the 24 pixel badge covers 10 to 34 below the top edge, which ends just
    // above the columns starting at 36.
    layout.Move(Place(badge, top, {0.5f, 0.5f}, {120, -80}, {24, 24}), {86, -22});
    statistics.m_RankImage = &badge.AddComponent<eng::UIImage>();
    statistics.m_RankObject = &badge;
    for (const char* name : Sprites::kRanks) statistics.m_RankSprites.push_back(Sprite(t_World, name));

    WireSounds(canvas, statistics);

    // One parent for all the buttons lets them be shown or hidden together. It is stretched over
    // the canvas so that their bottom anchors mean the bottom of the picture.
    GameObject& buttons = t_World.CreateObject("Game Over Buttons", &canvas);
    Stretch(buttons);
    statistics.m_GameOverButtons = &buttons;
    // Watch joins Copy and Return in the middle when the run's recording can be watched.
    const std::optional<std::filesystem::path> watchable = RecordingToWatch(t_World);
    // With 48 pixel buttons, 62 puts Copy at -86 to -38 and Watch at -24 to 24, a gap of 14, and
    // the outer marker still fits a 216 pixel picture. With two buttons, 40 leaves 32 between
    // them.
    const float side = watchable ? 62.0f : 40.0f;
    eng::UIButton& copy = TextButton(buttons, "Copy Button", ResultTexts::kCopy, {-side, 14});
    eng::UIButton& back = TextButton(buttons, "Return Button", ResultTexts::kReturn, {side, 14});
    if (watchable) {
        eng::UIButton& watch = TextButton(buttons, "Watch Button", ResultTexts::kWatch, {0, 14});
        eng::World* world = &t_World;
        // The path is copied into the handler because the optional it comes from ends with this
        // function.
        watch.onClick.Add([world, file = *watchable] { world->GetService<ReplayRequest>().Ask(file); });
    }
    // Centred over the Copy button, whose top is at 22: the note covers 25 to 35 and stays below
    // the daily line, which starts at 42.
    eng::UIText& copied =
        Text(buttons, "Copied", {0.5f, 0.0f}, {0.5f, 0.5f}, {-side, 30}, {60, 10}, eng::TextAlign::Center);
    copied.SetText(ResultTexts::kCopied);
    statistics.m_CopiedNote = &copied.GetGameObject();
    copy.onClick.Add([&statistics] { statistics.CopyStatsToClipboard(); });

    // The end-of-run picture and the transition cover everything, so they come last.
    GameObject& polaroid = t_World.CreateObject("End Game Polaroid", &canvas);
    Stretch(polaroid);
    polaroid.AddComponent<eng::UIImage>().SetColor(eng::Color::Black());
    GameObject& picture = t_World.CreateObject("Picture", &polaroid);
    Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 52});
    picture.AddComponent<eng::UIImage>(Sprite(t_World, Sprites::kPolaroid));
    // Created after the polaroid, so it also covers that picture.
    GameObject& transition = t_World.CreateObject("Load Transition", &canvas);
    Stretch(transition);
    transition.AddComponent<eng::UIImage>().SetColor(eng::Color::Black());

    SimpleSceneLoader& loader = canvas.AddComponent<SimpleSceneLoader>();
    loader.m_EndGamePolaroid = &polaroid;
    loader.m_LoadTransition = &transition;
    back.onClick.Add([&loader] { loader.ReturnToMainMenu(); });

    ResultSceneControls& controls = canvas.AddComponent<ResultSceneControls>();
    controls.m_Statistics = &statistics;
    controls.m_Loader = &loader;
    controls.m_Buttons = &buttons;
    controls.m_ReturnButton = &back;
    // Without a tracker there are no numbers to copy, so Copy is hidden and the message takes the
    // label column. Watch was not made either, since RecordingToWatch needs the tracker too, which
    // leaves Return alone.
    if (StatTracker::m_Instance == nullptr) {
        statistics.m_StatLabelsTextMesh->SetText(ResultTexts::kNoRun);
        copy.GetGameObject().SetActive(false);
    }
}

}  // namespace

// The builders run when a scene is loaded, not here, so each load gets new objects and looks for a
// recording afresh.
void RegisterResultScenes(eng::World& t_World) {
    t_World.RegisterScene(kGameOverScene, [](eng::World& t_Scene) { BuildResultScene(t_Scene, false); });
    t_World.RegisterScene(kGameWinScene, [](eng::World& t_Scene) { BuildResultScene(t_Scene, true); });
}

}  // namespace qm
