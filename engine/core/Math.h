/*
 * Supplies the small copyable values that geometry code passes around: scalars, vectors,
 * rotations, colours, boxes and matrices. The scalar helpers come first because the later types
 * lean on them for clamping and zero guards. Vectors feed quaternions, and both feed the matrix
 * builders, so a transform usually runs from Euler angles to a quaternion to a matrix. Operations
 * return new values except for the compound assignments, Encapsulate and writable element access.
 * There is no shared state; equality operators compare components exactly, so tolerance is left to
 * Mathf::Approximately or to the caller.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

// Value types of the engine's coordinate system: left-handed, y up, metres; angles in degrees where the
// game sees them. Matrices are column-major with column vectors (m[col][row] storage, M * v).
namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normalised float, not the rounding step near 1. Comparing against it catches
    // only values that are zero or all but zero, which is how the division guards below use it.
    static constexpr float Epsilon = 1.17549435e-38f;

    // Expects lo <= hi. NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Works for descending ranges too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. An empty
    // range returns 0 instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Lands exactly on the target once it is within max_delta, so repeated calls settle without
    // jitter. A negative max_delta moves away from the target.
    static float MoveTowards(float current, float target, float max_delta) {
        if (std::fabs(target - current) <= max_delta)
            return target;
        return current + (target > current ? max_delta : -max_delta);
    }
    /// Rounds half to even, as the original engine's Round does (2.5 -> 2, 3.5 -> 4).
    static float Round(float v) { return std::nearbyint(v); }
    // Ties go to the even neighbour, as in Round: 2.5 gives 2 and 3.5 gives 4. The result must fit
    // in an int.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // The tolerance is relative, about one millionth of the larger magnitude, so 1000 and
    // 1000.0005 match. Near zero that would shrink to nothing, and the Epsilon floor takes over.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Using floor rather than fmod wraps negatives upward: Repeat(-30, 360) is -30 + 360 = 330.
    // The clamp absorbs rounding, which can leave the result at length itself. length must be
    // positive.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Folds a sawtooth of twice the length into a triangle wave. For t = 4 and length 3, Repeat
    // gives 4 and the result is 3 - |4 - 3| = 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Signed shortest turn, at most 180 either way. From 350 to 10 the difference -340 wraps to
    // 20; from 10 to 350 it wraps to 340 and becomes -20. An exact half turn stays +180.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    // Eases with 3t^2 - 2t^3, whose slope is zero at both ends. From 0 to 10 at t = 0.25 the
    // weight is 0.15625 and the result 1.5625.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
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
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less become zero, which avoids dividing by almost nothing. Callers
    // cannot assume a unit result.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected and lands on the z = 0
    // plane. The way back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    // Indices other than 0 and 1 all select z; there is no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Same 1e-5 cutoff as Vector2. Quaternion::LookRotation relies on the zero result to detect a
    // missing or parallel direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    explicit operator Vector2() const { return {x, y}; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Steps along the straight line, not per axis. The m == 0 test matters when max_delta is
    // negative, since the division below would otherwise be 0 / 0.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_delta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= max_delta || m == 0.0f)
            return target;
        return current + d / m * max_delta;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // Unsigned, from 0 to 180 degrees. Multiplying the squared lengths needs one square root
    // instead of two. For (1, 0, 0) and (1, 1, 0) the ratio is 1 / 1.414, giving 45.
    static float Angle(const Vector3& a, const Vector3& b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f)
            return 0.0f;
        // Rounding can put the ratio just outside [-1, 1], where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Dividing by Dot(n, n) means n need not be unit length. For v = (3, 4, 0) and n = (2, 0, 0)
    // the factor is 6 / 4 = 1.5 and the result (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& n) {
        float s = Dot(n, n);
        return s < Mathf::Epsilon ? Vector3{} : n * (Dot(v, n) / s);
    }
    // Removes the part along the normal, so the example above leaves (0, 4, 0). A zero normal
    // leaves v unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
};
inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

/// Unit quaternion; Euler angles in degrees applied in Z, X, Y order (q = qy * qx * qz).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // (a * b) * v equals a * (b * v), so the right operand is applied first. The result is not
    // renormalised, and long chains of products drift away from unit length.
    Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    // Valid for unit quaternions, and cheaper than two full quaternion products. A 90 degree turn
    // about y takes (0, 0, 1): t is (1.414, 0, 0), and the sum (1, 0, 1) + (0, 0, -1) is (1, 0,
    // 0).
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(u x v) + 2 u x (u x v)
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, not rotations: q and -q turn a vector identically yet are unequal here.
    // Use Angle to compare orientations.
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // An all-zero quaternion has no direction to keep and becomes identity.
    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m < Mathf::Epsilon ? identity() : Quaternion{x / m, y / m, z / m, w / m};
    }
    // Dividing the conjugate by the squared length makes this correct for non-unit quaternions as
    // well.
    static Quaternion Inverse(const Quaternion& q) {
        float n = Dot(q, q);
        if (n < Mathf::Epsilon)
            return identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    // A quaternion stores half the angle, hence the 0.5. The axis may have any length above the
    // 1e-5 cutoff of normalized().
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 a = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // eulerAngles takes apart this exact product, so a change of order here must be matched there.
    static Quaternion Euler(float xd, float yd, float zd) {
        return AngleAxis(yd, Vector3::up()) * AngleAxis(xd, Vector3::right()) *
               AngleAxis(zd, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // The dot product is the cosine of half the angle, hence the doubling; fabs treats q and -q as
    // equal. Angles below about 0.16 degrees read as 0, which makes RotateTowards return its
    // target.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees);
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Scales alpha along with the colour channels, and nothing is clamped, so components may leave
    // [0, 1]. Lerp depends on this to blend alpha too.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
    // Dividing by 255 rather than 256 lets a full byte reach exactly 1; 128 becomes about 0.502.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Edge tests assume a non-negative width and height; a negative size contains no point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges are inside and the maximum edges outside, so side-by-side rectangles do
    // not both claim a point on their shared border.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons: rectangles that merely touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
};

// The constructor normalises the direction, so GetPoint's distance is a true length. A
// default-built ray has a zero direction, and GetPoint then returns the origin.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box kept as a centre and half-sizes; the constructor takes the full size and halves
// it.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Both ends are inclusive, unlike Rect::Contains.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box just enough to include p and recentres it. A box spanning -1 to 1 on x that
    // takes in x = 3 becomes -1 to 3, with centre 1 and extent 2. A default-built box is the point
    // at the origin, which stays included.
    void Encapsulate(const Vector3& p) {
        Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

/// 4x4 matrix, column-major storage m[col*4+row], column vectors.
struct Matrix4x4 {
    // Defaults to identity. Translate, Rotate, Scale and OrthoLH fill in only the entries that
    // differ, so they depend on it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Takes row first although storage runs by column: at(0, 3), the x translation, is m[12].
    // Indices must be 0 to 3 and are not checked.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    static Matrix4x4 identity() { return {}; }
    // For builders that must not inherit the identity diagonal, such as PerspectiveLH.
    static Matrix4x4 Zero() {
        Matrix4x4 r;
        std::fill(std::begin(r.m), std::end(r.m), 0.0f);
        return r;
    }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    Vector3 MultiplyPoint(const Vector3& p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    /// Left-handed perspective: view space looks down +z; maps z in [near, far] to clip [-1, 1].
    static Matrix4x4 PerspectiveLH(float fov_y_degrees, float aspect, float near_plane, float far_plane);
    /// Left-handed orthographic projection onto clip space [-1, 1].
    static Matrix4x4 OrthoLH(float left, float right, float bottom, float top, float near_plane,
                             float far_plane);
};

}  // namespace engine
