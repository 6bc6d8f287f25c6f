/*
 * Scales the picture with the processor straight into the window's own pixels and hands SDL only
 * the parts that changed. Show remembers the surface, its size and the letterbox it last drew
 * with, and a difference in any of them forces a whole redraw. Open checks the pixel format before
 * an object exists, and Show checks it again because SDL may replace the surface.
 */
#include "engine/platform/sdl/SdlSurfaceScreen.hpp"

#include "engine/base/Log.hpp"

namespace eng {

namespace {

bool SameBox(const Letterbox& t_A, const Letterbox& t_B) {
    return t_A.x == t_B.x && t_A.y == t_B.y && t_A.width == t_B.width && t_A.height == t_B.height;
}

}  // namespace

std::unique_ptr<SdlSurfaceScreen> SdlSurfaceScreen::Open(SDL_Window* t_Window, std::string& t_Error) {
    // Without this hint SDL would back the window's pixels with a renderer of its own, the very
    // renderer this screen is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The surface belongs to SDL and is not kept, only tested.
    const SDL_Surface* surface = SDL_GetWindowSurface(t_Window);
    if (!surface) {
        t_Error = std::string("the window has no pixels of its own (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    // The scaler writes whole 32-bit values, so other pixel sizes are refused.
    if (surface->format->BytesPerPixel != 4) {
        t_Error = "the window's pixels have " + std::to_string(surface->format->BitsPerPixel) + " bits, not 32";
        return nullptr;
    }
    return std::unique_ptr<SdlSurfaceScreen>(new SdlSurfaceScreen(t_Window));
}

Vector2Int SdlSurfaceScreen::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    return {w, h};
}

void SdlSurfaceScreen::Show(const Image& t_Picture, const Letterbox& t_Box, bool t_Whole,
                            const std::vector<PictureArea>& t_Changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
    if (!surface || surface->format->BytesPerPixel != 4) {
        // Logged once per run of failures, not at every frame; m_Failed clears when drawing works
        // again.
        if (!m_Failed)
            Log::Error(std::string("[SdlPlatform:Present] The window's pixels cannot be drawn (SDL: ") +
                       (surface ? "not 32 bits" : SDL_GetError()) + ").");
        m_Failed = true;
        m_Surface = nullptr;
        return;
    }
    m_Failed = false;
    // Changed areas are enough only if the last picture still stands in the same surface at the
    // same place.
    const bool whole = t_Whole || surface != m_Surface || surface->w != m_SurfaceWidth ||
                       surface->h != m_SurfaceHeight || !SameBox(t_Box, m_Box);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const SDL_PixelFormat& format = *surface->format;
    const PixelLayout layout{format.Rshift, format.Gshift, format.Bshift, format.Amask};
    // SDL's pitch is in bytes while the target counts pixels, so 5120 becomes 1280.
    const PixelTarget target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    m_Rects.clear();
    if (whole) {
        FillAroundBox(t_Box, layout.Pack(0, 0, 0), target);
        m_Scaler.Draw(t_Picture, {0, 0, t_Picture.width, t_Picture.height}, t_Box, layout, target);
    } else {
        for (const PictureArea& area : t_Changed) {
            const TargetArea drawn = m_Scaler.Draw(t_Picture, area, t_Box, layout, target);
            // An area may cover no window pixel once scaled, and an empty rectangle is not worth
            // sending.
            if (drawn.width > 0 && drawn.height > 0) m_Rects.push_back({drawn.x, drawn.y, drawn.width, drawn.height});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    m_Surface = surface;
    m_SurfaceWidth = surface->w;
    m_SurfaceHeight = surface->h;
    m_Box = t_Box;
    // With nothing changed on the window there is nothing to send, and that counts as success.
    const int status = whole ? SDL_UpdateWindowSurface(m_Window)
                             : (m_Rects.empty() ? 0
                                                : SDL_UpdateWindowSurfaceRects(m_Window, m_Rects.data(),
                                                                               static_cast<int>(m_Rects.size())));
    if (status != 0) {
        Log::Warning(std::string("[SdlPlatform:Present] The window refused its pixels (SDL: ") + SDL_GetError() +
                     "); drawing it whole next time.");
        // Forgetting the surface makes the comparison in the next Show fail, which forces the
        // whole redraw.
        m_Surface = nullptr;
    }
}

}  // namespace eng
