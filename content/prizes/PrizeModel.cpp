/*
 * Builds the prizes' meshes, collision boxes, masses and materials from code. Each figure function
 * queues simple solids on a `FigureBuilder` under one of four sub-meshes; `Build` then writes the
 * queues in sub-mesh order, and `PrizeMaterials` returns its materials in that same order.
 * `PrizeModel` puts the plinth under the figure that a table holds for the shape and caches the
 * result, so a shape is built once and serves every rarity. Rarity shows only in the materials.
 * Cached meshes and materials are shared between prizes, so a change to one reaches all its users.
 */
#include "content/prizes/PrizeModel.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAssembler.h"

namespace content::prizes {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = engine::Mathf::PI;
constexpr int kRound = 20;  // segments of round parts: smooth at the size prizes are seen
// Figure heights are written as `kTop` plus an offset, and so are the figures' collision boxes, so
// both follow when the plinth's height changes.
constexpr float kTop = kPlinthHeight;

// The values are sub-mesh numbers and also positions in the list from `PrizeMaterials`. A new
// entry needs a material at the same position and must stay before `kSubCount`, which sizes the
// queues.
enum Sub { kBody = 0, kAccent = 1, kTrim = 2, kDark = 3, kSubCount = 4 };

/// Where a part sits: translation, rotation and scale applied to its own shape.
struct Frame {
    Vector3 origin;
    Quaternion rotation = Quaternion::identity();
    Vector3 scale{1, 1, 1};
    // Scales first, then turns, then moves. The scale therefore acts along the part's own axes,
    // and a stretched part can be tilted without being sheared.
    Vector3 Point(const Vector3& p) const {
        return origin + rotation * Vector3{p.x * scale.x, p.y * scale.y, p.z * scale.z};
    }
    // Divides by the scale where `Point` multiplies, which keeps normals square to a stretched
    // surface. With scale {2, 1, 1} the normal {0.707, 0.707, 0} becomes {0.354, 0.707, 0} and, at
    // unit length, {0.447, 0.894, 0}. No scale component may be zero.
    Vector3 Normal(const Vector3& n) const {
        return (rotation * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).normalized();
    }
};
/// Figures are modelled at a coin's size and built this much larger: chunky next to the coins.
constexpr float kS = kFigureScale;

// Multiplies both position and scale by `kS`, so figure functions write positions, radii and sizes
// at the modelled size and must not apply `kS` themselves.
Frame At(Vector3 origin, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
    return {origin * kS, Quaternion::Euler(euler), scale * kS};
}

// One point of an outline: distance from the axis, height along it, and a normal given as outward
// and upward parts. Repeating a point with a second normal makes a hard edge; a single normal per
// point gives a smooth one. Normals need not have unit length, since `Frame::Normal` normalizes
// them.
struct Profile {
    float radius, height;
    Vector2 normal;
};

/// Parts gathered per sub-mesh and then written in sub-mesh order.
class FigureBuilder {
public:
    using Part = std::function<void(engine::MeshAssembler&)>;

