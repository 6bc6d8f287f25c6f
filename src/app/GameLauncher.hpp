#pragma once
// Starts the game from its command line: parses the options, picks the platform (a window, or
// headless), seeds the random source, connects the sound, registers the scenes, opens the first
// one and runs the loop. main supplies what only it may know: how to open a window (the SDL code lives in a
// separate library) and which scenes exist. Tests call RunGame in-process with a headless run.

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Platform.hpp"

namespace eng {
class Application;
class World;
}  // namespace eng

namespace qm {

struct Options;

struct LaunchHooks {
    // Opens the window; returns null with t_Error set (a whole sentence) when it cannot.
    std::function<std::unique_ptr<eng::Platform>(const eng::WindowOptions&, std::string& t_Error)> openWindow;
    std::function<void(eng::World&)> registerScenes;
    std::string firstScene = "Placeholder";
    // Hands the parsed options to the game (data folder, autoplay) before the first scene opens.
    std::function<void(const Options&, eng::Application&)> applyOptions;
    // Takes the application over and runs its loop; empty means Application::Run in place. A
    // browser keeps the application for the page's lifetime, steps it from the page's animation
    // callback and returns at once, so nothing on this call's stack may outlive the call.
    std::function<int(std::unique_ptr<eng::Application>)> runLoop;
};

// Returns the process exit status: 0, 1 for a failure at run time, 2 for a bad command line.
int RunGame(std::span<const std::string_view> t_Arguments, const LaunchHooks& t_Hooks, std::ostream& t_Out,
            std::ostream& t_Err);

}  // namespace qm
