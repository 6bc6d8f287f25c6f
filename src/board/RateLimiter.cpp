#include "board/RateLimiter.hpp"

namespace qm::board {

bool RateLimiter::Allow(const std::string& t_Address, Clock::time_point t_Now) {
    const std::lock_guard lock(m_Mutex);
    // Addresses whose window has passed are forgotten, so the map stays as small as the traffic.
    if (m_Seen.size() > 10'000)
        std::erase_if(m_Seen, [&](const auto& t_Entry) {
            return t_Entry.second.empty() || t_Now - t_Entry.second.back() >= m_Window;
        });
    auto& seen = m_Seen[t_Address];
    while (!seen.empty() && t_Now - seen.front() >= m_Window) seen.pop_front();
    if (static_cast<int>(seen.size()) >= m_Allowed) return false;
    seen.push_back(t_Now);
    return true;
}

}  // namespace qm::board