    /// A profile revolved about the frame's up axis from `from` to `to` turns (0..1 a full turn).
    void Lathe(Sub sub, const Frame& f, std::vector<Profile> profile, int segments = kRound,
               float from = 0.0f, float to = 1.0f) {
        // Only queues the work. The lambda captures by value, because the frame and profile passed
        // in are gone by the time `Build` runs it.
        m_parts[sub].push_back([=](engine::MeshAssembler& m) {
            std::vector<std::vector<uint32_t>> rings;
            for (int i = 0; i <= segments; ++i) {
                // There is one ring more than there are segments. On a full turn the last ring
                // lies on the first but has its own vertices, and on a partial turn it ends the
                // arc, leaving the cut open.
                const float a =
                    2.0f * kPi * (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments));
                const float c = std::cos(a), s = std::sin(a);
                std::vector<uint32_t> ring;
                for (const Profile& p : profile)
                    ring.push_back(m.AddVertex(f.Point({p.radius * c, p.height, p.radius * s}),
                                               f.Normal({p.normal.x * c, p.normal.y, p.normal.x * s})));
                rings.push_back(std::move(ring));
            }
            // Joins neighbouring rings with one quad per pair of outline points. A cylinder of 20
            // segments and 10 outline points has 21 x 10 = 210 vertices and 20 x 9 = 180 quads;
            // quads between repeated points have no area.
            for (size_t i = 0; i + 1 < rings.size(); ++i)
                for (size_t j = 0; j + 1 < profile.size(); ++j)
                    m.AddQuad(rings[i][j], rings[i + 1][j], rings[i + 1][j + 1], rings[i][j + 1]);
        });
    }
    /// A closed cylinder standing on the frame's origin.
    void Cylinder(Sub sub, const Frame& f, float radius, float height, int segments = kRound) {
        // The cut edge is 12% of the smaller dimension, so the top and bottom cuts always leave a
        // straight wall between them. A brim of radius 0.17 and height 0.016 gets an edge of
        // 0.0019.
        const float r = radius, h = height, b = std::min(radius, height) * 0.12f;
        Lathe(sub, f,
              {{0, 0, {0, -1}},
               {r - b, 0, {0, -1}},
               {r - b, 0, {0.7f, -0.7f}},
               {r, b, {0.7f, -0.7f}},
               {r, b, {1, 0}},
               {r, h - b, {1, 0}},
               {r, h - b, {0.7f, 0.7f}},
               {r - b, h, {0.7f, 0.7f}},
               {r - b, h, {0, 1}},
               {0, h, {0, 1}}},
              segments);
    }
    /// A cone (or truncated cone) standing on the frame's origin, closed at both ends.
    void Cone(Sub sub, const Frame& f, float r0, float r1, float height, int segments = kRound) {
        // The slanted side runs along (r1 - r0, height), and (height, r0 - r1) is perpendicular to
        // it. For r0 0.03, r1 0 and height 0.07 that gives about (0.92, 0.39): mostly outward, a
        // little up.
        const Vector2 side = Vector2{height, r0 - r1}.normalized();
        Lathe(sub, f,
              {{0, 0, {0, -1}},
               {r0, 0, {0, -1}},
               {r0, 0, side},
               {r1, height, side},
               {r1, height, {0, 1}},
               {0, height, {0, 1}}},
              segments);
    }
    /// A sphere of unit radius about the frame's origin (the frame's scale makes it an ellipsoid).
    void Sphere(Sub sub, const Frame& f, int rings = 10) {
        // The outline is a half circle from the bottom pole to the top one. On a unit sphere a
        // point equals its normal, so the same sine and cosine serve for both. With 10 rings the
        // steps are 18 degrees; small parts pass 6 for steps of 30.
        std::vector<Profile> profile;
        for (int i = 0; i <= rings; ++i) {
            const float t = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
            profile.push_back({std::cos(t), std::sin(t), {std::cos(t), std::sin(t)}});
        }
        Lathe(sub, f, profile);
    }
    /// A ring of tube radius `tube` about the frame's up axis at radius `radius`.
    void Torus(Sub sub, const Frame& f, float radius, float tube, float from = 0.0f, float to = 1.0f) {
        // The tube's outline has eleven points, the last lying on the first, so the tube closes.
        // `from` and `to` limit the sweep around the axis, not around the tube.
        std::vector<Profile> profile;
        for (int i = 0; i <= 10; ++i) {
            const float t = 2.0f * kPi * static_cast<float>(i) / 10.0f;
            profile.push_back({radius + tube * std::cos(t), tube * std::sin(t), {std::cos(t), std::sin(t)}});
        }
        Lathe(sub, f, profile, 28, from, to);
    }
    /// A box centred on the frame's origin with flat faces.
    void Box(Sub sub, const Frame& f, const Vector3& size) {
        // Each face gets four vertices of its own, 24 in all, because a corner shared by three
        // faces could hold only one normal and would shade as rounded.
        m_parts[sub].push_back([=](engine::MeshAssembler& m) {
            const Vector3 h = size * 0.5f;
            const std::array<Vector3, 6> normals = {Vector3{1, 0, 0},  Vector3{-1, 0, 0}, Vector3{0, 1, 0},
                                                    Vector3{0, -1, 0}, Vector3{0, 0, 1},  Vector3{0, 0, -1}};
            // The first spanning axis is x for the top and bottom faces and y for the others, so
            // it is never parallel to the normal and the cross product below cannot come out zero.
            for (const Vector3& n : normals) {
                // Two axes spanning the face.
                const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
                const Vector3 v = Vector3::Cross(n, u);
                const Vector3 c{n.x * h.x, n.y * h.y, n.z * h.z};
                const Vector3 du{u.x * h.x, u.y * h.y, u.z * h.z}, dv{v.x * h.x, v.y * h.y, v.z * h.z};
                const Vector3 wn = f.Normal(n);
                m.AddQuad(m.AddVertex(f.Point(c - du - dv), wn), m.AddVertex(f.Point(c + du - dv), wn),
                          m.AddVertex(f.Point(c + du + dv), wn), m.AddVertex(f.Point(c - du + dv), wn));
            }
        });
    }
    /// An axis-aligned box with cut edges (their highlights make a block read as solid).
    void Block(Sub sub, const Vector3& center, const Vector3& size, float bevel) {
        // Takes no `Frame`, so it applies `kS` to position, size and bevel here. A tilted block
        // has to be a `Box` instead.
        m_parts[sub].push_back(
            [=](engine::MeshAssembler& m) { m.BevelledBox(center * kS, size * kS, bevel * kS); });
    }

