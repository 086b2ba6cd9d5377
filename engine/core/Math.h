/*
 * Small value types for vectors and colours, with helpers that turn yaw angles in degrees into
 * directions on the x-z plane and back. Angles are converted to radians only inside the helpers.
 */
#pragma once
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vec3&) const = default;
    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec3 Normalized() const {
        float l = Length();
        // A vector of length 1e-6 or less gives zero instead of a division by almost nothing, so
        // the result is not always of length 1.
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // t is not clamped: from 0 to 10, a t of 2 gives 20.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    Vec3 Scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Rotations in this top-down world are yaw angles about the vertical axis, in degrees.
// Yaw 0 faces +z; positive yaw turns toward +x (clockwise seen from above).
inline Vec3 YawToDirection(float yawDeg) {
    return {std::sin(yawDeg * kDeg2Rad), 0.0f, std::cos(yawDeg * kDeg2Rad)};
}
// x comes first because yaw is measured from +z: (1, 0, 0) gives 90. The height is ignored.
inline float DirectionToYaw(Vec3 dir) { return std::atan2(dir.x, dir.z) * kRad2Deg; }
inline Vec3 RotateYaw(Vec3 v, float yawDeg) {
    float c = std::cos(yawDeg * kDeg2Rad), s = std::sin(yawDeg * kDeg2Rad);
    // Turns the same way as YawToDirection: (0, 0, 1) at yaw 90 has c = 0 and s = 1 and becomes
    // (1, 0, 0). y is left alone.
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
// Signed smallest difference b - a, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign and stays within 360 either way, so one correction is enough. From 350
    // to 10 it gives -340, then 20; exactly -180 becomes 180.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace engine
