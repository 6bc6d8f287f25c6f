// quellmoor: parses the command line, picks the platform, registers the scenes and runs.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/GameLauncher.hpp"
#include "app/MazeCommand.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "input/PlayerSettings.hpp"
#include "scenes/IntroScene.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/PlaceholderScene.hpp"
#include "scenes/ResultScenes.hpp"

namespace {

void RegisterScenes(eng::World& t_World) {
    qm::RegisterPlaceholderScene(t_World);
    qm::RegisterMainScene(t_World);
    qm::RegisterIntroScene(t_World);
    qm::RegisterResultScenes(t_World);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);

    // Subcommands: when args[0] names one ("quellmoor <name> ..."), dispatch it here and return
    // its status, before the game's options are parsed.
    if (!args.empty() && args.front() == "maze")
        return qm::RunMazeCommand(std::vector<std::string>(args.begin() + 1, args.end()));

    qm::LaunchHooks hooks;
    hooks.openWindow = eng::OpenSdlPlatform;
    hooks.registerScenes = RegisterScenes;
    hooks.firstScene = qm::kMainScenePC;
    hooks.applyOptions = [](const qm::Options&, eng::Application& t_App) { qm::ApplyPlayerSettings(t_App.world()); };
    return qm::RunGame(args, hooks, std::cout, std::cerr);
}