    std::shared_ptr<engine::Mesh> Build(const char* name) const {
        engine::MeshAssembler m;
        for (int s = 0; s < kSubCount; ++s) {
            // Moves on even when a queue is empty, so that sub-mesh numbers keep matching `Sub`
            // and the material list.
            if (s > 0)
                m.NextSubmesh();
            for (const Part& part : m_parts[s])
                part(m);
        }
        return m.Build(name);
    }

private:
    std::array<std::vector<Part>, kSubCount> m_parts;
};

/// The round plinth in the rarity's metal with a dark groove.
void Plinth(FigureBuilder& b) {
    const float r = kPlinthRadius, h = kPlinthHeight;
    // Uses the trim sub-mesh, so every figure shows its rarity's metal whatever else it is made
    // of. From 70% of the height the wall slopes in by 0.02 to the top face.
    b.Lathe(kTrim, At({0, 0, 0}),
            {{0, 0, {0, -1}},
             {r, 0, {0, -1}},
             {r, 0, {1, 0}},
             {r, h * 0.7f, {1, 0}},
             {r, h * 0.7f, {0.6f, 0.8f}},
             {r - 0.02f, h, {0.6f, 0.8f}},
             {r - 0.02f, h, {0, 1}},
             {0, h, {0, 1}}},
            32);
    // The tube is centred on the plinth's wall, so its outer half stands 0.007 proud and shows as
    // a dark band.
    b.Torus(kDark, At({0, h * 0.35f, 0}), r, 0.007f);
}

// ---- the figures (front toward -z, where the player looks from) ----

void Camera(FigureBuilder& b) {
    b.Block(kBody, {0, kTop + 0.1f, 0.0f}, {0.32f, 0.19f, 0.16f}, 0.02f);
    // Larger than the body by 0.01 in width and depth, so the band stands 0.005 proud on each
    // side. Faces in the same plane would flicker against each other.
    b.Block(kAccent, {0, kTop + 0.1f, 0.0f}, {0.33f, 0.06f, 0.17f}, 0.008f);
    // The turn of -90 about x points the cylinder's axis toward -z. It starts on the body's front
    // face at -0.08 and ends at -0.15, where the trim ring sits.
    b.Cylinder(kDark, At({0.0f, kTop + 0.1f, -0.08f}, {-90, 0, 0}), 0.07f, 0.07f);
    b.Torus(kTrim, At({0.0f, kTop + 0.1f, -0.15f}, {-90, 0, 0}), 0.062f, 0.012f);
    b.Block(kAccent, {-0.08f, kTop + 0.215f, 0.0f}, {0.1f, 0.05f, 0.09f}, 0.01f);
    b.Cylinder(kTrim, At({0.1f, kTop + 0.195f, 0.02f}), 0.022f, 0.025f);
}

void Car(FigureBuilder& b) {
    b.Block(kBody, {0, kTop + 0.095f, 0}, {0.36f, 0.085f, 0.2f}, 0.025f);
    b.Block(kAccent, {0.02f, kTop + 0.165f, 0}, {0.19f, 0.075f, 0.18f}, 0.025f);
    for (float x : {-0.12f, 0.12f})
        for (float z : {-0.1f, 0.1f})
            b.Cylinder(kDark, At({x, kTop + 0.05f, z + (z < 0 ? 0.015f : -0.015f)}, {90, 0, 0}), 0.05f,
                       0.035f);
    // The lamps straddle the body's end face at x = -0.18, so the car points toward -x and the
    // player sees its side.
    for (float z : {-0.06f, 0.06f})
        b.Block(kTrim, {-0.18f, kTop + 0.1f, z}, {0.012f, 0.03f, 0.04f}, 0.004f);
}

void Ring(FigureBuilder& b) {
    // Stood upright by the turn about x. Its outer radius is 0.105 + 0.028 = 0.133 around a centre
    // at 0.135, so it would hover 0.002 above the plinth; the trim block at the bottom joins the
    // two.
    b.Torus(kBody, At({0, kTop + 0.135f, 0}, {90, 0, 0}), 0.105f, 0.028f);
    b.Cylinder(kTrim, At({0, kTop + 0.245f, 0}), 0.035f, 0.025f);
    // Two cones set base to base at the same height form the gem, the second turned upside down
    // and shallower. Eight segments make its sides read as facets.
    b.Cone(kAccent, At({0, kTop + 0.27f, 0}), 0.055f, 0.0f, 0.055f, 8);
    b.Cone(kAccent, At({0, kTop + 0.27f, 0}, {180, 0, 0}), 0.055f, 0.0f, 0.03f, 8);
    b.Block(kTrim, {0, kTop + 0.012f, 0}, {0.08f, 0.024f, 0.06f}, 0.006f);
}

