// tutorial_preview: draws every page of the tutorial as the player sees it, one PNG a page, so
// a writer can check that each text fits its card and each picture reads.
//
//   tutorial_preview [--device keyboard|gamepad|touch] [--fire KEY] OUT_PREFIX
//
// writes OUT_PREFIX-1.png, OUT_PREFIX-2.png, ... (384 x 216, the game's picture). --fire binds
// the fire action to another key first (a key name as input scripts write it, e.g. "F"), to see
// a rebinding on the pages. Exit status: 0 on success, 1 when a picture could not be written or
// the tutorial has no pages, 2 for a usage error.

#include <cstdio>
#include <string>
#include <string_view>

#include "app/ContentLoader.hpp"
#include "core/ControlBindings.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "ui/cutscene/GUITutorialCanvas.hpp"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tutorial_preview [--device keyboard|gamepad|touch] [--fire KEY] OUT_PREFIX\n");
    return 2;
}

void Frames(eng::World& t_World, int t_Count) {
    for (int i = 0; i < t_Count; ++i) t_World.Frame(1.0f / 60.0f);
}

}  // namespace

int main(int argc, char** argv) {
    qm::ControlDevice device = qm::ControlDevice::KEYBOARD;
    std::string fire;
    std::string prefix;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--device" && i + 1 < argc) {
            const std::string_view name = argv[++i];
            bool known = false;
            for (const qm::ControlDevice d : qm::kAllControlDevices)
                if (qm::ControlDeviceName(d) == name) {
                    device = d;
                    known = true;
                }
            if (!known) return Usage();
        } else if (arg == "--fire" && i + 1 < argc) {
            fire = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && prefix.empty()) {
            prefix = arg;
        } else {
            return Usage();
        }
    }
    if (prefix.empty()) return Usage();

    eng::World world;
    world.GetService<eng::Renderer>().SetResolution(384, 216);
    qm::LoadContent(world);
    if (!fire.empty()) {
        const auto key = eng::KeyFromName(fire);
        if (!key) {
            std::fprintf(stderr, "tutorial_preview: no key named '%s'\n", fire.c_str());
            return 2;
        }
        world.GetService<qm::ControlBindings>().SetBinding(qm::ControlAction::FIRE, {{*key, eng::Key::None}});
    }
    world.CreateObject("Main Camera").AddComponent<eng::Camera>().SetBackground(0);
    eng::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    qm::GUITutorialCanvas& tutorial = qm::BuildTutorialCanvas(canvas, qm::GameDoors{});
    tutorial.SetControlDevice(device);
    tutorial.Open();
    if (!tutorial.IsOpen()) return 1;
    Frames(world, 2);
    const int pages = static_cast<int>(tutorial.m_TutorialPages.size());
    for (int page = 1; page <= pages; ++page) {
        const std::string path = prefix + "-" + std::to_string(page) + ".png";
        if (!eng::WritePng(world.GetService<eng::Renderer>().FrameImage(), path)) {
            std::fprintf(stderr, "tutorial_preview: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
        tutorial.RequestNextPage();
        Frames(world, 2);
    }
    return 0;
}
