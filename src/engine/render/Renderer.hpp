#pragma once
// The drawing service of a world. Each frame (World::Render hook) it clears the framebuffer to
// the background luminance, builds the mask buffer from active sprite masks, draws the world
// drawables through the main camera in sorted order, draws the screen-space drawables, and
// finally colours the picture through the current palette into FrameImage(), which the platform
// shows and a screenshot writes.
//
// With a main camera the picture outside its view gets the camera's bar luminance and the view
// its background; world drawables and masks are confined to the view. Without one the world is
// drawn as if through a pixel-perfect camera at the origin over the whole picture, so a scene
// that has not placed a camera yet still shows something. Screen-space drawables get the same
// view (to place things over world objects) but may draw anywhere and ignore masks.

#include <cstdint>
#include <vector>

#include "engine/base/Image.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/Palette.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class Drawable;
class Camera;
class SpriteMask;

class Renderer : public Service {
public:
    // The game's own pixel resolution (the picture before scaling to the window).
    static constexpr int kDefaultWidth = 384;
    static constexpr int kDefaultHeight = 216;

    Renderer();

    void SetResolution(int t_Width, int t_Height);
    int Width() const { return m_Frame.Width(); }
    int Height() const { return m_Frame.Height(); }

    Framebuffer& GetFramebuffer() { return m_Frame; }
    const Framebuffer& GetFramebuffer() const { return m_Frame; }
    const Palette& GetPalette() const { return m_Palette; }
    void SetPalette(const Palette& t_Palette) { m_Palette = t_Palette; }
    std::uint8_t Background() const { return m_Background; }
    void SetBackground(std::uint8_t t_Luminance) { m_Background = t_Luminance; }

    // The coloured picture of the last rendered frame.
    const Image& FrameImage() const { return m_Image; }

    // The camera the world is seen through; the first enabled Camera registers itself.
    Camera* MainCamera() const { return m_MainCamera; }
    void SetMainCamera(Camera* t_Camera) { m_MainCamera = t_Camera; }

    void Register(Drawable& t_Drawable);
    void Unregister(Drawable& t_Drawable);
    void RegisterMask(SpriteMask& t_Mask);
    void UnregisterMask(SpriteMask& t_Mask);

    // The mask bytes of the last frame, one per picture pixel (1 inside any sprite mask).
    const std::vector<std::uint8_t>& MaskBuffer() const { return m_MaskBuffer; }
    std::size_t DrawableCount() const { return m_Drawables.size(); }
    // How the world maps onto the picture this frame (the main camera's view, or the default).
    ViewTransform CurrentView() const;

    // Draws the frame now (the Render hook calls this).
    void RenderFrame();
    void Render() override {
        if (m_DrawEveryFrame) RenderFrame();
    }
    // Off when nothing looks at the pictures (a headless run without screenshots): the frame
    // hook then draws nothing and FrameImage() keeps the last picture drawn. Nothing the game
    // decides reads the picture, so a run plays the same either way.
    void SetDrawEveryFrame(bool t_Draw) { m_DrawEveryFrame = t_Draw; }
    bool DrawEveryFrame() const { return m_DrawEveryFrame; }
    // Pictures drawn so far: tells whether FrameImage() changed since it was last looked at.
    long FramesDrawn() const { return m_FramesDrawn; }

private:
    Framebuffer m_Frame;
    Palette m_Palette;
    Image m_Image;
    std::uint8_t m_Background = 0;
    bool m_DrawEveryFrame = true;
    long m_FramesDrawn = 0;
    Camera* m_MainCamera = nullptr;
    std::vector<Drawable*> m_Drawables;
    std::vector<SpriteMask*> m_Masks;
    std::vector<std::uint8_t> m_MaskBuffer;
    std::vector<Drawable*> m_Sorted;  // reused each frame so drawing allocates nothing
};

}  // namespace eng
