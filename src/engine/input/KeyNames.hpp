#pragma once
// Names of keys and gamepad buttons as they are written in input scripts and log lines
// ("Up", "Space", "KeypadEnter", "South"). Lookup ignores letter case, so a hand-written
// script does not fail on "space".

#include <optional>
#include <string_view>

#include "engine/input/Input.hpp"

namespace eng {

std::string_view KeyName(Key t_Key);
std::optional<Key> KeyFromName(std::string_view t_Name);

std::string_view PadButtonName(PadButton t_Button);
std::optional<PadButton> PadButtonFromName(std::string_view t_Name);

}  // namespace eng
