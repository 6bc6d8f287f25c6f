// quellmoor: parses the command line, picks the platform, registers the scenes and runs.

#include <algorithm>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/AchievementsCommand.hpp"
#include "app/GameLauncher.hpp"
#include "app/MazeCommand.hpp"
#include "core/SceneNames.hpp"
#include "engine/app/Application.hpp"
#include "input/PlayerSettings.hpp"
#include "scenes/GameScenes.hpp"
#if defined(QM_WEB_PAGE)
#include "engine/platform/web/WebPlatform.hpp"
#elif !defined(QM_NO_WINDOW)
#include "engine/platform/sdl/SdlPlatform.hpp"
#endif

namespace {

#if defined(QM_WEB_PAGE)
// The page's error stream: what is written goes to the console at once and is kept, so that a
// recording the game refuses can be named on the page. It outlives main, since a replay of
// several sittings goes on from the page's loop after main has returned.
class KeptErrors : public std::streambuf {
public:
    const std::string& Kept() const { return m_Kept; }

protected:
    int overflow(int t_Character) override {
        if (t_Character == traits_type::eof()) return traits_type::not_eof(t_Character);
        const char c = static_cast<char>(t_Character);
        xsputn(&c, 1);
        return t_Character;
    }
    std::streamsize xsputn(const char* t_Text, std::streamsize t_Count) override {
        m_Kept.append(t_Text, static_cast<std::size_t>(t_Count));
        std::cerr.write(t_Text, t_Count);
        return t_Count;
    }

private:
    std::string m_Kept;
};
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(QM_WEB_PAGE)
    // A page has no command line: its few settings come from the page's address.
    (void)argc;
    (void)argv;
    const std::vector<std::string> page = eng::WebPageArguments();
    const std::vector<std::string_view> args(page.begin(), page.end());
#else
    const std::vector<std::string_view> args(argv + 1, argv + argc);
#endif

    // Subcommands: when args[0] names one ("quellmoor <name> ..."), dispatch it here and return
    // its status, before the game's options are parsed.
    if (!args.empty() && args.front() == "maze")
        return qm::RunMazeCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!args.empty() && args.front() == "achievements")
        return qm::RunAchievementsCommand(std::vector<std::string>(args.begin() + 1, args.end()));

    qm::LaunchHooks hooks;
#if defined(QM_WEB_PAGE)
    hooks.openWindow = eng::OpenWebPlatform;
    hooks.runLoop = eng::RunWebLoop;
    hooks.watchInPage = eng::WatchInWebPage;
#elif !defined(QM_NO_WINDOW)
    hooks.openWindow = eng::OpenSdlPlatform;
#endif
    hooks.registerScenes = qm::RegisterGameScenes;
    hooks.firstScene = qm::kTitleScreenScene;
    hooks.runScene = qm::kMainScenePC;
    hooks.applyOptions = [](const qm::Options&, eng::Application& t_App) { qm::ApplyPlayerSettings(t_App.GetWorld()); };
#if defined(QM_WEB_PAGE)
    // A recording the page holds but the game refuses (not a recording, another version's) is
    // said on the page, and the title opens as usual.
    if (std::find(args.begin(), args.end(), "--replay") != args.end()) {
        static KeptErrors kept;
        static std::ostream errors(&kept);
        if (qm::RunGame(args, hooks, std::cout, errors) == 0) return 0;
        eng::RefuseWebReplay(kept.Kept());
        const std::vector<std::string> title = eng::WebPageArguments(false);
        const std::vector<std::string_view> titleArgs(title.begin(), title.end());
        return qm::RunGame(titleArgs, hooks, std::cout, std::cerr);
    }
#endif
    return qm::RunGame(args, hooks, std::cout, std::cerr);
}
