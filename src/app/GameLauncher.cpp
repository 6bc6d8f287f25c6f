#include "app/GameLauncher.hpp"

#include <chrono>
#include <ostream>

#include "app/CommandLine.hpp"
#include "app/ContentLoader.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/Storage.hpp"
#include "run/RunOptions.hpp"

namespace qm {

namespace {

std::uint64_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

eng::ApplicationSettings LoopSettings(const Options& o) {
    eng::ApplicationSettings s;
    s.frameLimit = o.frames;
    s.secondsLimit = o.seconds;
    s.finalScreenshot = o.screenshot;
    s.screenshotEvery = o.screenshotEvery;
    if (o.fps) s.frameRateOverride = *o.fps;
    return s;
}

// Builds the headless platform from the options; null with t_Error set on failure.
std::unique_ptr<eng::Platform> OpenHeadless(const Options& o, int t_PictureWidth, int t_PictureHeight, std::string& t_Error) {
    eng::HeadlessSettings settings;
    const int scale = o.scale > 0 ? o.scale : 3;
    settings.screenSize = {t_PictureWidth * scale, t_PictureHeight * scale};
    settings.fullscreen = o.fullscreen;
    settings.quitOnInterrupt = true;
    auto platform = std::make_unique<eng::HeadlessPlatform>(settings);
    if (!o.inputScript.empty()) {
        std::string error;
        auto script = eng::InputScript::Load(o.inputScript, error);
        if (!script) {
            t_Error = error;
            return nullptr;
        }
        script->ReportErrors();
        platform->SetScript(std::move(*script));
    }
    if (!o.wav.empty() && !platform->OpenWav(o.wav)) {
        t_Error = "cannot write the sound to \"" + o.wav + "\"";
        return nullptr;
    }
    return platform;
}

}  // namespace

int RunGame(std::span<const std::string_view> t_Arguments, const LaunchHooks& t_Hooks, std::ostream& t_Out,
            std::ostream& t_Err) {
    const CommandLine command = ParseCommandLine(t_Arguments);
    switch (command.action) {
        case CommandLine::Action::Help: t_Out << HelpText(); return 0;
        case CommandLine::Action::Version: t_Out << VersionText(); return 0;
        case CommandLine::Action::Error: t_Err << command.error << "\n"; return command.exitStatus();
        case CommandLine::Action::Run: break;
    }
    const Options& o = command.options;
    eng::Log::SetMinimumLevel(o.quiet ? eng::LogLevel::Warning : eng::LogLevel::Info);

    eng::Application app(LoopSettings(o));
    eng::World& world = app.world();
    if (t_Hooks.registerScenes) t_Hooks.registerScenes(world);
    const std::string first = o.scene.empty() ? t_Hooks.firstScene : o.scene;
    if (!world.HasScene(first)) {
        t_Err << "quellmoor: unknown scene '" << first << "'; the scenes are:";
        for (const std::string& name : world.SceneNames()) t_Err << " '" << name << "'";
        t_Err << "\n";
        return 2;
    }
    const eng::Renderer& renderer = world.service<eng::Renderer>();
    std::string error;
    std::unique_ptr<eng::Platform> platform;
    if (o.headless) {
        platform = OpenHeadless(o, renderer.width(), renderer.height(), error);
    } else if (t_Hooks.openWindow) {
        eng::WindowOptions window;
        window.pictureWidth = renderer.width();
        window.pictureHeight = renderer.height();
        window.scale = o.scale;
        window.fullscreen = o.fullscreen;
        platform = t_Hooks.openWindow(window, error);
    } else {
        error = "this build has no window; run with --headless";
    }
    if (!platform) {
        t_Err << "quellmoor: " << error << "\n";
        return 1;
    }
    app.AttachPlatform(std::move(platform));

    const std::uint64_t seed = o.seed ? *o.seed : ClockSeed();
    eng::Random::Seed(seed);
    eng::Log::Info("Seed: " + std::to_string(seed));
    if (o.fps && *o.fps != eng::Device::ClampFrameRate(*o.fps))
        eng::Log::Warning("--fps " + std::to_string(*o.fps) + " is outside 30 to 120; using " +
                          std::to_string(eng::Device::ClampFrameRate(*o.fps)) + ".");
    const eng::DataPaths paths = eng::DataPaths::Resolve(o.dataDir.empty() ? std::nullopt : std::optional(o.dataDir));
    world.service<eng::Device>().setScreenshotFolder((paths.saves / "screenshots").string());
    world.service<eng::Storage>().Open(paths);
    world.service<eng::ContentFolder>().setRoot(eng::ContentFolder::Locate("/proc/self/exe"));
    LoadContent(world);
    RunOptions& run = world.service<RunOptions>();
    run.m_StartDay = o.startDay;
    run.m_TouchControls = o.touch;
    if (const auto chosen = ParsePlayerClass(o.playerClass)) run.m_PlayerClass = *chosen;
    // A chosen class or a later start day opens a new run; otherwise the stored run resumes.
    run.m_NewRun = !o.playerClass.empty() || o.startDay != 1;
    // The mixer renders on the game thread whatever the platform asks for; headless too, since
    // sources only advance as their sound is rendered.
    static_assert(eng::AudioMixer::kSampleRate == eng::Platform::kAudioSampleRate);
    app.setAudioFeed([&world](float* t_Stereo, int t_Frames) { world.service<eng::AudioMixer>().Mix(t_Stereo, t_Frames); });
    if (t_Hooks.applyOptions) t_Hooks.applyOptions(o, app);

    world.LoadSceneNow(first);
    int status = app.Run();
    // A WAV that could not be finished is a failed run, not a quiet one.
    if (auto* headless = dynamic_cast<eng::HeadlessPlatform*>(app.platform()); headless && !headless->CloseWav())
        status = 1;
    return status;
}

}  // namespace qm
