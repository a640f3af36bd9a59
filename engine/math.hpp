// Value types and the one frame convention of the engine.
//
// Frame: y up, x right, and a camera looks along its local +z (a left-handed frame, as the
// screen sees it). Euler angles are degrees; a rotation built from (x, y, z) applies z first,
// then x, then y: q = qy * qx * qz. Read-back angles always lie in [0, 360).
// Positive pitch (x) turns +z downwards, positive yaw (y) turns +z towards +x.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// lerp(a, b, t) = a + (b - a) * clamp(t, 0, 1)
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Wraps an angle in degrees into [0, 360).
float wrap_degrees(float deg);

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // A vector of length 1e-5 or less normalises to zero.
    Vec2 normalized() const;
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    bool operator==(const Vec3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const;
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
    static Vec3 min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vec3 max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static Quat identity() { return {}; }
    static Quat angle_axis(float degrees, Vec3 axis);
    // Built z, then x, then y (see the top of this file).
    static Quat euler(float x_deg, float y_deg, float z_deg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Read-back angles of the same convention, each in [0, 360).
    Vec3 euler_angles() const;
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;  // rotates v
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    static float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quat lerp(const Quat& a, const Quat& b, float t);
    static Quat slerp(const Quat& a, const Quat& b, float t);
    // Angle between two rotations in degrees.
    static float angle(const Quat& a, const Quat& b);
    bool operator==(const Quat&) const = default;
};

// Colours are four floats on the 0-to-1 scale; components above 1 are kept (they show at full
// intensity when drawn).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color lerp(Color a, Color b, float t);
    // Each component clamped to [0, 1]: what a screen shows.
    Color displayed() const { return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)}; }
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float t) const { return origin + direction * t; }
};

// Column-major 4x4 matrix, for transforms and projections.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
    static Mat4 ortho(float left, float right, float bottom, float top, float near_, float far_);
    static Mat4 perspective(float fov_y_deg, float aspect, float near_, float far_);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transform_point(Vec3 p) const;
    Vec3 transform_vector(Vec3 v) const;
    Mat4 inverse() const;
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

std::string to_string(Vec2 v);
std::string to_string(Vec3 v);
std::string to_string(const Quat& q);
std::string to_string(const Color& c);

}  // namespace engine
