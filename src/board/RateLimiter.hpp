#pragma once
// How many runs one address may submit: at most a fixed number in any window of a fixed length.
// The HTTP side asks before it looks at a submission, so a flood from one address costs the
// service a map lookup, never a replay. The time is handed in, so the window can be tested.

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace qm::board {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(int t_Allowed, Clock::duration t_Window) : m_Allowed(t_Allowed), m_Window(t_Window) {}
    // Counts the request and says whether it is within the rate.
    bool Allow(const std::string& t_Address, Clock::time_point t_Now);

private:
    int m_Allowed;
    Clock::duration m_Window;
    std::mutex m_Mutex;
    std::map<std::string, std::deque<Clock::time_point>> m_Seen;
};

}  // namespace qm::board
