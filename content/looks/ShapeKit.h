#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshAssembler.h"

namespace content::looks {

/// Solids placed by a pose into one `MeshAssembler`: the pieces that small props (badge pieces, chests)
/// are modelled from. Every solid is a unit shape (about 1 across, centred on its origin unless said
/// otherwise) scaled, turned (Euler degrees) and moved by its pose.
class ShapeKit {
public:
    struct Pose {
        engine::Vector3 position{0, 0, 0};
        engine::Vector3 euler{0, 0, 0};
        engine::Vector3 scale{1, 1, 1};
    };

    explicit ShapeKit(engine::MeshAssembler& out) : m_out(out) {}

    /// A cube of side 1; with `bevel` (in unit-cube terms) its edges are cut.
    void Box(const Pose& pose, float bevel = 0.0f);
    /// Radius 0.5, height 1, capped.
    void Cylinder(const Pose& pose, int segments = 16);
    /// Base radius 0.5 at y = -0.5, apex at y = 0.5; 4 segments make a pyramid.
    void Cone(const Pose& pose, int segments = 16);
    /// Radius 0.5.
    void Sphere(const Pose& pose, int segments = 14);
    /// The upper half of a radius-0.5 sphere, flat side at y = 0.
    void Dome(const Pose& pose, int segments = 14);
    /// The upper half of a radius-0.5 cylinder lying along x (length 1, centred on the origin): flat
    /// side at y = 0, both ends capped; `segments` bands over the arch.
    void HalfCylinder(const Pose& pose, int segments = 12);
    /// A ring of radius 0.5 round the y axis with a tube of radius `tube`, over `arc_degrees` from +x.
    void Torus(const Pose& pose, float tube, int segments = 20, float arc_degrees = 360.0f);
    /// An outline in the x-z plane (star-shaped about the origin, listed counter-clockwise seen from
    /// above) raised from y = 0 to y = 1, with its top face.
    void Prism(const Pose& pose, const std::vector<engine::Vector2>& outline);
    /// A lathe of (radius, height) points about the y axis.
    void Lathe(const Pose& pose, const std::vector<engine::Vector2>& profile, int segments = 16);

    /// Outlines for `Prism`: a star of `points` tips, a regular polygon, a heart, a shield.
    static std::vector<engine::Vector2> Star(int points, float outer, float inner);
    static std::vector<engine::Vector2> Polygon(int sides, float radius, float start_degrees = 90.0f);
    static std::vector<engine::Vector2> Heart(float size);
    static std::vector<engine::Vector2> Shield(float size);
    /// A round outline whose radius follows r(angle): petals, gear teeth.
    static std::vector<engine::Vector2> Flower(int petals, float outer, float inner, int steps = 64);
    static std::vector<engine::Vector2> Gear(int teeth, float outer, float inner);

    engine::MeshAssembler& assembler() { return m_out; }

private:
    uint32_t Vertex(const Pose& pose, engine::Vector3 p, engine::Vector3 n);
    engine::MeshAssembler& m_out;
};

}  // namespace content::looks
