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
    const float m = d.Magnitude();
    if (m <= maxDelta || m == 0.0f) return to;
    return from + d * (maxDelta / m);
}

// A critically damped spring from t_Current toward t_Target: t_Velocity carries the spring's
// state between frames, t_SmoothTime is roughly the time to reach the target. Never overshoots.
inline Vector3 SmoothDamp(Vector3 t_Current, Vector3 t_Target, Vector3& t_Velocity, float t_SmoothTime,
                          float t_DeltaTime) {
    const float smoothTime = std::max(0.0001f, t_SmoothTime);
    if (t_DeltaTime <= 0.0f) return t_Current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * t_DeltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = t_Current - t_Target;
    const Vector3 temp = (t_Velocity + change * omega) * t_DeltaTime;
    t_Velocity = (t_Velocity - temp * omega) * decay;
    Vector3 output = t_Target + (change + temp) * decay;
    const Vector3 toTarget = t_Target - t_Current;
    const Vector3 past = output - t_Target;
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
        output = t_Target;
        t_Velocity = Vector3{};
    }
    return output;
}

// Decibels from a linear volume in (0, 1]; silence is -80 dB.
inline float LinearToDecibel(float v) { return v <= 0.0001f ? -80.0f : 20.0f * std::log10(v); }
inline float DecibelToLinear(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

}  // namespace eng::Mathf
