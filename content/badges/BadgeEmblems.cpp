/*
 * Builds the raised pictures on badges out of simple shapes, grouped by board name. Each picture
 * is a small function that adds shapes to two kits, so one drawing can be split into two groups.
 * The pictures lie flat in x and z with +z as the top, and y is height above the badge face.
 * Nothing is drawn when the table is built; a caller gets a board's list from BadgeEmblemsOf and
 * runs an entry with its own kits. The motif helpers hold drawings that several boards share or
 * that are too long to sit in the table.
 */
#include "content/badges/BadgeEmblems.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace content {
namespace {

using engine::Vector3;
using looks::ShapeKit;
using Pose = ShapeKit::Pose;

// At adds this to each y, so the heights below count from the badge face and not from the model's
// origin. If the face moves, the pictures move with it.
constexpr float F = kBadgeFace;

// Direct shape calls and helpers alike get their pose here, so F is added exactly once. A caller
// that added it again would lift the shape off the badge.
Pose At(float x, float y, float z, Vector3 scale, Vector3 euler = {0, 0, 0}) {
    return {{x, F + y, z}, euler, scale};
}
Vector3 S(float s) {
    return {s, s, s};
}

// ---- shared motifs ----
void StarBadge(ShapeKit& m, int points, float size) {
    // The inner radius is 45% of the outer, so size 0.8 gives notches at 0.36. There is no height
    // argument: the star starts at the face and is 0.22 thick, which matters when it is laid over
    // another shape.
    m.Prism(At(0, 0, 0, {1, 0.22f, 1}), ShapeKit::Star(points, size, size * 0.45f));
}
void Ring(ShapeKit& m, float radius, float tube, float y = 0.08f, float arc = 360.0f, float yaw = 0.0f) {
    // The pose scales the torus by the diameter, which would thicken the tube too, so the tube is
    // divided by the same factor first. For radius 0.6 and tube 0.09 the scale is 1.2 and the
    // ratio 0.075, and 1.2 * 0.075 gives 0.09 again. The radius must not be zero.
    m.Torus(At(0, y, 0, {radius * 2, radius * 2, radius * 2}, {0, yaw, 0}), tube / (radius * 2), 24, arc);
}
// At zero yaw the length runs along x and the width along z, so an upright stroke passes a small
// length and a large width, as the anchor's shank does with 0.14 and 0.95. The centre is lifted by
// half the height to stand the bar on the face; a taller bar therefore grows upwards only.
void Bar(ShapeKit& m, float x, float z, float length, float width, float yaw, float height = 0.14f) {
    m.Box(At(x, height * 0.5f, z, {length, height, width}, {0, yaw, 0}), 0.15f);
}
// Each spoke is a bar across the full diameter, so it makes two arms, and the bars are spread over
// 180 degrees rather than 360. Four spokes lie at 0, 45, 90 and 135 degrees and show as eight
// arms. Spreading them over 360 would lay bars on top of each other for an even count.
void Wheel(ShapeKit& m, ShapeKit& a, int spokes, float radius) {
    Ring(m, radius, 0.1f);
    for (int i = 0; i < spokes; ++i)
        Bar(a, 0, 0, radius * 2.0f, 0.07f, 180.0f * static_cast<float>(i) / static_cast<float>(spokes), 0.1f);
    a.Cylinder(At(0, 0.07f, 0, {0.22f, 0.14f, 0.22f}));
}
void Horseshoe(ShapeKit& m, ShapeKit& a) {
    // An arc of 250 degrees leaves a 110 degree opening, and the yaw of 235 decides which way that
    // opening faces. If the arc changes, the yaw has to change with it to keep the shoe upright.
    Ring(m, 0.5f, 0.13f, 0.1f, 250.0f, 235.0f);
    for (float x : {-0.3f, 0.3f})
        a.Sphere(At(x, 0.12f, 0.2f, S(0.1f)));
}
void Heart(ShapeKit& m, float size) {
    m.Prism(At(0, 0, 0, {1, 0.24f, 1}), ShapeKit::Heart(size));
}
void Apple(ShapeKit& m, ShapeKit& a) {
    m.Sphere(At(0, 0.3f, -0.05f, {0.85f, 0.6f, 0.8f}));
    a.Cylinder(At(0, 0.45f, 0.25f, {0.07f, 0.3f, 0.07f}, {30, 0, 0}));
    a.Sphere(At(0.16f, 0.5f, 0.32f, {0.25f, 0.06f, 0.14f}, {0, 30, 0}));
}
void Carrot(ShapeKit& m, ShapeKit& a) {
    // Turning by -90 about x lays the cone down with its tip towards -z, so the wide end meets the
    // leaves at z 0.45.
    m.Cone(At(0, 0.14f, -0.1f, {0.32f, 0.9f, 0.32f}, {-90, 0, 0}));
    for (float yaw : {-25.0f, 0.0f, 25.0f})
        a.Box(At(0, 0.14f, 0.45f, {0.08f, 0.05f, 0.35f}, {0, yaw, 0}));
}
void Gem(ShapeKit& m, ShapeKit& a, float size) {
    // Profile points are radius and height. The outline starts and ends at radius 0, which closes
    // the solid below and above, and six segments give it flat facets instead of a round wall.
    m.Lathe(At(0, 0.02f, 0, S(size)), {{0, 0}, {0.5f, 0.35f}, {0.38f, 0.55f}, {0, 0.55f}}, 6);
    a.Sphere(At(0.12f * size, 0.5f * size, 0.1f * size, S(0.08f * size)));
}
void Coins(ShapeKit& m, ShapeKit& a, int count) {
    // Coins are 0.09 thick but 0.1 apart, which leaves a thin line between them, and odd ones
    // shift 0.04 sideways so the pile looks hand stacked. With a count of 4 the centres are at
    // 0.05, 0.15, 0.25 and 0.35, and the star goes on top at 0.4.
    for (int i = 0; i < count; ++i)
        m.Cylinder(At(0.04f * static_cast<float>(i % 2), 0.05f + 0.1f * static_cast<float>(i), 0,
                      {0.8f, 0.09f, 0.8f}),
                   20);
    a.Prism(At(0, 0.1f * static_cast<float>(count), 0, {1, 0.03f, 1}), ShapeKit::Star(5, 0.22f, 0.1f));
}
void Bolt(ShapeKit& m) {
    // The upper and lower strokes share one yaw and have opposite offsets, so the zigzag looks the
    // same after half a turn. Move one and the other needs the opposite change.
    m.Box(At(0.12f, 0.08f, 0.3f, {0.2f, 0.16f, 0.55f}, {0, 25, 0}), 0.1f);
    m.Box(At(0, 0.08f, 0, {0.5f, 0.16f, 0.16f}, {0, 0, 0}), 0.1f);
    m.Box(At(-0.12f, 0.08f, -0.3f, {0.2f, 0.16f, 0.55f}, {0, 25, 0}), 0.1f);
}
void Gear(ShapeKit& m, ShapeKit& a) {
    m.Prism(At(0, 0, 0, {1, 0.18f, 1}), ShapeKit::Gear(10, 0.7f, 0.55f));
    a.Cylinder(At(0, 0.2f, 0, {0.35f, 0.08f, 0.35f}));
}
void Barrel(ShapeKit& m, ShapeKit& a) {
    // The 90 degree turn lays the lathe's axis along z, with the profile's positive end towards
    // +z. The belly radius of 0.4 is more than the 0.3 lift, so the lowest 0.1 sinks below the
    // face and the barrel looks embedded rather than balanced on a line.
    m.Lathe(At(0, 0.3f, 0, S(1.0f), {90, 0, 0}),
            {{0, -0.5f}, {0.3f, -0.5f}, {0.38f, -0.25f}, {0.4f, 0}, {0.38f, 0.25f}, {0.3f, 0.5f}, {0, 0.5f}},
            16);
    // The hoops get the same 90 degree turn as the barrel so that they circle its axis. Scale 0.76
    // means radius 0.38, a little more than the wall's 0.364 at z 0.3, so they stand out from it.
    for (float z : {-0.3f, 0.3f})
        a.Torus(At(0, 0.3f, z, S(0.76f), {90, 0, 0}), 0.05f, 16);
}
void Skull(ShapeKit& m, ShapeKit& a) {
    m.Sphere(At(0, 0.25f, 0.08f, {0.75f, 0.5f, 0.7f}));
    m.Box(At(0, 0.15f, -0.3f, {0.42f, 0.22f, 0.25f}), 0.2f);
    for (float x : {-0.16f, 0.16f})
        a.Sphere(At(x, 0.45f, 0.12f, S(0.18f)));
}
void Anchor(ShapeKit& m, ShapeKit& a) {
    Bar(m, 0, 0.05f, 0.14f, 0.95f, 0);
    Bar(m, 0, 0.35f, 0.5f, 0.12f, 0);
    // The tube here is a fraction of the scale, as the division in Ring shows: 0.08 at scale 0.8
    // is 0.064 thick. The yaw of 180 turns the half ring into a cup for the flukes; Wave uses the
    // same arc unturned for its humps.
    m.Torus(At(0, 0.08f, -0.2f, S(0.8f), {0, 180, 0}), 0.08f, 20, 180.0f);
    a.Torus(At(0, 0.08f, 0.58f, S(0.25f)), 0.2f, 14);
}
void Flask(ShapeKit& m, ShapeKit& a) {
    // Laid down like the barrel, with the narrow neck towards +z. The widest radius, 0.45, goes
    // 0.15 below the face, so only the upper part of the bulb shows.
    m.Lathe(At(0, 0.3f, -0.05f, S(1.0f), {90, 0, 0}),
            {{0, -0.45f}, {0.42f, -0.4f}, {0.45f, -0.25f}, {0.14f, 0.15f}, {0.12f, 0.5f}, {0, 0.5f}}, 18);
    a.Sphere(At(0, 0.38f, -0.25f, {0.5f, 0.25f, 0.3f}));
}
void Cactus(ShapeKit& m, ShapeKit& a) {
    m.Box(At(0, 0.12f, 0, {0.22f, 0.24f, 0.95f}), 0.4f);
    m.Box(At(-0.26f, 0.1f, 0.1f, {0.18f, 0.2f, 0.45f}), 0.4f);
    m.Box(At(0.26f, 0.1f, -0.05f, {0.18f, 0.2f, 0.4f}), 0.4f);
    a.Sphere(At(0, 0.25f, 0.5f, S(0.14f)));
}
void Hat(ShapeKit& m, ShapeKit& a, bool top_hat) {
    m.Cylinder(At(0, 0.03f, 0, {1.2f, 0.06f, 0.9f}), 20);
    // The crown starts at 0.06, exactly the top of the brim. Its profile does not begin at radius
    // 0, because the brim covers the open underside. The vector type is spelled out since a bare
    // braced list can't be an operand of the conditional operator.
    m.Lathe(At(0, 0.06f, 0, S(1.0f)),
            top_hat ? std::vector<engine::Vector2>{{0.4f, 0}, {0.42f, 0.55f}, {0, 0.55f}}
                    : std::vector<engine::Vector2>{{0.42f, 0}, {0.38f, 0.3f}, {0.22f, 0.4f}, {0, 0.38f}},
            18);
    a.Cylinder(At(0, 0.12f, 0, {0.86f, 0.1f, 0.86f}), 18);
}
void Fish(ShapeKit& m, ShapeKit& a) {
    m.Sphere(At(0.12f, 0.2f, 0, {0.95f, 0.4f, 0.55f}));
    // The tail outline runs counter-clockwise in x and z, as do the other outlines written by hand
    // here; keep that order when editing points. Its front corner lands at x -0.35, at the rear of
    // the body, so the two parts join.
    m.Prism(At(-0.45f, 0, 0, {1, 0.16f, 1}), {{0.1f, 0}, {-0.35f, 0.32f}, {-0.25f, 0}, {-0.35f, -0.32f}});
    a.Sphere(At(0.42f, 0.33f, 0.1f, S(0.12f)));
}
void Bubbles(ShapeKit& m, ShapeKit& a) {
    m.Sphere(At(-0.2f, 0.2f, -0.2f, S(0.45f)));
    m.Sphere(At(0.28f, 0.15f, 0.05f, S(0.32f)));
    a.Sphere(At(-0.05f, 0.12f, 0.42f, S(0.22f)));
}
void Shell(ShapeKit& m, ShapeKit& a) {
    m.Prism(At(0, 0, -0.15f, {1, 0.22f, 1}), ShapeKit::Flower(7, 0.7f, 0.5f, 64));
    // Position and yaw both grow with i, from -0.22 and -28 degrees to 0.22 and 28, which fans the
    // ribs out evenly about the middle one. Their height of 0.26 is what keeps them visible above
    // the 0.22 thick shell.
    for (int i = -2; i <= 2; ++i)
        Bar(a, 0.11f * static_cast<float>(i), 0.0f, 0.06f, 0.8f, 14.0f * static_cast<float>(i), 0.26f);
}
void Jelly(ShapeKit& m, ShapeKit& a) {
    m.Dome(At(0, 0, 0.2f, {0.9f, 0.55f, 0.55f}));
    // The yaw follows from the position, 12 degrees at 0.3 and 4 at 0.1 with matching signs, so
    // the tentacles mirror each other without a second table.
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        a.Box(At(x, 0.05f, -0.3f, {0.07f, 0.08f, 0.55f}, {0, x * 40.0f, 0}), 0.3f);
}
void Crab(ShapeKit& m, ShapeKit& a) {
    m.Sphere(At(0, 0.15f, -0.05f, {0.8f, 0.3f, 0.55f}));
    // Here x is a side, -1 or 1, not a position. It multiplies the offsets and the yaw alike, so
    // both claws stay mirrored.
    for (float x : {-1.0f, 1.0f}) {
        a.Sphere(At(0.45f * x, 0.14f, 0.38f, {0.28f, 0.18f, 0.22f}));
        Bar(a, 0.3f * x, 0.2f, 0.12f, 0.3f, 35.0f * x, 0.08f);
    }
}
void Pearl(ShapeKit& m, ShapeKit& a) {
    m.Prism(At(0, 0, -0.1f, {1, 0.12f, 1}), ShapeKit::Flower(6, 0.6f, 0.42f, 48));
    a.Sphere(At(0, 0.3f, 0.0f, S(0.42f)));
}
void Starfish(ShapeKit& m, ShapeKit& a) {
    m.Prism(At(0, 0, 0, {1, 0.22f, 1}), ShapeKit::Star(5, 0.78f, 0.3f));
    for (int i = 0; i < 5; ++i) {
        // Radians: a quarter turn to start at the top, then a fifth of a turn per arm. The first
        // dot is at x 0, z 0.4, and the rest follow the arms of the star.
        const float t = 1.5708f + 1.2566f * static_cast<float>(i);
        a.Sphere(At(0.4f * std::cos(t), 0.25f, 0.4f * std::sin(t), S(0.09f)));
    }
}
void Coral(ShapeKit& m, ShapeKit& a) {
    m.Box(At(0, 0.1f, -0.1f, {0.16f, 0.2f, 0.8f}), 0.4f);
    m.Box(At(-0.2f, 0.1f, 0.15f, {0.13f, 0.2f, 0.5f}, {0, -40, 0}), 0.4f);
    m.Box(At(0.2f, 0.1f, 0.1f, {0.13f, 0.2f, 0.5f}, {0, 40, 0}), 0.4f);
    for (Vector3 p : {Vector3{0, 0.2f, 0.3f}, Vector3{-0.38f, 0.2f, 0.35f}, Vector3{0.36f, 0.2f, 0.3f}})
        a.Sphere(At(p.x, p.y, p.z, S(0.14f)));
}
void Wave(ShapeKit& m, ShapeKit& a) {
    // Half rings 0.6 wide are set 0.3 apart, so each overlaps its neighbour by half, and the
    // middle one drops 0.05 to break up the row.
    for (int i = 0; i < 3; ++i)
        m.Torus(At(-0.3f + 0.3f * static_cast<float>(i), 0.08f, -0.05f * static_cast<float>(i % 2), S(0.6f)),
                0.12f, 16, 180.0f);
    a.Sphere(At(0.35f, 0.3f, 0.35f, S(0.16f)));
}

// ---- the boards ----
std::map<std::string, std::vector<BadgeEmblem>> BuildEmblems() {
    // Each board lists nine emblems, and callers can tell them apart only by position, so
    // inserting or swapping entries changes which picture an index gives. The lambdas capture
    // nothing and can be run any number of times. One that needs a single kit leaves the second
    // parameter unnamed.
    std::map<std::string, std::vector<BadgeEmblem>> boards;
    boards["Egypt"] = {
        [](ShapeKit& m, ShapeKit&) {
            // With four segments the cone becomes a pyramid, and the yaw of 45 turns its square
            // base relative to the axes. The lift of 0.3 is half its height of 0.6.
            m.Cone(At(0, 0.3f, 0, {1.25f, 0.6f, 1.25f}, {0, 45, 0}), 4);
        },
        [](ShapeKit& m, ShapeKit& a) {
            m.Cone(At(-0.28f, 0.24f, 0.05f, {0.85f, 0.48f, 0.85f}, {0, 45, 0}), 4);
            a.Cone(At(0.35f, 0.17f, -0.15f, {0.6f, 0.34f, 0.6f}, {0, 45, 0}), 4);
        },
        [](ShapeKit& m, ShapeKit& a) {
            m.Box(At(0, 0.1f, -0.05f, {0.26f, 0.2f, 1.0f}), 0.1f);
            a.Cone(At(0, 0.1f, 0.55f, {0.26f, 0.2f, 0.2f}, {90, 45, 0}), 4);
        },
        [](ShapeKit& m, ShapeKit&) {  // the looped cross
            m.Torus(At(0, 0.09f, 0.35f, S(0.55f)), 0.18f, 18);
            Bar(m, 0, -0.2f, 0.16f, 0.75f, 0);
            Bar(m, 0, 0.03f, 0.8f, 0.16f, 0);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the eye
            m.Sphere(At(0, 0.08f, 0.05f, {1.3f, 0.2f, 0.55f}));
            a.Sphere(At(0, 0.16f, 0.05f, S(0.3f)));
            Bar(m, 0.1f, -0.4f, 0.1f, 0.4f, 20, 0.1f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the scarab
            m.Sphere(At(0, 0.15f, -0.1f, {0.7f, 0.35f, 0.9f}));
            a.Sphere(At(0, 0.12f, 0.43f, {0.35f, 0.22f, 0.25f}));
            // A single bar makes a pair of legs: at 1.1 long it sticks out 0.2 on either side of
            // the 0.7 wide body.
            for (float z : {-0.3f, 0.0f, 0.25f})
                Bar(a, 0, z, 1.1f, 0.06f, 0, 0.06f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the sun
            m.Prism(At(0, 0, 0, {1, 0.12f, 1}), ShapeKit::Star(12, 0.82f, 0.5f));
            a.Dome(At(0, 0.12f, 0, {0.7f, 0.4f, 0.7f}));
        },
        [](ShapeKit& m, ShapeKit&) { StarBadge(m, 5, 0.8f); },
        [](ShapeKit& m, ShapeKit& a) {  // the cat
            m.Sphere(At(0, 0.2f, -0.05f, {0.8f, 0.4f, 0.75f}));
            for (float x : {-0.25f, 0.25f})
                m.Cone(At(x, 0.25f, 0.4f, {0.25f, 0.35f, 0.25f}, {-60, 0, 0}), 4);
            for (float x : {-0.15f, 0.15f})
                a.Sphere(At(x, 0.36f, 0.1f, S(0.12f)));
        },
    };
    boards["Horse"] = {
        [](ShapeKit& m, ShapeKit& a) { Horseshoe(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the rosette
            m.Prism(At(0, 0, 0.15f, {1, 0.14f, 1}), ShapeKit::Flower(10, 0.55f, 0.42f));
            a.Cylinder(At(0, 0.18f, 0.15f, {0.5f, 0.08f, 0.5f}));
            Bar(a, -0.15f, -0.5f, 0.18f, 0.55f, 15, 0.06f);
            Bar(a, 0.15f, -0.5f, 0.18f, 0.55f, -15, 0.06f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the cup
            // The last point comes back to the axis at 0.4 while the rim is at 0.45, so the mouth
            // of the cup is slightly hollow instead of flat.
            m.Lathe(At(0, 0.25f, 0, S(1.0f), {90, 0, 0}),
                    {{0, -0.45f},
                     {0.3f, -0.45f},
                     {0.08f, -0.3f},
                     {0.08f, -0.05f},
                     {0.42f, 0.15f},
                     {0.45f, 0.45f},
                     {0, 0.4f}},
                    18);
            a.Torus(At(0.42f, 0.25f, 0.2f, S(0.3f), {90, 0, 0}), 0.12f, 12);
            a.Torus(At(-0.42f, 0.25f, 0.2f, S(0.3f), {90, 0, 0}), 0.12f, 12);
        },
        [](ShapeKit& m, ShapeKit& a) { Carrot(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the hay bale
            m.Box(At(0, 0.2f, 0, {1.0f, 0.4f, 0.6f}), 0.2f);
            // The straps are 0.02 larger than the bale in height and depth, so they show 0.01
            // proud of it. At equal size their surfaces would coincide with the bale's and
            // flicker.
            for (float x : {-0.25f, 0.25f})
                a.Box(At(x, 0.2f, 0, {0.07f, 0.42f, 0.62f}));
        },
        [](ShapeKit& m, ShapeKit& a) { Apple(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the jump
            for (float x : {-0.5f, 0.5f})
                a.Box(At(x, 0.15f, 0, {0.12f, 0.3f, 0.8f}), 0.2f);
            for (float z : {-0.2f, 0.15f})
                Bar(m, 0, z, 1.1f, 0.1f, 0, 0.22f);
        },
        [](ShapeKit& m, ShapeKit&) { Heart(m, 0.7f); },
        [](ShapeKit& m, ShapeKit& a) {  // the medal
            m.Cylinder(At(0, 0.06f, -0.1f, {0.9f, 0.12f, 0.9f}), 24);
            // The star starts at the face, not on the disc, and passes through it. It shows
            // because it is 0.22 thick and the disc only 0.12.
            StarBadge(a, 5, 0.35f);
            a.Box(At(0, 0.03f, 0.55f, {0.35f, 0.06f, 0.4f}));
        },
    };
    boards["Farm"] = {
        [](ShapeKit& m, ShapeKit& a) {  // the barn
            m.Box(At(0, 0.18f, -0.12f, {0.9f, 0.36f, 0.6f}), 0.05f);
            m.Cone(At(0, 0.18f, 0.33f, {0.9f, 0.36f, 0.5f}, {-90, 45, 0}), 4);
            a.Box(At(0, 0.2f, -0.43f, {0.35f, 0.3f, 0.02f}));
        },
        [](ShapeKit& m, ShapeKit& a) { Wheel(m, a, 4, 0.55f); },
        [](ShapeKit& m, ShapeKit& a) {  // the sunflower
            a.Prism(At(0, 0, 0, {1, 0.12f, 1}), ShapeKit::Flower(12, 0.8f, 0.45f, 96));
            m.Dome(At(0, 0.12f, 0, {0.7f, 0.25f, 0.7f}));
        },
        [](ShapeKit& m, ShapeKit&) {
            m.Sphere(At(0, 0.22f, 0, {0.6f, 0.44f, 0.8f}));
        },
        [](ShapeKit& m, ShapeKit& a) { Apple(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the corn cob
            m.Sphere(At(0, 0.18f, 0.05f, {0.4f, 0.36f, 1.1f}));
            a.Prism(At(-0.15f, 0, -0.3f, {1, 0.1f, 1}), {{0, 0.5f}, {-0.2f, -0.3f}, {0.15f, -0.1f}});
            // This leaf mirrors the one above, but its last two points are also swapped. Mirroring
            // alone would reverse the direction of the outline.
            a.Prism(At(0.15f, 0, -0.3f, {1, 0.1f, 1}), {{0, 0.5f}, {-0.15f, -0.1f}, {0.2f, -0.3f}});
        },
        [](ShapeKit& m, ShapeKit& a) {  // the pumpkin
            // The ribs go to the second kit and the stem to the first, the reverse of the fruit in
            // Apple. Spacing of 0.22 with a width of 0.45 makes the ribs overlap into one body.
            for (float x : {-0.22f, 0.0f, 0.22f})
                a.Sphere(At(x, 0.22f, 0, {0.45f, 0.42f, 0.75f}));
            m.Cylinder(At(0, 0.45f, 0.0f, {0.1f, 0.15f, 0.1f}));
        },
        [](ShapeKit& m, ShapeKit& a) { Carrot(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the fence
            for (float x : {-0.4f, 0.0f, 0.4f})
                m.Box(At(x, 0.1f, 0, {0.16f, 0.2f, 0.85f}), 0.2f);
            // Rails reach 0.24 and the boards 0.2, so the rails stay visible where they cross.
            for (float z : {-0.2f, 0.2f})
                Bar(a, 0, z, 1.1f, 0.1f, 0, 0.24f);
        },
    };
    boards["Roadster"] = {
        [](ShapeKit& m, ShapeKit& a) { Wheel(m, a, 5, 0.6f); },
        [](ShapeKit& m, ShapeKit& a) {  // the steering wheel
            Ring(m, 0.6f, 0.09f);
            Bar(a, 0, -0.25f, 0.14f, 0.55f, 0, 0.1f);
            Bar(a, 0, 0.05f, 1.1f, 0.14f, 0, 0.1f);
            a.Cylinder(At(0, 0.08f, 0, {0.3f, 0.16f, 0.3f}));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the road cone
            a.Box(At(0, 0.03f, 0, {0.9f, 0.06f, 0.9f}), 0.2f);
            m.Cone(At(0, 0.0f, 0, {0.65f, 0.1f, 0.65f}, {-90, 0, 0}));
            m.Cone(At(0, 0.35f, 0, {0.6f, 0.7f, 0.6f}));
            a.Cylinder(At(0, 0.35f, 0, {0.42f, 0.1f, 0.42f}));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the chequered flag
            a.Box(At(-0.45f, 0.05f, 0, {0.08f, 0.1f, 1.0f}));
            // The parity of i + j picks the kit, so squares that share an edge never land in the
            // same one; the first kit gets five and the second four. The step equals the square's
            // 0.22 size, so the squares meet without gaps.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    ((i + j) % 2 ? a : m)
                        .Box(At(-0.25f + 0.22f * i, 0.06f, 0.42f - 0.22f * j, {0.22f, 0.12f, 0.22f}));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the piston
            m.Cylinder(At(0, 0.25f, 0.25f, {0.55f, 0.35f, 0.55f}, {90, 0, 0}));
            a.Box(At(0, 0.1f, -0.3f, {0.14f, 0.2f, 0.6f}), 0.2f);
        },
        [](ShapeKit& m, ShapeKit&) { Bolt(m); },
        [](ShapeKit& m, ShapeKit&) { StarBadge(m, 5, 0.82f); },
        [](ShapeKit& m, ShapeKit& a) { Gear(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the key
            m.Torus(At(0, 0.08f, 0.35f, S(0.5f)), 0.18f, 18);
            Bar(m, 0, -0.15f, 0.14f, 0.7f, 0);
            Bar(a, 0.1f, -0.4f, 0.22f, 0.08f, 0);
            Bar(a, 0.1f, -0.25f, 0.18f, 0.08f, 0);
        },
    };
    boards["Hero"] = {
        [](ShapeKit& m, ShapeKit& a) {
            m.Prism(At(0, 0, 0, {1, 0.16f, 1}), ShapeKit::Shield(0.6f));
            StarBadge(a, 5, 0.3f);
        },
        [](ShapeKit& m, ShapeKit&) { Bolt(m); },
        [](ShapeKit& m, ShapeKit& a) {
            StarBadge(m, 5, 0.85f);
            a.Sphere(At(0, 0.22f, 0, S(0.25f)));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the mask
            m.Sphere(At(0, 0.12f, 0.05f, {1.2f, 0.22f, 0.5f}));
            for (float x : {-0.28f, 0.28f})
                a.Sphere(At(x, 0.2f, 0.05f, {0.28f, 0.1f, 0.18f}));
        },
        [](ShapeKit& m, ShapeKit& a) { Gem(m, a, 1.2f); },
        [](ShapeKit& m, ShapeKit& a) {  // the crown
            m.Box(At(0, 0.12f, -0.2f, {0.9f, 0.24f, 0.3f}), 0.1f);
            for (float x : {-0.35f, 0.0f, 0.35f})
                m.Cone(At(x, 0.12f, 0.2f, {0.28f, 0.5f, 0.24f}, {90, 0, 0}), 4);
            for (float x : {-0.3f, 0.0f, 0.3f})
                a.Sphere(At(x, 0.26f, -0.2f, S(0.12f)));
        },
        [](ShapeKit& m, ShapeKit&) {  // the cross
            Bar(m, 0, 0, 0.3f, 1.0f, 0);
            Bar(m, 0, 0, 1.0f, 0.3f, 0);
        },
        [](ShapeKit& m, ShapeKit&) { Heart(m, 0.72f); },
        [](ShapeKit& m, ShapeKit& a) {  // the fist raised: a round emblem with rays
            m.Prism(At(0, 0, 0, {1, 0.12f, 1}), ShapeKit::Star(8, 0.85f, 0.55f));
            a.Prism(At(0, 0.12f, 0, {1, 0.1f, 1}), ShapeKit::Polygon(5, 0.4f));
        },
    };
    boards["Aquarium"] = {
        [](ShapeKit& m, ShapeKit& a) { Fish(m, a); },  [](ShapeKit& m, ShapeKit& a) { Bubbles(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Shell(m, a); }, [](ShapeKit& m, ShapeKit& a) { Starfish(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Jelly(m, a); }, [](ShapeKit& m, ShapeKit& a) { Crab(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Pearl(m, a); }, [](ShapeKit& m, ShapeKit& a) { Coral(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Wave(m, a); },
    };
    boards["Cowboy"] = {
        [](ShapeKit& m, ShapeKit& a) {  // the sheriff's star
            m.Prism(At(0, 0, 0, {1, 0.18f, 1}), ShapeKit::Star(6, 0.78f, 0.45f));
            for (int i = 0; i < 6; ++i) {
                // Radians again, a sixth of a turn per step from the top. The radius of 0.78 is
                // the star's outer radius, so each ball sits on a point; change both together.
                const float t = 1.5708f + 1.0472f * static_cast<float>(i);
                a.Sphere(At(0.78f * std::cos(t), 0.12f, 0.78f * std::sin(t), S(0.16f)));
            }
        },
        [](ShapeKit& m, ShapeKit& a) { Horseshoe(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Cactus(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Hat(m, a, false); },
        [](ShapeKit& m, ShapeKit& a) {  // the lasso
            Ring(m, 0.5f, 0.08f, 0.06f);
            Ring(m, 0.35f, 0.07f, 0.14f);
            a.Box(At(0.35f, 0.06f, -0.5f, {0.1f, 0.1f, 0.4f}, {0, 30, 0}), 0.3f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the bullet
            m.Cylinder(At(0, 0.18f, -0.2f, {0.35f, 0.5f, 0.35f}, {90, 0, 0}));
            // The case ends at z 0.05, and the sphere has the same centre line and the same 0.35
            // width there, so its front half forms a rounded nose flush with the case.
            m.Sphere(At(0, 0.18f, 0.05f, S(0.35f)));
            a.Cylinder(At(0, 0.18f, -0.45f, {0.4f, 0.08f, 0.4f}, {90, 0, 0}));
        },
        [](ShapeKit& m, ShapeKit& a) { Barrel(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Wheel(m, a, 6, 0.6f); },
        [](ShapeKit& m, ShapeKit& a) {  // the boot
            m.Box(At(-0.1f, 0.12f, 0.15f, {0.4f, 0.24f, 0.7f}), 0.3f);
            m.Box(At(0.15f, 0.1f, -0.3f, {0.7f, 0.2f, 0.3f}), 0.3f);
            a.Prism(At(0.45f, 0, -0.45f, {1, 0.1f, 1}), ShapeKit::Star(5, 0.15f, 0.07f));
        },
    };
    boards["Gang"] = {
        [](ShapeKit& m, ShapeKit& a) { Gem(m, a, 1.3f); },
        [](ShapeKit& m, ShapeKit& a) {  // the money bag
            m.Sphere(At(0, 0.25f, -0.1f, {0.8f, 0.5f, 0.75f}));
            m.Cone(At(0, 0.25f, 0.4f, {0.35f, 0.3f, 0.25f}, {90, 0, 0}));
            a.Torus(At(0, 0.25f, 0.28f, S(0.3f), {90, 0, 0}), 0.12f, 12);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the die
            m.Box(At(0, 0.3f, 0, S(0.6f), {0, 20, 0}), 0.15f);
            // The top of the die is at 0.6 and the pips are centred at 0.61, so about half of each
            // shows above the surface.
            for (Vector3 p :
                 {Vector3{0, 0.61f, 0}, Vector3{-0.15f, 0.61f, -0.12f}, Vector3{0.15f, 0.61f, 0.12f}})
                a.Sphere(At(p.x, p.y, p.z, S(0.1f)));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the spade
            // The negative z scale mirrors the outline front to back, which turns the heart upside
            // down into the spade's blade.
            m.Prism(At(0, 0, 0.1f, {1, 0.2f, -1}), ShapeKit::Heart(0.55f));
            a.Cone(At(0, 0.1f, -0.45f, {0.35f, 0.2f, 0.3f}, {0, 0, 0}), 3);
        },
        [](ShapeKit& m, ShapeKit& a) { Coins(m, a, 4); },
        [](ShapeKit& m, ShapeKit& a) { Hat(m, a, true); },
        [](ShapeKit& m, ShapeKit& a) {  // the safe
            m.Box(At(0, 0.25f, 0, {0.85f, 0.5f, 0.85f}), 0.08f);
            a.Cylinder(At(0, 0.52f, 0.0f, {0.35f, 0.06f, 0.35f}));
            a.Box(At(0.3f, 0.52f, 0.3f, {0.12f, 0.05f, 0.2f}));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the cigar box of cards: three fanned cards
            // Cards rise by 0.03 each, giving tops at 0.05, 0.08 and 0.11, so overlapping faces
            // don't share a plane. The middle card goes to the second kit to set it apart from its
            // neighbours.
            for (int i = -1; i <= 1; ++i)
                (i == 0 ? a : m)
                    .Box(At(0.12f * i, 0.03f + 0.03f * (i + 1), 0, {0.45f, 0.04f, 0.7f}, {0, 18.0f * i, 0}));
            StarBadge(a, 4, 0.2f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the car
            m.Box(At(0, 0.15f, 0, {0.5f, 0.3f, 1.0f}), 0.15f);
            m.Box(At(0, 0.35f, -0.05f, {0.4f, 0.2f, 0.5f}), 0.15f);
            for (float x : {-0.28f, 0.28f})
                for (float z : {-0.3f, 0.3f})
                    a.Cylinder(At(x, 0.1f, z, {0.1f, 0.3f, 0.3f}, {0, 0, 90}));
        },
    };
    boards["Pirate"] = {
        [](ShapeKit& m, ShapeKit& a) { Skull(m, a); },
        [](ShapeKit& m, ShapeKit& a) { Anchor(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the ship's wheel
            Wheel(m, a, 4, 0.5f);
            for (int i = 0; i < 8; ++i) {
                // The steps are 45 degrees, matching the eight arms that four spokes give, so each
                // handle continues an arm past the rim from 0.5 to 0.72. A different spoke count
                // needs a new step and loop count here.
                const float t = 0.3927f * 2.0f * static_cast<float>(i);
                m.Sphere(At(0.72f * std::cos(t), 0.1f, 0.72f * std::sin(t), S(0.14f)));
            }
        },
        [](ShapeKit& m, ShapeKit& a) {  // the treasure chest
            m.Box(At(0, 0.15f, -0.05f, {0.9f, 0.3f, 0.55f}), 0.05f);
            // Scale applies before the turn about z, so the 0.9 becomes the lid's length along x
            // and matches the box. Its centre is at the box's top, which leaves only the upper
            // half showing as a rounded lid.
            m.Cylinder(At(0, 0.3f, -0.05f, {0.55f, 0.9f, 0.4f}, {0, 0, 90}));
            a.Box(At(0, 0.2f, -0.35f, {0.16f, 0.18f, 0.05f}));
        },
        [](ShapeKit& m, ShapeKit&) {  // the cannon balls
            // Three balls rest at 0.2 and the fourth sits at 0.5 over the space between them.
            for (Vector3 p : {Vector3{-0.25f, 0.2f, -0.15f}, Vector3{0.25f, 0.2f, -0.15f},
                              Vector3{0, 0.2f, 0.28f}, Vector3{0, 0.5f, 0.0f}})
                m.Sphere(At(p.x, p.y, p.z, S(0.45f)));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the hook
            Bar(a, 0, -0.4f, 0.4f, 0.3f, 0, 0.2f);
            Bar(m, 0, -0.1f, 0.1f, 0.4f, 0);
            m.Torus(At(0.2f, 0.08f, 0.2f, S(0.45f), {0, 180, 0}), 0.1f, 16, 220.0f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the compass
            m.Cylinder(At(0, 0.05f, 0, {1.1f, 0.1f, 1.1f}), 24);
            a.Prism(At(0, 0.1f, 0, {1, 0.1f, 1}), ShapeKit::Star(4, 0.5f, 0.12f));
        },
        [](ShapeKit& m, ShapeKit& a) { Coins(m, a, 3); },
        [](ShapeKit& m, ShapeKit& a) {  // the bottle
            m.Lathe(At(0, 0.2f, 0, S(1.0f), {90, 0, 0}),
                    {{0, -0.5f}, {0.22f, -0.5f}, {0.24f, 0.05f}, {0.1f, 0.25f}, {0.08f, 0.5f}, {0, 0.5f}},
                    16);
            a.Cylinder(At(0, 0.2f, 0.55f, {0.12f, 0.12f, 0.12f}, {90, 0, 0}));
        },
    };
    boards["WeirdScience"] = {
        [](ShapeKit& m, ShapeKit& a) {  // the atom
            // The uneven scale flattens each ring into an ellipse. An ellipse repeats after half a
            // turn, so steps of 60 degrees space the three orbits evenly.
            for (float yaw : {0.0f, 60.0f, 120.0f})
                m.Torus(At(0, 0.22f, 0, {1.3f, 1.3f, 0.5f}, {0, yaw, 0}), 0.06f, 24);
            a.Sphere(At(0, 0.22f, 0, S(0.3f)));
        },
        [](ShapeKit& m, ShapeKit& a) { Flask(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the test tubes
            for (float x : {-0.3f, 0.0f, 0.3f}) {
                m.Cylinder(At(x, 0.12f, 0.05f, {0.2f, 0.8f, 0.2f}, {90, 0, 0}));
                a.Sphere(At(x, 0.12f, -0.3f, S(0.2f)));
            }
        },
        [](ShapeKit& m, ShapeKit&) { Bolt(m); },
        [](ShapeKit& m, ShapeKit& a) { Gear(m, a); },
        [](ShapeKit& m, ShapeKit& a) {  // the magnet
            m.Torus(At(0, 0.1f, -0.1f, S(0.8f), {0, 180, 0}), 0.15f, 18, 180.0f);
            for (float x : {-0.4f, 0.4f})
                a.Box(At(x, 0.1f, 0.15f, {0.25f, 0.22f, 0.3f}), 0.1f);
        },
        [](ShapeKit& m, ShapeKit& a) {  // the double helix
            for (int i = 0; i < 6; ++i) {
                const float z = -0.5f + 0.2f * static_cast<float>(i);
                // The second strand uses -x, so the two cross wherever the sine is near zero. For
                // i = 1, x is about 0.267 and the spheres lie on opposite sides.
                const float x = 0.3f * std::sin(static_cast<float>(i) * 1.1f);
                m.Sphere(At(x, 0.15f, z, S(0.17f)));
                a.Sphere(At(-x, 0.15f, z, S(0.17f)));
                // The rung spans both spheres. The extra 0.02 keeps its length above zero at i =
                // 0, where x is 0 and the strands meet; for i = 1 it is about 0.555.
                Bar(a, 0, z, std::abs(2 * x) + 0.02f, 0.04f, 0, 0.16f);
            }
        },
        [](ShapeKit& m, ShapeKit& a) {  // the robot head
            m.Box(At(0, 0.2f, -0.05f, {0.8f, 0.4f, 0.7f}), 0.1f);
            for (float x : {-0.2f, 0.2f})
                a.Sphere(At(x, 0.42f, 0.05f, S(0.16f)));
            a.Cylinder(At(0, 0.2f, 0.45f, {0.05f, 0.25f, 0.05f}, {90, 0, 0}));
            a.Sphere(At(0, 0.2f, 0.6f, S(0.1f)));
        },
        [](ShapeKit& m, ShapeKit& a) {  // the light bulb
            m.Sphere(At(0, 0.25f, 0.12f, S(0.6f)));
            a.Cylinder(At(0, 0.2f, -0.3f, {0.3f, 0.3f, 0.3f}, {90, 0, 0}));
        },
    };
    return boards;
}

}  // namespace

// The returned reference stays valid for the rest of the program and the list can't be changed
// through it. Names must match the table exactly, including case: "Egypt" finds its nine emblems,
// "egypt" gets an empty list and no error, so callers should check the size before indexing.
const std::vector<BadgeEmblem>& BadgeEmblemsOf(const char* board) {
    // Built on the first call and then kept; C++ makes this initialisation happen once even if
    // several threads arrive together.
    static const std::map<std::string, std::vector<BadgeEmblem>> boards = BuildEmblems();
    // Static so that a failed lookup can return a reference too; a local vector would be gone by
    // the time the caller read it.
    static const std::vector<BadgeEmblem> none;
    // The key becomes a std::string, and building one from a null pointer is undefined, hence the
    // check. Using find leaves the const table untouched, where operator[] would need to insert.
    const auto it = boards.find(board ? board : "");
    return it == boards.end() ? none : it->second;
}

}  // namespace content
