#pragma once
// Private to engine/physics: the Bullet dynamics world behind PhysicsSystem. Game code never
// includes this header.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ContactSolver.h"
#include "engine/physics/detail/PairDispatcher.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace engine {

class BulletWorld;
struct BodyRecord;

/// What changed on a Rigidbody: flags apply at once, mass or kinematic state updates the body in
/// place, the shape (centre of mass) rebuilds it before the next step.
enum class BodyChange { Flags, MassOrKind, Shape };

/// What a Bullet collision object stands for (its user pointer; the user index says which).
enum class ObjectKind { Body = 1, Collider = 2 };

/// One registered collider and what represents it in Bullet.
struct ColliderRecord {
    uint32_t id = 0;
    Collider* collider = nullptr;  // null once unregistered
    BulletWorld* world = nullptr;
    bullet::BuiltShape built;
    bullet::ShapeTag tag;                       // the user pointer of a shape of this collider alone
    std::unique_ptr<btCollisionObject> object;  // static solid or trigger: its own object
    BodyRecord* body = nullptr;                 // the body it moves with
    Transform* transform = nullptr;             // the collider's transform, while registered
    GameObject* game_object = nullptr;          // its object, while registered
    std::shared_ptr<PhysicMaterial> material;
    Vector3 scale{1, 1, 1};
    btTransform local_in_body;  // solid child pose relative to the body's object frame
    uint32_t layer_bits = 1;
    int layer = 0;
    bool trigger = false;
    bool dirty = true;
    bool removed = false;
    bool dispatched = false;  // own object awake when the step's narrow phase ran
};

/// One registered Rigidbody and its Bullet body.
struct BodyRecord {
    uint32_t id = 0;
    Rigidbody* rigidbody = nullptr;  // null once unregistered
    Transform* transform = nullptr;  // the body's transform, while registered
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    Vector3 com_in_frame;  // centre of mass in the object's frame (object rotation, no scale)
    uint32_t layer_bits = 0;
    Vector3 move_position;
    Quaternion move_rotation;
    bool move_position_set = false;
    bool move_rotation_set = false;
    bool rebuild = true;
    bool removed = false;
    bool written_last_step = false;
    bool dispatched = false;  // awake when the step's narrow phase ran
    /// Asleep and held as an immovable body until something wakes it (see BulletWorld::FreezeCalmBodies).
    bool frozen = false;
    btVector3 local_inertia{0, 0, 0};
    btVector3 velocity_before_step{0, 0, 0};  // for the relative velocity of new contacts
    bool dynamic() const { return rigidbody && !rigidbody->isKinematic(); }
};

class BulletWorld {
public:
    explicit BulletWorld(const PhysicsSettings& settings);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Registration by components.
    uint32_t RegisterCollider(Collider* collider);
    void UnregisterCollider(uint32_t id);
    void ColliderShapeChanged(uint32_t id);
    void ColliderMaterialChanged(uint32_t id);
    uint32_t RegisterBody(Rigidbody* rigidbody);
    void UnregisterBody(uint32_t id);
    void BodySettingsChanged(uint32_t id, BodyChange change);

    /// The Bullet body of a registered Rigidbody, building it first when it is due (null when the body
    /// cannot exist yet).
    btRigidBody* BodyOf(uint32_t id);
    BodyRecord* BodyRecordOf(uint32_t id);
    void RequestMove(uint32_t id, const Vector3* position, const Quaternion* rotation);
    /// Puts a body to sleep now / wakes it now (a frozen body takes forces again).
    void Freeze(BodyRecord& record);
    void Thaw(BodyRecord& record);

    /// The collision shape a registered collider uses, as an identity (null before it is built).
    const void* ShapeIdentity(uint32_t collider_id) const;

