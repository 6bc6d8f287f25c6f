#pragma once
// The picture through an SDL renderer: uploaded into a streaming texture at the picture's size
// and copied, scaled, into the letterbox of a cleared window at every present. Right for a GPU,
// which scales for free; the window's whole area is drawn each time, so the changed areas are
// not needed.

#include <SDL.h>

#include "engine/platform/sdl/SdlScreen.hpp"

namespace eng {

class SdlRendererScreen : public SdlScreen {
public:
    // Takes t_Renderer, made for the window, and destroys it with itself.
    explicit SdlRendererScreen(SDL_Renderer* t_Renderer);
    ~SdlRendererScreen() override;
    SdlRendererScreen(const SdlRendererScreen&) = delete;
    SdlRendererScreen& operator=(const SdlRendererScreen&) = delete;

    std::string Describe() const override;
    Vector2Int OutputSize() const override;
    void Show(const Image& t_Picture, const Letterbox& t_Box, bool t_Whole,
              const std::vector<PictureArea>& t_Changed) override;

private:
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
};

}  // namespace eng
