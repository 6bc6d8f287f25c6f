#pragma once
// Numbers for judging a sound without hearing it: the peak and the RMS level in dBFS, and the
// strength of one frequency (a Goertzel filter), over interleaved stereo or mono samples. The
// WAV render tool prints them and the sound tests check mixes with them.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace eng::levels {

// 0 dBFS is full scale; silence reads -200.
inline float ToDecibels(double t_Linear) {
    return t_Linear <= 1e-10 ? -200.0f : static_cast<float>(20.0 * std::log10(t_Linear));
}

inline float Peak(const std::vector<float>& t_Samples, std::size_t t_From = 0,
                  std::size_t t_To = static_cast<std::size_t>(-1)) {
    float peak = 0.0f;
    for (std::size_t i = t_From; i < std::min(t_To, t_Samples.size()); ++i)
        peak = std::max(peak, std::fabs(t_Samples[i]));
    return peak;
}

inline double Rms(const std::vector<float>& t_Samples, std::size_t t_From = 0,
                  std::size_t t_To = static_cast<std::size_t>(-1)) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = t_From; i < std::min(t_To, t_Samples.size()); ++i, ++n)
        sum += static_cast<double>(t_Samples[i]) * t_Samples[i];
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

// Amplitude of t_Frequency in a mono signal (a sine of amplitude a reads about a).
inline double Tone(const std::vector<float>& t_Mono, double t_Frequency, int t_SampleRate) {
    if (t_Mono.empty()) return 0.0;
    const double w = 2.0 * std::numbers::pi * t_Frequency / t_SampleRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : t_Mono) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(t_Mono.size());
}

inline std::vector<float> LeftChannel(const std::vector<float>& t_Stereo) {
    std::vector<float> mono(t_Stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = t_Stereo[2 * i];
    return mono;
}

}  // namespace eng::levels
