#pragma once
// Keeps the recording of every run the program plays in the data folder's recordings/, one file
// per run, named by the game only: "<UTC start YYYYMMDD-HHMMSS>-<CLASS>-<seed>.qmrec" (a second
// run in the same second adds "-2", "-3"). The file is an input script under the recording's
// header (app/RunRecording.hpp), so that `--replay` plays it back to the run's result line.
//
// A world service that the launcher attaches to the platform's recorder (a RecordingPlatform
// that writes nothing until a run starts) and connects to the run controller through its
// RunRecordingLink. It starts a file when a run starts, goes on in the same file when a stored
// run resumes (a segment of its own after "# resume"), flushes and syncs the file at every save
// point with a "# frame N" note, and when the run's result is known appends "# result <line>",
// closes the file, prunes the folder (PruneRecordings) and hands the run to the leaderboard link. A process that ends
// in the middle of a run ends its segment with its quit and a last note.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"
#include "run/RunRecordingLink.hpp"

namespace eng {
class RecordingPlatform;
}

namespace qm {

class RunRecorder : public eng::Service {
public:
    static constexpr const char* kFolder = "recordings";
    static constexpr const char* kExtension = ".qmrec";

    // t_Platform records the input; t_Folder is the data folder's recordings/. t_Touch and
    // t_Autoplay are the program's, written in each segment's start.
    void Attach(eng::RecordingPlatform& t_Platform, std::filesystem::path t_Folder, bool t_Touch, bool t_Autoplay);

    std::string BeginRun(const RunStartFacts& t_Facts);
    std::string ResumeRun(const RunStartFacts& t_Facts, const std::string& t_Name);
    void SavePoint();
    // The program ends while a run is recorded: its segment ends with the quit and a note.
    void EndProcess();

    // After every frame: the result line of a run that has just ended.
    void Render() override;

    // The file of the run being recorded; empty between runs.
    const std::filesystem::path& CurrentFile() const { return m_File; }

    // Whether a name is one this recorder gives (a file name only, never a path): a name read
    // from a run file is used only then.
    static bool IsRecordingName(const std::string& t_Name);

private:
    // Whether the run shows the on-screen controls (--touch, or a touch screen).
    bool Touch() const;
    // The segment's start lines for the process that plays it.
    std::vector<std::string> SegmentStart(bool t_Resume) const;
    // "resume" and the resumed segment's start.
    std::vector<std::string> ResumeNotes() const;
    std::string NewName(const RunStartFacts& t_Facts) const;
    // A new file under the run's header (and, for a resume without its recording, the resumed
    // segment's start); its name, empty when none could be made.
    std::string StartFile(const RunStartFacts& t_Facts, bool t_Resumed);
    // Opens the file and starts the platform's segment with t_Notes.
    bool Open(const std::filesystem::path& t_Path, bool t_Append, const std::vector<std::string>& t_Notes);
    void Sync();
    void Close();

    eng::RecordingPlatform* m_Platform = nullptr;
    std::filesystem::path m_Folder;
    std::filesystem::path m_File;
    bool m_Touch = false;
    bool m_Autoplay = false;
    bool m_WarnedUnwritable = false;
};

// Ends the recorder's segment when the program quits, however the loop was ended (a closed
// window, a frame limit, a page that closes), on an object every scene keeps. A program that is
// killed sends no quit, and its recording stops at its last flush.
class RunRecorderQuit : public eng::Component {
public:
    void OnApplicationQuit() override { GetWorld().GetService<RunRecorder>().EndProcess(); }

    // Made once, before the first scene opens.
    static void Install(eng::World& t_World);
};

}  // namespace qm
