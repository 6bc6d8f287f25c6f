/*
 * Runs a recording's text through the ordinary launcher and turns the outcome into a
 * RecordingReplay. The text goes into a temporary folder as a file, RunGame plays it with hooks
 * that open no window, and the loop hook copies the report out before the application is gone.
 * What follows sorts the outcome into an ended run with its result line, or an error sentence.
 */
#include "app/RecordingReplay.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/GameLauncher.hpp"
#include "engine/app/Application.hpp"

namespace qm {

namespace {

// The folder the recording is written into for the launcher to read; removed with the object.
class ReplayFolder {
public:
    // mkdtemp replaces the six X characters in the pattern itself, so the pattern holds the real
    // name afterwards. On failure m_Path stays empty, which is how the caller notices.
    ReplayFolder() {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "quellmoor-replay-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~ReplayFolder() {
        std::error_code error;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, error);
    }
    // A copy would remove the same folder a second time, possibly while the other is still using
    // it.
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Processor time of the whole process, not time on the clock.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

RecordingReplay ReplayRecordingText(std::string_view t_Text, long t_FrameLimit, const LaunchHooks& t_Hooks) {
    RecordingReplay replay;
    const ReplayFolder folder;
    if (folder.Path().empty()) {
        replay.error = "no scratch folder could be made for the replay";
        return replay;
    }
    // The file name is ours; only the text inside comes from the caller.
    const std::string file = folder.Path() + "/run.rec";
    {
        // The stream's own block closes the file before the launcher opens it for reading.
        std::ofstream out(file, std::ios::binary);
        out.write(t_Text.data(), static_cast<std::streamsize>(t_Text.size()));
        if (!out) {
            replay.error = "the recording could not be written to the scratch folder";
            return replay;
        }
    }
    const std::string frames = std::to_string(t_FrameLimit);
    const std::string dataDir = folder.Path() + "/data";
    // These are views, so file, frames and dataDir must stay alive until RunGame returns.
    const std::vector<std::string_view> args{"--headless", "--quiet", "--replay",   file,
                                             "--frames",   frames,    "--data-dir", dataDir};
    LaunchHooks hooks = t_Hooks;
    hooks.openWindow = nullptr;
    double cpu = 0.0;
    bool capped = false;
    // Called from within RunGame, so the captured locals are still alive. The application is
    // destroyed when this function returns, hence the report and frame count are taken here.
    hooks.runLoop = [&replay, &cpu, &capped, t_FrameLimit](std::unique_ptr<eng::Application> t_App) {
        const double start = CpuSeconds();
        const int status = t_App->Run();
        cpu = CpuSeconds() - start;
        replay.report = t_App->GetWorld().GetService<RunReport>();
        capped = t_App->FramesRun() >= t_FrameLimit;
        return status;
    };
    std::ostringstream out, err;
    RunGame(args, hooks, out, err);
    // Stopped by the cap, the run stands where it stood: not its end, whatever the report says.
    if (capped && replay.report.m_End != RunReport::End::Win && replay.report.m_End != RunReport::End::Dead) {
        replay.error = "the run did not end within " + frames + " frames";
        return replay;
    }
    // The launcher's own message becomes the reason: "quellmoor: bad file" and a line break turn
    // into "bad file". With no message, the frame limit is named.
    if (!replay.report.Ended()) {
        std::string why = err.str();
        while (!why.empty() && why.back() == '\n') why.pop_back();
        const std::string prefix = "quellmoor: ";
        if (why.starts_with(prefix)) why.erase(0, prefix.size());
        replay.error = why.empty() ? "the run did not end within " + frames + " frames" : why;
        return replay;
    }
    replay.ended = true;
    replay.resultLine = replay.report.ToJson(cpu);
    return replay;
}

}  // namespace qm
