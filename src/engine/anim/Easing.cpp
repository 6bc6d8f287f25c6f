/*
 * Maps progress between 0 and 1 to an eased value, either by a fixed formula or by a curve of
 * keys. One table ties the enum to its text names for Parse, Name and KnownNames. EaseCurve keeps
 * its keys sorted by time and interpolates linearly between them; FromEase fills such a curve by
 * sampling a formula.
 */
#include "engine/anim/Easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of the same parabola. Since d * d equals n, the first reaches n / (d * d) = 1 at t = 1
// / d; each later one shifts t to its own centre and adds its lowest value, so the arcs meet at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Entry {
    Ease ease;
    std::string_view name;
};

// The size is written out, so raise it with each new row. A new Ease also needs a case in
// Easing::Evaluate, which otherwise returns t unchanged.
constexpr std::array<Entry, 16> kTable{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::OutBounce, "OutBounce"},
}};

}  // namespace

// A NaN t gives 0, as the negated first test catches it. Between the ends, the back and elastic
// eases can leave the range 0 to 1.
float Easing::Evaluate(Ease t_Ease, float t) {
    // The ends are returned exactly so that a finished tween lands on its value to the bit.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (t_Ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half mirrors the first, and both give 0.5 at t = 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088, above the
            // target.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) *
                             0.5f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

std::optional<Ease> Easing::Parse(std::string_view t_Name) {
    for (const Entry& e : kTable)
        if (e.name == t_Name) return e.ease;
    return std::nullopt;
}

std::string_view Easing::Name(Ease t_Ease) {
    for (const Entry& e : kTable)
        if (e.ease == t_Ease) return e.name;
    return "Linear";
}

std::string Easing::KnownNames() {
    std::string out;
    for (const Entry& e : kTable) {
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out;
}

EaseCurve::EaseCurve(std::vector<Key> t_Keys) : m_Keys(std::move(t_Keys)) {
    // Evaluate searches by time and needs this order. Keys at the same time keep the order given,
    // which allows a sudden step.
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::FromEase(Ease t_Ease, int t_Samples) {
    // At least two samples, or n - 1 below would be 0. Five samples fall at 0, 0.25, 0.5, 0.75 and
    // 1.
    const int n = std::max(2, t_Samples);
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        keys.push_back({t, Easing::Evaluate(t_Ease, t)});
    }
    return EaseCurve(std::move(keys));
}

float EaseCurve::Evaluate(float t) const {
    // A curve without keys acts as a clamped linear ease.
    if (m_Keys.empty()) return std::clamp(t, 0.0f, 1.0f);
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    // Finds the first key later than t. With t strictly between the first and last times, that key
    // and the one before it both exist.
    const auto hi = std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // With keys (0.5, 1) and (1, 0), t = 0.75 is halfway: 1 + (0 - 1) * 0.5 = 0.5.
    return a.value + (b.value - a.value) * ((t - a.time) / span);
}

}  // namespace eng
