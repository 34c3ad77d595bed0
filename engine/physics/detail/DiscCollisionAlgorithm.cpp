#include "engine/physics/detail/DiscCollisionAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btDiscreteCollisionDetectorInterface.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <array>
#include <cmath>
#include <utility>

namespace engine::bullet {
namespace {

/// Sides of the regular polygon that stands for a cap's circle (inscribed: it never reaches outside).
constexpr int kRimSides = 12;
/// Room for a polygon clipped by a polygon of kRimSides sides.
constexpr int kMaxVertices = 2 * kRimSides + 8;
/// A cap tilted more than this (sine of the tilt, about 1 degree) gets its exact deepest point.
constexpr btScalar kTiltedCap = 0.02f;
/// A disc meets a face with its cap (a polygon) when the tilt between cap and face is below 45
/// degrees, and with its rim (a segment across the thickness) otherwise.
constexpr btScalar kCapFacing = 0.7071f;
/// Another face axis replaces the current best only when it is shallower by this much (m); stops a
/// disc lying on a disc from swapping reference and incident face from step to step.
constexpr btScalar kFaceTolerance = 1e-3f;
/// An edge axis wins over the best face axis only when it is clearly shallower (the box detector's rule).
constexpr btScalar kEdgeFactor = 0.95f;
/// The deepest point joins the chosen four when it lies this much deeper than the shallowest (m).
constexpr btScalar kDeeper = 5e-4f;
/// Caps closer to parallel than this (cosine, about 20 degrees) meet as two circles.
constexpr btScalar kCapsParallel = 0.94f;
/// Distance to which a disc's contact makes and keeps points, per metre of the bounding radius of the
/// disc or, when smaller, of the box it touches (1.8 mm for a 35 cm coin), below the world's breaking
/// distance. A disc rolls and rocks on its rim, and a rim point stays valid only while the disc turns
/// less than about this angle (in radians) from it: kept for a centimetre, the points the rim rolled on
/// from prop the disc up like a flat base (a coin rolling on its rim comes to stand upright).
constexpr btScalar kDiscReachPerRadius = 0.01f;

struct Disc {
    btVector3 center;
    btVector3 axis;  // unit, through both caps
    btVector3 u, v;  // unit, spanning the cap plane
    btScalar radius = 0;
    btScalar half_height = 0;
};

struct Box {
    btVector3 center;
    std::array<btVector3, 3> axis;
    btVector3 half;
};

struct Triangle {
    std::array<btVector3, 3> vertex;
    btVector3 normal;  // unit
};

struct Polygon {
    std::array<btVector3, kMaxVertices> p;
    int count = 0;
    void Add(const btVector3& v) {
        if (count < kMaxVertices)
            p[static_cast<size_t>(count++)] = v;
    }
};

/// The face that the incident feature is clipped against: its plane and its side planes.
struct Reference {
    btVector3 normal;   // out of the reference shape, towards the incident one
    btVector3 tangent;  // a direction in the face, fixed in the reference shape
    btScalar offset = 0;
    int sides = 0;
    std::array<btVector3, kRimSides> side_normal;
    std::array<btScalar, kRimSides> side_offset{};
    void AddSide(const btVector3& n, btScalar d) {
        side_normal[static_cast<size_t>(sides)] = n;
        side_offset[static_cast<size_t>(sides)] = d;
        ++sides;
    }
};

/// A point on the incident shape and its distance from the reference face (negative: penetrating).
struct Candidate {
    btVector3 point;
    btScalar depth = 0;
};

struct Candidates {
    std::array<Candidate, kMaxVertices> c;
    int count = 0;
};

struct RimTable {
    std::array<btScalar, kRimSides> cos{}, sin{};
    RimTable() {
        for (int k = 0; k < kRimSides; ++k) {
            const btScalar a = SIMD_2_PI * static_cast<btScalar>(k) / static_cast<btScalar>(kRimSides);
            cos[static_cast<size_t>(k)] = std::cos(a);
            sin[static_cast<size_t>(k)] = std::sin(a);
        }
    }
};

const RimTable& Rim() {
    static const RimTable table;
    return table;
}

Disc MakeDisc(const btCylinderShape& shape, const btTransform& pose) {
    const int up = shape.getUpAxis();
    const btVector3 half = shape.getHalfExtentsWithMargin();
    const btMatrix3x3& basis = pose.getBasis();
    Disc d;
    d.center = pose.getOrigin();
    d.axis = basis.getColumn(up);
    d.u = basis.getColumn((up + 1) % 3);
    d.v = basis.getColumn((up + 2) % 3);
    d.half_height = half[up];
    d.radius = half[(up + 1) % 3];
    return d;
}

Box MakeBox(const btBoxShape& shape, const btTransform& pose) {
    Box b;
    b.center = pose.getOrigin();
    for (int i = 0; i < 3; ++i)
        b.axis[static_cast<size_t>(i)] = pose.getBasis().getColumn(i);
    b.half = shape.getHalfExtentsWithMargin();
    return b;
}

bool MakeTriangle(const btTriangleShape& shape, const btTransform& pose, Triangle& t) {
    for (int i = 0; i < 3; ++i)
        t.vertex[static_cast<size_t>(i)] = pose * shape.m_vertices1[i];
    const btVector3 n = (t.vertex[1] - t.vertex[0]).cross(t.vertex[2] - t.vertex[0]);
    const btScalar length = n.length();
    if (length < 1e-9f)
        return false;
    t.normal = n / length;
    return true;
}

/// Half the length of the disc's shadow on a unit axis.
btScalar DiscExtent(const Disc& d, const btVector3& axis) {
    const btScalar c = std::fabs(d.axis.dot(axis));
    return d.half_height * c + d.radius * std::sqrt(std::max(btScalar(0), 1 - c * c));
}

btScalar BoxExtent(const Box& b, const btVector3& axis) {
    return b.half[0] * std::fabs(b.axis[0].dot(axis)) + b.half[1] * std::fabs(b.axis[1].dot(axis)) +
           b.half[2] * std::fabs(b.axis[2].dot(axis));
}

/// Overlap of a triangle with an interval [lo, hi] on `axis` measured from `origin`: the smaller of
/// the two ways to push them apart, and the side of the triangle (+1: it lies towards +axis).
std::pair<btScalar, btScalar> TriangleOverlap(const Triangle& t, const btVector3& axis,
                                              const btVector3& origin, btScalar lo, btScalar hi) {
    btScalar t_lo = BT_LARGE_FLOAT, t_hi = -BT_LARGE_FLOAT;
    for (const btVector3& v : t.vertex) {
        const btScalar s = (v - origin).dot(axis);
        t_lo = std::min(t_lo, s);
        t_hi = std::max(t_hi, s);
    }
    const btScalar up = hi - t_lo, down = t_hi - lo;
    return up < down ? std::make_pair(up, btScalar(1)) : std::make_pair(down, btScalar(-1));
}

// ---------------------------------------------------------------- reference faces

Reference BoxFace(const Box& b, int i, btScalar sign) {
    Reference r;
    r.normal = b.axis[static_cast<size_t>(i)] * sign;
    r.tangent = b.axis[static_cast<size_t>((i + 1) % 3)];
    r.offset = r.normal.dot(b.center) + b.half[i];
    for (int j = 0; j < 3; ++j) {
        if (j == i)
            continue;
        const btVector3& a = b.axis[static_cast<size_t>(j)];
        const btScalar c = a.dot(b.center);
        r.AddSide(a, c + b.half[j]);
        r.AddSide(-a, -c + b.half[j]);
    }
    return r;
}

Reference DiscCap(const Disc& d, btScalar sign) {
    Reference r;
    r.normal = d.axis * sign;
    r.tangent = d.u;
    r.offset = r.normal.dot(d.center) + d.half_height;
    // Side planes of the inscribed polygon: its edges lie at r cos(pi / sides) from the centre.
    const btScalar apothem = d.radius * std::cos(SIMD_PI / static_cast<btScalar>(kRimSides));
    const RimTable& rim = Rim();
    for (int k = 0; k < kRimSides; ++k) {
        const btVector3 n = d.u * rim.cos[static_cast<size_t>(k)] + d.v * rim.sin[static_cast<size_t>(k)];
        r.AddSide(n, n.dot(d.center) + apothem);
    }
    return r;
}

Reference TriangleFace(const Triangle& t, btScalar sign) {
    Reference r;
    r.normal = t.normal * sign;
    r.tangent = (t.vertex[1] - t.vertex[0]).normalized();
    r.offset = r.normal.dot(t.vertex[0]);
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = t.vertex[static_cast<size_t>(i)];
        const btVector3& b = t.vertex[static_cast<size_t>((i + 1) % 3)];
        const btVector3& opposite = t.vertex[static_cast<size_t>((i + 2) % 3)];
        btVector3 n = (b - a).cross(t.normal);
        const btScalar length = n.length();
        if (length < 1e-9f)
            continue;
        n /= length;
        if (n.dot(opposite - a) > 0)
            n = -n;
        r.AddSide(n, n.dot(a));
    }
    return r;
}

// ---------------------------------------------------------------- incident features

/// The part of the disc that faces a reference face with outward normal `n`: the cap's polygon or
/// the rim's segment across the thickness. The polygon's corners are fixed in the disc (so that the
/// contact points stay where they were from step to step and the solver's warm start holds a stack);
/// a tilted cap also gets its exact deepest point.
void DiscFeature(const Disc& d, const btVector3& n, Polygon& out) {
    const btScalar c = d.axis.dot(n);
    btVector3 down = d.axis * c - n;  // towards the face, within the cap plane
    const btScalar length = down.length();
    out.count = 0;
    if (std::fabs(c) >= kCapFacing) {
        const btVector3 cap = d.center + (c > 0 ? -d.axis : d.axis) * d.half_height;
        const RimTable& rim = Rim();
        // The deepest point lies between corners `deepest` and `deepest + 1`.
        int deepest = -1;
        btScalar cos_down = 0, sin_down = 0;
        if (length > kTiltedCap) {
            cos_down = down.dot(d.u) / length;
            sin_down = down.dot(d.v) / length;
            btScalar angle = std::atan2(sin_down, cos_down);
            if (angle < 0)
                angle += SIMD_2_PI;
            deepest = static_cast<int>(angle / (SIMD_2_PI / static_cast<btScalar>(kRimSides))) % kRimSides;
        }
        for (int k = 0; k < kRimSides; ++k) {
            out.Add(cap + (d.u * rim.cos[static_cast<size_t>(k)] + d.v * rim.sin[static_cast<size_t>(k)]) *
                              d.radius);
            if (k == deepest)
                out.Add(cap + (d.u * cos_down + d.v * sin_down) * d.radius);
        }
        return;
    }
    down = length > 1e-5f ? down / length : d.u;
    const btVector3 edge = d.center + down * d.radius;
    out.Add(edge + d.axis * d.half_height);
    out.Add(edge - d.axis * d.half_height);
}

/// The box face most opposed to `n`.
void BoxFeature(const Box& b, const btVector3& n, Polygon& out) {
    int i = 0;
    btScalar best = -1;
    for (int k = 0; k < 3; ++k) {
        const btScalar c = std::fabs(b.axis[static_cast<size_t>(k)].dot(n));
        if (c > best) {
            best = c;
            i = k;
        }
    }
    const btVector3& a = b.axis[static_cast<size_t>(i)];
    const btVector3 face = b.center + a * (a.dot(n) > 0 ? -b.half[i] : b.half[i]);
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const btVector3 ej = b.axis[static_cast<size_t>(j)] * b.half[j];
    const btVector3 ek = b.axis[static_cast<size_t>(k)] * b.half[k];
    out.count = 0;
    out.Add(face + ej + ek);
    out.Add(face - ej + ek);
    out.Add(face - ej - ek);
    out.Add(face + ej - ek);
}

void TriangleFeature(const Triangle& t, Polygon& out) {
    out.count = 0;
    for (const btVector3& v : t.vertex)
        out.Add(v);
}

// ---------------------------------------------------------------- face contact of a cap

bool CapFacing(const Disc& d, const Reference& ref) {
    return std::fabs(d.axis.dot(ref.normal)) >= kCapFacing;
}

bool InsideSides(const Reference& ref, const btVector3& p) {
    for (int s = 0; s < ref.sides; ++s)
        if (p.dot(ref.side_normal[static_cast<size_t>(s)]) > ref.side_offset[static_cast<size_t>(s)])
            return false;
    return true;
}

/// Depth of the point of the disc's cap plane that lies over `x` (a point of the reference plane).
Candidate LiftToCap(const Reference& ref, const btVector3& cap_center, const btVector3& cap_normal,
                    const btVector3& x) {
    const btScalar t = cap_normal.dot(cap_center - x) / cap_normal.dot(ref.normal);
    const btVector3 y = x + ref.normal * t;
    return {y, y.dot(ref.normal) - ref.offset};
}

void AddIfNear(Candidates& out, const Candidate& c, btScalar threshold) {
    if (c.depth <= threshold && out.count < kMaxVertices)
        out.c[static_cast<size_t>(out.count++)] = c;
}

/// A cap lying on a polygon face (a box face or a triangle) and wholly inside it: four points of its
/// circle on the face's own axes (the same points every step, symmetric about the disc's centre),
/// and the exact deepest point when the cap is tilted. False when the circle reaches past the face.
bool CapInsideFace(const Reference& ref, const Disc& d, btScalar threshold, Candidates& out) {
    const btScalar c = d.axis.dot(ref.normal);
    const btVector3 cap_normal = c > 0 ? -d.axis : d.axis;
    const btVector3 cap = d.center + cap_normal * d.half_height;
    const btVector3 t1 = ref.tangent, t2 = ref.normal.cross(ref.tangent);
    std::array<btVector3, 5> points;
    int count = 0;
    for (const btVector3& t : {t1, -t1, t2, -t2}) {
        btVector3 in_cap = t - d.axis * t.dot(d.axis);
        in_cap.normalize();
        points[static_cast<size_t>(count++)] = cap + in_cap * d.radius;
    }
    btVector3 down = d.axis * c - ref.normal;
    if (down.length() > kTiltedCap)
        points[static_cast<size_t>(count++)] = cap + down.normalized() * d.radius;
    for (int i = 0; i < count; ++i)
        if (!InsideSides(ref, points[static_cast<size_t>(i)]))
            return false;
    out.count = 0;
    for (int i = 0; i < count; ++i) {
        const btVector3& p = points[static_cast<size_t>(i)];
        AddIfNear(out, {p, p.dot(ref.normal) - ref.offset}, threshold);
    }
    return true;
}

/// A cap lying on a nearly parallel cap: the points of the two circles' overlap (in the reference
/// plane) furthest along the reference disc's own axes, both ways. They move only as the discs move,
/// so the solver finds them again in the next step.
void CapOnCap(const Reference& ref, const Disc& reference, const Disc& incident, btScalar threshold,
              Candidates& out) {
    const btVector3& n = ref.normal;
    const btVector3 c0 = reference.center + n * reference.half_height;
    const btScalar c = incident.axis.dot(n);
    const btVector3 cap_normal = c > 0 ? -incident.axis : incident.axis;
    const btVector3 cap = incident.center + cap_normal * incident.half_height;
    btVector3 offset = cap - c0;
    offset -= n * offset.dot(n);
    const btScalar delta = offset.length();
    const btScalar r0 = reference.radius, r1 = incident.radius;
    out.count = 0;
    if (delta >= r0 + r1)
        return;
    const btVector3 c1 = c0 + offset;
    // Ends of the common chord, when the circles cross.
    btVector3 chord_a = c0, chord_b = c0;
    const bool crossing = delta > std::fabs(r0 - r1) && delta > 1e-6f;
    if (crossing) {
        const btVector3 w = offset / delta, side = n.cross(w);
        const btScalar a = (delta * delta + r0 * r0 - r1 * r1) / (2 * delta);
        const btScalar h = std::sqrt(std::max(btScalar(0), r0 * r0 - a * a));
        chord_a = c0 + w * a + side * h;
        chord_b = c0 + w * a - side * h;
    }
    const btVector3 t1 = ref.tangent, t2 = n.cross(ref.tangent);
    for (const btVector3& t : {t1, -t1, t2, -t2}) {
        btVector3 x = c0 + t * r0;
        if ((x - c1).length2() > r1 * r1) {
            x = c1 + t * r1;
            if ((x - c0).length2() > r0 * r0)
                x = t.dot(chord_a) > t.dot(chord_b) ? chord_a : chord_b;
        }
        AddIfNear(out, LiftToCap(ref, cap, cap_normal, x), threshold);
    }
    // A tilted cap reaches deepest between those axes: add its lowest point where it lies over the
    // reference cap.
    btVector3 down = incident.axis * c - n;
    if (down.length() > kTiltedCap) {
        const btVector3 deepest = cap + down.normalized() * r1;
        btVector3 from_center = deepest - c0;
        from_center -= n * from_center.dot(n);
        if (from_center.length2() <= r0 * r0)
            AddIfNear(out, {deepest, deepest.dot(n) - ref.offset}, threshold);
    }
}

// ---------------------------------------------------------------- clipping

/// Keeps the part of `in` where x . n <= d (a point, a segment or a polygon).
void ClipByPlane(const Polygon& in, const btVector3& n, btScalar d, Polygon& out) {
    out.count = 0;
    if (in.count == 1) {
        if (in.p[0].dot(n) <= d)
            out.Add(in.p[0]);
        return;
    }
    const bool segment = in.count == 2;
    const int edges = segment ? 1 : in.count;
    for (int i = 0; i < edges; ++i) {
        const btVector3& a = in.p[static_cast<size_t>(i)];
        const btVector3& b = in.p[static_cast<size_t>((i + 1) % in.count)];
        const btScalar da = a.dot(n) - d, db = b.dot(n) - d;
        if (da <= 0)
            out.Add(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
            out.Add(a + (b - a) * (da / (da - db)));
        if (segment && db <= 0)
            out.Add(b);
    }
}

/// Clips the incident feature to the reference face's sides and keeps the points closer to the
/// face's plane than `threshold`.
void ClipToReference(const Reference& ref, const Polygon& incident, btScalar threshold, Candidates& out) {
    Polygon a = incident, b;
    Polygon* in = &a;
    Polygon* next = &b;
    for (int s = 0; s < ref.sides && in->count > 0; ++s) {
        ClipByPlane(*in, ref.side_normal[static_cast<size_t>(s)], ref.side_offset[static_cast<size_t>(s)],
                    *next);
        std::swap(in, next);
    }
    out.count = 0;
    for (int i = 0; i < in->count; ++i) {
        const btVector3& p = in->p[static_cast<size_t>(i)];
        const btScalar depth = p.dot(ref.normal) - ref.offset;
        if (depth <= threshold)
            out.c[static_cast<size_t>(out.count++)] = {p, depth};
    }
}

/// Picks at most four points: the extremes along two directions fixed in the reference face, so that
/// the same points come back each step; the deepest point replaces the nearest of them when it is
/// clearly deeper.
int ReduceToFour(const Candidates& in, const Reference& ref, std::array<Candidate, 4>& out) {
    if (in.count <= 4) {
        for (int i = 0; i < in.count; ++i)
            out[static_cast<size_t>(i)] = in.c[static_cast<size_t>(i)];
        return in.count;
    }
    const btVector3& t1 = ref.tangent;
    const btVector3 t2 = ref.normal.cross(t1);
    std::array<int, 4> pick{0, 0, 0, 0};  // max t1, min t1, max t2, min t2
    std::array<btScalar, 4> best{-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    int deepest = 0;
    for (int i = 0; i < in.count; ++i) {
        const Candidate& c = in.c[static_cast<size_t>(i)];
        const btScalar a = c.point.dot(t1), b = c.point.dot(t2);
        const std::array<btScalar, 4> score{a, -a, b, -b};
        for (size_t k = 0; k < 4; ++k)
            if (score[k] > best[k] + 1e-6f) {
                best[k] = score[k];
                pick[k] = i;
            }
        if (c.depth < in.c[static_cast<size_t>(deepest)].depth)
            deepest = i;
    }
    int count = 0;
    for (int i : pick) {
        bool seen = false;
        for (int j = 0; j < count; ++j)
            seen = seen || out[static_cast<size_t>(j)].point == in.c[static_cast<size_t>(i)].point;
        if (!seen)
            out[static_cast<size_t>(count++)] = in.c[static_cast<size_t>(i)];
    }
    const Candidate& deep = in.c[static_cast<size_t>(deepest)];
    btScalar shallowest = -BT_LARGE_FLOAT;
    for (int j = 0; j < count; ++j)
        shallowest = std::max(shallowest, out[static_cast<size_t>(j)].depth);
    if (deep.depth < shallowest - kDeeper) {
        int nearest = 0;
        for (int j = 1; j < count; ++j)
            if ((out[static_cast<size_t>(j)].point - deep.point).length2() <
                (out[static_cast<size_t>(nearest)].point - deep.point).length2())
                nearest = j;
        out[static_cast<size_t>(nearest)] = deep;
    }
    return count;
}

/// Hands the contact points to Bullet. `n` points from the reference shape to the incident shape;
/// the candidates lie on the incident shape. Bullet wants the normal on body 1 (pointing to body 0)
/// and the point on body 1.
bool Emit(const Reference& ref, const Candidates& candidates, bool reference_is_body0,
          btDiscreteCollisionDetectorInterface::Result* result) {
    if (candidates.count == 0)
        return false;
    std::array<Candidate, 4> points;
    const int count = ReduceToFour(candidates, ref, points);
    for (int i = 0; i < count; ++i) {
        const Candidate& c = points[static_cast<size_t>(i)];
        if (reference_is_body0)
            result->addContactPoint(-ref.normal, c.point, c.depth);
        else
            result->addContactPoint(ref.normal, c.point - ref.normal * c.depth, c.depth);
    }
    return true;
}

// ---------------------------------------------------------------- pairs

/// The best face axis found so far.
struct FaceChoice {
    btScalar overlap = BT_LARGE_FLOAT;
    int which = -1;  // pair-specific: which face
    btScalar sign = 1;
    void Offer(btScalar o, int w, btScalar s) {
        if (o < overlap - kFaceTolerance) {
            overlap = o;
            which = w;
            sign = s;
        }
    }
};

bool EdgeWins(btScalar edge_overlap, const FaceChoice& face) {
    return edge_overlap < face.overlap * kEdgeFactor - kFaceTolerance;
}

btScalar SignOf(btScalar x) {
    return x >= 0 ? 1.0f : -1.0f;
}

enum class Outcome { Done, General };

/// What to do when the clipping found no point near the reference face: when the face axis already
/// showed a gap, the shapes simply do not touch within the threshold; when it showed an overlap, the
/// features did not meet (a rim against an edge) and the general algorithm decides.
Outcome NothingFound(btScalar face_overlap) {
    return face_overlap < 0 ? Outcome::Done : Outcome::General;
}

/// Two discs with nearly parallel axes touching rim to rim, side by side along `w` (unit, from `d0`
/// towards `d1`, across the axes): the plane touching `d0`'s rim is the reference, `d1`'s rim segment
/// is clipped to `d0`'s thickness. `d0` is body 0.
Outcome SideBySide(const Disc& d0, const Disc& d1, const btVector3& w, btScalar overlap, btScalar threshold,
                   btDiscreteCollisionDetectorInterface::Result* result) {
    Reference ref;
    ref.normal = w;
    ref.tangent = d0.axis;
    ref.offset = w.dot(d0.center) + DiscExtent(d0, w);
    const btScalar along = d0.axis.dot(d0.center);
    ref.AddSide(d0.axis, along + d0.half_height);
    ref.AddSide(-d0.axis, -along + d0.half_height);
    Polygon feature;
    DiscFeature(d1, w, feature);
    Candidates candidates;
    ClipToReference(ref, feature, threshold, candidates);
    return Emit(ref, candidates, true, result) ? Outcome::Done : NothingFound(overlap);
}

Outcome DiscDisc(const Disc& d0, const Disc& d1, btScalar threshold,
                 btDiscreteCollisionDetectorInterface::Result* result) {
    const btVector3 delta = d1.center - d0.center;
    FaceChoice face;
    const btScalar s0 = delta.dot(d0.axis), s1 = -delta.dot(d1.axis);
    const btScalar o0 = d0.half_height + DiscExtent(d1, d0.axis) - std::fabs(s0);
    const btScalar o1 = d1.half_height + DiscExtent(d0, d1.axis) - std::fabs(s1);
    if (o0 < -threshold || o1 < -threshold)
        return Outcome::Done;
    face.Offer(o0, 0, SignOf(s0));
    face.Offer(o1, 1, SignOf(s1));

    // Rims: discs nearly parallel meet side by side across their axes; others cross along the
    // common perpendicular of the axes (left to the general algorithm).
    const btScalar cos01 = d0.axis.dot(d1.axis);
    const bool side_by_side = std::fabs(cos01) > kCapsParallel;
    btScalar rim = BT_LARGE_FLOAT;
    btVector3 w(0, 0, 0);
    if (side_by_side) {
        btVector3 mean = d0.axis + (cos01 > 0 ? d1.axis : -d1.axis);
        mean.normalize();
        const btVector3 across = delta - mean * delta.dot(mean);
        const btScalar distance = across.length();
        if (distance > 1e-6f) {
            w = across / distance;
            rim = DiscExtent(d0, w) + DiscExtent(d1, w) - distance;
        }
    } else {
        btVector3 axis = d0.axis.cross(d1.axis);
        axis.normalize();
        rim = DiscExtent(d0, axis) + DiscExtent(d1, axis) - std::fabs(delta.dot(axis));
    }
    if (rim < -threshold)
        return Outcome::Done;
    if (EdgeWins(rim, face))
        return side_by_side ? SideBySide(d0, d1, w, rim, threshold, result) : Outcome::General;

    const Disc& reference = face.which == 0 ? d0 : d1;
    const Disc& incident = face.which == 0 ? d1 : d0;
    const Reference ref = DiscCap(reference, face.sign);
    Candidates candidates;
    if (std::fabs(d0.axis.dot(d1.axis)) > kCapsParallel) {
        CapOnCap(ref, reference, incident, threshold, candidates);
    } else {
        Polygon feature;
        DiscFeature(incident, ref.normal, feature);
        ClipToReference(ref, feature, threshold, candidates);
    }
    return Emit(ref, candidates, face.which == 0, result) ? Outcome::Done : NothingFound(face.overlap);
}

Outcome DiscBox(const Disc& d, const Box& b, bool disc_is_body0, btScalar threshold,
                btDiscreteCollisionDetectorInterface::Result* result) {
    const btVector3 delta = d.center - b.center;  // box to disc
    FaceChoice face;
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = b.axis[static_cast<size_t>(i)];
        const btScalar s = delta.dot(a);
        const btScalar o = b.half[i] + DiscExtent(d, a) - std::fabs(s);
        if (o < -threshold)
            return Outcome::Done;
        face.Offer(o, i, SignOf(s));
    }
    const btScalar s_cap = -delta.dot(d.axis);
    const btScalar o_cap = d.half_height + BoxExtent(b, d.axis) - std::fabs(s_cap);
    if (o_cap < -threshold)
        return Outcome::Done;
    face.Offer(o_cap, 3, SignOf(s_cap));
    btScalar edge = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        btVector3 axis = d.axis.cross(b.axis[static_cast<size_t>(i)]);
        const btScalar length = axis.length();
        if (length < 1e-3f)
            continue;
        axis /= length;
        const btScalar o = DiscExtent(d, axis) + BoxExtent(b, axis) - std::fabs(delta.dot(axis));
        if (o < -threshold)
            return Outcome::Done;
        edge = std::min(edge, o);
    }
    if (EdgeWins(edge, face))
        return Outcome::General;

    Reference ref;
    Polygon feature;
    bool reference_is_body0 = false;
    Candidates candidates;
    if (face.which < 3) {
        ref = BoxFace(b, face.which, face.sign);
        reference_is_body0 = !disc_is_body0;
        if (!CapFacing(d, ref) || !CapInsideFace(ref, d, threshold, candidates)) {
            DiscFeature(d, ref.normal, feature);
            ClipToReference(ref, feature, threshold, candidates);
        }
    } else {
        ref = DiscCap(d, face.sign);
        BoxFeature(b, ref.normal, feature);
        reference_is_body0 = disc_is_body0;
        ClipToReference(ref, feature, threshold, candidates);
    }
    return Emit(ref, candidates, reference_is_body0, result) ? Outcome::Done : NothingFound(face.overlap);
}

Outcome DiscTriangle(const Disc& d, const Triangle& t, bool disc_is_body0, btScalar threshold,
                     btDiscreteCollisionDetectorInterface::Result* result) {
    FaceChoice face;
    const btScalar s_face = (d.center - t.vertex[0]).dot(t.normal);
    const btScalar o_face = DiscExtent(d, t.normal) - std::fabs(s_face);
    if (o_face < -threshold)
        return Outcome::Done;
    face.Offer(o_face, 0, SignOf(s_face));
    const auto [o_cap, s_cap] = TriangleOverlap(t, d.axis, d.center, -d.half_height, d.half_height);
    if (o_cap < -threshold)
        return Outcome::Done;
    face.Offer(o_cap, 1, s_cap);
    btScalar edge = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        btVector3 axis =
            d.axis.cross(t.vertex[static_cast<size_t>((i + 1) % 3)] - t.vertex[static_cast<size_t>(i)]);
        const btScalar length = axis.length();
        if (length < 1e-6f)
            continue;
        axis /= length;
        const btScalar extent = DiscExtent(d, axis);
        const btScalar o = TriangleOverlap(t, axis, d.center, -extent, extent).first;
        if (o < -threshold)
            return Outcome::Done;
        edge = std::min(edge, o);
    }
    if (EdgeWins(edge, face))
        return Outcome::General;

