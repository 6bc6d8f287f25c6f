/*
 * Builds the two scenes that end a run and turns the run's statistics into their texts and one log
 * line. Registration stores a builder per scene name; the builder creates the camera, the canvas
 * and the text objects and gives the ResultScreen pointers to them. Start then fills the texts
 * from the StatTracker, and Update counts a delay, reveals the hint and waits for a press that
 * loads the main scene. The screen and the log line share the helpers for killer, completed days
 * and play time, so they agree on those.
 */
#include "scenes/ResultScenes.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "run/GameMaster.hpp"
#include "scenes/MainScene.hpp"
#include "stats/StatTracker.hpp"

namespace qm {

namespace {

using eng::GameObject;
using eng::Vector2;

constexpr const char* kLostTitle = "Game Over";
constexpr const char* kWonTitle = "You survived";
constexpr const char* kHintText = "Press any key for a new run";
constexpr const char* kNoRunText = "No run to show";

// The name of whoever ended a lost run, as the screen shows it.
std::string KillerName(const RunStatistics& t_Stats) {
    // Tested first, so a suicide wins over any enemy name that is also recorded.
    if (t_Stats.m_Suicide) return "player";
    if (t_Stats.m_KilledByEnemy.empty() || t_Stats.m_KilledByEnemy == "UNKNOWN") return "unknown";
    return t_Stats.m_KilledByEnemy;
}

// NONE, or a value without a case, gives an empty string, which the callers test in order to leave
// the class out of their text.
std::string ClassWord(PlayerClass t_Class) {
    switch (t_Class) {
        case PlayerClass::SURVIVOR: return "Survivor";
        case PlayerClass::ASSAULT: return "Assault";
        case PlayerClass::HUNTER: return "Hunter";
        case PlayerClass::NONE: break;
    }
    return "";
}

// The counter includes the day the run ended on, so one is taken off: 20 gives 19. The clamp turns
// 0 into 0 instead of -1 and holds 29 or more at 28.
int DaysCompleted(const RunStatistics& t_Stats) { return std::clamp(t_Stats.m_DaysSurvived - 1, 0, 28); }

// t_Part selects the label or the value, so both columns come from the same list and their rows
// line up. The first part must not be empty, since the newline before the second is added only
// once there is text; KillerName and the day count both meet this.
std::string Join(const std::vector<ResultLine>& t_Lines, std::string ResultLine::*t_Part) {
    std::string joined;
    for (const ResultLine& line : t_Lines) {
        if (!joined.empty()) joined += '\n';
        joined += line.*t_Part;
    }
    return joined;
}

// Both anchors are the same point, so the size delta is the full size of the box and the position
// is the offset of the pivot from that point. Wrapping is off because a wrapped line would push
// one column's rows out of step with the other's.
eng::UIText& Text(GameObject& t_Parent, const std::string& t_Name, Vector2 t_Anchor, Vector2 t_Pivot,
                  Vector2 t_Position, Vector2 t_Size, eng::TextAlign t_Align) {
    GameObject& object = t_Parent.world().CreateObject(t_Name, &t_Parent);
    eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
    rect.setAnchors(t_Anchor, t_Anchor);
    rect.setPivot(t_Pivot);
    rect.setAnchoredPosition(t_Position);
    rect.setSizeDelta(t_Size);
    eng::UIText& text = object.AddComponent<eng::UIText>();
    text.setAlignment(t_Align);
    text.setWrap(false);
    return text;
}

void BuildResultScene(eng::World& t_World, bool t_Won) {
    eng::Camera& camera = t_World.CreateObject("Main Camera").AddComponent<eng::Camera>();
    camera.setBackground(0);

    GameObject& canvasObject = t_World.CreateObject("Results Canvas");
    canvasObject.AddComponent<eng::Canvas>();
    ResultScreen& screen = canvasObject.AddComponent<ResultScreen>();
    // The outcome and the text pointers have to be in place before Start runs, because it reads
    // them to fill the screen.
    screen.m_Won = t_Won;

    const Vector2 top{0.5f, 1.0f};
    // Offsets go down from the top edge: the title starts at -14 and is 20 high, so it ends at -34
    // where the subtitle begins. The subtitle ends at -44, which leaves 8 before the columns at
    // -52.
    eng::UIText& title = Text(canvasObject, "Title", top, {0.5f, 1.0f}, {0, -14}, {360, 20}, eng::TextAlign::Center);
    title.setText(t_Won ? kWonTitle : kLostTitle);
    title.setFontScale(2);
    screen.m_Subtitle = &Text(canvasObject, "Subtitle", top, {0.5f, 1.0f}, {0, -34}, {360, 10}, eng::TextAlign::Center);
    // Two columns meeting at the middle: the labels end a little left of it, the values start a
    // little right of it.
    screen.m_Labels = &Text(canvasObject, "Labels", top, {1.0f, 1.0f}, {-6, -52}, {170, 140}, eng::TextAlign::Right);
    screen.m_Values = &Text(canvasObject, "Values", top, {0.0f, 1.0f}, {6, -52}, {170, 140}, eng::TextAlign::Left);
    screen.m_Hint = &Text(canvasObject, "Hint", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 10}, {360, 10}, eng::TextAlign::Center);
    screen.m_Hint->setText(kHintText);
    // Stays hidden until Update has counted the delay, so the hint is not shown while presses are
    // still ignored.
    screen.m_Hint->gameObject().SetActive(false);
}

}  // namespace

