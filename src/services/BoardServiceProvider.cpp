/*
 * Posts finished runs to the leaderboard service from the outbox and deletes a file only once its
 * answer is final. On the desktop, SubmitRun stores the run, raises m_Asked and wakes the thread
 * in Send, which works through the folder; the mutex guards m_Asked, m_Done and m_Stop. In the
 * browser, SendNextByFetch goes from one answer to the next file, and m_Fetching keeps a second
 * chain from starting. Without a usable address neither path starts, and SubmitRun returns before
 * storing anything.
 */
#include "services/BoardServiceProvider.hpp"

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"

namespace qm {

namespace {

constexpr int kTimeoutMilliseconds = 5000;

}  // namespace

BoardServiceProvider::BoardServiceProvider(const BoardSettings& t_Settings, std::filesystem::path t_Outbox)
    : m_Name(t_Settings.name), m_Outbox(std::move(t_Outbox)) {
    if (!t_Settings.address.empty()) {
        std::string error;
        m_Address = eng::HttpAddress::Parse(t_Settings.address, error);
        if (!m_Address)
            eng::Log::Warning("[BoardServiceProvider] the leaderboard address \"" + t_Settings.address +
                              "\" is not usable (" + error + "); no run is sent.");
    }
    // With no sender to finish a round, m_Asked drops from 1 to 0 to equal m_Done; otherwise
    // WaitUntilIdle would block for good.
    if (!m_Address) {
        m_Asked = 0;
        return;
    }
#if defined(__EMSCRIPTEN__)
    m_Self = std::make_shared<BoardServiceProvider*>(this);
    SendNextByFetch();
#else
    m_Thread = std::thread([this] { Send(); });
#endif
}

BoardServiceProvider::~BoardServiceProvider() {
    // A fetch still under way holds its own copy of the token; emptying it makes that callback
    // return instead of touching the destroyed provider.
    if (m_Self) *m_Self = nullptr;
    {
        // Set under the lock, so that Send cannot test m_Stop, miss the change and then sleep
        // through the notification, leaving join to wait forever.
        const std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Idle.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

void BoardServiceProvider::SubmitRun(const std::string& t_Recording, const std::string& t_ResultLine) {
    if (!m_Address) return;
    const nlohmann::json claim = nlohmann::json::parse(t_ResultLine, nullptr, false);
    if (!claim.is_object()) {
        eng::Log::Warning("[BoardServiceProvider] the run's result line cannot be read; it is not sent.");
        return;
    }
    const nlohmann::json body{{"name", m_Name}, {"recording", t_Recording}, {"claim", claim}};
    // The replace handler swaps invalid UTF-8, in the player's name for instance, for a
    // replacement character; the default handler would throw.
    if (!m_Outbox.Add(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) return;
#if defined(__EMSCRIPTEN__)
    if (!m_Fetching) SendNextByFetch();
    return;
#endif
    {
        const std::lock_guard lock(m_Mutex);
        ++m_Asked;
    }
    m_Wake.notify_all();
}

void BoardServiceProvider::WaitUntilIdle() {
#if defined(__EMSCRIPTEN__)
    return;
#endif
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Done == m_Asked || m_Stop; });
}

bool BoardServiceProvider::IsFinal(int t_Status) {
    return t_Status == 201 || t_Status == 400 || t_Status == 409 || t_Status == 413 || t_Status == 422;
}

bool BoardServiceProvider::Answered(const eng::HttpAnswer& t_Answer) {
    if (!IsFinal(t_Answer.status)) {
        eng::Log::Info("[BoardServiceProvider] the leaderboard service did not take the run (" +
                       (t_Answer.status == 0 ? t_Answer.error : "status " + std::to_string(t_Answer.status)) +
                       "); it is sent again at the next start.");
        return false;
    }
    eng::Log::Info("[BoardServiceProvider] the leaderboard service answered " + std::to_string(t_Answer.status) + ": " +
                   t_Answer.body);
    return true;
}

void BoardServiceProvider::SendNextByFetch() {
#if defined(__EMSCRIPTEN__)
    const auto pending = m_Outbox.Pending();
    std::optional<std::string> body;
    std::filesystem::path file;
    for (const auto& candidate : pending) {
        body = m_Outbox.Read(candidate);
        file = candidate;
        if (body) break;
    }
    if (!body) return;
    m_Fetching = true;
    eng::HttpRequestAsync(*m_Address, "POST", "/api/runs", *body, kTimeoutMilliseconds,
                          [self = m_Self, file](eng::HttpAnswer t_Answer) {
                              BoardServiceProvider* provider = *self;
                              if (!provider) return;
                              // Cleared before the answer is judged, so that after a failed send
                              // the next SubmitRun can start a new chain.
                              provider->m_Fetching = false;
                              if (!Answered(t_Answer)) return;
                              provider->m_Outbox.Remove(file);
                              provider->SendNextByFetch();
                          });
#endif
}

void BoardServiceProvider::Send() {
    while (true) {
        int round = 0;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Done < m_Asked || m_Stop; });
            if (m_Stop) return;
            // The round is noted before the folder is listed. If a run arrives while round 1 is
            // sending, m_Asked becomes 2 and m_Done ends at 1, so the loop goes round again and
            // finds the new file.
            round = m_Asked;
        }
        for (const auto& file : m_Outbox.Pending()) {
            const auto body = m_Outbox.Read(file);
            if (!body) continue;
            const eng::HttpAnswer answer =
                eng::HttpRequest(*m_Address, "POST", "/api/runs", *body, kTimeoutMilliseconds);
            // One failure ends the round, sparing the other files a likely timeout each. The round
            // still counts as done below, so nothing is retried until the next submission or
            // start.
            if (!Answered(answer)) break;
            m_Outbox.Remove(file);
            const std::lock_guard lock(m_Mutex);
            if (m_Stop) return;
        }
        {
            const std::lock_guard lock(m_Mutex);
            m_Done = round;
        }
        m_Idle.notify_all();
    }
}

}  // namespace qm
