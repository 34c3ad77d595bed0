#pragma once
// Private to engine/physics: builds Bullet shapes from collider descriptions.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

class btCollisionShape;
class btTriangleMesh;

namespace engine {
class BulletWorld;
struct ColliderRecord;
}  // namespace engine

namespace engine::bullet {

/// What a shape tells the compound filter (its user pointer): the world whose layer rule applies, the
/// collider's layer and, for a shape of one collider alone, that collider's record.
struct ShapeTag {
    const BulletWorld* world = nullptr;
    int layer = 0;
    const ColliderRecord* record = nullptr;  // null for a shape shared by several colliders
};

/// A Bullet shape for one collider, with the data it references.
struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // triangle meshes only
    Vector3 center;                        // shape centre in the object's frame, scale applied
    float volume = 0.0f;                   // weight for the automatic centre of mass
    bool shared = false;                   // taken from a `ShapeCache`: never changed by its user
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

/// Builds the shape for `description` at world `scale`. `moving` asks for a shape a body can carry
/// (triangle meshes become their convex hull). Answers no shape (and logs) for unusable geometry.
BuiltShape BuildShape(const ColliderShape& description, const Vector3& scale, float margin, bool moving,
                      const std::string& owner_name);

/// Shapes shared by the colliders of one world that have the same geometry: a box, sphere, capsule or
/// disc of the same size at the same scale (sign aside), margin and layer is built once and
/// reference-counted, so a coin that is spawned or taken from a pool finds its size's shape ready.
/// A shape nobody uses is kept until the cache has grown by half again (a pooled coin coming back
/// finds it; shapes of passing sizes, such as a scale tween's, do not pile up). Meshes are built for
/// each collider (their vertices may change under the same list).
class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    /// The shape for `description` at `scale`: shared (`BuiltShape::shared`, its tag set from `world`
    /// and `layer`) for the primitive kinds, else built as `BuildShape` does, its tag left to the caller.
    BuiltShape Get(const ColliderShape& description, const Vector3& scale, float margin, bool moving,
                   const BulletWorld* world, int layer, const std::string& owner_name);
    /// Shapes the cache holds, used or kept (diagnostics and tests).
    size_t size() const { return m_entries.size(); }

private:
    struct Entry;
    using Key = std::array<uint32_t, 12>;
    std::map<Key, std::unique_ptr<Entry>> m_entries;
    size_t m_sweep_at = 64;  // let go of unused shapes once the map holds this many
};

}  // namespace engine::bullet
