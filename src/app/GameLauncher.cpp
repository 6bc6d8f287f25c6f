#include "app/GameLauncher.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/CommandLine.hpp"
#include "app/ContentLoader.hpp"
#include "app/FullscreenPreference.hpp"
#include "app/LentPlatform.hpp"
#include "app/ReplayViewer.hpp"
#include "app/RunRecorder.hpp"
#include "app/RunRecording.hpp"
#include "autoplay/AutoplayOptions.hpp"
#include "autoplay/RunReport.hpp"
#include "device/DebugView.hpp"
#include "device/DeviceTools.hpp"
#include "device/StressTester.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/RecordingPlatform.hpp"
#include "engine/platform/ReplayPlatform.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "run/RunOptions.hpp"
#include "run/RunRecordingLink.hpp"
#include "services/BoardLink.hpp"
#include "services/DailyRun.hpp"
#include "services/LocalDate.hpp"
#include "services/ReplayRequest.hpp"

namespace qm {

namespace {

// The largest recording a page plays (index.html refuses a larger one the same way).
constexpr std::size_t kPageRecordingBytes = std::size_t{2} * 1024 * 1024;

// Microseconds since the clock's epoch, so starts at different moments normally get different
// seeds. RunOnce logs the value, and giving it back with --seed repeats the choice.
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
    // Headless, a picture is only wanted for screenshots and sound only for a WAV.
    s.drawFrames = !o.headless || !o.screenshot.empty();
    s.mixSound = !o.headless || !o.wav.empty();
    return s;
}

// Builds the headless platform from the options (its input from --input or the recording
// played back); null with t_Error set on failure.
std::unique_ptr<eng::HeadlessPlatform> OpenHeadless(const Options& o, const eng::InputScript* t_Replay,
                                                    int t_PictureWidth, int t_PictureHeight, std::string& t_Error) {
    eng::HeadlessSettings settings;
    const int scale = o.scale > 0 ? o.scale : 3;
    settings.screenSize = o.windowWidth > 0 ? eng::Vector2Int{o.windowWidth, o.windowHeight}
                                            : eng::Vector2Int{t_PictureWidth * scale, t_PictureHeight * scale};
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
    if (t_Replay) platform->SetScript(*t_Replay);
    if (!o.wav.empty() && !platform->OpenWav(o.wav)) {
        t_Error = "cannot write the sound to \"" + o.wav + "\"";
        return nullptr;
    }
    return platform;
}

// Processor time of the whole process, not time on the wall, so waiting between frames hardly
// counts. Only the difference between two calls is of use.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A folder of its own for a run the machine plays without --data-dir, so that it never touches
// the player's stored run; removed when the run is over.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "quellmoor-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// A class, a start day (day 1 too), the daily run or the machine playing goes into a run at once;
// everything else opens the first scene.
bool AsksForRun(const Options& o) { return !o.playerClass.empty() || o.startDayGiven || o.autoplay || o.daily; }

std::string FirstScene(const Options& o, const LaunchHooks& t_Hooks) {
    if (!o.scene.empty()) return o.scene;
    if (AsksForRun(o) && !t_Hooks.runScene.empty()) return t_Hooks.runScene;
    return t_Hooks.firstScene;
}

// One segment of a recording as the replay plays it: the process that played it, started afresh
// on the replay's data folder.
struct ReplayPart {
    eng::InputScript script;
    // A resumed process: it opens its scene on the stored run, with its own start's options.
    bool resume = false;
    std::string scene;
    bool touch = false;
    int screenWidth = 0;  // 0: not known
    int screenHeight = 0;
    bool autoplay = false;
    std::vector<std::pair<std::string, std::string>> settings;
    // The process stopped without a quit (a crash, a kill) after this frame: the replay stops
    // there too, and sends the game no quit (which would write what the process never wrote).
    bool crashed = false;
    long lastFrame = 0;
    // Another segment follows: a viewer goes on to it instead of staying on the last picture.
    bool followed = false;
};

// Reads the recording --replay names and takes the run's seed, class and start from its header;
// the segments to play come back in t_Parts. Returns 0, or the exit status after the message.
int LoadReplayText(Options& t_Options, const std::string& t_Text, std::vector<ReplayPart>& t_Parts,
                   std::ostream& t_Err);

int LoadReplay(Options& t_Options, std::vector<ReplayPart>& t_Parts, std::ostream& t_Err) {
    const std::string& path = t_Options.replay;
    // A regular file of a sane size only, like every other file the game reads.
    std::string text;
    std::string why;
    if (!eng::FileReader::Read(path, text, why)) {
        t_Err << "quellmoor: cannot read the recording \"" << path << "\": it " << why << "\n";
        return 1;
    }
    return LoadReplayText(t_Options, text, t_Parts, t_Err);
}

bool HasQuit(const eng::InputScript& t_Script) {
    const auto& played = t_Script.Events();
    return std::any_of(played.begin(), played.end(),
                       [](const eng::ScriptEvent& t_Event) { return t_Event.kind == eng::ScriptEvent::Kind::Quit; });
}

// The last segment's script, ended where its process stopped when it has no end of its own: a
// person's replay would otherwise idle for ever (the built-in player's run ends by itself).
eng::InputScript EndedScript(const RecordingSegment& t_Segment, bool t_Autoplay, const std::string& t_Path) {
    eng::InputScript script = eng::InputScript::Parse(t_Segment.text, t_Path);
    script.ReportErrors();
    if (t_Autoplay || HasQuit(script)) return script;
    const auto& played = script.Events();
    const long lastInput = played.empty() ? 0 : played.back().frame;
    const long end = std::max(lastInput, t_Segment.lastFrame.value_or(0)) + 1;
    if (!t_Segment.result)
        eng::Log::Warning("[Replay] \"" + t_Path +
                          "\" has no end (the recorded run may have crashed); the replay stops at frame " +
                          std::to_string(end) + ", after its last input.");
    std::string events = t_Segment.text;
    if (!events.empty() && events.back() != '\n') events += '\n';
    events += std::to_string(end) + " quit\n";
    return eng::InputScript::Parse(events, t_Path);
}

// The same for a recording's text; t_Options.replay names it in the messages.
int LoadReplayText(Options& t_Options, const std::string& t_Text, std::vector<ReplayPart>& t_Parts,
                   std::ostream& t_Err) {
    const std::string& path = t_Options.replay;
    std::string why;
    const auto header = RecordingHeader::Read(t_Text, why);
    const auto segments = header ? SplitRecording(t_Text, why) : std::nullopt;
    if (!header || !segments) {
        t_Err << "quellmoor: \"" << path << "\" is no recording of a run: " << why << "\n";
        return 2;
    }
    if (header->version != RecordingHeader::CurrentVersion()) {
        t_Err << "quellmoor: the recording \"" << path << "\" was made by version " << header->version
              << " of the game; this is version " << RecordingHeader::CurrentVersion()
              << ", which plays the same input differently, so it does not replay it\n";
        return 2;
    }
    // A daily run's seed and first day come from its date: a recording that names a date with
    // another seed or start would put a made-up run on that date's board.
    if (!header->dailyDate.empty()) {
        const auto date = LocalDate::Parse(header->dailyDate);
        if (!date || header->seed != DailySeed(*date) || header->startDay != 1) {
            t_Err << "quellmoor: the recording \"" << path << "\" names the daily run of " << header->dailyDate
                  << " but not its seed and first day, so it does not replay it\n";
            return 2;
        }
    }
    // Every segment but the last was played by a process that stopped: where it stopped must be
    // known, and its run must not have ended there.
    const auto bad = [&t_Err, &path](std::size_t t_Segment, const std::string& t_Why) {
        t_Err << "quellmoor: \"" << path << "\" is a bad recording: its segment " << t_Segment + 1 << " " << t_Why
              << ", so its segments cannot be played\n";
        return 2;
    };
    for (std::size_t i = 0; i + 1 < segments->size(); ++i) {
        const RecordingSegment& segment = (*segments)[i];
        // A header with a resume straight after it: the run's start was never recorded (a run
        // stored before its recording was named, resumed).
        if (i == 0 && !segment.lastFrame && eng::InputScript::Parse(segment.text, path).Events().empty())
            return bad(i, "is only the header of a resumed run's (the run's start was not recorded)");
        if (!segment.lastFrame) return bad(i, "does not say at which frame its process stopped");
        if (segment.result) return bad(i, "ends the run, yet another segment follows");
        if (i > 0 && segment.scene.empty()) return bad(i, "names no scene to resume in");
    }
    if (segments->size() > 1 && segments->back().scene.empty())
        return bad(segments->size() - 1, "names no scene to resume in");
    t_Options.seed = header->seed;
    t_Options.playerClass = header->playerClass;
    if (!header->scene.empty()) t_Options.scene = header->scene;
    t_Options.startDay = header->startDay;
    t_Options.startDayGiven = header->startDay != 1;
    t_Options.touch = header->touch;
    t_Options.autoplay = header->autoplay;
    t_Options.daily = !header->dailyDate.empty();
    t_Options.dailyDate = header->dailyDate;
    if (t_Options.daily) t_Options.dailyPractice = header->dailyPractice;
    t_Parts.clear();
    for (std::size_t i = 0; i < segments->size(); ++i) {
        const RecordingSegment& segment = (*segments)[i];
        ReplayPart part;
        part.resume = segment.resume;
        part.scene = segment.scene;
        part.touch = i == 0 ? header->touch : segment.touch;
        part.screenWidth = i == 0 ? header->screenWidth : segment.screenWidth;
        part.screenHeight = i == 0 ? header->screenHeight : segment.screenHeight;
        part.autoplay = i == 0 ? header->autoplay : segment.autoplay;
        part.settings = i == 0 ? header->settings : segment.settings;
        if (i + 1 == segments->size()) {
            part.script = EndedScript(segment, part.autoplay, path);
        } else {
            part.script = eng::InputScript::Parse(segment.text, path);
            part.script.ReportErrors();
            part.crashed = !HasQuit(part.script);
            part.lastFrame = *segment.lastFrame;
            part.followed = true;
        }
        t_Parts.push_back(std::move(part));
    }
    return 0;
}

// What the recording of this run says about it besides its input.
RecordingHeader HeaderOf(const Options& o, const std::string& t_FirstScene) {
    RecordingHeader header;
    header.version = RecordingHeader::CurrentVersion();
    header.seed = *o.seed;
    header.playerClass = o.playerClass;
    header.scene = t_FirstScene;
    header.startDay = o.startDay;
    header.touch = o.touch;
    header.autoplay = o.autoplay;
    if (o.daily) {
        header.dailyDate = o.dailyDate;
        header.dailyPractice = o.dailyPractice.value_or(false);
    }
    return header;
}

// Whether the profile of the folder the run keeps its saves in saw the date's daily run before.
bool DailyAttemptedBefore(const Options& o) {
    const eng::DataPaths paths = eng::DataPaths::Resolve(o.dataDir.empty() ? std::nullopt : std::optional(o.dataDir));
    const eng::SaveStore profile(paths.saves);
    return WasDailyAttempted(profile, o.dailyDate);
}

// A session in which the game may ask for a replay (the title's Replays list, the results'
// Watch): the platform every application of the session shares, and the recording the last one
// asked to watch.
struct InGameReplays {
    std::unique_ptr<eng::Platform> platform;
    std::filesystem::path asked;
    // The last application ended because the window was closed (headless: the script quit).
    bool closed = false;
};

// One run of the program with these options; fills t_Report when the run was watched and
// t_Stress when it was a stress test. A replay whose loop the hooks take over prints its result
// line to t_Out itself. With t_InGame the platform is kept there for the next application of the
// session, and a replay the game asks for is handed back there. t_Ended goes to a runLoop hook,
// which hands the application back there once its loop has ended.
int RunOnce(const Options& t_Options, const ReplayPart* t_Part, const LaunchHooks& t_Hooks, RunReport& t_Report,
            StressReport& t_Stress, std::ostream& t_Out, std::ostream& t_Err, InGameReplays* t_InGame = nullptr,
            LoopEnded t_Ended = {}) {
    Options o = t_Options;
    const eng::InputScript* t_Replay = t_Part ? &t_Part->script : nullptr;
    // Known before the recording's header is written: the recording names the attempt.
    if (o.daily && !o.dailyPractice) o.dailyPractice = DailyAttemptedBefore(o);
    auto owned = std::make_unique<eng::Application>(LoopSettings(o));
    eng::Application& app = *owned;
    eng::World& world = app.GetWorld();
    if (t_Hooks.registerScenes) t_Hooks.registerScenes(world);
    const std::string first = FirstScene(o, t_Hooks);
    if (!world.HasScene(first)) {
        t_Err << "quellmoor: unknown scene '" << first << "'; the scenes are:";
        for (const std::string& name : world.SceneNames()) t_Err << " '" << name << "'";
        t_Err << "\n";
        return 2;
    }
    const eng::Renderer& renderer = world.GetService<eng::Renderer>();
    std::string error;
    std::unique_ptr<eng::Platform> platform;
    eng::HeadlessPlatform* headless = nullptr;
    eng::ReplayPlatform* viewer = nullptr;
    LentPlatform* lent = nullptr;
    if (t_InGame && t_InGame->platform) {
        // A later application of the session: the same window, and the viewer around it for a
        // replay (headless too, so that the session's input script drives the viewer's keys).
        auto lending = std::make_unique<LentPlatform>(*t_InGame->platform);
        lent = lending.get();
        platform = std::move(lending);
        if (t_Replay) {
            auto replaying = std::make_unique<eng::ReplayPlatform>(std::move(platform), *t_Replay);
            replaying->SetHoldAtEnd(!t_Part->followed);
            if (t_Part->resume) replaying->SetNote("RESUMED");
            viewer = replaying.get();
            platform = std::move(replaying);
        }
    } else if (o.headless) {
        auto opened = OpenHeadless(o, t_Replay, renderer.Width(), renderer.Height(), error);
        headless = opened.get();
        platform = std::move(opened);
    } else if (t_Hooks.openWindow) {
        eng::WindowOptions window;
        window.pictureWidth = renderer.Width();
        window.pictureHeight = renderer.Height();
        window.scale = o.scale;
        window.windowWidth = o.windowWidth;
        window.windowHeight = o.windowHeight;
        window.fullscreen = o.fullscreen;
        platform = t_Hooks.openWindow(window, error);
        if (platform && t_Replay) {
            auto replaying = std::make_unique<eng::ReplayPlatform>(std::move(platform), *t_Replay);
            replaying->SetHoldAtEnd(!t_Part->followed);
            if (t_Part->resume) replaying->SetNote("RESUMED");
            viewer = replaying.get();
            platform = std::move(replaying);
        }
    } else {
        error = "this build has no window; run with --headless";
    }
    if (t_InGame && !t_InGame->platform && platform) {
        t_InGame->platform = std::move(platform);
        auto lending = std::make_unique<LentPlatform>(*t_InGame->platform);
        lent = lending.get();
        platform = std::move(lending);
    }
    eng::RecordingPlatform* recorder = nullptr;
    if (platform && !o.record.empty()) {
        if (auto out = eng::RecordingPlatform::OpenFile(o.record, error)) {
            auto recording = std::make_unique<eng::RecordingPlatform>(std::move(platform), std::move(out));
            RecordingHeader header = HeaderOf(o, first);
            header.screenWidth = recording->ScreenSize().x;
            header.screenHeight = recording->ScreenSize().y;
            recording->WriteHeader(header.Lines());
            recorder = recording.get();
            platform = std::move(recording);
        } else {
            platform.reset();
        }
    }
    if (!platform) {
        t_Err << "quellmoor: " << error << "\n";
        return 1;
    }
    // Every run a person or the built-in player plays is recorded from its own start (a replay's
    // is the recording it plays); the recorder writes nothing until a run starts.
    eng::RecordingPlatform* runRecorder = nullptr;
    if (!t_Replay) {
        auto recording = std::make_unique<eng::RecordingPlatform>(std::move(platform), nullptr);
        runRecorder = recording.get();
        platform = std::move(recording);
    }
    app.AttachPlatform(std::move(platform));

    const std::uint64_t seed = *o.seed;
    eng::Random::Seed(seed);
    eng::Log::Info("Seed: " + std::to_string(seed));
    if (o.fps && *o.fps != eng::Device::ClampFrameRate(*o.fps))
        eng::Log::Warning("--fps " + std::to_string(*o.fps) + " is outside 30 to 120; using " +
                          std::to_string(eng::Device::ClampFrameRate(*o.fps)) + ".");
    const eng::DataPaths paths = eng::DataPaths::Resolve(o.dataDir.empty() ? std::nullopt : std::optional(o.dataDir));
    world.GetService<eng::Device>().SetScreenshotFolder((paths.saves / "screenshots").string());
    world.GetService<eng::Storage>().Open(paths);
    world.GetService<eng::ContentFolder>().SetRoot(eng::ContentFolder::Locate("/proc/self/exe"));
    eng::Log::Info("Content: " + world.GetService<eng::ContentFolder>().Root().string());
    LoadContent(world);
    if (t_Part) ApplyRecordedSettings(world.GetService<eng::Storage>().Preferences(), t_Part->settings);
    RunRecorder* runs = nullptr;
    if (runRecorder) {
        runs = &world.GetService<RunRecorder>();
        runs->Attach(*runRecorder, paths.saves / RunRecorder::kFolder, o.touch, o.autoplay);
        RunRecordingLink& link = world.GetService<RunRecordingLink>();
        link.m_RunStarted = [runs](const RunStartFacts& t_Facts) { return runs->BeginRun(t_Facts); };
        link.m_RunResumed = [runs](const RunStartFacts& t_Facts, const std::string& t_Name) {
            return runs->ResumeRun(t_Facts, t_Name);
        };
        link.m_SavePoint = [runs] { runs->SavePoint(); };
        RunRecorderQuit::Install(world);
    }
    if (viewer) {
        const double cpuStart = CpuSeconds();
        ConnectReplayViewer(*viewer, world, t_Hooks.runLoop ? &t_Out : nullptr,
                            [cpuStart] { return CpuSeconds() - cpuStart; });
    }
    RunOptions& run = world.GetService<RunOptions>();
    run.m_StartDay = o.startDay;
    run.m_TouchControls = o.touch;
    if (const auto chosen = ParsePlayerClass(o.playerClass)) run.m_PlayerClass = *chosen;
    // A chosen class or a later start day opens a new run; otherwise the stored run resumes. A
    // recording (and its replay) is always of a new run: a stored one is not in the file.
    const bool recorded = !o.record.empty() || t_Replay != nullptr;
    const bool resumed = t_Part && t_Part->resume;
    run.m_NewRun = !resumed && (!o.playerClass.empty() || o.startDayGiven || o.runs > 1 || recorded || o.daily);
    if (o.daily) {
        run.m_DailyDate = o.dailyDate;
        run.m_DailyPractice = o.dailyPractice;
    }
    // The mixer renders on the game thread whatever the platform asks for; headless too, since
    // sources only advance as their sound is rendered.
    static_assert(eng::AudioMixer::kSampleRate == eng::Platform::kAudioSampleRate);
    app.SetAudioFeed([&world](float* t_Stereo, int t_Frames) {
        eng::AudioMixer& mixer = world.GetService<eng::AudioMixer>();
        if (t_Stereo)
            mixer.Mix(t_Stereo, t_Frames);
        else
            mixer.Advance(t_Frames);
    });
    AutoplayOptions& autoplay = world.GetService<AutoplayOptions>();
    autoplay.m_Autoplay = o.autoplay;
    // Every run is watched, so that its recording ends on its result line; the program ends with
    // the run only when it was asked to report it.
    autoplay.m_WatchRun = true;
    autoplay.m_QuitAfterDay = o.quitAfterDay;
    if (o.quitAt == "upgrade-menu")
        autoplay.m_QuitAt = SaveMoment::UpgradeMenu;
    else if (o.quitAt == "upgrade-choice")
        autoplay.m_QuitAt = SaveMoment::UpgradeChoice;
    else if (o.quitAt == "first-death")
        autoplay.m_QuitAt = SaveMoment::FirstDeath;
    autoplay.m_QuitAtEnd = o.headless && (o.autoplay || recorded || o.quitAfterDay > 0 || !o.quitAt.empty());
    if (t_Hooks.applyOptions) t_Hooks.applyOptions(o, app);
    ReplayRequest& replays = world.GetService<ReplayRequest>();
    replays.m_Available = t_InGame != nullptr && t_Replay == nullptr;
    if (t_Hooks.runLoop && t_Hooks.watchInPage && t_Replay == nullptr) {
        // A page keeps its loop: the recording goes to the page, which starts afresh to play it.
        replays.m_Available = true;
        replays.m_HandOver = [watch = t_Hooks.watchInPage](const std::filesystem::path& t_File) {
            std::string text;
            std::string why;
            if (!eng::FileReader::Read(t_File, text, why, kPageRecordingBytes)) {
                eng::Log::Warning("[Replay] \"" + t_File.filename().string() + "\" " + why + "; it does not play.");
                return false;
            }
            return watch(text);
        };
    }

    InstallDeviceTools(world);
    // The stress tester's full-screen switches are this session's only, as --fullscreen is: the
    // player's choice is not watched while it runs.
    if (o.stress == 0) InstallFullscreenPreference(world);
    if (o.debugView) DebugView::Install(world);
    StressTester::Install(world, o.stress);
    world.LoadSceneNow(first);
    if (t_Hooks.runLoop) return t_Hooks.runLoop(std::move(owned), std::move(t_Ended));
    int status = 0;
    if (t_Part && t_Part->crashed) {
        // The recorded process stopped without a quit after its last frame: so does this one.
        while (app.FramesRun() < t_Part->lastFrame && app.Step())
            if (t_Hooks.stopEarly && t_Hooks.stopEarly()) break;
        t_Report = world.GetService<RunReport>();
        return 0;
    }
    // A replay watched from inside the game also ends where the recorded player returned from the
    // results to the title: the session's own title opens next.
    bool runSceneSeen = false;
    const auto backAtTitle = [&] {
        if (!t_InGame || !t_Replay) return false;
        const bool atTitle = world.ActiveSceneName() == t_Hooks.firstScene;
        runSceneSeen = runSceneSeen || !atTitle;
        return atTitle && runSceneSeen;
    };
    if (t_Hooks.stopEarly || t_InGame) {
        bool stopped = false;
        while (app.Step()) {
            stopped = t_Hooks.stopEarly && t_Hooks.stopEarly();
            if (stopped || backAtTitle()) break;
        }
        if (stopped && t_Hooks.killAtStop) {
            if (runRecorder) runRecorder->EndSegment();
            if (recorder) recorder->EndSegment();
            return 1;
        }
        status = app.Finish();
    } else {
        status = app.Run();
    }
    // A WAV or a recording that could not be finished is a failed run, not a quiet one.
    if (headless && !headless->CloseWav()) status = 1;
    if (recorder && !recorder->Finish()) {
        t_Err << "quellmoor: the recording \"" << o.record << "\" could not be written completely\n";
        status = 1;
    }
    t_Report = world.GetService<RunReport>();
    // A finished run went to the leaderboard service the player named as it ended (the
    // recorder sent it); the program waits for the answer, or the request's time limit.
    world.GetService<BoardLink>().WaitUntilSent();
    t_Stress = world.GetService<StressReport>();
    if (t_InGame) {
        t_InGame->asked = world.GetService<ReplayRequest>().File();
        t_InGame->closed = lent != nullptr && lent->QuitSeen();
    }
    return status;
}

// The options a segment of a recording plays with: a resumed one opens its scene on the stored
// run, with its own start's options.
Options SegmentOptions(const Options& t_Options, const ReplayPart& t_Part) {
    Options o = t_Options;
    // On a screen of the recorded size, unless the command line asked for another.
    if (o.windowWidth == 0 && t_Part.screenWidth > 0) {
        o.windowWidth = t_Part.screenWidth;
        o.windowHeight = t_Part.screenHeight;
    }
    if (t_Part.resume) {
        o.scene = t_Part.scene;
        o.playerClass.clear();
        o.startDay = 1;
        o.startDayGiven = false;
        o.daily = false;
        o.dailyDate.clear();
        o.dailyPractice.reset();
        o.touch = t_Part.touch;
        o.autoplay = t_Part.autoplay;
    }
    return o;
}

// A segment that another follows must not have ended the run; says so on t_Err when it did.
bool RunGoesOn(const RunReport& t_Report, std::size_t t_Index, std::ostream& t_Err) {
    if (t_Report.m_End != RunReport::End::Win && t_Report.m_End != RunReport::End::Dead) return true;
    t_Err << "quellmoor: the recording's run ended in its segment " << t_Index + 1
          << ", yet another segment follows: it is no recording of this run\n";
    return false;
}

// A recording of several sittings where the hooks own the loop (a page's): the loop hands each
// segment's application back once it has ended, and the next segment starts from there, long
// after PlayReplay returned. So the chain holds its own copies of all a segment needs; the
// streams are the program's (or a test's), which outlive the loop. Every segment plays on the
// same data folder, which keep holds when the launcher made it.
struct ReplayChain {
    Options options;
    std::vector<ReplayPart> parts;
    LaunchHooks hooks;
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    std::shared_ptr<const void> keep;
};

int PlayChainedSegment(const std::shared_ptr<const ReplayChain>& t_Chain, std::size_t t_Index) {
    const ReplayChain& chain = *t_Chain;
    const ReplayPart& part = chain.parts[t_Index];
    // The last segment's hands its application back too, so that the chain (and the folder it
    // keeps) lasts as long as the last segment plays.
    const bool last = t_Index + 1 == chain.parts.size();
    LoopEnded ended = [t_Chain, t_Index, last](std::unique_ptr<eng::Application> t_App, int t_Status) {
        const RunReport report = t_App->GetWorld().GetService<RunReport>();
        // The game of one sitting is gone before the next one's opens, as between processes.
        t_App.reset();
        if (last) return;
        if (t_Status != 0) {
            *t_Chain->err << "quellmoor: the recording's segment " << t_Index + 1 << " ended with status " << t_Status
                          << "; the replay stops there\n";
            return;
        }
        if (!RunGoesOn(report, t_Index, *t_Chain->err)) return;
        PlayChainedSegment(t_Chain, t_Index + 1);
    };
    // What the launcher would print after the loop is the viewer's to print here (the last
    // segment's line); the reports of a loop the hooks own are not filled in.
    RunReport report;
    StressReport stress;
    return RunOnce(SegmentOptions(chain.options, part), &part, chain.hooks, report, stress, *chain.out, *chain.err,
                   nullptr, std::move(ended));
}

// Plays a recording's segments one after the other on the same data folder, each as the process
// that played it: the first opens the recorded run, each later one resumes it where the one
// before left it. The last segment's report is the replay's. With t_InGame the viewer plays on
// the session's window. Where the hooks own the loop, the segments go on after this returns
// (ReplayChain), and t_Keep is kept until the last one has ended.
int PlayReplay(const Options& t_Options, const std::vector<ReplayPart>& t_Parts, const LaunchHooks& t_Hooks,
               RunReport& t_Report, StressReport& t_Stress, std::ostream& t_Out, std::ostream& t_Err,
               InGameReplays* t_InGame = nullptr, std::shared_ptr<const void> t_Keep = nullptr) {
    // A sitting that stopped without a quit (a crash, a kill) ends here at its last recorded
    // frame, without the quit's writes; a page's loop knows no such stop, and would play that
    // sitting on for ever.
    const auto crashed = std::find_if(t_Parts.begin(), t_Parts.end(), [](const ReplayPart& p) { return p.crashed; });
    if (t_Hooks.runLoop && crashed != t_Parts.end()) {
        t_Err << "quellmoor: the recording's sitting " << (crashed - t_Parts.begin()) + 1
              << " stopped without a quit (a crash or a kill), which only the desktop game replays"
              << " (quellmoor --replay FILE)\n";
        return 2;
    }
    if (t_Hooks.runLoop && t_Parts.size() > 1) {
        auto chain =
            std::make_shared<ReplayChain>(ReplayChain{t_Options, t_Parts, t_Hooks, &t_Out, &t_Err, std::move(t_Keep)});
        return PlayChainedSegment(chain, 0);
    }
    for (std::size_t i = 0; i < t_Parts.size(); ++i) {
        const ReplayPart& part = t_Parts[i];
        const int status =
            RunOnce(SegmentOptions(t_Options, part), &part, t_Hooks, t_Report, t_Stress, t_Out, t_Err, t_InGame);
        if (status != 0 || i + 1 == t_Parts.size()) return status;
        if (t_InGame && t_InGame->closed) return status;
        if (!RunGoesOn(t_Report, i, t_Err)) return 2;
        if (t_Hooks.stopEarly && t_Hooks.stopEarly()) return status;
    }
    return 1;
}

// Plays the replays the game asked for, each in the viewer on the session's window with a
// scratch profile (the player's saves are never touched), and opens the title again after each;
// returns once a title or a run ends without asking for another.
void WatchAskedReplays(const Options& t_Options, const LaunchHooks& t_Hooks, InGameReplays& t_Session,
                       std::ostream& t_Out, std::ostream& t_Err) {
    while (!t_Session.asked.empty()) {
        Options viewer;
        viewer.headless = t_Options.headless;
        viewer.scale = t_Options.scale;
        viewer.windowWidth = t_Options.windowWidth;
        viewer.windowHeight = t_Options.windowHeight;
        viewer.fullscreen = t_Options.fullscreen;
        viewer.quiet = t_Options.quiet;
        viewer.frames = t_Options.frames;  // a session limited to N frames limits its replays too
        viewer.replay = t_Session.asked.string();
        t_Session.asked.clear();
        std::vector<ReplayPart> parts;
        RunReport report;
        StressReport stress;
        t_Session.closed = false;
        if (LoadReplay(viewer, parts, t_Err) == 0) {
            ScratchFolder scratch;
            viewer.dataDir = scratch.Path();
            eng::Log::Info("[Replay] \"" + viewer.replay + "\" plays in the viewer.");
            if (!scratch.Path().empty()) PlayReplay(viewer, parts, t_Hooks, report, stress, t_Out, t_Err, &t_Session);
        } else {
            eng::Log::Warning("[Replay] \"" + viewer.replay + "\" cannot be played; the title opens again.");
        }
        t_Session.asked.clear();
        // A window closed during the replay ends the game; otherwise the title opens again, on
        // the player's own profile.
        if (t_Session.closed) return;
        Options title = t_Options;
        title.scene = t_Hooks.firstScene;
        title.playerClass.clear();
        title.startDayGiven = false;
        title.startDay = 1;
        title.daily = false;
        title.record.clear();
        RunOnce(title, nullptr, t_Hooks, report, stress, t_Out, t_Err, &t_Session);
    }
}

// The summary of several runs, one JSON line.
std::string Summary(int t_Runs, int t_Wins, int t_Deaths, double t_Cpu) {
    // Holds only numbers, so nothing needs escaping. "other" is what remains: 10 runs with 6 wins
    // and 3 deaths give 1.
    return "{\"runs\":" + std::to_string(t_Runs) + ",\"wins\":" + std::to_string(t_Wins) +
           ",\"deaths\":" + std::to_string(t_Deaths) + ",\"other\":" + std::to_string(t_Runs - t_Wins - t_Deaths) +
           ",\"cpu_seconds\":" + std::to_string(t_Cpu) + "}";
}

}  // namespace