std::string PlayTimeText(const RunStatistics& t_Stats) {
    // The comparison is false for negative numbers and for NaN, so both become 0 and are never
    // cast. The cast drops the fraction: 7.9 gives 7.
    const auto whole = [](float t_Value) { return t_Value > 0.0f ? static_cast<long>(t_Value) : 0L; };
    char text[48];
    // Two digits are a minimum width, so 100 hours print as "100". Nothing is carried between the
    // parts: 75 minutes stay "75".
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole(t_Stats.m_PlaytimeHours),
                  whole(t_Stats.m_PlaytimeMinutes), whole(t_Stats.m_PlaytimeSeconds));
    return text;
}

// Either outcome gives ten lines: nine shared ones, with the killer before them after a loss or
// the rank after them for a win. The rank is ignored for a lost run.
std::vector<ResultLine> ResultLines(const RunStatistics& t_Stats, GameRank t_Rank, bool t_Won) {
    std::vector<ResultLine> lines;
    if (!t_Won) lines.push_back({"killed by", KillerName(t_Stats)});
    lines.push_back({"days survived", std::to_string(DaysCompleted(t_Stats))});
    lines.push_back({"playtime", PlayTimeText(t_Stats)});
    lines.push_back({"continues", std::to_string(t_Stats.m_Continues)});
    lines.push_back({"enemies slain", std::to_string(t_Stats.m_EnemiesDefeated)});
    lines.push_back({"shots fired", std::to_string(t_Stats.m_ShotsFired)});
    lines.push_back({"knife kills", std::to_string(t_Stats.m_KnifeKills)});
    lines.push_back({"road kills", std::to_string(t_Stats.m_RoadKills)});
    lines.push_back({"damage taken", std::to_string(t_Stats.m_DamageTaken)});
    lines.push_back({"heals", std::to_string(t_Stats.m_HealthItemsUsed)});
    if (t_Won) lines.push_back({"rank", std::string(ToString(t_Rank))});
    return lines;
}

// This names the day the run ended on, not the days completed: a counter of 20 reads "fell on day
// 20" here while the list shows 19. A counter of 0 reads as day 1.
std::string ResultSubtitle(const RunStatistics& t_Stats, bool t_Won) {
    const std::string playerClass = ClassWord(t_Stats.m_PlayerClass);
    const std::string outcome =
        t_Won ? "all 28 days survived" : "fell on day " + std::to_string(std::clamp(t_Stats.m_DaysSurvived, 1, 28));
    return playerClass.empty() ? outcome : playerClass + ", " + outcome;
}

