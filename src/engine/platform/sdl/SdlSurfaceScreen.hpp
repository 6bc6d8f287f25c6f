#pragma once
// The picture through the window's own pixels (SDL's window surface, shared memory with the X
// server on a desktop): the game scales the changed areas into them by nearest neighbour and
// hands over only those rectangles. Chosen where the renderer would draw in software anyway,
// since then the renderer's upload, clear, scale and full-window copy at every present cost
// many times more than the few pixels that changed.

#include <SDL.h>

#include <vector>

#include "engine/platform/PictureScaler.hpp"
#include "engine/platform/sdl/SdlScreen.hpp"

namespace eng {

class SdlSurfaceScreen : public SdlScreen {
public:
    // Null when t_Window has no 32-bit surface to draw into (t_Error says why).
    static std::unique_ptr<SdlSurfaceScreen> Open(SDL_Window* t_Window, std::string& t_Error);

    std::string Describe() const override { return "the window's own pixels"; }
    Vector2Int OutputSize() const override;
    void Show(const Image& t_Picture, const Letterbox& t_Box, bool t_Whole,
              const std::vector<PictureArea>& t_Changed) override;

private:
    explicit SdlSurfaceScreen(SDL_Window* t_Window) : m_Window(t_Window) {}

    SDL_Window* m_Window = nullptr;
    // What the window was last drawn on: a new surface (resized, full screen) or another box
    // is drawn whole.
    SDL_Surface* m_Surface = nullptr;
    int m_SurfaceWidth = 0;
    int m_SurfaceHeight = 0;
    Letterbox m_Box;
    PictureScaler m_Scaler;
    std::vector<SDL_Rect> m_Rects;
    bool m_Failed = false;  // a failure is logged once, not every frame
};

}  // namespace eng