void Gyro(FigureBuilder& b) {
    // No outline point is repeated here, so the normals blend from one point to the next and the
    // whole body shades as rounded.
    b.Lathe(kBody, At({0, kTop, 0}),
            {{0.0f, 0.0f, {0.2f, -1}},
             {0.03f, 0.02f, {0.6f, -0.8f}},
             {0.14f, 0.11f, {0.7f, -0.7f}},
             {0.15f, 0.13f, {1, 0}},
             {0.13f, 0.16f, {0.6f, 0.8f}},
             {0.06f, 0.19f, {0.2f, 1}},
             {0.0f, 0.195f, {0, 1}}});
    b.Torus(kAccent, At({0, kTop + 0.13f, 0}), 0.148f, 0.014f);
    b.Torus(kAccent, At({0, kTop + 0.07f, 0}), 0.085f, 0.01f);
    b.Cylinder(kAccent, At({0, kTop + 0.185f, 0}), 0.022f, 0.09f);
    b.Sphere(kTrim, At({0, kTop + 0.28f, 0}, {}, {0.03f, 0.03f, 0.03f}));
    b.Cone(kDark, At({0, kTop - 0.005f, 0}), 0.012f, 0.03f, 0.025f);
}

void Pinata(FigureBuilder& b) {
    b.Block(kBody, {0.02f, kTop + 0.16f, 0}, {0.26f, 0.12f, 0.13f}, 0.02f);
    // The stripes are 0.005 taller and deeper than the body, which leaves 0.0025 showing on each
    // side.
    for (float x : {-0.07f, 0.1f})
        b.Block(kAccent, {x, kTop + 0.16f, 0}, {0.03f, 0.125f, 0.135f}, 0.008f);
    // The legs are 0.1 high and centred at 0.05, so they reach from the plinth to the body's
    // underside at 0.16 - 0.06 = 0.1. Changing the leg height means moving the body too.
    for (float x : {-0.08f, 0.11f})
        for (float z : {-0.04f, 0.04f})
            b.Block(kBody, {x, kTop + 0.05f, z}, {0.04f, 0.1f, 0.04f}, 0.008f);
    b.Box(kBody, At({-0.13f, kTop + 0.25f, 0}, {0, 0, -20}), {0.06f, 0.14f, 0.06f});
    b.Block(kBody, {-0.17f, kTop + 0.31f, 0}, {0.11f, 0.06f, 0.065f}, 0.012f);
    for (float z : {-0.02f, 0.02f})
        b.Box(kAccent, At({-0.13f, kTop + 0.36f, z}, {0, 0, 10}), {0.015f, 0.06f, 0.02f});
    // A single eye, on the -z side that the player sees.
    b.Sphere(kDark, At({-0.19f, kTop + 0.325f, -0.034f}, {}, {0.01f, 0.01f, 0.01f}), 6);
    b.Box(kAccent, At({0.17f, kTop + 0.18f, 0}, {0, 0, 30}), {0.09f, 0.025f, 0.03f});
}

void Lipstick(FigureBuilder& b) {
    // The parts are stacked, each starting where the one below ends: 0 to 0.13, 0.13 to 0.18, then
    // the stick from 0.18. A change in one height shifts the starts above it.
    b.Cylinder(kBody, At({0, kTop, 0}), 0.07f, 0.13f);
    b.Torus(kTrim, At({0, kTop + 0.13f, 0}), 0.066f, 0.008f);
    b.Cylinder(kTrim, At({0, kTop + 0.13f, 0}), 0.055f, 0.05f);
    b.Lathe(kAccent, At({0, kTop + 0.18f, 0}),
            {{0.0f, 0.0f, {0, -1}},
             {0.045f, 0.0f, {0, -1}},
             {0.045f, 0.0f, {1, 0}},
             {0.045f, 0.06f, {1, 0}},
             {0.04f, 0.09f, {0.8f, 0.5f}},
             {0.015f, 0.115f, {0.3f, 1}},
             {0.0f, 0.12f, {0, 1}}});
}

void Dagger(FigureBuilder& b) {
    b.Sphere(kDark, At({0, kTop + 0.02f, 0}, {}, {0.15f, 0.06f, 0.13f}));
    b.Block(kBody, {0, kTop + 0.13f, 0}, {0.06f, 0.16f, 0.014f}, 0.005f);
    // The blade's point: a 0.042 square turned by 45 degrees spans 0.042 x 1.414 = 0.059, just
    // within the blade's width of 0.06. It ends inside the dark mound, which rises to 0.08.
    b.Box(kBody, At({0, kTop + 0.045f, 0}, {0, 0, 45}), {0.042f, 0.042f, 0.013f});
    b.Block(kAccent, {0, kTop + 0.22f, 0}, {0.17f, 0.026f, 0.045f}, 0.008f);
    b.Cylinder(kDark, At({0, kTop + 0.232f, 0}), 0.02f, 0.08f);
    b.Sphere(kAccent, At({0, kTop + 0.33f, 0}, {}, {0.032f, 0.032f, 0.032f}));
    b.Sphere(kTrim, At({0, kTop + 0.22f, -0.024f}, {}, {0.014f, 0.014f, 0.01f}), 6);
}

