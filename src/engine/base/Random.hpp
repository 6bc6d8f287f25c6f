#pragma once
// One seedable random source with two streams: the rules' stream (maze, spawns, drops, decisions)
// and a cosmetic one (pitch, particles, shake), so that turning an effect on or off never changes
// a run. The generator is our own (xoshiro128**) so a seed gives the same run on every compiler.
//
// Range rules: an integer range includes its lower bound and excludes its upper bound; a float
// range includes both ends.

#include <array>
#include <cstdint>

namespace eng {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t t_Seed = 1) { Seed(t_Seed); }
    void Seed(std::uint64_t t_Seed);

    std::uint32_t NextU32();
    // [t_Min, t_Max); returns t_Min when the range is empty.
    int Range(int t_Min, int t_Max);
    // [t_Min, t_Max], both ends included.
    float Range(float t_Min, float t_Max);
    // [0, 1], both ends included.
    float Value();

    std::array<std::uint32_t, 4> State() const { return m_State; }
    // Goes on from a state State() gave; an all-zero state (which the generator cannot leave)
    // is refused and false returned, the stream unchanged.
    bool SetState(const std::array<std::uint32_t, 4>& t_State);

private:
    std::array<std::uint32_t, 4> m_State{};
};

class Random {
public:
    // The process-wide source. Seeded once at start-up (and by each test that cares).
    static void Seed(std::uint64_t t_Seed);
    static std::uint64_t CurrentSeed();
    // A run resumed from its save: the seed it began with, and the rules' stream where it stood,
    // so the rest of the run draws what the unbroken run would have. False (nothing changed)
    // for a state the stream cannot take.
    static bool Resume(std::uint64_t t_Seed, const std::array<std::uint32_t, 4>& t_RulesState);
    static RandomStream& Rules();
    static RandomStream& Cosmetic();

    // Shorthands on the rules' stream, named as the game calls them.
    static int Range(int t_Min, int t_Max) { return Rules().Range(t_Min, t_Max); }
    static float Range(float t_Min, float t_Max) { return Rules().Range(t_Min, t_Max); }
    static float Value() { return Rules().Value(); }

    // A seed of its own for one part of a run, drawn from the run's seed and a number that names
    // the part (a day, say): the same two always give the same seed, and neighbouring numbers
    // give unrelated ones.
    static std::uint64_t DeriveSeed(std::uint64_t t_Seed, std::uint64_t t_Part);
};

// While it lives, the rules' stream draws from a stream of its own, seeded with t_Seed; when it
// ends, the rules' stream goes on exactly where it stood. A run uses it for what must come out
// the same however the rest of the run went: every player of a seed meets the same day's maze,
// whatever the fights and drops before it drew. Scopes nest.
class ScopedRulesStream {
public:
    explicit ScopedRulesStream(std::uint64_t t_Seed);
    ~ScopedRulesStream();
    ScopedRulesStream(const ScopedRulesStream&) = delete;
    ScopedRulesStream& operator=(const ScopedRulesStream&) = delete;

private:
    std::array<std::uint32_t, 4> m_Saved;
};

}  // namespace eng
