/*
 * Builds simple solids into the mesh assembler m_out and computes flat outlines to extrude. Each
 * solid is laid out at about unit size in its own space, and every vertex passes through Vertex,
 * which applies the pose's scale, rotation and position in that order. Cylinder, Cone, Sphere and
 * Dome only compose a profile and leave the surface to Lathe. Star, Polygon, Heart, Shield, Flower
 * and Gear add nothing to the mesh: they return points round the origin in the form Prism takes.
 */
#include "content/looks/ShapeKit.h"

#include <algorithm>
#include <cmath>

namespace content::looks {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265358979f;

float Rad(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace

// Appends one vertex and returns its index, which is valid only in m_out. Scaling happens before
// rotation, so pose.scale acts along the shape's own axes.
uint32_t ShapeKit::Vertex(const Pose& pose, Vector3 p, Vector3 n) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(pose.euler);
    const Vector3 scaled{p.x * pose.scale.x, p.y * pose.scale.y, p.z * pose.scale.z};
    // Normals take the inverse scale, so squashed shapes keep their shading.
    const Vector3 normal{n.x / std::max(1e-4f, pose.scale.x), n.y / std::max(1e-4f, pose.scale.y),
                         n.z / std::max(1e-4f, pose.scale.z)};
    // Normalized last, because the inverse scale changes the length: with scale (2, 1, 1) the
    // normal (0.71, 0.71, 0) becomes (0.35, 0.71, 0), then (0.45, 0.89, 0).
    return m_out.AddVertex(pose.position + rotation * scaled, (rotation * normal).normalized());
}

// The bevel is measured on the unit box, before the pose scales it, so an uneven scale also
// stretches the bevel unevenly. Zero or less gives a plain box with sharp edges.
void ShapeKit::Box(const Pose& pose, float bevel) {
    if (bevel > 0.0f) {
        engine::MeshAssembler local;
        // The cap stays below 0.5, half the unit side, so that bevels from opposite edges cannot
        // meet.
        local.BevelledBox({0, 0, 0}, {1, 1, 1}, std::min(bevel, 0.45f));
        // Re-emit the bevelled box through the pose.
        const auto mesh = local.Build("bevel");
        const auto& vertices = mesh->vertices();
        const auto& normals = mesh->normals();
        const auto& triangles = mesh->GetTriangles(0);
        // Indices of the local mesh mean nothing in m_out, so this table translates each one to
        // the index Vertex returned.
        std::vector<uint32_t> map(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            map[i] = Vertex(pose, vertices[i], normals[i]);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            m_out.AddTriangle(map[triangles[i]], map[triangles[i + 1]], map[triangles[i + 2]]);
        return;
    }
    static const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each face gets its own four vertices, since corners shared between faces could not keep a
    // flat normal for each. For a = 1 and sign = 1, n is +y, u is half of z, v is half of x, and
    // the quad lies at y = 0.5.
    for (int a = 0; a < 3; ++a) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 n = axes[a] * sign;
            const Vector3 u = axes[(a + 1) % 3] * 0.5f;
            const Vector3 v = axes[(a + 2) % 3] * 0.5f;
            const Vector3 c = n * 0.5f;
            m_out.AddQuad(Vertex(pose, c - u - v, n), Vertex(pose, c + u - v, n), Vertex(pose, c + u + v, n),
                          Vertex(pose, c - u + v, n));
        }
    }
}