    Reference ref;
    Polygon feature;
    bool reference_is_body0 = false;
    Candidates candidates;
    if (face.which == 0) {
        ref = TriangleFace(t, face.sign);
        reference_is_body0 = !disc_is_body0;
        if (!CapFacing(d, ref) || !CapInsideFace(ref, d, threshold, candidates)) {
            DiscFeature(d, ref.normal, feature);
            ClipToReference(ref, feature, threshold, candidates);
        }
    } else {
        ref = DiscCap(d, face.sign);
        TriangleFeature(t, feature);
        reference_is_body0 = disc_is_body0;
        ClipToReference(ref, feature, threshold, candidates);
    }
    return Emit(ref, candidates, reference_is_body0, result) ? Outcome::Done : NothingFound(face.overlap);
}

const btCylinderShape* AsDisc(const btCollisionShape* shape) {
    return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE ? static_cast<const btCylinderShape*>(shape)
                                                             : nullptr;
}

Outcome DiscAgainst(const btCylinderShape& disc_shape, const btCollisionObjectWrapper* disc_wrap,
                    const btCollisionObjectWrapper* other_wrap, bool disc_is_body0, btScalar threshold,
                    btDiscreteCollisionDetectorInterface::Result* result) {
    const Disc d = MakeDisc(disc_shape, disc_wrap->getWorldTransform());
    const btCollisionShape* other = other_wrap->getCollisionShape();
    switch (other->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return DiscBox(d,
                           MakeBox(*static_cast<const btBoxShape*>(other), other_wrap->getWorldTransform()),
                           disc_is_body0, threshold, result);
        case TRIANGLE_SHAPE_PROXYTYPE: {
            Triangle t;
            if (!MakeTriangle(*static_cast<const btTriangleShape*>(other), other_wrap->getWorldTransform(),
                              t))
                return Outcome::General;
            return DiscTriangle(d, t, disc_is_body0, threshold, result);
        }
        default:
            return Outcome::General;
    }
}

}  // namespace

