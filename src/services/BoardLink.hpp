#pragma once
// The game's link to the leaderboard service the player named on the options' Leaderboard page:
// a world service, so that it outlives the scenes (runs are sent from its provider's thread while
// the title or the results show). The scene builders connect it as the achievements front's game
// service; each connection reads the address and the name from the preferences, and a changed
// address or name takes a new provider. Without an address there is no provider at all and
// nothing leaves the machine. A provider, once made, first sends what the outbox still holds
// from an earlier session (the retry of runs the service did not take).
//
// A finished run is sent with its recording. Where that recording comes from is the one seam
// m_FinishedRecording: a function that yields the finished run's recording text, or an empty
// text when none was kept, in which case nothing is sent and the log says why.

#include <functional>
#include <memory>
#include <string>

#include "doors/IGameServiceProvider.hpp"
#include "engine/scene/World.hpp"
#include "services/BoardServiceProvider.hpp"

namespace qm {

class BoardLink : public eng::Service {
public:
    std::function<std::string()> m_FinishedRecording;

    // The provider for the preferences' address and name, or the null provider without one.
    IGameServiceProvider& Connect(eng::World& t_World);
    // Hands the finished run (its result line, as the program prints it) to the provider.
    void SubmitFinishedRun(const std::string& t_ResultLine);
    // Waits until the provider has tried to send everything it holds (the program's end).
    void WaitUntilSent();

private:
    BoardSettings m_Settings;
    std::unique_ptr<BoardServiceProvider> m_Provider;
};

}  // namespace qm
