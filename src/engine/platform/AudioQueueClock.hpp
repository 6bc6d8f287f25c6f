#pragma once
// A stand-in for a sound card's queue where none plays: the headless run, or a desktop without
// an audio device. Queued frames drain as time passes, as a real device would play them, so
// the application keeps mixing at the same pace whether or not anything is heard.

#include <algorithm>

namespace eng {

class AudioQueueClock {
public:
    void Add(int t_Frames) { m_Queued += std::max(0, t_Frames); }
    void Drain(double t_Seconds, int t_SampleRate) {
        m_Fraction += t_Seconds * t_SampleRate;
        const auto played = static_cast<long long>(m_Fraction);
        m_Fraction -= static_cast<double>(played);
        m_Queued = std::max(0LL, m_Queued - played);
    }
    int Queued() const { return static_cast<int>(std::min<long long>(m_Queued, 1 << 30)); }

private:
    long long m_Queued = 0;
    double m_Fraction = 0.0;
};

}  // namespace eng
