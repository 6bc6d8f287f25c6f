#pragma once
// The scenes the game loads by name, in one place: the title, the intro, the game scene (under
// both names: phones and desktops reach the same scene), and the two result scenes. Every loader
// names its target from here, so a renamed scene cannot leave a stale string behind.

namespace qm {

inline constexpr const char* kTitleScreenScene = "Title Screen";
inline constexpr const char* kIntroCutsceneScene = "Intro Cutscene";
inline constexpr const char* kMainSceneMobile = "Main Scene [Mobile]";
inline constexpr const char* kMainScenePC = "Main Scene [PC]";
inline constexpr const char* kGameOverScene = "Game Over";
inline constexpr const char* kGameWinScene = "Game Win";

}  // namespace qm
