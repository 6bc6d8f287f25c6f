#pragma once
// The two scenes a run ends in: "Game Over" after a lost run and "Game Win" after day 28. Both
// are the results screen (GUIStatistics): the run's numbers typed out line by line, the rank
// badge of a completed run, and at the end two buttons: "Copy" puts the shareable text on the
// clipboard, "Return" goes back to the title (SimpleSceneLoader). The keyboard (arrows, Enter,
// Space; Escape returns), the mouse and a gamepad (d-pad, South; East returns) reach both, and
// the focused one carries a marker.

namespace eng {
class World;
}  // namespace eng

namespace qm {

namespace ResultTexts {
constexpr const char* kLostTitle = "Game Over";
constexpr const char* kWonTitle = "You survived";
constexpr const char* kCopy = "Copy";
constexpr const char* kWatch = "Watch";
constexpr const char* kCopied = "Copied";
constexpr const char* kReturn = "Return";
constexpr const char* kNoRun = "No run to show";
}  // namespace ResultTexts

void RegisterResultScenes(eng::World& t_World);

}  // namespace qm