void Plane(FigureBuilder& b) {
    // The post reaches 0.12 while the fuselage's underside is at 0.16 - 0.05 = 0.11, so the two
    // overlap by 0.01 and no gap shows.
    b.Cylinder(kTrim, At({0, kTop, 0}), 0.014f, 0.12f);
    b.Sphere(kBody, At({0, kTop + 0.16f, 0}, {}, {0.17f, 0.05f, 0.05f}));
    b.Block(kAccent, {0.01f, kTop + 0.16f, 0}, {0.08f, 0.012f, 0.36f}, 0.004f);
    b.Block(kAccent, {0.15f, kTop + 0.2f, 0}, {0.05f, 0.07f, 0.012f}, 0.003f);
    b.Block(kAccent, {0.15f, kTop + 0.17f, 0}, {0.04f, 0.01f, 0.13f}, 0.003f);
    b.Block(kDark, {-0.175f, kTop + 0.16f, 0}, {0.008f, 0.14f, 0.018f}, 0.002f);
    b.Sphere(kDark, At({-0.05f, kTop + 0.2f, 0}, {}, {0.04f, 0.025f, 0.03f}), 6);
}

void Lighter(FigureBuilder& b) {
    b.Block(kBody, {0, kTop + 0.085f, 0}, {0.13f, 0.17f, 0.07f}, 0.012f);
    b.Block(kTrim, {0, kTop + 0.19f, 0}, {0.13f, 0.04f, 0.07f}, 0.008f);
    b.Cylinder(kDark, At({0.03f, kTop + 0.225f, -0.0175f}, {0, 0, 90}), 0.02f, 0.03f);
    // Sphere and cone share a centre and the radius 0.03, so the cone rises from the sphere's
    // widest circle and together they form a flame.
    b.Sphere(kAccent, At({-0.025f, kTop + 0.26f, 0}, {}, {0.03f, 0.03f, 0.03f}));
    b.Cone(kAccent, At({-0.025f, kTop + 0.26f, 0}), 0.03f, 0.0f, 0.07f);
    b.Block(kAccent, {0, kTop + 0.09f, -0.036f}, {0.1f, 0.05f, 0.004f}, 0.001f);
}

void Guitar(FigureBuilder& b) {
    b.Block(kDark, {0, kTop + 0.015f, 0}, {0.1f, 0.03f, 0.08f}, 0.006f);
    b.Sphere(kBody, At({0, kTop + 0.1f, 0}, {}, {0.1f, 0.09f, 0.035f}));
    b.Sphere(kBody, At({0, kTop + 0.2f, 0}, {}, {0.075f, 0.07f, 0.032f}));
    b.Cylinder(kDark, At({0, kTop + 0.14f, -0.03f}, {-90, 0, 0}), 0.03f, 0.008f);
    // The neck spans 0.23 to 0.43 and the head above starts at 0.42, so they overlap slightly; the
    // neck's lower end is sunk into the upper body, which reaches 0.27.
    b.Block(kAccent, {0, kTop + 0.33f, -0.005f}, {0.035f, 0.2f, 0.02f}, 0.004f);
    b.Block(kAccent, {0, kTop + 0.45f, -0.005f}, {0.055f, 0.06f, 0.02f}, 0.006f);
    b.Block(kTrim, {0, kTop + 0.08f, -0.033f}, {0.07f, 0.012f, 0.008f}, 0.002f);
}

void Hat(FigureBuilder& b) {
    b.Cylinder(kBody, At({0, kTop, 0}), 0.17f, 0.016f, 28);
    b.Cylinder(kBody, At({0, kTop + 0.01f, 0}), 0.105f, 0.17f);
    // The band's radius is 0.002 more than the crown's, just enough to cover it instead of sharing
    // its surface.
    b.Cylinder(kAccent, At({0, kTop + 0.02f, 0}), 0.107f, 0.035f);
    b.Block(kTrim, {0, kTop + 0.038f, -0.107f}, {0.04f, 0.03f, 0.008f}, 0.003f);
}

