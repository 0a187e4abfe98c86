/*
 * Supplies the header-only arithmetic that other code builds on: scalar helpers, 2D and 3D
 * vectors, a rotation held as one angle, colours and boxes. The types are plain values, and apart
 * from the compound assignments their operations return new ones. The vector and colour blends
 * clamp through Mathf, and the rotation type relies on WrapAngle to keep its angle in one range,
 * so a change to those helpers reaches all of them.
 */
#pragma once
// Small value types shared by every floor: vectors, a z-rotation, colours, rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1e-6f;
// The upper bound is applied last, so it wins if the bounds are crossed: Clamp(5, 8, 2) gives 2.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. Reversed ends work too: InverseLerp(10, 0, 4)
// is -6 / -10 = 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}
// Lands exactly on the target once it is within reach, so repeated calls do not overshoot. A
// negative maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Normalises an angle in degrees to (-180, 180].
inline float WrapAngle(float degrees) {
    // fmod keeps the sign of its input and leaves a value between -360 and 360, so one correction
    // is enough: 270 becomes -90, and -540 becomes -180 and then 180.
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0.f, y = 0.f;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 Zero() { return {0.f, 0.f}; }
    static constexpr Vector2 One() { return {1.f, 1.f}; }
    static constexpr Vector2 Up() { return {0.f, 1.f}; }
    static constexpr Vector2 Down() { return {0.f, -1.f}; }
    static constexpr Vector2 Left() { return {-1.f, 0.f}; }
    static constexpr Vector2 Right() { return {1.f, 0.f}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison per component; results of arithmetic may differ by rounding and compare
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors no longer than 0.00001 give zero, which avoids dividing by a vanishing length;
    // callers must expect a result that is not unit length.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Keeps the direction and shortens the length: (3, 4) capped at 2.5 is scaled by 0.5 to (1.5,
    // 2). The m > 0 test prevents a division by zero when maxLength is negative.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float m = v.Magnitude();
        return m > maxLength && m > 0.f ? v * (maxLength / m) : v;
    }
    // Steps along the straight line, not per axis: from (0, 0) towards (3, 4) by 1 gives (0.6,
    // 0.8). The zero-length test keeps the division below valid even for a negative maxDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like the 2D game expects
    // Drops z silently, so a Vector3 passed through a Vector2 comes back with z = 0.
    constexpr operator Vector2() const { return {x, y}; }     // NOLINT
    static constexpr Vector3 Zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 One() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 Up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 Right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vector3 Forward() { return {0.f, 0.f, 1.f}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Includes z, so two points that coincide on screen but differ in depth are not at distance 0;
    // convert both to Vector2 for a flat distance.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation about the depth axis only: the game is flat, so an angle is the whole story.
// Composition adds angles, which is what "my rotation combined with N degrees about z" means.
struct Quaternion {
    // The functions below keep this in (-180, 180], but direct initialisation does not wrap it.
    // Equality compares the raw number, so 190 and -170 match only after wrapping.
    float zDegrees = 0.f;
    static constexpr Quaternion Identity() { return {}; }
    // Tilt about x and y is ignored; only z survives.
    static Quaternion Euler(float /*x*/, float /*y*/, float z) { return Quaternion{Mathf::WrapAngle(z)}; }
    static Quaternion AngleAxisZ(float degrees) { return Quaternion{Mathf::WrapAngle(degrees)}; }
    // Wraps the sum: 170 combined with 20 gives -170.
    Quaternion operator*(Quaternion o) const { return Quaternion{Mathf::WrapAngle(zDegrees + o.zDegrees)}; }
    // Turns the vector counter-clockwise for positive angles and leaves z alone: at 90 degrees (1,
    // 0) becomes (0, 1), within rounding.
    Vector3 operator*(Vector3 v) const {
        float r = zDegrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    Quaternion Inverse() const { return Quaternion{Mathf::WrapAngle(-zDegrees)}; }
    // Reports negative angles as their positive equivalent, so -90 reads as 270; compare against
    // this form, not against zDegrees.
    Vector3 EulerAngles() const { return {0.f, 0.f, zDegrees < 0.f ? zDegrees + 360.f : zDegrees}; }
    bool operator==(const Quaternion&) const = default;
};

struct Color {
    // Default is opaque white, the neutral value for the multiplication below.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps the full byte range onto 0 to 1, so 255 gives exactly 1 and 128 about
    // 0.502.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Multiplies alpha as well, so tinting with a half-transparent colour halves the opacity.
    // Results are not clamped.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle by its lower-left corner and size (world units or pixels).
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * .5f, y + height * .5f}; }
    Vector2 Size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Axis-aligned box by centre and size, as collider bounds are reported.
struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 Extents() const { return size * .5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    // Tests x and y only; depth is ignored, so a point at any z can be inside. Edges count as
    // inside here too.
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

}  // namespace Engine