    /// Brings Bullet up to date with the scene. Does nothing while callbacks are delivered.
    void Sync();
    void Step(float dt);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float max_distance,
                 uint32_t layer_mask, bool query_triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                       uint32_t layer_mask, bool query_triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layer_mask,
                                         bool query_triggers);

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (m_layer_masks[a] >> b) & 1u; }
    uint32_t LayerMask(int layer) const { return m_layer_masks[layer]; }
    /// Layers any of `bits` collides with.
    uint32_t CollidingLayers(uint32_t bits) const;

    const PhysicsSettings& settings() const { return m_settings; }
    void ApplySettings(const PhysicsSettings& settings);
    int ActiveBodyCount() const;
    int ContactManifoldCount() const { return m_dispatcher->getNumManifolds(); }

    /// Collider record behind a contact or ray hit on `object` (child `index` of a compound).
    static ColliderRecord* ColliderAt(const btCollisionObject* object, int index);
    /// Whether the broad phase should pair the two objects (layers, static pairs, own body).
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    struct PairEntry {
        uint64_t key;
        ColliderRecord* a;
        ColliderRecord* b;
        int manifold;
    };
    struct PairState {
        uint64_t key;
        uint32_t a;
        uint32_t b;
        ColliderRecord* record_a;  // valid while listed: pairs of erased records are dropped with them
        ColliderRecord* record_b;
    };
    struct PairChange {
        uint32_t a;
        uint32_t b;
        int manifold;  // enters only
        bool enter;
    };
    /// What a delivery of callbacks works with, kept from step to step so that it allocates nothing
    /// once warm.
    struct DispatchScratch {
        // The step's changes, copied: callbacks may change the world, and the next step refills the lists.
        std::vector<PairChange> triggers;
        std::vector<PairChange> collisions;
        std::vector<Handle<Component>> listeners;  // of the object being sent to
        Collision collision;                       // of the message being sent
    };
    class FilterCallback;

    void ApplyRemovals();
    void ApplyChanges();
    void RebuildCollider(ColliderRecord& record);
    void RebuildBody(BodyRecord& record);
    void ApplyBodyFlags(BodyRecord& record);
    void ApplyMassAndKind(BodyRecord& record);
    void DetachCollider(ColliderRecord& record);
    void RemoveOwnObject(ColliderRecord& record);
    void AddOwnObject(ColliderRecord& record);
    /// Gives a collider that took a shared shape one of its own (compound children need their own).
    void MakeOwnShape(ColliderRecord& record);
    void SyncLayersAndPoses();
    void TeleportBody(BodyRecord& record);
    void PlaceOwnObject(ColliderRecord& record);
    bool SolidMovedInBody(ColliderRecord& record) const;
    void MarkDisturbed(const btCollisionObject* object);
    void WakeDisturbed();
    /// Wakes (thawing frozen ones) the simulated bodies within the bounds.
    void WakeWithin(const btVector3& lo, const btVector3& hi);
    /// Notes `object`'s present bounds (values: the object may be rebuilt or leave before), woken at the
    /// end of the sync.
    void NoteBoundsToWake(const btCollisionObject* object);
    void WakeNotedBounds();
    void ApplyKinematicMoves();
    void ApplyDrag(float dt);
    void WriteBack();
    void ThawWokenBodies();
    void WakeFrozenByContact();
    void FreezeCalmBodies();
    void RefreshLists();
    void NoteDispatchedObjects();
    static bool Dispatched(const btCollisionObject* object);
    static bool Dispatched(const ColliderRecord* record);
    void CollectPairs();
    void UpdatePairs(std::vector<PairEntry>& now, std::vector<PairState>& before,
                     std::vector<PairChange>& changes, bool all);
    void DispatchCallbacks();
    void DeliverTrigger(const PairChange& change, DispatchScratch& scratch);
    void DeliverCollision(const PairChange& change, DispatchScratch& scratch);
    /// What a collision message tells `self` about `other`: the contact points and relative velocity
    /// of an enter's manifold, none on exit.
    void DescribeCollision(const PairChange& change, const ColliderRecord& self, const ColliderRecord& other,
                           Collision& collision) const;
    /// The registered record of collider `id`, or null once its collider left.
    ColliderRecord* LiveCollider(uint32_t id) const;
    void DropPairsOf(const std::vector<uint32_t>& removed_ids);
    btTransform ObjectFrame(const Transform* transform) const;
    btTransform ColliderWorldPose(const ColliderRecord& record) const;
    void UpdateFilterBits(BodyRecord& record);
    void RefreshProxy(btCollisionObject* object);

    PhysicsSettings m_settings;
    std::array<uint32_t, 32> m_layer_masks;
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<bullet::PairDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<bullet::ContactSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<FilterCallback> m_filter;

    bullet::ShapeCache m_shapes;  // before the records: their shapes go first
    std::map<uint32_t, std::unique_ptr<ColliderRecord>> m_colliders;
    std::map<uint32_t, std::unique_ptr<BodyRecord>> m_bodies;
    // The records in id order, for the per-step passes (rebuilt when records come or go).
    std::vector<ColliderRecord*> m_collider_list;
    std::vector<BodyRecord*> m_body_list;
    bool m_lists_dirty = true;
    /// Collect this step's pairs from every manifold, not only from those the step processed: set when
    /// the world's structure changed (objects rebuilt, removed or re-paired).
    bool m_full_collect = true;
    uint32_t m_next_id = 1;
    bool m_structure_dirty = false;
    int m_dispatch_depth = 0;            // deliveries under way (nested when a callback steps the world)
    DispatchScratch m_dispatch_scratch;  // the outermost delivery's
    float m_last_dt = 0.02f;
    std::vector<uint32_t> m_removed_ids;
    std::vector<const btCollisionObject*> m_disturbed;
    std::vector<std::pair<btVector3, btVector3>> m_wake_bounds;

    std::vector<PairEntry> m_trigger_now;
    std::vector<PairEntry> m_collision_now;
    std::vector<PairState> m_trigger_before;
    std::vector<PairState> m_collision_before;
    std::vector<PairState> m_pair_scratch;
    std::vector<PairChange> m_trigger_changes;
    std::vector<PairChange> m_collision_changes;
};

}  // namespace engine