void Marmot(FigureBuilder& b) {
    b.Sphere(kBody, At({0, kTop + 0.11f, 0}, {}, {0.11f, 0.12f, 0.1f}));
    b.Sphere(kAccent, At({0, kTop + 0.1f, -0.05f}, {}, {0.075f, 0.085f, 0.06f}));
    b.Sphere(kBody, At({0, kTop + 0.26f, -0.01f}, {}, {0.075f, 0.07f, 0.07f}));
    // One loop places the ears, eyes and feet in mirrored pairs. The factors set their spacing
    // from the ears' 0.05: eyes at 0.03, feet at 0.06.
    for (float x : {-0.05f, 0.05f}) {
        b.Sphere(kAccent, At({x, kTop + 0.32f, 0}, {}, {0.022f, 0.022f, 0.015f}), 6);
        b.Sphere(kDark, At({x * 0.6f, kTop + 0.28f, -0.07f}, {}, {0.012f, 0.012f, 0.008f}), 6);
        b.Sphere(kBody, At({x * 1.2f, kTop + 0.02f, -0.06f}, {}, {0.035f, 0.02f, 0.04f}), 6);
    }
    b.Sphere(kDark, At({0, kTop + 0.255f, -0.08f}, {}, {0.014f, 0.01f, 0.01f}), 6);
    b.Block(kTrim, {0, kTop + 0.225f, -0.071f}, {0.024f, 0.022f, 0.008f}, 0.002f);
}

void Headphone(FigureBuilder& b) {
    b.Block(kDark, {0, kTop + 0.012f, 0}, {0.28f, 0.024f, 0.08f}, 0.006f);
    b.Torus(kBody, At({0, kTop + 0.15f, 0}, {90, 0, 0}), 0.13f, 0.016f, 0.0f, 0.5f);
    for (float x : {-0.13f, 0.13f}) {
        // Each cup starts at its outer face and is turned to grow inward: the left one runs from x
        // = -0.155 to -0.105, the right one mirrors it.
        b.Cylinder(kAccent,
                   At({x + (x < 0 ? -0.025f : 0.025f), kTop + 0.11f, 0}, {0, 0, x < 0 ? -90.0f : 90.0f}),
                   0.065f, 0.05f);
        // The pad ends 0.001 further in than the cup, at 0.104 from the middle, so its dark face
        // shows instead of lying in the cup's plane.
        b.Cylinder(kDark,
                   At({x + (x < 0 ? 0.006f : -0.006f), kTop + 0.11f, 0}, {0, 0, x < 0 ? -90.0f : 90.0f}),
                   0.055f, 0.02f);
        b.Torus(kTrim, At({x + (x < 0 ? -0.075f : 0.075f), kTop + 0.11f, 0}, {0, 0, 90}), 0.04f, 0.007f);
    }
}

void Skateboard(FigureBuilder& b) {
    b.Block(kBody, {0, kTop + 0.075f, 0}, {0.3f, 0.022f, 0.13f}, 0.008f);
    // Here `x` is a side, -1 or 1, not a position. Multiplying the angle by it as well makes both
    // ends of the deck turn up.
    for (float x : {-1.0f, 1.0f}) {
        b.Box(kBody, At({x * 0.175f, kTop + 0.088f, 0}, {0, 0, x * 18.0f}), {0.07f, 0.022f, 0.13f});
        b.Block(kTrim, {x * 0.1f, kTop + 0.052f, 0}, {0.03f, 0.025f, 0.1f}, 0.005f);
        for (float z : {-0.055f, 0.055f})
            b.Cylinder(kAccent, At({x * 0.1f, kTop + 0.028f, z + (z < 0 ? -0.012f : 0.012f)}, {90, 0, 0}),
                       0.028f, 0.024f);
    }
    b.Block(kAccent, {0, kTop + 0.087f, 0}, {0.16f, 0.004f, 0.07f}, 0.001f);
}

void BoxingGloves(FigureBuilder& b) {
    for (float x : {-0.075f, 0.075f}) {
        // The sign leans the tops of the gloves apart. The offsets below follow the same side
        // test: the fists move outward and the thumbs sit on the inner sides.
        const float turn = x < 0 ? 12.0f : -12.0f;
        b.Cylinder(kAccent, At({x, kTop, 0.01f}, {0, 0, turn}), 0.05f, 0.07f);
        b.Sphere(kBody,
                 At({x + (x < 0 ? -0.02f : 0.02f), kTop + 0.15f, 0}, {0, 0, turn}, {0.07f, 0.09f, 0.075f}));
        b.Sphere(kBody,
                 At({x + (x < 0 ? 0.045f : -0.045f), kTop + 0.115f, -0.04f}, {}, {0.03f, 0.04f, 0.03f}), 6);
        b.Torus(kTrim, At({x, kTop + 0.07f, 0.01f}, {0, 0, turn}), 0.05f, 0.008f);
    }
}

void Cellphone(FigureBuilder& b) {
    b.Box(kAccent, At({0, kTop + 0.04f, 0.05f}, {0, 0, 0}), {0.1f, 0.08f, 0.06f});
    b.Box(kBody, At({0, kTop + 0.14f, 0.0f}, {-12, 0, 0}), {0.15f, 0.28f, 0.026f});
    b.Box(kDark, At({0, kTop + 0.142f, -0.014f}, {-12, 0, 0}), {0.13f, 0.24f, 0.004f});
    b.Box(kTrim, At({0, kTop + 0.035f, -0.032f}, {-12, 0, 0}), {0.04f, 0.008f, 0.004f});
    b.Sphere(kAccent, At({0.045f, kTop + 0.255f, 0.032f}, {}, {0.012f, 0.012f, 0.006f}), 6);
}

