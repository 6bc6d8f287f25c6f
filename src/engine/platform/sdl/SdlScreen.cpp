#include "engine/platform/sdl/SdlScreen.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/Log.hpp"
#include "engine/platform/sdl/SdlRendererScreen.hpp"
#include "engine/platform/sdl/SdlSurfaceScreen.hpp"

namespace eng {

namespace {

enum class ScreenChoice { Automatic, Renderer, Surface };

ScreenChoice Asked() {
    const char* asked = std::getenv("QM_WINDOW_PRESENT");
    if (asked == nullptr || *asked == '\0') return ScreenChoice::Automatic;
    const std::string_view name(asked);
    if (name == "renderer") return ScreenChoice::Renderer;
    if (name == "surface") return ScreenChoice::Surface;
    Log::Warning("[SdlPlatform] QM_WINDOW_PRESENT is renderer or surface; choosing by the renderer instead.");
    return ScreenChoice::Automatic;
}

std::string Lowered(std::string t_Text) {
    std::transform(t_Text.begin(), t_Text.end(), t_Text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t_Text;
}

// The OpenGL driver's own name for itself ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R)
// UHD Graphics 620"), read from the context the renderer made current; empty when unknown.
std::string OpenGlRendererName() {
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Whether t_Renderer draws with the processor: SDL's own software renderer, or OpenGL through
// Mesa's software rasterisers (which SDL reports as accelerated all the same).
bool DrawsInSoftware(SDL_Renderer* t_Renderer, std::string& t_Name) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(t_Renderer, &info) != 0) return false;
    t_Name = info.name;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || t_Name == "software") return true;
    if (t_Name.rfind("opengl", 0) != 0) return false;
    const std::string gl = OpenGlRendererName();
    if (!gl.empty()) t_Name += " (" + gl + ")";
    const std::string lowered = Lowered(gl);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lowered.find(software) != std::string::npos) return true;
    return false;
}

SDL_Renderer* MakeRenderer(SDL_Window* t_Window) {
    // Vsync where the driver has it: a present then waits for the screen instead of the game
    // drawing frames the screen never shows.
    SDL_Renderer* renderer = SDL_CreateRenderer(t_Window, -1, SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(t_Window, -1, 0);
}

}  // namespace

std::unique_ptr<SdlScreen> OpenSdlScreen(SDL_Window* t_Window, std::string& t_Error) {
    const ScreenChoice asked = Asked();
    std::string why;
    if (asked != ScreenChoice::Surface) {
        SDL_Renderer* renderer = MakeRenderer(t_Window);
        if (!renderer) {
            t_Error = std::string("cannot draw into the window (SDL: ") + SDL_GetError() + ")";
            return nullptr;
        }
        std::string name;
        if (asked == ScreenChoice::Renderer || !DrawsInSoftware(renderer, name))
            return std::make_unique<SdlRendererScreen>(renderer);
        why = "the " + name + " renderer draws in software";
        SDL_DestroyRenderer(renderer);
    } else {
        why = "QM_WINDOW_PRESENT asks for them";
    }
    std::string surfaceError;
    if (auto surface = SdlSurfaceScreen::Open(t_Window, surfaceError)) {
        Log::Info("[SdlPlatform] Drawing into the window's own pixels: " + why + ".");
        return surface;
    }
    Log::Warning("[SdlPlatform] Cannot draw into the window's own pixels (" + surfaceError +
                 "); drawing through a renderer.");
    SDL_Renderer* renderer = MakeRenderer(t_Window);
    if (!renderer) {
        t_Error = std::string("cannot draw into the window (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    return std::make_unique<SdlRendererScreen>(renderer);
}

}  // namespace eng
