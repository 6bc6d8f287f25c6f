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
    if (!m_Address) {
        m_Asked = 0;
        return;
    }
    m_Thread = std::thread([this] { Send(); });
}

BoardServiceProvider::~BoardServiceProvider() {
    {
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
    if (!m_Outbox.Add(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) return;
    {
        const std::lock_guard lock(m_Mutex);
        ++m_Asked;
    }
    m_Wake.notify_all();
}

void BoardServiceProvider::WaitUntilIdle() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Done == m_Asked || m_Stop; });
}

bool BoardServiceProvider::IsFinal(int t_Status) {
    return t_Status == 201 || t_Status == 400 || t_Status == 409 || t_Status == 413 || t_Status == 422;
}

void BoardServiceProvider::Send() {
    while (true) {
        int round = 0;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Done < m_Asked || m_Stop; });
            if (m_Stop) return;
            round = m_Asked;
        }
        for (const auto& file : m_Outbox.Pending()) {
            const auto body = m_Outbox.Read(file);
            if (!body) continue;
            const eng::HttpAnswer answer =
                eng::HttpRequest(*m_Address, "POST", "/api/runs", *body, kTimeoutMilliseconds);
            if (!IsFinal(answer.status)) {
                eng::Log::Info("[BoardServiceProvider] the leaderboard service did not take the run (" +
                               (answer.status == 0 ? answer.error : "status " + std::to_string(answer.status)) +
                               "); it is sent again at the next start.");
                break;
            }
            eng::Log::Info("[BoardServiceProvider] the leaderboard service answered " + std::to_string(answer.status) +
                           ": " + answer.body);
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