void Switch(FigureBuilder& b) {
    b.Box(kDark, At({0, kTop + 0.02f, 0.03f}), {0.3f, 0.04f, 0.08f});
    // Shared by the panel, the screen and both side pieces, which also sit at one height, so they
    // stay in line when the angle changes.
    const Vector3 tilt{-15, 0, 0};
    b.Box(kDark, At({0, kTop + 0.1f, 0}, tilt), {0.19f, 0.12f, 0.03f});
    b.Box(kTrim, At({0, kTop + 0.1f, -0.016f}, tilt), {0.16f, 0.095f, 0.003f});
    b.Box(kBody, At({-0.125f, kTop + 0.1f, 0}, tilt), {0.06f, 0.12f, 0.034f});
    b.Box(kAccent, At({0.125f, kTop + 0.1f, 0}, tilt), {0.06f, 0.12f, 0.034f});
    // The angle is the -90 that points a cylinder toward -z plus the panel's own -15, so the stick
    // stands square to the tilted surface. It has to change together with `tilt`.
    b.Cylinder(kDark, At({-0.125f, kTop + 0.125f, -0.02f}, {-105, 0, 0}), 0.014f, 0.014f, 10);
    for (float dy : {-0.02f, 0.02f})
        b.Sphere(kDark, At({0.125f, kTop + 0.1f + dy, -0.022f}, {}, {0.009f, 0.009f, 0.006f}), 6);
}

struct ShapeRecipe {
    void (*figure)(FigureBuilder&);
    PrizeBox body;  // the figure's collision box above the plinth
    float mass;
};

const ShapeRecipe& Recipe(PrizeShape shape) {
    // Masses in kg at the modelled size (scaled with the figure's volume below): a prize weighs as
    // much as a dozen or two plain coins, so a crowd of coins pushes it but a single coin does not.
    static const std::array<ShapeRecipe, 17> recipes = {{
        {Camera, {{0, kTop + 0.11f, -0.02f}, {0.32f, 0.21f, 0.2f}}, 0.07f},
        {Car, {{0, kTop + 0.1f, 0}, {0.36f, 0.17f, 0.22f}}, 0.07f},
        {Ring, {{0, kTop + 0.15f, 0}, {0.26f, 0.28f, 0.06f}}, 0.05f},
        {Gyro, {{0, kTop + 0.11f, 0}, {0.28f, 0.22f, 0.28f}}, 0.06f},
        {Pinata, {{0, kTop + 0.17f, 0}, {0.34f, 0.3f, 0.13f}}, 0.06f},
        {Lipstick, {{0, kTop + 0.15f, 0}, {0.14f, 0.3f, 0.14f}}, 0.05f},
        {Dagger, {{0, kTop + 0.16f, 0}, {0.17f, 0.32f, 0.1f}}, 0.05f},
        {Plane, {{0, kTop + 0.14f, 0}, {0.34f, 0.14f, 0.3f}}, 0.06f},
        {Lighter, {{0, kTop + 0.12f, 0}, {0.13f, 0.24f, 0.07f}}, 0.06f},
        {Guitar, {{0, kTop + 0.23f, 0}, {0.2f, 0.46f, 0.07f}}, 0.05f},
        {Hat, {{0, kTop + 0.09f, 0}, {0.3f, 0.18f, 0.3f}}, 0.05f},
        {Marmot, {{0, kTop + 0.17f, 0}, {0.22f, 0.34f, 0.2f}}, 0.07f},
        {Headphone, {{0, kTop + 0.14f, 0}, {0.36f, 0.28f, 0.13f}}, 0.06f},
        {Skateboard, {{0, kTop + 0.05f, 0}, {0.38f, 0.1f, 0.15f}}, 0.06f},
        {BoxingGloves, {{0, kTop + 0.12f, 0}, {0.3f, 0.24f, 0.15f}}, 0.07f},
        {Cellphone, {{0, kTop + 0.14f, 0.02f}, {0.15f, 0.28f, 0.1f}}, 0.05f},
        {Switch, {{0, kTop + 0.08f, 0.01f}, {0.3f, 0.16f, 0.09f}}, 0.06f},
    }};
    // The enum value is the index and nothing checks it, so the rows must stand in the order of
    // `PrizeShape`, and a new shape needs a row and a larger array size.
    return recipes[static_cast<size_t>(shape)];
}

// Filled by position in the tables below, so reordering the fields would silently swap values such
// as shininess and reflection.
struct Finish {
    float specular, shininess, reflection, rim, emission;
};

