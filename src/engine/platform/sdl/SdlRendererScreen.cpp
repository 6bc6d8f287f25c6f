/*
 * Draws the picture by uploading it whole into a texture and letting the SDL renderer scale that
 * into the letterbox. The texture is kept between calls to Show and made anew only when the
 * picture's size changes.
 */
#include "engine/platform/sdl/SdlRendererScreen.hpp"

#include "engine/base/Log.hpp"

namespace eng {

SdlRendererScreen::SdlRendererScreen(SDL_Renderer* t_Renderer) : m_Renderer(t_Renderer) {}

// The texture belongs to the renderer, so it has to go first.
SdlRendererScreen::~SdlRendererScreen() {
    if (m_Texture) SDL_DestroyTexture(m_Texture);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
}

std::string SdlRendererScreen::Describe() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_Renderer, &info) != 0) return "a renderer";
    return std::string("the ") + info.name + " renderer" +
           ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", in step with the screen" : "");
}

Vector2Int SdlRendererScreen::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {w, h};
}

void SdlRendererScreen::Show(const Image& t_Picture, const Letterbox& t_Box, bool /*t_Whole*/,
                             const std::vector<PictureArea>& /*t_Changed*/) {
    // Also true after a failed creation, so the next Show tries again.
    if (!m_Texture || m_TextureWidth != t_Picture.width || m_TextureHeight != t_Picture.height) {
        if (m_Texture) SDL_DestroyTexture(m_Texture);
        m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t_Picture.width,
                                      t_Picture.height);
        if (!m_Texture) {
            Log::Error(std::string("[SdlPlatform:Present] Cannot make the picture's texture (SDL: ") + SDL_GetError() +
                       ").");
            m_TextureWidth = m_TextureHeight = 0;
            return;
        }
        m_TextureWidth = t_Picture.width;
        m_TextureHeight = t_Picture.height;
    }
    // The pitch is in bytes, four to a pixel: a row of 320 pixels takes 1280.
    SDL_UpdateTexture(m_Texture, nullptr, t_Picture.rgba.data(), t_Picture.width * 4);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    // Clearing to black paints the bars around the letterbox; the copy then covers the middle.
    SDL_RenderClear(m_Renderer);
    const SDL_Rect target{t_Box.x, t_Box.y, t_Box.width, t_Box.height};
    SDL_RenderCopy(m_Renderer, m_Texture, nullptr, &target);
    SDL_RenderPresent(m_Renderer);
}

}  // namespace eng
