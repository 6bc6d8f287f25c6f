#pragma once
// The keys of the player's settings (the preference store), defined once. Settings are not part
// of a run or of the profile: deleting the saves leaves them alone, and every owner that writes
// or reads one names it from here, so a writer and its reader can never spell a key two ways.

namespace qm::PreferenceKeys {

// Volumes 0 ... 1 (the sound master).
inline constexpr const char* kGameVolume = "Game_Volume";
inline constexpr const char* kMusicVolume = "Music_Volume";
// ButtonAlignment of the on-screen fire button: 0 left, 1 right, 2 middle (the options menu).
inline constexpr const char* kFireButton = "Fire_Button";
// Camera shake on (> 0) or off (0) (the camera effects).
inline constexpr const char* kScreenshake = "Screenshake";
// FollowMode of the camera: 0 snapped, 1 smooth (the camera follower).
inline constexpr const char* kFollowMode = "Follow_Mode";
// Target frame rate 30 ... 120 (the graphics controller).
inline constexpr const char* kFrameRate = "Frame_Rate";
// Full screen on (1) or off (0) on the desktop (the options menu's box, and F11 or Alt+Enter
// through FullscreenPreference).
inline constexpr const char* kFullscreen = "Fullscreen";
// Vibration on hits and death on (1) or off (0); absent: on for a touch screen, off elsewhere
// (the haptics, and the options menu's box).
inline constexpr const char* kVibration = "Vibration";
// The palette shown in place of the week's, by palette name; empty or absent: the week's own.
inline constexpr const char* kPalette = "Palette";
// The leaderboard service runs are sent to, "http://host[:port]"; empty or absent: none, and
// nothing leaves the machine. The name shown on its boards (the options' Leaderboard page).
inline constexpr const char* kBoardAddress = "Board_Address";
inline constexpr const char* kBoardName = "Board_Name";
// The keys of an action: "Key_" + the action's name + "_1" or "_2" (key names as the input
// scripts write them, "Space"; an empty text for a free slot).
inline constexpr const char* kKeyBindingPrefix = "Key_";

}  // namespace qm::PreferenceKeys
