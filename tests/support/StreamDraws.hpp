#pragma once
// Counts how many numbers a random stream gave out between two of its states, so that a test
// can see how many times an operation drew (for instance how many shuffles it made) without
// reaching into it.

#include "engine/base/Random.hpp"

namespace qmtest {

// The number of draws that lead from t_Before to t_After, or -1 when t_After is not reached
// within t_Limit draws.
inline int DrawsBetween(eng::RandomStream t_Before, const eng::RandomStream& t_After, int t_Limit = 1000) {
    for (int draws = 0; draws <= t_Limit; ++draws) {
        if (t_Before.State() == t_After.State()) return draws;
        t_Before.NextU32();
    }
    return -1;
}

}  // namespace qmtest