int RunGame(std::span<const std::string_view> t_Arguments, const LaunchHooks& t_Hooks, std::ostream& t_Out,
            std::ostream& t_Err) {
    const CommandLine command = ParseCommandLine(t_Arguments);
    switch (command.action) {
        case CommandLine::Action::Help: t_Out << HelpText(); return 0;
        case CommandLine::Action::Version: t_Out << VersionText(); return 0;
        case CommandLine::Action::Error: t_Err << command.error << "\n"; return command.ExitStatus();
        case CommandLine::Action::Run: break;
    }
    Options options = command.options;
    eng::Log::SetMinimumLevel(options.quiet ? eng::LogLevel::Warning : eng::LogLevel::Info);
    std::vector<ReplayPart> replay;
    if (!options.replay.empty())
        if (const int status = LoadReplay(options, replay, t_Err); status != 0) return status;
    const bool replaying = !replay.empty();
    if (options.daily && !replaying) {
        if (options.dailyDate.empty()) options.dailyDate = TodayUtc().ToString();
        options.seed = DailySeed(*LocalDate::Parse(options.dailyDate));
    }
    if (!options.seed) options.seed = ClockSeed();
    const bool recorded = !options.record.empty() || replaying;
    const bool printsResult = options.autoplay || recorded;

    int status = 0;
    int wins = 0;
    int deaths = 0;
    double cpuTotal = 0.0;
    const std::uint64_t firstSeed = *options.seed;
    StressReport stress;  // --stress allows one run only
    for (int i = 0; i < options.runs; ++i) {
        Options one = options;
        one.seed = firstSeed + static_cast<std::uint64_t>(i);
        std::shared_ptr<ScratchFolder> scratch;
        if ((options.autoplay || recorded) && options.dataDir.empty()) {
            scratch = std::make_shared<ScratchFolder>();
            if (scratch->Path().empty()) {
                t_Err << "quellmoor: cannot make a folder for the autoplayed run's saves; give one with --data-dir\n";
                return 1;
            }
            one.dataDir = scratch->Path();
        }
        RunReport report;
        const double cpuStart = CpuSeconds();
        // A person's session (not a replay, a recording, a sound file or a test of the machine)
        // may watch replays from inside the game.
        const bool inGame = !t_Hooks.runLoop && !replaying && options.runs == 1 && options.record.empty() &&
                            options.wav.empty() && options.stress == 0 && !options.autoplay;
        InGameReplays session;
        const int runStatus =
            replaying ? PlayReplay(one, replay, t_Hooks, report, stress, t_Out, t_Err, nullptr, scratch)
                      : RunOnce(one, nullptr, t_Hooks, report, stress, t_Out, t_Err, inGame ? &session : nullptr);
        if (inGame) WatchAskedReplays(one, t_Hooks, session, t_Out, t_Err);
        const double cpu = CpuSeconds() - cpuStart;
        cpuTotal += cpu;
        if (runStatus != 0) status = runStatus;
        // A recorded run that was stopped prints where it stood, for its replay to compare.
        if (!printsResult || !report.Ended() || (report.m_End == RunReport::End::Quit && !recorded)) continue;
        t_Out << report.ToJson(cpu) << "\n" << std::flush;
        if (report.m_End == RunReport::End::Win)
            ++wins;
        else if (report.m_End == RunReport::End::Dead)
            ++deaths;
        else if (report.m_End != RunReport::End::Quit)
            status = 1;
    }
    if (options.runs > 1) t_Out << Summary(options.runs, wins, deaths, cpuTotal) << "\n";
    // The stress test's line comes last, after the run's own.
    if (stress.Ran()) {
        t_Out << stress.Line() << "\n" << std::flush;
        if (!stress.Passed()) status = 1;
    }
    return status;
}

