/*
 * Produces the engine's random numbers: SplitMix spreads a 64-bit seed over four state words,
 * NextU32 steps them, and the ranged draws are built on NextU32. The process-wide state is the
 * last seed and two independent streams. Resume and ScopedRulesStream replace the rules' stream
 * alone; the cosmetic one keeps its place.
 */
#include "engine/base/Random.hpp"

namespace eng {

namespace {
// Advances x itself, so repeated calls on one variable give successive values.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
constexpr std::uint32_t Rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

std::uint64_t g_Seed = 1;
RandomStream g_Rules{1};
RandomStream g_Cosmetic{0x5eed5eedull};
}  // namespace

void RandomStream::Seed(std::uint64_t t_Seed) {
    std::uint64_t x = t_Seed;
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    m_State = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
               static_cast<std::uint32_t>(b >> 32)};
    // From an all-zero state every step would xor and rotate zeros, and the stream would give 0
    // forever.
    if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
}

bool RandomStream::SetState(const std::array<std::uint32_t, 4>& t_State) {
    if ((t_State[0] | t_State[1] | t_State[2] | t_State[3]) == 0) return false;
    m_State = t_State;
    return true;
}

std::uint32_t RandomStream::NextU32() {
    const std::uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
    const std::uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 11);
    return result;
}

int RandomStream::Range(int t_Min, int t_Max) {
    if (t_Max <= t_Min) return t_Min;
    // Widened before subtracting, since the span of two ints can reach 2^32 - 1.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(t_Max) - t_Min);
    // Rejection sampling keeps the draw uniform for every span.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    // For a span of 10 the limit is 4294967290: the six highest values are drawn again, so each
    // remainder is equally likely. One call may thus use up several draws.
    std::uint64_t v = NextU32();
    while (v >= limit) v = NextU32();
    return static_cast<int>(t_Min + static_cast<std::int64_t>(v % span));
}

float RandomStream::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomStream::Range(float t_Min, float t_Max) { return t_Min + (t_Max - t_Min) * Value(); }

void Random::Seed(std::uint64_t t_Seed) {
    g_Seed = t_Seed;
    g_Rules.Seed(t_Seed);
    g_Cosmetic.Seed(t_Seed ^ 0xC05E71Cull);
}
std::uint64_t Random::CurrentSeed() { return g_Seed; }

bool Random::Resume(std::uint64_t t_Seed, const std::array<std::uint32_t, 4>& t_RulesState) {
    if (!g_Rules.SetState(t_RulesState)) return false;
    g_Seed = t_Seed;
    return true;
}
std::uint64_t Random::DeriveSeed(std::uint64_t t_Seed, std::uint64_t t_Part) {
    std::uint64_t x = t_Seed;
    const std::uint64_t mixedSeed = SplitMix(x);
    // The multiplier is odd, so for one seed different parts always give different values here.
    std::uint64_t y = mixedSeed ^ (t_Part * 0xD1B54A32D192ED03ull);
    return SplitMix(y);
}

ScopedRulesStream::ScopedRulesStream(std::uint64_t t_Seed) : m_Saved(g_Rules.State()) { g_Rules.Seed(t_Seed); }

ScopedRulesStream::~ScopedRulesStream() { g_Rules.SetState(m_Saved); }

RandomStream& Random::Rules() { return g_Rules; }
RandomStream& Random::Cosmetic() { return g_Cosmetic; }

}  // namespace eng
