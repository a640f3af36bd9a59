/*
 * Does the rotation and matrix arithmetic behind the value types, and prints them as text.
 * Rotations are built as quaternions from an axis and an angle, composed for Euler input, and read
 * back through the entries of the matrix they stand for. Matrices act on column vectors, so the
 * right-hand factor of a product applies first. No state is kept between calls; normalising a
 * near-zero vector gives zero, while a near-zero quaternion or a singular matrix gives the
 * identity.
 */
#include "engine/math.hpp"

#include <cstdio>

namespace engine {

float wrap_degrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -30 is still -30 here and becomes 330, while 750 has
    // already come down to 30.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative number can round up to 360
    return r;
}

Vec2 Vec2::normalized() const {
    float l = length();
    return l > 1e-5f ? *this / l : Vec2{};
}

Vec3 Vec3::normalized() const {
    float l = length();
    return l > 1e-5f ? *this / l : Vec3{};
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
    Quat qx = angle_axis(x_deg, {1, 0, 0});
    Quat qy = angle_axis(y_deg, {0, 1, 0});
    Quat qz = angle_axis(z_deg, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 Quat::euler_angles() const {
    // R = Ry * Rx * Rz; m12 = -sin(x), m02 = cos(x) sin(y), m22 = cos(x) cos(y),
    // m10 = cos(x) sin(z), m11 = cos(x) cos(z).
    Quat q = normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    // Rounding can push the sine just past 1, where asin would give NaN.
    float sx = clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx) * kRad2Deg;
    float ey, ez;
    // Beyond about 89.7 degrees of pitch cos(x) is nearly zero, and with it all four entries read
    // below, so rounding would decide the angles.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22) * kRad2Deg;
        ez = std::atan2(m10, m11) * kRad2Deg;
    } else {
        // Gimbal lock: put all of the turn about the vertical into y.
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        // Here y and z turn about the same line and only their combination survives: euler(90, 50,
        // 20) reads back as (90, 30, 0).
        ey = std::atan2(-m20, m00) * kRad2Deg;
        ez = 0;
    }
    // asin keeps pitch within 90 degrees of level, so euler(100, 0, 0) reads back as (80, 180,
    // 180), the same rotation in other numbers.
    return {wrap_degrees(ex), wrap_degrees(ey), wrap_degrees(ez)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // The product q * v * inverse(q) multiplied out, which holds only for a unit quaternion;
    // nothing here normalises it first.
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::lerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    float s = dot(a, b) < 0 ? -1.0f : 1.0f;
    Quat r{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t, a.w + (b.w * s - a.w) * t};
    return r.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& b0, float t) {
    t = clamp01(t);
    Quat b = b0;
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a sine close to zero below; at this small an angle the
    // straight blend is as good.
    if (d > 0.9995f) return lerp(a, b, t);
    float th = std::acos(clamp(d, -1.0f, 1.0f));
    float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.normalized();
}

float Quat::angle(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as equal, so the result lies between 0 and 180.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    return 2.0f * std::acos(clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

Color Color::lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Mat4 Mat4::trs(Vec3 t, const Quat& r, Vec3 s) {
    Mat4 out;
    // Each column is where a unit axis lands after scaling and then rotating; the translation
    // fills the last column.
    Vec3 cx = r * Vec3{1, 0, 0} * s.x, cy = r * Vec3{0, 1, 0} * s.y, cz = r * Vec3{0, 0, 1} * s.z;
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    std::copy(v, v + 16, out.m);
    return out;
}

// Maps view space (camera looking along +z) to clip space with z in [-1, 1].
Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = 2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::perspective(float fov_y_deg, float aspect, float n, float f) {
    Mat4 o;
    float c = 1.0f / std::tan(fov_y_deg * kDeg2Rad * 0.5f);
    o.at(0, 0) = c / aspect;
    o.at(1, 1) = c;
    o.at(2, 2) = (f + n) / (f - n);
    o.at(2, 3) = -2 * f * n / (f - n);
    // Clip w becomes the view depth, which transform_point divides by. With n = 1 and f = 3, depth
    // 1 gives -1 / 1 = -1 and depth 3 gives 3 / 3 = 1.
    o.at(3, 2) = 1;
    // A new Mat4 is the identity, so this 1 has to be cleared.
    o.at(3, 3) = 0;
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

Vec3 Mat4::transform_point(Vec3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Affine matrices give w = 1 and skip the division; a w near zero returns the undivided
    // coordinates.
    if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::transform_vector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan on a copy; transforms here are always invertible.
    float a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = at(i, j);
            a[i][j + 4] = i == j ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        // Takes the largest entry left in the column as pivot: a quarter turn about y has almost
        // nothing at (0, 0) to divide by.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[p][j]);
        float d = a[c][c];
        // No usable pivot, as with a zero scale in trs: the result is the identity.
        if (std::fabs(d) < 1e-20f) return Mat4{};
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                float f = a[r][c];
                for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
            }
    }
    Mat4 o;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) o.at(i, j) = a[i][j + 4];
    return o;
}

static std::string fmt(float v) {
    char b[32];
    // Four significant digits, so 0.123456 prints as 0.1235; values near zero print as 0 rather
    // than -0 or 1e-08.
    std::snprintf(b, sizeof b, "%.4g", std::fabs(v) < 5e-7f ? 0.0f : v);
    return b;
}

std::string to_string(Vec2 v) { return "(" + fmt(v.x) + ", " + fmt(v.y) + ")"; }
std::string to_string(Vec3 v) { return "(" + fmt(v.x) + ", " + fmt(v.y) + ", " + fmt(v.z) + ")"; }
std::string to_string(const Quat& q) {
    return "(" + fmt(q.x) + ", " + fmt(q.y) + ", " + fmt(q.z) + ", " + fmt(q.w) + ")";
}
std::string to_string(const Color& c) {
    return "(" + fmt(c.r) + ", " + fmt(c.g) + ", " + fmt(c.b) + ", " + fmt(c.a) + ")";
}

}  // namespace engine