// Each tier shines more than the one before: specular goes 0.12, 0.35, 0.6, 0.8. Common has no
// case of its own and takes the default, as would an unknown rarity.
Finish BodyFinish(Rarity rarity) {
    switch (rarity) {
        case Rarity::Uncommon:
            return {0.35f, 32.0f, 0.05f, 0.0f, 0.0f};
        case Rarity::Rare:
            return {0.6f, 64.0f, 0.15f, 0.1f, 0.02f};
        case Rarity::SuperRare:
            return {0.8f, 96.0f, 0.25f, 0.3f, 0.04f};
        default:
            return {0.12f, 12.0f, 0.0f, 0.0f, 0.0f};
    }
}

// Makes a new material on each call; sharing is left to the callers. `metallic` stays outside
// `Finish` because trims vary it while body, accent and dark parts pass 0.
std::shared_ptr<engine::Material> Surface(const Color& color, const Finish& finish, float metallic,
                                          const char* name) {
    auto material = engine::Material::Create(engine::ShaderType::Lit, color, name);
    material->SetFloat("_Specular", finish.specular);
    material->SetFloat("_Shininess", finish.shininess);
    material->SetFloat("_Reflection", finish.reflection);
    material->SetFloat("_Rim", finish.rim);
    material->SetFloat("_Emission", finish.emission);
    material->SetFloat("_Metallic", metallic);
    return material;
}

// One trim per rarity for all prize lines, made when first asked for. The lock covers both lookup
// and creation, so two threads cannot make the same trim twice.
std::shared_ptr<engine::Material> TrimOf(Rarity rarity) {
    static std::mutex guard;
    static std::map<Rarity, std::shared_ptr<engine::Material>> cache;
    std::lock_guard lock(guard);
    // Inserts a null pointer for a new rarity and returns a reference to the map's entry, so the
    // assignments in the switch below fill the cache directly.
    auto& material = cache[rarity];
    if (material)
        return material;
    switch (rarity) {
        case Rarity::Uncommon:
            material =
                Surface({0.8f, 0.83f, 0.88f}, {1.0f, 80.0f, 0.45f, 0.1f, 0.02f}, 0.85f, "PrizeTrimSilver");
            break;
        case Rarity::Rare:
            material =
                Surface({1.0f, 0.76f, 0.22f}, {1.1f, 96.0f, 0.5f, 0.15f, 0.06f}, 0.9f, "PrizeTrimGold");
            break;
        case Rarity::SuperRare:
            material =
                Surface({0.45f, 0.8f, 1.0f}, {1.3f, 160.0f, 0.6f, 0.35f, 0.08f}, 0.5f, "PrizeTrimDiamond");
            break;
        default:
            material =
                Surface({0.72f, 0.44f, 0.22f}, {0.6f, 40.0f, 0.2f, 0.0f, 0.0f}, 0.7f, "PrizeTrimBronze");
            break;
    }
    return material;
}

}  // namespace

// The returned reference stays good after the lock is released, because a `std::map` does not move
// its entries and none is erased here. The lock is held during the whole build, so other callers
// wait for a finished model, and a figure function must not call back into `PrizeModel`.
const PrizeModelData& PrizeModel(PrizeShape shape) {
    static std::mutex guard;
    static std::map<PrizeShape, PrizeModelData> cache;
    std::lock_guard lock(guard);
    // `added` is true only on the first request for a shape; later requests skip the build and get
    // the stored entry.
    auto [it, added] = cache.try_emplace(shape);
    if (added) {
        const ShapeRecipe& recipe = Recipe(shape);
        FigureBuilder builder;
        Plinth(builder);
        recipe.figure(builder);
        it->second.mesh = builder.Build("PrizeFigure");
        it->second.colliders = {
            {{0, kPlinthHeight * 0.5f, 0}, {kPlinthRadius * 1.8f, kPlinthHeight, kPlinthRadius * 1.8f}},
            recipe.body};
        it->second.mass = recipe.mass * kS * kS;
    }
    return it->second;
}

// Body and accent are new on each call since their colours come from the line's palette, while
// trim and dark are shared. Seventeen lines of four tiers make 68 calls, hence 136 new materials
// beside four trims and one dark.
std::vector<std::shared_ptr<engine::Material>> PrizeMaterials(const PrizePalette& palette, Rarity rarity) {
    const Finish finish = BodyFinish(rarity);
    static const auto dark =
        Surface({0.08f, 0.08f, 0.1f}, {0.5f, 48.0f, 0.1f, 0.0f, 0.0f}, 0.0f, "PrizeDark");
    // The list must follow `Sub`: body, accent, trim, dark.
    return {Surface(palette.body, finish, 0.0f, "PrizeBody"),
            Surface(palette.accent, finish, 0.0f, "PrizeAccent"), TrimOf(rarity), dark};
}

}  // namespace content::prizes
