/*
 * Gives tile positions, float vectors and colours their arithmetic, comparison, printing and, for
 * tiles, hashing. They are plain values without shared state. Going from a tile to a float vector
 * must be written out, and nothing here goes back, because that needs a choice of rounding. Tiles
 * compare exactly and can key a hash table; float vectors compare with a tolerance and get no
 * hash.
 */
#pragma once
// Small value types shared by the engine and the game: tile positions, float vectors, colours.
// A tile position is a pair of ints; a world position is a float vector. Float vectors compare
// equal when their difference is shorter than 0.00001, which absorbs the rounding of slides.

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>

namespace eng {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int t_X, int t_Y) : x(t_X), y(t_Y) {}

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int k) const { return {x * k, y * k}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2Int&) const = default;

    static constexpr Vector2Int Zero() { return {0, 0}; }
    // Up is +y, so y grows upwards.
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
};

// Because equality has a tolerance, it does not carry over from one pair to the next: x values 0,
// 0.000008 and 0.000016 are equal neighbour to neighbour, yet the first and last differ. Code that
// needs an exact key should use Vector2Int.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float t_X, float t_Y) : x(t_X), y(t_Y) {}
    // Explicit, so that a tile is not taken for a world position by accident. Beyond 2^24 a float
    // can no longer hold every int.
    constexpr explicit Vector2(Vector2Int v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    // k must not be zero, or the components become infinite or NaN.
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared length, so a reach of 3 is tested against
    // 9.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float m = Magnitude();
        // A vector no longer than 0.00001 gives zero instead of a direction made of rounding
        // noise. {3, 4} has length 5 and becomes {0.6, 0.8}.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

    // Approximate equality: the difference is shorter than 0.00001.
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-5f * 1e-5f; }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }
};

// z counts in lengths, distances and equality, so two points with the same x and y but different z
// are neither equal nor at distance 0. Use Xy() to compare in the plane.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float t_X, float t_Y, float t_Z = 0.0f) : x(t_X), y(t_Y), z(t_Z) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit Vector3(Vector2Int v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector2 Xy() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    // Compares squares, so the bound is squared too. A NaN component makes the result false, even
    // against itself.
    bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < 1e-5f * 1e-5f; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// An 8-bit RGBA colour. Sprites are luminance; colours appear only in tints and palettes.
struct Color {
    // A default colour is opaque white, not transparent.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    // Alpha is compared as well, so Black() and clear() differ although both have r, g and b at 0.
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline std::ostream& operator<<(std::ostream& os, Vector2Int v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace eng

// Stands after eng is closed, because a std template cannot be specialised inside an unrelated
// namespace.
template <>
struct std::hash<eng::Vector2Int> {
    std::size_t operator()(const eng::Vector2Int& v) const noexcept {
        // Packs x into the upper and y into the lower 32 bits, so different tiles give different
        // 64-bit keys. The cast to uint32_t comes first because a negative y widened directly
        // would fill the upper half with ones and wipe out x: {1, -1} packs to 0x00000001FFFFFFFF.
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                          static_cast<std::uint32_t>(v.y));
    }
};