// Sweeps a profile of (radius, height) points round the y axis, one band for each pair of
// neighbours. The profile must run from the bottom outward, up and back in, because the normals
// are derived from that direction. Fewer than two points add nothing.
void ShapeKit::Lathe(const Pose& pose, const std::vector<Vector2>& profile, int segments) {
    segments = std::max(3, segments);
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vector2 a = profile[k], b = profile[k + 1];
        // The band's outward normal in the (radius, height) plane.
        Vector2 d{b.x - a.x, b.y - a.y};
        // The direction turned by a quarter: a wall going up, (0, 1), gives (1, 0), outward, and a
        // base going out, (1, 0), gives (0, -1), down.
        Vector2 n2{d.y, -d.x};
        const float len = std::sqrt(n2.x * n2.x + n2.y * n2.y);
        // Coinciding points have no direction to take a normal from, and dividing by their length
        // would fail.
        if (len < 1e-6f)
            continue;
        n2 = {n2.x / len, n2.y / len};
        for (int i = 0; i < segments; ++i) {
            const float t0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            const Vector3 r0{std::cos(t0), 0, std::sin(t0)}, r1{std::cos(t1), 0, std::sin(t1)};
            // Flat-shaded bands for few segments (pyramids), smooth for round ones.
            const bool flat = segments <= 8;
            // With 4 segments the first side spans 0 to 90 degrees, and all its corners take the
            // normal at 45. Round shapes use each corner's own angle, which the next segment
            // repeats, so no seam shows between segments. Bands never share normals, so bends in
            // the profile stay creased.
            const Vector3 rm = flat ? Vector3{std::cos((t0 + t1) * 0.5f), 0, std::sin((t0 + t1) * 0.5f)} : r0;
            const Vector3 n0 = Vector3{rm.x * n2.x, n2.y, rm.z * n2.x};
            const Vector3 n1 = flat ? n0 : Vector3{r1.x * n2.x, n2.y, r1.z * n2.x};
            const uint32_t p0 = Vertex(pose, {r0.x * a.x, a.y, r0.z * a.x}, n0);
            const uint32_t p1 = Vertex(pose, {r1.x * a.x, a.y, r1.z * a.x}, n1);
            const uint32_t p2 = Vertex(pose, {r1.x * b.x, b.y, r1.z * b.x}, n1);
            const uint32_t p3 = Vertex(pose, {r0.x * b.x, b.y, r0.z * b.x}, n0);
            // A band end on the axis shrinks to a point where two corners coincide, so one
            // triangle replaces a quad that would have an empty half.
            if (a.x < 1e-6f)
                m_out.AddTriangle(p0, p2, p3);
            else if (b.x < 1e-6f)
                m_out.AddTriangle(p0, p1, p2);
            else
                m_out.AddQuad(p0, p1, p2, p3);
        }
    }
}

// Diameter 1 and height 1, centred on the origin. The profile goes from the bottom centre round to
// the top centre, which closes both caps. With 8 segments or fewer Lathe shades it as a flat-sided
// column.
void ShapeKit::Cylinder(const Pose& pose, int segments) {
    Lathe(pose,
          {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f + 1e-3f}, {0.5f, 0.5f - 1e-3f}, {0.5f, 0.5f}, {0, 0.5f}},
          segments);
}

