#pragma once
// The game's own leaderboard service behind the game-service door: a finished run's recording and
// result line go to the service's POST /api/runs under the player's name. Nothing is sent without
// an address (the default: nothing leaves the machine). Every run is first kept in the outbox and
// sent from a thread of the provider's own, so play never waits; a run the service answered
// (accepted, or refused for good: 400, 409, 413, 422) leaves the outbox, while one that found no
// answer, a busy service (429, 503) or a failing one (5xx) stays for the next start, when the
// provider sends the outbox again.
//
// The browser has no threads: there the provider sends with fetch (eng::HttpRequestAsync), one
// run at a time from the game's thread, its answers arriving between frames.
//
// The service ranks runs itself from their replays, so the score reports of the door are not
// sent: the provider counts as not connected for them.

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "doors/IGameServiceProvider.hpp"
#include "engine/net/HttpClient.hpp"
#include "services/BoardOutbox.hpp"

namespace qm {

struct BoardSettings {
    std::string address;  // "http://host:port"; empty: send nothing
    std::string name;     // the name shown on the boards
};

class BoardServiceProvider final : public IGameServiceProvider {
public:
    // Starts sending what the outbox in t_Outbox already holds.
    BoardServiceProvider(const BoardSettings& t_Settings, std::filesystem::path t_Outbox);
    ~BoardServiceProvider() override;
    BoardServiceProvider(const BoardServiceProvider&) = delete;
    BoardServiceProvider& operator=(const BoardServiceProvider&) = delete;

    bool IsConnected() const override { return false; }
    void UnlockAchievment(AchievmentType) override {}
    void SetLeaderboardScore(LeaderboardType, std::int64_t) override {}
    void SubmitRun(const std::string& t_Recording, const std::string& t_ResultLine) override;
    bool ShowAchievmentsGUI() override { return false; }
    bool ShowLeaderboardGUI() override { return false; }

    // Blocks until the outbox has been tried once since the last submission (for tests and exit;
    // the browser cannot wait, and returns at once).
    void WaitUntilIdle();

private:
    void Send();
    // The browser's round: the oldest waiting run by fetch, the next one from its answer.
    void SendNextByFetch();
    // Logs the answer; true when the run's journey ends there.
    static bool Answered(const eng::HttpAnswer& t_Answer);
    // True when the answer ends the run's journey (sent or refused for good).
    static bool IsFinal(int t_Status);

    std::optional<eng::HttpAddress> m_Address;
    std::string m_Name;
    BoardOutbox m_Outbox;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    // Rounds of sending asked for and rounds finished: each submission asks for one more.
    int m_Asked = 1;
    int m_Done = 0;
    bool m_Stop = false;
    std::thread m_Thread;
    // The browser's: a fetch is under way, and a token its answer checks, since the provider
    // may be gone by the time the answer comes.
    bool m_Fetching = false;
    std::shared_ptr<BoardServiceProvider*> m_Self;
};

}  // namespace qm
