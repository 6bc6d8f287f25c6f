#pragma once
// The keys that belong to the window rather than to the game's screens: F11 and Alt+Enter switch
// full screen, F12 saves a screenshot, Alt+Tab leaves the window. None of them may also act on a
// screen ("press any key" on the splash): a player who takes a screenshot of the title must find
// the title in it, not the tutorial its key opened.

#include "engine/input/Input.hpp"

namespace qm {

inline bool IsWindowKey(eng::Key t_Key) {
    using eng::Key;
    return t_Key == Key::F11 || t_Key == Key::F12 || t_Key == Key::LeftAlt || t_Key == Key::RightAlt ||
           t_Key == Key::Tab;
}

// Any key but the window's went down this frame, and none while Alt is held (Alt+Enter).
inline bool AnyScreenKeyDown(const eng::Input& t_Input) {
    if (t_Input.GetKey(eng::Key::LeftAlt) || t_Input.GetKey(eng::Key::RightAlt)) return false;
    for (int key = 1; key < static_cast<int>(eng::Key::Count); ++key) {
        const auto k = static_cast<eng::Key>(key);
        if (!IsWindowKey(k) && t_Input.GetKeyDown(k)) return true;
    }
    return false;
}

}  // namespace qm