// The base is at y = -0.5 and the tip at 0.5. The slanted side runs (-0.5, 1), so its normal is
// about (0.89, 0.45) in radius and height. Four segments make a pyramid with its base corners on
// the x and z axes.
void ShapeKit::Cone(const Pose& pose, int segments) {
    Lathe(pose, {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
}

void ShapeKit::Sphere(const Pose& pose, int segments) {
    std::vector<Vector2> profile;
    // Rings cover half a turn and segments a whole one, so half as many keep the steps equal: 16
    // segments give 8 rings, both in steps of 22.5 degrees.
    const int rings = std::max(4, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // The cosine of a float quarter turn is not exactly zero, so the poles are put on the axis by
    // hand.
    profile.front().x = profile.back().x = 0.0f;
    Lathe(pose, profile, segments);
}

void ShapeKit::Dome(const Pose& pose, int segments) {
    // Starting at the centre makes the first band, out to (0.5, 0), the flat base. The pose's
    // position is therefore the middle of the base, with the top 0.5 above it before scaling.
    std::vector<Vector2> profile{{0, 0}};
    const int rings = std::max(3, segments / 4);
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    profile.back().x = 0.0f;
    Lathe(pose, profile, segments);
}

// The axis lies along x with length 1, and the arch has radius 0.5 over a flat side at y = 0.
void ShapeKit::HalfCylinder(const Pose& pose, int segments) {
    // A single step would join the two bottom edges directly and leave the arch without height.
    segments = std::max(2, segments);
    // The arch: smooth bands from the +z edge over the top to the -z edge.
    for (int i = 0; i < segments; ++i) {
        const float t0 = kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 n0{0, std::sin(t0), std::cos(t0)}, n1{0, std::sin(t1), std::cos(t1)};
        m_out.AddQuad(Vertex(pose, Vector3{-0.5f, 0, 0} + n0 * 0.5f, n0),
                      Vertex(pose, Vector3{0.5f, 0, 0} + n0 * 0.5f, n0),
                      Vertex(pose, Vector3{0.5f, 0, 0} + n1 * 0.5f, n1),
                      Vertex(pose, Vector3{-0.5f, 0, 0} + n1 * 0.5f, n1));
    }
    // The two half-disc ends, fanned from the middle of their flat edge.
    for (float side : {-1.0f, 1.0f}) {
        // The ends need vertices of their own, as the arch's normals point away from the axis and
        // these point along it.
        const Vector3 n{side, 0, 0};
        const uint32_t centre = Vertex(pose, {side * 0.5f, 0, 0}, n);
        for (int i = 0; i < segments; ++i) {
            const float t0 = kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float t1 = kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            const uint32_t a = Vertex(pose, {side * 0.5f, 0.5f * std::sin(t0), 0.5f * std::cos(t0)}, n);
            const uint32_t b = Vertex(pose, {side * 0.5f, 0.5f * std::sin(t1), 0.5f * std::cos(t1)}, n);
            m_out.AddTriangle(centre, a, b);
        }
    }
    // The flat underside.
    const Vector3 down{0, -1, 0};
    m_out.AddQuad(Vertex(pose, {-0.5f, 0, -0.5f}, down), Vertex(pose, {0.5f, 0, -0.5f}, down),
                  Vertex(pose, {0.5f, 0, 0.5f}, down), Vertex(pose, {-0.5f, 0, 0.5f}, down));
}

void ShapeKit::Torus(const Pose& pose, float tube, int segments, float arc_degrees) {
    segments = std::max(3, segments);
    const int sides = 8;
    const float arc = Rad(std::clamp(arc_degrees, 1.0f, 360.0f));
    for (int i = 0; i < segments; ++i) {
        const float t0 = arc * static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = arc * static_cast<float>(i + 1) / static_cast<float>(segments);
        for (int j = 0; j < sides; ++j) {
            const float s0 = 2.0f * kPi * static_cast<float>(j) / sides;
            const float s1 = 2.0f * kPi * static_cast<float>(j + 1) / sides;
            // Writes the normal through n and returns the position. The normal has length 1 before
            // posing because radial and the y axis are perpendicular.
            auto point = [&](float t, float s, Vector3& n) {
                const Vector3 radial{std::cos(t), 0, std::sin(t)};
                n = radial * std::cos(s) + Vector3{0, std::sin(s), 0};
                return radial * 0.5f + n * tube;
            };
            Vector3 n00, n10, n11, n01;
            const Vector3 p00 = point(t0, s0, n00), p10 = point(t1, s0, n10), p11 = point(t1, s1, n11),
                          p01 = point(t0, s1, n01);
            m_out.AddQuad(Vertex(pose, p00, n00), Vertex(pose, p10, n10), Vertex(pose, p11, n11),
                          Vertex(pose, p01, n01));
        }
    }
}

// Extrudes an outline from y = 0 to y = 1, its second coordinate becoming z. The top is a fan from
// the origin, so each edge must be visible from there, as it is in a star. The last point joins
// the first by itself and need not be repeated. No face is added at the bottom.
void ShapeKit::Prism(const Pose& pose, const std::vector<Vector2>& outline) {
    if (outline.size() < 3)
        return;
    const uint32_t centre = Vertex(pose, {0, 1, 0}, {0, 1, 0});
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        m_out.AddTriangle(centre, Vertex(pose, {a.x, 1, a.y}, {0, 1, 0}),
                          Vertex(pose, {b.x, 1, b.y}, {0, 1, 0}));
        // Perpendicular to the edge, with a sign that depends on the outline's direction. From (1,
        // -1) to (1, 1) it is (2, 0, 0) and is kept; the reverse edge gives (-2, 0, 0) and is
        // flipped below, so either direction works.
        Vector3 n{b.y - a.y, 0, -(b.x - a.x)};
        // Outward: away from the origin the outline surrounds.
        if (n.x * (a.x + b.x) + n.z * (a.y + b.y) < 0)
            n = n * -1.0f;
        n = n.normalized();
        m_out.AddQuad(Vertex(pose, {a.x, 0, a.y}, n), Vertex(pose, {b.x, 0, b.y}, n),
                      Vertex(pose, {b.x, 1, b.y}, n), Vertex(pose, {a.x, 1, a.y}, n));
    }
}

std::vector<Vector2> ShapeKit::Star(int points, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points along the second axis, and tips and notches alternate by half a
        // point: a star of 5 has 10 corners, 36 degrees apart.
        const float a = Rad(90.0f) + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// The radius reaches the corners, not the sides: 4 sides with radius 1 and a start of 45 degrees
// make a square with sides of about 1.41.
std::vector<Vector2> ShapeKit::Polygon(int sides, float radius, float start_degrees) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = Rad(start_degrees) + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> ShapeKit::Heart(float size) {
    std::vector<Vector2> out;
    for (int i = 0; i < 48; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / 48.0f;
        // The odd power keeps the sine's sign, so the second half of the turn mirrors the first on
        // the left.
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve's height runs from -17 to about 12, and adding 2 roughly centres it on the
        // origin from which Prism fans. Dividing by 17 keeps the outline within size.
        out.push_back({x / 17.0f * size, (y + 2.0f) / 17.0f * size});
    }
    return out;
}

std::vector<Vector2> ShapeKit::Shield(float size) {
    std::vector<Vector2> out;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;  // from the top right corner down to the tip
        // The side bulges as it falls: for size 1 it starts at (1, 0.8), passes (0.75, -0.1)
        // halfway and ends at the tip (0, -1).
        const float x = size * (1.0f - t * t);
        const float y = size * (0.8f - 1.8f * t);
        out.push_back({x, y});
    }
    // The mirrored way back up leaves out the tip, already added, and stops before the top left
    // corner, which follows separately, so no point occurs twice.
    for (int i = 15; i >= 1; --i) {
        const float t = static_cast<float>(i) / 16.0f;
        out.push_back({-size * (1.0f - t * t), size * (0.8f - 1.8f * t)});
    }
    out.push_back({-size, size * 0.8f});
    out.push_back({0.0f, size * 0.95f});
    // The points were gathered clockwise; reversing them gives the counter-clockwise order that
    // Star and Polygon use.
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<Vector2> ShapeKit::Flower(int petals, float outer, float inner, int steps) {
    std::vector<Vector2> out;
    for (int i = 0; i < steps; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        // The absolute value doubles the number of peaks, hence the half: 5 petals peak every 72
        // degrees from angle 0 and dip to inner midway. A multiple of petals as steps samples
        // every petal alike.
        const float r = inner + (outer - inner) * std::abs(std::cos(a * static_cast<float>(petals) * 0.5f));
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> ShapeKit::Gear(int teeth, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < teeth * 4; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(teeth * 4);
        // Four points make a tooth: inner, outer, outer, inner. With 12 teeth they are 7.5 degrees
        // apart, so the top, the gap and each sloping flank all span 7.5 degrees.
        const float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

}  // namespace content::looks
