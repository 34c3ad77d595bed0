/*
 * Turns collider descriptions into Bullet shapes, and lets colliders with the same primitive
 * geometry share one shape. BuildShape picks a builder by kind; each builder applies the scale to
 * the geometry itself, so the shape needs no scaling afterwards, and reports the centre and a
 * volume beside it. ShapeCache::Get stands in front of it: primitives are looked up by a key of
 * the values the builders read and built on a miss, while meshes go straight through to
 * BuildShape. A shared shape carries a tag stored in its cache entry, so the cache has to outlive
 * whoever reads that tag.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine::bullet {
namespace {

// Lower bound for radii, half extents and bounds sides, so that a collider with a zero size or
// scale still gets a shape with some thickness and a volume above zero.
constexpr float kMinExtent = 1e-4f;

// Mirroring does not change a box, sphere, capsule or disc, so the primitive builders drop the
// sign of the scale here and use the signed scale for the centre only.
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxComponent(const Vector3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The volume comes from the clamped half extents, so it matches the shape that is built: size (2,
// 0, 2) at scale 1 gives half extents (1, 0.0001, 1) and a volume of 0.0008.
BuiltShape BuildBox(const ColliderShape& d, const Vector3& scale, float margin) {
    BuiltShape out;
    Vector3 half = Vector3::Scale(Abs(d.size), Abs(scale)) * 0.5f;
    half = Vector3::Max(half, Vector3{kMinExtent, kMinExtent, kMinExtent});
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the box; keep it below the thinnest half extent.
    box->setMargin(std::min(margin, 0.5f * std::min(half.x, std::min(half.y, half.z))));
    // Precomputes the face and edge data Bullet's polyhedral contact clipping reads; it depends on
    // the half extents, so it comes after they are final.
    box->initializePolyhedralFeatures();
    out.shape = std::move(box);
    out.center = Vector3::Scale(d.center, scale);
    out.volume = 8.0f * half.x * half.y * half.z;
    return out;
}

// A sphere cannot follow an uneven scale, so the largest component decides: radius 0.5 at scale
// (1, 3, 2) becomes 1.5.
BuiltShape BuildSphere(const ColliderShape& d, const Vector3& scale) {
    BuiltShape out;
    const float radius = std::max(kMinExtent, std::fabs(d.radius) * MaxComponent(Abs(scale)));
    out.shape = std::make_unique<btSphereShape>(radius);
    out.center = Vector3::Scale(d.center, scale);
    out.volume = 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
    return out;
}

// The description's height includes both caps, while Bullet's capsule takes only the length
// between the cap centres. Radius 0.5 and height 2 give a middle part of 1; with height 0.6 the
// middle part is clamped to 0 and a sphere of radius 0.5 remains, taller than asked for.
BuiltShape BuildCapsule(const ColliderShape& d, const Vector3& scale) {
    BuiltShape out;
    const Vector3 s = Abs(scale);
    // An axis outside 0 to 2 would index past the vector's components further down, so it is
    // clamped to the nearest valid one.
    const int axis = std::clamp(d.direction, 0, 2);
    // The radius grows with the larger of the two scales across the axis; the scale along the axis
    // affects the height alone.
    const float radial_scale =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float radius = std::max(kMinExtent, std::fabs(d.radius) * radial_scale);
    const float height = std::fabs(d.height) * s[axis];
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    out.center = Vector3::Scale(d.center, scale);
    out.volume = Mathf::PI * radius * radius * cylinder + 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
    return out;
}

BuiltShape BuildDisc(const ColliderShape& d, const Vector3& scale, float margin) {
    BuiltShape out;
    const Vector3 s = Abs(scale);
    const int axis = std::clamp(d.direction, 0, 2);
    const float radial_scale =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float radius = std::max(kMinExtent, std::fabs(d.radius) * radial_scale);
    const float half_height = std::max(kMinExtent, 0.5f * std::fabs(d.height) * s[axis]);
    Vector3 half{radius, radius, radius};
    half[axis] = half_height;
    std::unique_ptr<btCylinderShape> disc;
    if (axis == 0)
        disc = std::make_unique<btCylinderShapeX>(ToBt(half));
    else if (axis == 1)
        disc = std::make_unique<btCylinderShape>(ToBt(half));
    else
        disc = std::make_unique<btCylinderShapeZ>(ToBt(half));
    // The cylinder keeps its outer size when the margin changes; the margin lies inside it.
    disc->setMargin(std::min(margin, 0.5f * std::min(radius, half_height)));
    out.shape = std::move(disc);
    out.center = Vector3::Scale(d.center, scale);
    out.volume = 2.0f * Mathf::PI * radius * radius * half_height;
    return out;
}

float BoundsVolume(const std::vector<Vector3>& points) {
    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    const Vector3 size = Vector3::Max(hi - lo, Vector3{kMinExtent, kMinExtent, kMinExtent});
    return size.x * size.y * size.z;
}

// The vertices already lie in the object's frame, so the signed scale is applied to them directly
// and the centre keeps its default.
BuiltShape BuildConvex(const std::vector<Vector3>& vertices, const Vector3& scale, float margin,
                       const std::string& owner) {
    BuiltShape out;
    if (vertices.size() < 4) {
        Log::Error("MeshCollider on '" + owner + "': a convex mesh needs at least 4 vertices");
        return out;
    }
    std::vector<btVector3> points;
    points.reserve(vertices.size());
    for (const Vector3& v : vertices)
        points.push_back(ToBt(Vector3::Scale(v, scale)));
    // Shrink the hull by the margin so that hull plus margin keeps the mesh's true size.
    btConvexHullComputer hull;
    // The last argument limits the shrinking to a quarter of the hull's inner radius, so a thin
    // mesh may be shrunk by less than the margin. The return value is the amount really used,
    // negative when nothing would be left of the hull.
    const btScalar shrunk =
        hull.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), margin, 0.25f);
    auto shape = std::make_unique<btConvexHullShape>();
    std::vector<Vector3> used;
    if (shrunk >= 0 && hull.vertices.size() >= 4) {
        for (int i = 0; i < hull.vertices.size(); ++i) {
            // False puts off the bounds update for each point; recalcLocalAabb below does it once
            // for them all.
            shape->addPoint(hull.vertices[i], false);
            used.push_back(FromBt(hull.vertices[i]));
        }
        // Takes the amount really shrunk, not the margin asked for, or a thin mesh would come out
        // larger than its vertices.
        shape->setMargin(static_cast<btScalar>(shrunk));
    } else {
        // Without a usable shrunken hull the scaled vertices are taken as they are, and the margin
        // is added around them.
        for (const btVector3& p : points) {
            shape->addPoint(p, false);
            used.push_back(FromBt(p));
        }
        shape->setMargin(margin);
    }
    shape->recalcLocalAabb();
    shape->initializePolyhedralFeatures();
    out.volume = BoundsVolume(used);
    out.shape = std::move(shape);
    return out;
}

// The volume stays 0, so a triangle mesh adds no weight to an automatic centre of mass. The shape
// is assigned only after every index has passed, so a failure part way answers no shape.
BuiltShape BuildTriangleMesh(const ColliderShape& d, const Vector3& scale, const std::string& owner) {
    BuiltShape out;
    const auto& vertices = *d.vertices;
    const auto& triangles = *d.triangles;
    if (triangles.empty() || triangles.size() % 3 != 0) {
        Log::Error("MeshCollider on '" + owner + "': the triangle list must hold three indices per triangle");
        return out;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Error("MeshCollider on '" + owner + "': triangle index out of range");
            return out;
        }
        mesh->addTriangle(ToBt(Vector3::Scale(vertices[a], scale)), ToBt(Vector3::Scale(vertices[b], scale)),
                          ToBt(Vector3::Scale(vertices[c], scale)));
    }
    // Bullet's shape keeps a plain pointer to the mesh and does not own it, which is why the mesh
    // is handed over in the same result and must live as long as the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    out.mesh = std::move(mesh);
    return out;
}

}  // namespace

// The shape's user pointer refers to the tag beside it. Entries sit behind a unique_ptr, so moving
// one into the map leaves the tag's address unchanged.
struct ShapeCache::Entry {
    std::shared_ptr<btCollisionShape> shape;
    ShapeTag tag;
    float volume = 0.0f;
};

// Defined here because the map's unique_ptr needs the complete Entry type to destroy it.
ShapeCache::ShapeCache() = default;
ShapeCache::~ShapeCache() = default;

// The world is not part of the key, since a hit returns the tag written by the first caller; one
// cache must therefore serve one world. The moving flag is left out because it matters to triangle
// meshes only.
BuiltShape ShapeCache::Get(const ColliderShape& d, const Vector3& scale, float margin, bool moving,
                           const BulletWorld* world, int layer, const std::string& owner) {
    const bool primitive = d.kind == ColliderShape::Kind::Box || d.kind == ColliderShape::Kind::Sphere ||
                           d.kind == ColliderShape::Kind::Capsule || d.kind == ColliderShape::Kind::Disc;
    if (!primitive)
        return BuildShape(d, scale, margin, moving, owner);
    // Exactly what the builders read (the centre is applied per collider), compared bit for bit.
    const Vector3 s = Abs(scale);
    // Scale signs are gone by now, so a mirrored coin finds the same entry. The description's own
    // values keep theirs: sizes 1 and -1 build equal shapes but take two entries.
    const float values[] = {d.size.x, d.size.y, d.size.z, d.radius, d.height, s.x, s.y, s.z, margin};
    Key key{};
    key[0] = static_cast<uint32_t>(d.kind);
    key[1] = static_cast<uint32_t>(d.direction);
    key[2] = static_cast<uint32_t>(layer);
    for (size_t i = 0; i < std::size(values); ++i)
        std::memcpy(&key[3 + i], &values[i], sizeof(float));
    static_assert(std::tuple_size_v<Key> == 3 + std::size(values));

    BuiltShape out;
    out.center = Vector3::Scale(d.center, scale);
    out.shared = true;
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        out.shape = found->second->shape;
        out.volume = found->second->volume;
        return out;
    }
    BuiltShape built = BuildShape(d, scale, margin, moving, owner);
    if (!built.shape)
        return built;
    // A use count of 1 means that only the map holds the shape. With 64 entries of which 60 are in
    // use, 4 go and the next sweep waits for 90; with 20 left it waits for 64 again. Sweeping
    // before the insert keeps the new shape out of it.
    if (m_entries.size() >= m_sweep_at) {
        std::erase_if(m_entries, [](const auto& item) { return item.second->shape.use_count() == 1; });
        m_sweep_at = std::max<size_t>(64, m_entries.size() + m_entries.size() / 2);
    }
    auto entry = std::make_unique<Entry>();
    // The record stays null because no single collider stands for a shared shape.
    entry->tag = {world, layer, nullptr};
    entry->volume = built.volume;
    entry->shape = std::move(built.shape);
    entry->shape->setUserPointer(&entry->tag);
    out.shape = entry->shape;
    out.volume = entry->volume;
    m_entries.emplace(key, std::move(entry));
    return out;
}

// Defined here, where btTriangleMesh is complete, as the unique_ptr member requires.
BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

// A mesh kind whose vertex or triangle list is missing answers no shape and writes no log line.
// Callers have to test the shape before using it.
BuiltShape BuildShape(const ColliderShape& d, const Vector3& scale, float margin, bool moving,
                      const std::string& owner) {
    switch (d.kind) {
        case ColliderShape::Kind::Box:
            return BuildBox(d, scale, margin);
        case ColliderShape::Kind::Sphere:
            return BuildSphere(d, scale);
        case ColliderShape::Kind::Capsule:
            return BuildCapsule(d, scale);
        case ColliderShape::Kind::Disc:
            return BuildDisc(d, scale, margin);
        case ColliderShape::Kind::ConvexMesh:
            if (!d.vertices)
                return {};
            return BuildConvex(*d.vertices, scale, margin, owner);
        case ColliderShape::Kind::TriangleMesh:
            if (!d.vertices || !d.triangles)
                return {};
            if (moving) {
                Log::Warning("MeshCollider on '" + owner +
                             "': a non-convex mesh cannot move with a body; its convex hull is used");
                // The hull is built from all the vertices, including those no triangle refers to;
                // the triangle list is not read.
                return BuildConvex(*d.vertices, scale, margin, owner);
            }
            return BuildTriangleMesh(d, scale, owner);
    }
    return {};
}

}  // namespace engine::bullet
