#pragma once
// Rounding and small numeric helpers. Every float-to-int conversion of a position in the game
// rounds halves to even, so a character standing exactly between two tiles lands predictably.

#include <algorithm>
#include <cmath>

#include "engine/base/Vector.hpp"

namespace eng::Mathf {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). Independent of the FPU mode.
inline float RoundHalfEven(float v) {
    const float f = std::floor(v);
    const float diff = v - f;
    if (diff > 0.5f) return f + 1.0f;
    if (diff < 0.5f) return f;
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

inline int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

inline Vector2Int RoundToTile(Vector2 p) { return {RoundToInt(p.x), RoundToInt(p.y)}; }
inline Vector2Int RoundToTile(Vector3 p) { return {RoundToInt(p.x), RoundToInt(p.y)}; }

inline Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
    const Vector3 d = to - from;
    const float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return to;
    return from + d * (maxDelta / m);
}

// Decibels from a linear volume in (0, 1]; silence is -80 dB.
inline float LinearToDecibel(float v) { return v <= 0.0001f ? -80.0f : 20.0f * std::log10(v); }
inline float DecibelToLinear(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

}  // namespace eng::Mathf
