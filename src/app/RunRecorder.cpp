/*
 * Keeps a recording file for the run in progress. BeginRun starts a new file and ResumeRun
 * continues the saved one where it can; both open it through Open, which hands the stream to the
 * RecordingPlatform. Notes are added at save points, at the end of the process and, from Render,
 * when the run has its result. A non-empty m_File means that a recording is open: the later steps
 * test it, and Close clears it. Attach has to come first, since without a platform nothing is
 * recorded.
 */
#include "app/RunRecorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <regex>

#include "app/RunRecording.hpp"
#include "autoplay/RunReport.hpp"
#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/RecordingPlatform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/Storage.hpp"
#include "services/BoardLink.hpp"
#include "services/RecordingFolder.hpp"

namespace qm {

namespace {

// The present moment in UTC, formatted (strftime's format).
std::string UtcNow(const char* t_Format) {
    // gmtime_r fills the caller's own struct instead of a shared one. A result that does not fit
    // the 32 characters makes strftime return 0, and the text comes back empty.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    return std::strftime(text, sizeof text, t_Format, &utc) > 0 ? std::string(text) : std::string();
}

}  // namespace

// The whole name has to match, so a name with a folder separator is refused and the joined path
// stays directly inside m_Folder. "20300131-235959-KNIGHT-42-2.qmrec" matches. The pattern must
// follow what NewName builds, or ResumeRun will refuse the recorder's own files.
bool RunRecorder::IsRecordingName(const std::string& t_Name) {
    static const std::regex kName(R"(\d{8}-\d{6}-[A-Z]{1,16}-\d{1,20}(-\d{1,4})?\.qmrec)");
    return std::regex_match(t_Name, kName);
}

// The platform is kept as a pointer and not owned, so it must outlive its use here.
void RunRecorder::Attach(eng::RecordingPlatform& t_Platform, std::filesystem::path t_Folder, bool t_Touch,
                         bool t_Autoplay) {
    m_Platform = &t_Platform;
    m_Folder = std::move(t_Folder);
    m_Touch = t_Touch;
    m_Autoplay = t_Autoplay;
}

bool RunRecorder::Touch() const {
    // A touch screen shows the on-screen controls as --touch does, and the replay needs them.
    return m_Touch || GetWorld().GetService<eng::Device>().TouchDevice();
}

// A new file needs just the time here, because its header already carries the rest. A resumed
// segment may run in another process with another screen or other settings, so it states them
// again.
std::vector<std::string> RunRecorder::SegmentStart(bool t_Resume) const {
    std::vector<std::string> lines{"started " + UtcNow("%Y-%m-%dT%H:%M:%SZ")};
    if (!t_Resume) return lines;
    lines.push_back("scene " + GetWorld().ActiveSceneName());
    lines.push_back(std::string("touch ") + (Touch() ? "true" : "false"));
    const eng::Device& device = GetWorld().GetService<eng::Device>();
    lines.push_back("screen " + std::to_string(device.ScreenWidth()) + "x" + std::to_string(device.ScreenHeight()));
    lines.push_back(std::string("autoplay ") + (m_Autoplay ? "true" : "false"));
    for (const auto& [key, value] : RecordedSettings(GetWorld().GetService<eng::Storage>().Preferences()))
        lines.push_back("setting " + key + " " + value);
    return lines;
}

// The "resume" line goes first, ahead of the facts that belong to the new segment.
std::vector<std::string> RunRecorder::ResumeNotes() const {
    std::vector<std::string> notes{"resume"};
    for (const std::string& line : SegmentStart(true)) notes.push_back(line);
    return notes;
}

// Two runs of the same class and seed begun within one second would share a name, so the second
// gets "-2", and so on up to "-999". When all of these are taken the name is empty and StartFile
// gives up.
std::string RunRecorder::NewName(const RunStartFacts& t_Facts) const {
    const std::string stem = UtcNow("%Y%m%d-%H%M%S") + "-" + t_Facts.playerClass + "-" + std::to_string(t_Facts.seed);
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + kExtension;
        if (!std::filesystem::exists(m_Folder / name, error)) return name;
    }
    return {};
}

