#pragma once
// Opens the SDL2 platform: the game's window, keyboard, mouse, touch and gamepads, the audio
// device, clipboard and browser. This header does not include SDL, so main can name the
// factory without seeing SDL.

#include <memory>
#include <string>

#include "engine/platform/Platform.hpp"

namespace eng {

// Null with t_Error set to one sentence (for example when there is no display).
std::unique_ptr<Platform> OpenSdlPlatform(const WindowOptions& t_Options, std::string& t_Error);

}  // namespace eng
