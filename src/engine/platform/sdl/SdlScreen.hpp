#pragma once
// How the SDL window puts the game's picture on the screen. Two ways exist, chosen once as the
// window opens: a renderer's texture scaled by the GPU, and, where the renderer turns out to
// draw in software (a desktop without a GPU driver, a virtual display), the window's own pixels,
// scaled into by the game and handed over only where they changed. The software renderer
// redraws and copies the whole window at every present, which at rest cost ten times all the
// rest of the game's work; the window's pixels cost what changed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/platform/Letterbox.hpp"
#include "engine/platform/PresentGate.hpp"

struct SDL_Window;

namespace eng {

class SdlScreen {
public:
    virtual ~SdlScreen() = default;

    // Which way it draws, for the log.
    virtual std::string Describe() const = 0;
    // The window's drawable area in pixels.
    virtual Vector2Int OutputSize() const = 0;
    // Shows t_Picture scaled into t_Box with black bars around it. With t_Whole false, the
    // window already shows the last picture and t_Changed names all that differs from it.
    virtual void Show(const Image& t_Picture, const Letterbox& t_Box, bool t_Whole,
                      const std::vector<PictureArea>& t_Changed) = 0;
};

// The screen for t_Window: its pixels when the renderer draws in software, otherwise the
// renderer's. QM_WINDOW_PRESENT=renderer or =surface chooses instead (for measuring one against
// the other). Null with t_Error set when neither can draw into the window.
std::unique_ptr<SdlScreen> OpenSdlScreen(SDL_Window* t_Window, std::string& t_Error);

}  // namespace eng