btCollisionAlgorithm* DiscCollisionAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(DiscCollisionAlgorithm));
    return new (memory) DiscCollisionAlgorithm(ci.m_manifold, ci, body0, body1, general);
}

void DiscCollisionAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& create) {
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &create);
    for (int other : {BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, other, &create);
        dispatcher.registerCollisionCreateFunc(other, CYLINDER_SHAPE_PROXYTYPE, &create);
    }
}

DiscCollisionAlgorithm::DiscCollisionAlgorithm(btPersistentManifold* manifold,
                                               const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               btCollisionAlgorithmCreateFunc* general)
    : OnDemandManifoldAlgorithm(manifold, ci, body0, body1), m_general_create(general) {
    // By the smaller of the pair's solids (a box coin's too); a mesh triangle is part of a larger whole.
    btScalar reach = BT_LARGE_FLOAT;
    for (const btCollisionObjectWrapper* body : {body0, body1})
        if (const btCollisionShape* shape = body->getCollisionShape();
            shape->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
            reach = btMin(reach, kDiscReachPerRadius * shape->getAngularMotionDisc());
    LimitReach(reach);
}

DiscCollisionAlgorithm::~DiscCollisionAlgorithm() {
    DropGeneral();
}

void DiscCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo& info, btManifoldResult* result) {
    const btScalar threshold = BreakingThreshold();
    PointSink sink(*this, body0, body1, result);
    const btCylinderShape* disc0 = AsDisc(body0->getCollisionShape());
    const btCylinderShape* disc1 = AsDisc(body1->getCollisionShape());
    Outcome outcome = Outcome::General;
    if (disc0 && disc1)
        outcome = DiscDisc(MakeDisc(*disc0, body0->getWorldTransform()),
                           MakeDisc(*disc1, body1->getWorldTransform()), threshold, &sink);
    else if (disc0)
        outcome = DiscAgainst(*disc0, body0, body1, true, threshold, &sink);
    else if (disc1)
        outcome = DiscAgainst(*disc1, body1, body0, false, threshold, &sink);
    if (outcome == Outcome::General) {
        BeginPoints(body0, body1, result);  // the general algorithm works on the manifold
        ProcessGeneral(body0, body1, info, result);
    }
    if (!manifold())
        return;  // no points kept, none found
    BeginPoints(body0, body1, result);
    EndPoints(result);
}

void DiscCollisionAlgorithm::ProcessGeneral(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& info, btManifoldResult* result) {
    if (!m_general) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = m_dispatcher;
        ci.m_manifold = manifold();
        m_general = m_general_create->CreateCollisionAlgorithm(ci, body0, body1);
    }
    m_general->processCollision(body0, body1, info, result);
}

void DiscCollisionAlgorithm::OnManifoldReleasing() {
    DropGeneral();
}

void DiscCollisionAlgorithm::DropGeneral() {
    if (!m_general)
        return;
    m_general->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(m_general);
    m_general = nullptr;
}

}  // namespace engine::bullet
