#pragma once
// The run controller's link to whatever keeps the recording of every run (the program's
// recorder): the moments a recording needs, told as they happen, and the name of the run's
// recording, which the run files keep so that a resumed run goes on in the same file.
//
// A world service, so that it outlives the game scene. The program sets the functions before the
// first scene opens; a world without a recorder (a test's, a replay's) leaves them empty and
// nothing is told. The run controller calls them in the frame the moment happens: a new run in
// the frame its start is decided (seed, class and daily date known), a resume in the frame the
// stored run was read, a save point just before the store commits it (so that a browser's copy of
// the data folder taken for the save point holds the recording up to it).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/World.hpp"

namespace qm {

// What a recording's header says of the run it starts: how `--class C --seed S` would open it.
struct RunStartFacts {
    std::string scene;  // the game scene the run plays in
    std::string playerClass;
    std::uint64_t seed = 0;
    int startDay = 1;
    std::string dailyDate;  // empty: no daily run
    bool dailyPractice = false;
};

class RunRecordingLink : public eng::Service {
public:
    // A new run starts; returns the name of its recording, empty when none is kept.
    std::function<std::string(const RunStartFacts&)> m_RunStarted;
    // A stored run resumes; t_Recording is the name its Run file keeps (empty for a run stored
    // without one). Returns the name the run's recording goes on under, empty when none is kept.
    std::function<std::string(const RunStartFacts&, const std::string& t_Recording)> m_RunResumed;
    // A save point is about to be committed.
    std::function<void()> m_SavePoint;

    // The name of the running run's recording, as the last call above gave it.
    std::string m_Recording;
};

}  // namespace qm