ReplayOutcome ReplayRecording(std::string_view t_Text, const ReplayLimits& t_Limits, const LaunchHooks& t_Hooks) {
    ReplayOutcome outcome;
    Options options;
    options.headless = true;
    options.quiet = true;
    options.replay = "(recording)";
    std::ostringstream err;
    std::vector<ReplayPart> parts;
    eng::Log::SetMinimumLevel(eng::LogLevel::Warning);
    const auto finish = [&outcome](ReplayOutcome::End t_End, std::string t_Error) {
        eng::Log::SetMinimumLevel(eng::LogLevel::Info);
        outcome.end = t_End;
        outcome.error = std::move(t_Error);
        return outcome;
    };
    if (LoadReplayText(options, std::string(t_Text), parts, err) != 0)
        return finish(ReplayOutcome::End::Refused, err.str());
    ScratchFolder scratch;
    if (scratch.Path().empty()) return finish(ReplayOutcome::End::Failed, "no scratch folder for the replay's saves");
    options.dataDir = scratch.Path();

    LaunchHooks hooks = t_Hooks;
    hooks.openWindow = nullptr;
    hooks.runLoop = nullptr;
    // Both limits are checked after every frame, so a stopped replay is told from a recording
    // that ends by itself.
    std::string overLimit;
    long frames = 0;
    const double cpuStart = CpuSeconds();
    hooks.stopEarly = [&overLimit, &frames, &t_Limits, cpuStart] {
        if (t_Limits.maxFrames > 0 && ++frames >= t_Limits.maxFrames)
            overLimit = "the run did not end within " + std::to_string(t_Limits.maxFrames) + " frames";
        if (t_Limits.maxCpuSeconds > 0.0 && CpuSeconds() - cpuStart > t_Limits.maxCpuSeconds)
            overLimit = "the replay took more than its seconds";
        return !overLimit.empty();
    };
    RunReport report;
    StressReport stress;  // a replay runs no stress test
    const int status = PlayReplay(options, parts, hooks, report, stress, err, err);
    const double cpu = CpuSeconds() - cpuStart;
    if (!overLimit.empty()) return finish(ReplayOutcome::End::OverLimit, overLimit);
    if (status != 0 || !report.Ended()) {
        const std::string why = err.str().empty() ? "the replay did not end" : err.str();
        return finish(ReplayOutcome::End::Failed, why);
    }
    outcome.line = report.ToJson(cpu);
    outcome.report = report;
    return finish(ReplayOutcome::End::Played, "");
}

}  // namespace qm