// Fields are joined with "; " and closed by a full stop. The class field is missing when there is
// no class, so a reader should find fields by their words and not by position. Upgrades are
// reported here but not on the screen.
std::string RunEndedLine(const RunStatistics& t_Stats, GameRank t_Rank, bool t_Won) {
    std::string line = "[ResultScreen] The run ended: ";
    line += t_Won ? "won, rank " + std::string(ToString(t_Rank)) : "lost, killed by " + KillerName(t_Stats);
    const std::string playerClass = ClassWord(t_Stats.m_PlayerClass);
    if (!playerClass.empty()) line += "; class " + playerClass;
    line += "; days survived " + std::to_string(DaysCompleted(t_Stats));
    line += "; playtime " + PlayTimeText(t_Stats);
    line += "; continues " + std::to_string(t_Stats.m_Continues);
    line += "; enemies slain " + std::to_string(t_Stats.m_EnemiesDefeated);
    line += "; shots fired " + std::to_string(t_Stats.m_ShotsFired);
    line += "; knife kills " + std::to_string(t_Stats.m_KnifeKills);
    line += "; road kills " + std::to_string(t_Stats.m_RoadKills);
    line += "; damage taken " + std::to_string(t_Stats.m_DamageTaken);
    line += "; heals " + std::to_string(t_Stats.m_HealthItemsUsed);
    line += "; upgrades " + std::to_string(t_Stats.m_PurchasedUpgrades) + ".";
    return line;
}

void ResultScreen::Start() {
    StatTracker* tracker = StatTracker::m_Instance;
    // Without a tracker only the label column gets text. Update does not depend on the statistics,
    // so a press still leads on to a new run.
    if (tracker == nullptr) {
        eng::Log::Warning("[ResultScreen] No run statistics to show: the screen was opened without a run.");
        if (m_Labels) m_Labels->setText(kNoRunText);
        return;
    }
    // The screen and the log line are both made from this one copy, so they show the same numbers.
    const RunStatistics stats = tracker->GetStatistics();
    // The tracker is asked for a rank only after a win.
    const GameRank rank = m_Won ? tracker->GetRank() : GameRank::NONE;
    Show(stats, rank);
    eng::Log::Info(RunEndedLine(stats, rank, m_Won));
}

// Each text is optional; a missing one is skipped and the others are still filled.
void ResultScreen::Show(const RunStatistics& t_Stats, GameRank t_Rank) {
    const std::vector<ResultLine> lines = ResultLines(t_Stats, t_Rank, m_Won);
    if (m_Subtitle) m_Subtitle->setText(ResultSubtitle(t_Stats, m_Won));
    if (m_Labels) m_Labels->setText(Join(lines, &ResultLine::label));
    if (m_Values) m_Values->setText(Join(lines, &ResultLine::value));
}

void ResultScreen::Update() {
    if (m_Returning) return;
    if (m_ShownFor < kInputDelay) {
        // Unscaled time keeps the delay running even if the game's time scale is zero.
        m_ShownFor += world().time().unscaledDeltaTime();
        // This frame still returns below, so presses are first looked at in the frame after the
        // hint appears.
        if (m_ShownFor >= kInputDelay && m_Hint) m_Hint->gameObject().SetActive(true);
        return;
    }
    const eng::Input& input = world().service<eng::Input>();
    bool pressed = input.pointerDown();
    // Both loops start at 1, leaving out the value 0, and end at the first press found. If the
    // pointer was already down, neither runs.
    for (int key = 1; key < static_cast<int>(eng::Key::Count) && !pressed; ++key)
        pressed = input.GetKeyDown(static_cast<eng::Key>(key));
    for (int button = 1; button < static_cast<int>(eng::PadButton::Count) && !pressed; ++button)
        pressed = input.GetPadDown(static_cast<eng::PadButton>(button));
    if (pressed) ReturnToNewRun();
}

void ResultScreen::ReturnToNewRun() {
    if (m_Returning) return;
    // Set before the load is requested, so Update and any further call stop at their first test
    // and the scene is requested once.
    m_Returning = true;
    eng::Log::Info("[ResultScreen] A new run starts.");
    world().LoadScene(kMainScenePC);
}

// The two scenes differ only in the flag. The builders capture nothing and work on the world they
// are passed.
void RegisterResultScenes(eng::World& t_World) {
    t_World.RegisterScene(GameMaster::kGameOverScene, [](eng::World& t_Scene) { BuildResultScene(t_Scene, false); });
    t_World.RegisterScene(GameMaster::kGameWinScene, [](eng::World& t_Scene) { BuildResultScene(t_Scene, true); });
}

}  // namespace qm
