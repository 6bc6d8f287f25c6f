#pragma once
// Builds the title scene's interface: the title art and the splash prompt, the main menu, the
// two questions (abandon the saved run, erase everything), the character select, the
// achievements, leaderboards and replays screens, the flash and the load transition, all on one canvas
// with the controller (GUITitleScreen) that shows them one at a time. Every control is a button
// the pointer, the keyboard and the pad can use; the pointer over one moves the focus there, so
// one marker always shows what Return or the pad's button would press.

#include <string>

#include "ui/title/GUITitleScreen.hpp"

namespace eng {
class World;
}

namespace qm {

struct TitleLayoutOptions {
    std::string m_GameSceneName;
    std::string m_IntroSceneName;
    TutorialOpener m_OpenTutorial;
    // The on-screen controls are in use: the splash asks for a tap, not a key.
    bool m_TouchControls = false;
};

namespace TitleTexts {
constexpr const char* kPressAnyKey = "Press any key";
constexpr const char* kTapToStart = "Tap to start";
constexpr const char* kTagline = "Twenty-eight days. One way out.";
constexpr const char* kContinue = "Continue";
constexpr const char* kNewGame = "New game";
constexpr const char* kDailyRun = "Daily run";
constexpr const char* kAchievements = "Achievements";
constexpr const char* kLeaderboards = "Leaderboards";
constexpr const char* kReplays = "Replays";
constexpr const char* kNoRecordings = "No recordings yet";
constexpr const char* kNewer = "Newer";
constexpr const char* kOlder = "Older";
constexpr const char* kErase = "Erase data";
constexpr const char* kQuit = "Quit";
constexpr const char* kAbandonQuestion = "Abandon the saved run?";
constexpr const char* kAbandonDetail = "It cannot be continued later.";
constexpr const char* kAbandon = "Abandon";
constexpr const char* kEraseQuestion = "Erase all saved data?";
constexpr const char* kEraseDetail = "Runs, unlocks and records go.";
constexpr const char* kEraseConfirm = "Erase";
constexpr const char* kKeep = "Keep";
constexpr const char* kChooseClass = "Choose your survivor";
constexpr const char* kNextClass = "Next class";
constexpr const char* kConfirmClass = "Start run";
constexpr const char* kSkipIntro = "Skip intro";
constexpr const char* kBack = "Back";
constexpr const char* kLoading = "Loading";
constexpr const char* kClosedTitle = "Thanks for playing";
constexpr const char* kClosedDetail = "The game is saved.\nYou can close this tab.";
}  // namespace TitleTexts

GUITitleScreen& BuildTitleScreen(eng::World& t_World, const TitleLayoutOptions& t_Options);

}  // namespace qm