// On success the stream belongs to the platform, and m_File marks the recording as open. On
// failure m_File is left alone and the run goes on; the warning is given once, by a flag shared
// with Sync.
bool RunRecorder::Open(const std::filesystem::path& t_Path, bool t_Append, const std::vector<std::string>& t_Notes) {
    auto file =
        std::make_unique<std::ofstream>(t_Path, std::ios::binary | (t_Append ? std::ios::app : std::ios::trunc));
    if (!file->is_open()) {
        if (!m_WarnedUnwritable)
            eng::Log::Warning("[RunRecorder] The run's recording cannot be written to \"" + t_Path.string() +
                              "\"; the run is played unrecorded.");
        m_WarnedUnwritable = true;
        return false;
    }
    m_File = t_Path;
    m_Platform->BeginSegment(std::move(file), t_Notes);
    return true;
}

std::string RunRecorder::BeginRun(const RunStartFacts& t_Facts) { return StartFile(t_Facts, false); }

std::string RunRecorder::StartFile(const RunStartFacts& t_Facts, bool t_Resumed) {
    // The report is cleared even when nothing is recorded, so that the last run's result does not
    // stand for the new one.
    GetWorld().GetService<RunReport>().Clear();
    if (!m_Platform) return {};
    // An earlier recording is closed before m_File can be given a new path.
    Close();
    std::error_code error;
    // A failure here is not reported at this point; it shows when Open cannot create the file.
    std::filesystem::create_directories(m_Folder, error);
    const std::string name = NewName(t_Facts);
    if (name.empty()) return {};
    RecordingHeader header;
    header.version = RecordingHeader::CurrentVersion();
    header.seed = t_Facts.seed;
    header.playerClass = t_Facts.playerClass;
    header.scene = t_Facts.scene;
    header.startDay = t_Facts.startDay;
    header.touch = Touch();
    header.screenWidth = GetWorld().GetService<eng::Device>().ScreenWidth();
    header.screenHeight = GetWorld().GetService<eng::Device>().ScreenHeight();
    header.autoplay = m_Autoplay;
    header.dailyDate = t_Facts.dailyDate;
    header.dailyPractice = t_Facts.dailyPractice;
    header.settings = RecordedSettings(GetWorld().GetService<eng::Storage>().Preferences());
    // The header's lines lead the file, then the start time, and for a resumed run the resume
    // notes after them.
    std::vector<std::string> notes = header.Lines();
    for (const std::string& line : SegmentStart(false)) notes.push_back(line);
    if (t_Resumed)
        for (const std::string& line : ResumeNotes()) notes.push_back(line);
    if (!Open(m_Folder / name, false, notes)) return {};
    eng::Log::Info("[RunRecorder] The run is recorded in " + (m_Folder / name).string() + ".");
    return name;
}

std::string RunRecorder::ResumeRun(const RunStartFacts& t_Facts, const std::string& t_Name) {
    if (!m_Platform) return {};
    Close();
    GetWorld().GetService<RunReport>().Clear();
    // The stored name goes on only when it is a recording of this run that has not ended.
    std::string text;
    // This text ends up in the warning below, and each failed step replaces it with its own
    // reason.
    std::string why = "the run's save names no recording";
    if (!t_Name.empty() && !IsRecordingName(t_Name))
        why = "the run's save names no recording file";
    else if (!t_Name.empty() && !eng::FileReader::Read(m_Folder / t_Name, text, why))
        why = "its recording " + why;
    if (!text.empty()) {
        const auto header = RecordingHeader::Read(text, why);
        const auto segments = header ? SplitRecording(text, why) : std::nullopt;
        // Seed and class must match and the last segment must hold no result, since a result
        // closes a run. Open stands last in the chain so that the file is opened for appending
        // only once the other tests have passed.
        if (header && segments && header->seed == t_Facts.seed && header->playerClass == t_Facts.playerClass &&
            !segments->back().result && Open(m_Folder / t_Name, true, ResumeNotes())) {
            eng::Log::Info("[RunRecorder] The resumed run's recording goes on in " + m_File.string() + ".");
            return t_Name;
        }
        if (header && segments) why = "its recording is of another run";
    }
    // A recording that starts at a resume cannot be replayed, but keeps what this process plays.
    eng::Log::Warning("[RunRecorder] The resumed run's recording starts anew (" + why +
                      "); a replay of it cannot begin at the run's start.");
    return StartFile(t_Facts, true);
}

