#pragma once
// How SDL's keys and controller buttons read as the engine's Key and PadButton. Keys go by
// scancode, the key's place on the board, so W A S D stay where the fingers are on any layout.

#include <SDL.h>

#include "engine/input/Input.hpp"

namespace eng {

Key KeyFromScancode(SDL_Scancode t_Code);
PadButton PadButtonFromSdl(Uint8 t_Button);

}  // namespace eng