// Pushes the recording out in two stages: Flush empties the program's buffers, then fdatasync asks
// the system to put the data on the disk. The reverse order would leave the newest lines out of
// the second stage.
void RunRecorder::Sync() {
    if (!m_Platform || m_File.empty()) return;
    if (!m_Platform->Flush() && !m_WarnedUnwritable) {
        m_WarnedUnwritable = true;
        eng::Log::Warning("[RunRecorder] The run's recording could not be written completely.");
    }
#ifndef __EMSCRIPTEN__
    // The data only (not the file's times): cheap enough for a save point.
    if (const int fd = ::open(m_File.c_str(), O_WRONLY | O_CLOEXEC); fd >= 0) {
        // The stream gives no access to its descriptor, so the file is opened a second time.
        // Syncing works on the file, so it covers what was written through the stream.
        static_cast<void>(::fdatasync(fd));
        ::close(fd);
    }
#endif
    // A browser keeps the data folder by copying it after each write.
    GetWorld().GetService<eng::Storage>().NotifyWritten();
}

// Marks the frame reached, for example "frame 1200", before syncing, so that the note reaches the
// disk with the input it follows.
void RunRecorder::SavePoint() {
    if (!m_Platform || m_File.empty()) return;
    m_Platform->WriteNote("frame " + std::to_string(m_Platform->GetFrame()));
    Sync();
}

// Clearing m_File makes a second call do nothing.
void RunRecorder::Close() {
    if (!m_Platform || m_File.empty()) return;
    m_Platform->EndSegment();
    m_File.clear();
}

// Ends the segment without a result line, which is what lets ResumeRun continue the file later.
// Sync has to precede Close, because it does nothing once m_File is empty.
void RunRecorder::EndProcess() {
    if (!m_Platform || m_File.empty()) return;
    m_Platform->Finish();
    m_Platform->WriteNote("frame " + std::to_string(m_Platform->GetFrame()));
    Sync();
    Close();
}

// The object is kept across scene loads, so it is still there when the program ends in a later
// scene.
void RunRecorderQuit::Install(eng::World& t_World) {
    eng::GameObject& object = t_World.CreateObject("Run Recorder");
    t_World.DontDestroyOnLoad(object);
    object.AddComponent<RunRecorderQuit>();
}

// Waits until the run is won or lost and its report has been described, then writes the result.
// Close empties m_File, so the next call returns at the first test and the result is written once.
void RunRecorder::Render() {
    if (!m_Platform || m_File.empty()) return;
    const RunReport& report = GetWorld().GetService<RunReport>();
    const bool finished = report.m_End == RunReport::End::Win || report.m_End == RunReport::End::Dead;
    if (!finished || !report.m_Described) return;
    // The processor time is given as 0, so this line carries no measured time.
    const std::string line = report.ToJson(0.0);
    m_Platform->WriteNote("frame " + std::to_string(m_Platform->GetFrame()));
    m_Platform->WriteNote("result " + line);
    Sync();
    // Close clears m_File, and the path is still needed for the message and the upload.
    const std::filesystem::path file = m_File;
    Close();
    eng::Log::Info("[RunRecorder] The run's recording ends on its result: " + file.string() + ".");
    // The folder is kept small as each run ends; no run is in progress now.
    PruneRecordings(m_Folder);
    // The finished run goes to the leaderboard service the player named, if any, in the
    // background; the program waits for it only at its end.
    BoardLink& board = GetWorld().GetService<BoardLink>();
    // The path is captured by value, because the file is read when the callback runs, not now. An
    // unreadable file gives an empty text. The callback is set before the submission that follows.
    board.m_FinishedRecording = [file] {
        std::string text;
        std::string why;
        return eng::FileReader::Read(file, text, why) ? text : std::string();
    };
    board.SubmitFinishedRun(line);
}

}  // namespace qm
