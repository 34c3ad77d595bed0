/*
 * Keeps a Bullet world in step with the colliders and rigidbodies that game code registers, and
 * works out which of them touch. Registration and change calls mostly just mark records; Sync
 * later turns the marks into Bullet objects in a fixed order: removals, rebuilds, then poses and
 * wake-ups. A step syncs, applies kinematic moves and drag, simulates, writes poses back, thaws
 * and freezes single bodies, and then compares the touching pairs with the previous ones to find
 * enters and exits. Queries sync first as well, so they see moves made since the last step.
 */
#include "engine/physics/detail/BulletWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ContactSolver.h"

namespace engine {
namespace {

using bullet::FromBt;
using bullet::ToBt;

/// Solid pairs closer than this count as touching for collision callbacks (m).
constexpr float kTouchDistance = 0.001f;
/// How far the broad phase's tree volumes reach past an object's bounds (m; Bullet's default is 0.05).
/// A pair lives while the volumes overlap, and every pair costs the dispatcher and the island builder a
/// visit each step: with Bullet's margin a coin in a pile pairs with every coin within a hand's width.
/// Pushed coins move about a centimetre a step, so they leave their volume every step or two.
constexpr float kBroadphaseMargin = 0.015f;
/// Pose differences below these are not teleports.
constexpr float kPoseEpsilon = 1e-6f;
/// A kinematic body faster than this (m/s) wakes the frozen bodies it touches.
constexpr float kKinematicMoving = 1e-3f;

// The user index tells which record type the user pointer holds, so it has to be tested before
// that pointer is cast.
bool IsBodyObject(const btCollisionObject* object) {
    return object->getUserIndex() == static_cast<int>(ObjectKind::Body);
}

const BodyRecord* BodyOfObject(const btCollisionObject* object) {
    return IsBodyObject(object) ? static_cast<const BodyRecord*>(object->getUserPointer()) : nullptr;
}

// A body with one solid that sits exactly on its centre of mass uses that solid's shape directly
// and is not a compound; contact indices then do not select a collider.
bool IsCompoundObject(const btCollisionObject* object) {
    const BodyRecord* body = BodyOfObject(object);
    return body && body->compound;
}

/// Per-collider layer filtering inside compound bodies (shapes carry their collider's layer; a shape of
/// one collider alone also its record, a shared one never is a compound's child).
bool ShapesMayTouch(const btCollisionShape* shape_a, const btCollisionShape* shape_b) {
    const auto* a = static_cast<const bullet::ShapeTag*>(shape_a->getUserPointer());
    const auto* b = static_cast<const bullet::ShapeTag*>(shape_b->getUserPointer());
    // A shape without a tag, such as the probe sphere of OverlapSphere, has no layer to test, so
    // it is let through.
    if (!a || !b)
        return true;
    // A removed record stays in memory until ApplyRemovals erases it; until then its shape must
    // make no new contacts.
    if ((a->record && a->record->removed) || (b->record && b->record->removed))
        return false;
    // The broad phase tests a body by the layers of all its solids together, so a pair can get
    // this far because of another child. With solids on layers 3 and 5 and a partner that collides
    // with 3 alone, the child on layer 5 is turned away here.
    return a->world->LayersCollide(a->layer, b->layer);
}

const PhysicMaterial& MaterialOf(const ColliderRecord* record) {
    return record && record->material ? *record->material : PhysicMaterial::Default();
}

/// Friction and bounciness of a contact by the materials' combine modes (average by default).
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap_a, int, int index_a,
                      const btCollisionObjectWrapper* wrap_b, int, int index_b) {
    // The index picks the child when the object is a compound body, so two solids of one body can
    // have different materials.
    const PhysicMaterial& a = MaterialOf(BulletWorld::ColliderAt(wrap_a->getCollisionObject(), index_a));
    const PhysicMaterial& b = MaterialOf(BulletWorld::ColliderAt(wrap_b->getCollisionObject(), index_b));
    // Bullet holds one sliding coefficient per point, so the combined dynamic friction also serves
    // for contacts at rest.
    point.m_combinedFriction =
        PhysicMaterial::Combine(a.dynamicFriction, a.frictionCombine, b.dynamicFriction, b.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
    return true;
}

// Puts the smaller id in the high half, so the key does not depend on argument order: ids 7 and 3
// give (3 << 32) | 7 either way. Sorting by key orders pairs by smaller id, then by larger id.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

bool PosesDiffer(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon)
        return true;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    // q and -q are the same rotation, hence the absolute value of the dot product. The dot is the
    // cosine of half the angle between them, so the limit of 1e-6 is passed at about 0.0028 rad,
    // or 0.16 degrees; a smaller turn counts as no change.
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) > kPoseEpsilon;
}

}  // namespace

// Bullet asks this object when two tree volumes start to overlap. With such a callback set, the
// group and mask numbers given when objects are added have no say; ShouldPair alone decides.
class BulletWorld::FilterCallback final : public btOverlapFilterCallback {
public:
    explicit FilterCallback(const BulletWorld* world) : m_world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return m_world->ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                   static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const BulletWorld* m_world;
};

// The Bullet world keeps raw pointers to the configuration, dispatcher, broad phase, solver and
// filter without owning them, so they are created before it and have to outlive its use.
BulletWorld::BulletWorld(const PhysicsSettings& settings) : m_settings(settings) {
    // One mask per layer with one bit for each layer it collides with; at the start every layer
    // collides with all 32.
    m_layer_masks.fill(0xFFFFFFFFu);
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
    // Coin contacts (discs, boxes) and the near callback that passes over pairs apart.
    m_dispatcher = std::make_unique<bullet::PairDispatcher>(m_configuration.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<bullet::ContactSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_configuration.get());
    m_filter = std::make_unique<FilterCallback>(this);
    // Set before any object is added, because pairs are filtered as they form.
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // Sleeping and static objects keep their bounds; moved ones are updated explicitly.
    m_world->setForceUpdateAllAabbs(false);
    // Bullet's hooks are process-wide function pointers; these functions keep no state of their own.
    gContactAddedCallback = &CombineMaterials;
    // Bullet asks the first of these hooks when a compound meets a simple shape and the second
    // when two compounds meet; with just one set, the layer test would miss the other case.
    gCompoundChildShapePairCallback = &ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
    ApplySettings(settings);
}

// The Bullet world refers to the objects by raw pointer, so they are taken out of it before
// clearing the maps destroys them. Bodies are cleared ahead of colliders because their compounds
// refer to the colliders' shapes.
BulletWorld::~BulletWorld() {
    for (auto& [id, record] : m_colliders)
        if (record->object)
            m_world->removeCollisionObject(record->object.get());
    for (auto& [id, record] : m_bodies)
        if (record->body)
            m_world->removeRigidBody(record->body.get());
    m_bodies.clear();
    m_colliders.clear();
}

// Can be called again while the world runs. The iteration count is raised to at least 1, since a
// solver pass of zero iterations would leave contacts unsolved.
void BulletWorld::ApplySettings(const PhysicsSettings& settings) {
    m_settings = settings;
    m_settings.solverIterations = std::max(1, settings.solverIterations);
    // Bullet passes the new gravity on to active bodies; a frozen body picks it up when Thaw runs
    // ApplyBodyFlags.
    m_world->setGravity(ToBt(settings.gravity));
    btContactSolverInfo& info = m_world->getSolverInfo();
    info.m_numIterations = m_settings.solverIterations;
    info.m_restitutionVelocityThreshold = settings.bounceThreshold;
    // Split impulse pushes deeply overlapping bodies apart through separate velocities that are
    // dropped after the step, so the correction does not stay behind as momentum and make a pile
    // jump.
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = settings.splitImpulsePenetrationThreshold;
    info.m_erp = settings.erp;
    info.m_erp2 = settings.erp;
    // This and the next two are process-wide Bullet variables, not fields of this world: the
    // latest ApplySettings call sets them for every world in the process. FreezeCalmBodies reads
    // gDeactivationTime as well.
    gDeactivationTime = settings.sleepTime;
    gContactBreakingThreshold = settings.contactBreakingThreshold;
    gDbvtMargin = kBroadphaseMargin;
    for (auto& [id, record] : m_bodies)
        if (record->body && record->rigidbody && !record->rigidbody->useGravity())
            record->body->setGravity(btVector3(0, 0, 0));
}

// ---------------------------------------------------------------- registration

uint32_t BulletWorld::RegisterCollider(Collider* collider) {
    // No Bullet object is made here; raising m_structure_dirty leaves that to the next Sync. A
    // collider can therefore register during callbacks, when Sync holds back.
    auto record = std::make_unique<ColliderRecord>();
    record->id = m_next_id++;
    record->collider = collider;
    record->world = this;
    record->material = collider->sharedMaterial();
    record->transform = collider->transform();
    record->game_object = collider->gameObject();
    // Read before the record is moved into the map, because the local pointer is null afterwards.
    const uint32_t id = record->id;
    m_colliders.emplace(id, std::move(record));
    m_structure_dirty = true;
    m_lists_dirty = true;
    return id;
}

// The record is kept, with its game pointers cleared, because Bullet objects, body lists and pair
// states can still point to it. ApplyRemovals erases it at the next Sync. An unknown id is
// ignored.
void BulletWorld::UnregisterCollider(uint32_t id) {
    auto it = m_colliders.find(id);
    if (it == m_colliders.end())
        return;
    it->second->collider = nullptr;
    it->second->transform = nullptr;
    it->second->game_object = nullptr;
    it->second->removed = true;
    m_structure_dirty = true;
}

void BulletWorld::ColliderShapeChanged(uint32_t id) {
    auto it = m_colliders.find(id);
    if (it == m_colliders.end() || it->second->removed)
        return;
    it->second->dirty = true;
    m_structure_dirty = true;
}

// Needs no rebuild: CombineMaterials reads the record's material when Bullet adds or replaces a
// contact point. Points that simply persist keep the values they were given.
void BulletWorld::ColliderMaterialChanged(uint32_t id) {
    auto it = m_colliders.find(id);
    if (it != m_colliders.end() && it->second->collider)
        it->second->material = it->second->collider->sharedMaterial();
}

uint32_t BulletWorld::RegisterBody(Rigidbody* rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->id = m_next_id++;
    record->rigidbody = rigidbody;
    record->transform = rigidbody->transform();
    const uint32_t id = record->id;
    m_bodies.emplace(id, std::move(record));
    m_lists_dirty = true;
    // Colliders below the new body stop being static (or leave a body further up).
    if (GameObject* object = rigidbody->gameObject())
        for (Collider* c : object->GetComponentsInChildren<Collider>())
            if (c->link().registered())
                ColliderShapeChanged(c->link().id);
    // Raised even when no collider was found below, since a body without colliders still needs a
    // Bullet object, built with an empty shape.
    m_structure_dirty = true;
    return id;
}

void BulletWorld::UnregisterBody(uint32_t id) {
    auto it = m_bodies.find(id);
    if (it == m_bodies.end())
        return;
    BodyRecord& record = *it->second;
    record.rigidbody = nullptr;
    record.transform = nullptr;
    record.removed = true;
    // The colliders outlive their body. Marked dirty, they are rebuilt after its removal and
    // become static objects or join a body further up.
    for (ColliderRecord* c : record.solids)
        c->dirty = true;
    for (ColliderRecord* c : record.triggers)
        c->dirty = true;
    m_structure_dirty = true;
}

// Treats a body that waits for removal like an unknown id, so callers cannot write settings or
// moves into a record that is about to go.
BodyRecord* BulletWorld::BodyRecordOf(uint32_t id) {
    auto it = m_bodies.find(id);
    return it == m_bodies.end() || it->second->removed ? nullptr : it->second.get();
}

// Also null between registration and the next Sync, while the record has no Bullet body yet.
btRigidBody* BulletWorld::BodyOf(uint32_t id) {
    BodyRecord* record = BodyRecordOf(id);
    return record ? record->body.get() : nullptr;
}

// The target is kept until the next step, where ApplyKinematicMoves uses it once. Position and
// rotation are stored separately, so two calls can each give one of them, and a later call before
// the step replaces the earlier value.
void BulletWorld::RequestMove(uint32_t id, const Vector3* position, const Quaternion* rotation) {
    BodyRecord* record = BodyRecordOf(id);
    if (!record)
        return;
    if (position) {
        record->move_position = *position;
        record->move_position_set = true;
    }
    if (rotation) {
        record->move_rotation = *rotation;
        record->move_rotation_set = true;
    }
}

void BulletWorld::BodySettingsChanged(uint32_t id, BodyChange change) {
    BodyRecord* record = BodyRecordOf(id);
    if (!record)
        return;
    // A shape change, or a body not built yet, goes through the full rebuild. Other changes are
    // made on the live Bullet body, which keeps its proxy and contacts.
    if (change == BodyChange::Shape || !record->body) {
        record->rebuild = true;
        m_structure_dirty = true;
        return;
    }
    // Mass comes before flags, because ApplyBodyFlags derives the gravity force and the sleep
    // thresholds from the mass and inertia in force.
    if (change == BodyChange::MassOrKind)
        ApplyMassAndKind(*record);
    ApplyBodyFlags(*record);
}

void BulletWorld::ApplyMassAndKind(BodyRecord& record) {
    // A frozen body has zero mass and its flag set; left so, a later Thaw would write the old
    // inertia and a non-zero mass over the kind chosen here.
    Thaw(record);
    Rigidbody* rb = record.rigidbody;
    btRigidBody* body = record.body.get();
    const bool was_kinematic = body->isKinematicObject();
    const bool kinematic = rb->isKinematic();
    int flags = body->getCollisionFlags();
    if (kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps with zero mass marks the body static. The flags were read before that call
        // and are written back after it, so the body ends up kinematic and gets a velocity from
        // its moves.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the distance between interpolation pose
        // and current pose. Making them equal keeps the first step from seeing a move that did not
        // happen.
        body->setInterpolationWorldTransform(body->getWorldTransform());
    } else {
        // Bullet takes a mass of zero to mean immovable, so a dynamic body gets at least a tiny
        // one.
        const float mass = std::max(rb->mass(), 1e-6f);
        btVector3 inertia(mass, mass, mass);
        // Bullet's empty shape cannot compute an inertia, so a body without solids gets a tenth of
        // its mass on each axis: 2 kg gives 0.2.
        if (!record.solids.empty())
            body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        else
            inertia *= 0.1f;
        body->setMassProps(mass, inertia);
        // Kept in the record because Freeze sets the Bullet body's own inertia to zero and Thaw
        // has to put it back.
        record.local_inertia = inertia;
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    // A body that starts to move is paired again with the static world it ignored.
    if (was_kinematic && !kinematic)
        RefreshProxy(body);
    body->activate(true);
}

void BulletWorld::ApplyBodyFlags(BodyRecord& record) {
    Rigidbody* rb = record.rigidbody;
    btRigidBody* body = record.body.get();
    const int c = rb->constraints();
    // A factor of 0 stops forces and contact impulses from changing velocity along that world
    // axis. It leaves the present velocity alone, which is why both velocities are multiplied by
    // the factors below.
    body->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                    c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                    c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                     c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                     c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    if (rb->useGravity()) {
        // Without the disable flag Bullet hands the body the world gravity whenever that changes;
        // with it set, the zero given in the other branch stays.
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(m_world->getGravity());
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    // Sleep thresholds from the mass-normalised energy: E/m = v^2/2 and w^2 I/(2m).
    const float energy = std::max(0.0f, rb->sleepThreshold());
    const btVector3 inertia = body->getLocalInertia();
    // A kinematic body has inverse mass 0 and so gets 0 here, which makes its angular threshold
    // fall back to the linear one.
    const float inertia_per_mass =
        body->getInvMass() > 0 ? (inertia.x() + inertia.y() + inertia.z()) / 3.0f * body->getInvMass() : 0.0f;
    // With an energy of 0.005 the linear threshold is sqrt(0.01) = 0.1 m/s. A small body with
    // 0.0001 of inertia per unit of mass would get sqrt(0.01 / 0.0001) = 10 rad/s, which the clamp
    // cuts to 5.
    const float linear = std::sqrt(2.0f * energy);
    const float angular = inertia_per_mass > 1e-9f
                              ? std::clamp(std::sqrt(2.0f * energy / inertia_per_mass), 0.05f, 5.0f)
                              : linear;
    body->setSleepingThresholds(linear, angular);
}

// ---------------------------------------------------------------- world structure

void BulletWorld::Sync() {
    // During callbacks the records stay as they are, so neither a query nor a change made there
    // erases one in use. The dirty flags remain set and the work is done by the next Sync.
    if (m_dispatch_depth > 0)
        return;
    if (m_structure_dirty) {
        m_full_collect = true;
        ApplyRemovals();
        ApplyChanges();
    }
    RefreshLists();
    SyncLayersAndPoses();
    // SyncLayersAndPoses may have found a new scale or a solid that moved inside its body. Both
    // need a rebuild, so the structure pass runs once more before anything simulates or queries.
    if (m_structure_dirty) {
        m_full_collect = true;
        ApplyRemovals();
        ApplyChanges();
        RefreshLists();
    }
    // Waking comes last, when objects have their final places in the broad phase and bodies
    // rebuilt above can be found there.
    WakeDisturbed();
    WakeNotedBounds();
}

void BulletWorld::ApplyRemovals() {
    // Whatever leaves or is rebuilt first wakes what rests on it (contacts vanish with the object).
    // A static or kinematic solid that leaves also wakes what lies within its bounds: bodies frozen
    // next to it hold no contact with it that would wake them.
    for (auto& [id, record] : m_colliders)
        if ((record->removed || record->dirty) && record->object) {
            MarkDisturbed(record->object.get());
            if (!record->trigger)
                NoteBoundsToWake(record->object.get());
        }
    for (auto& [id, record] : m_bodies) {
        if (!record->body)
            continue;
        // A body's shape is assembled from its solids, so one removed or dirty solid means the
        // whole body is about to be replaced.
        bool shape_changes = record->removed || record->rebuild;
        for (ColliderRecord* s : record->solids)
            shape_changes = shape_changes || s->removed || s->dirty;
        if (!shape_changes)
            continue;
        MarkDisturbed(record->body.get());
        if (record->body->isKinematicObject() && !record->solids.empty())
            NoteBoundsToWake(record->body.get());
    }
    // This has to happen while the manifolds still exist: the removals below destroy them, and
    // with them the knowledge of what rested on what. It also empties m_disturbed before its raw
    // pointers go stale.
    WakeDisturbed();

    for (auto it = m_colliders.begin(); it != m_colliders.end();) {
        ColliderRecord& record = *it->second;
        if (!record.removed) {
            ++it;
            continue;
        }
        // Takes the record out of its body's lists and marks the body for rebuild. The Bullet body
        // may still refer to this collider's shape until ApplyChanges replaces it, so no step or
        // query may come between the two calls.
        DetachCollider(record);
        m_removed_ids.push_back(record.id);
        it = m_colliders.erase(it);
        m_lists_dirty = true;
    }
    for (auto it = m_bodies.begin(); it != m_bodies.end();) {
        BodyRecord& record = *it->second;
        if (!record.removed) {
            ++it;
            continue;
        }
        if (record.body)
            m_world->removeRigidBody(record.body.get());
        // The back pointers are cleared before the body record is erased; otherwise DetachCollider
        // would follow them into freed memory when ApplyChanges rebuilds these colliders.
        for (ColliderRecord* c : record.solids) {
            c->body = nullptr;
            c->dirty = true;
        }
        for (ColliderRecord* c : record.triggers) {
            // A trigger has its own Bullet object, flagged as kinematic for the body that now
            // goes. It is made anew as a static object or under another body.
            RemoveOwnObject(*c);
            c->body = nullptr;
            c->dirty = true;
        }
        it = m_bodies.erase(it);
        m_lists_dirty = true;
    }
    if (!m_removed_ids.empty()) {
        // The remembered pairs hold record pointers that the erasures above made invalid, and the
        // next UpdatePairs would read them. Dropping them also means that UpdatePairs reports no
        // exit for a removed collider.
        DropPairsOf(m_removed_ids);
        m_removed_ids.clear();
    }
}

void BulletWorld::ApplyChanges() {
    // Lowered before the loops, because RebuildCollider raises it again for a solid; the second
    // structure pass in Sync then lowers it.
    m_structure_dirty = false;
    // Colliders go first: a rebuilt solid joins its body's list and marks the body, and the second
    // loop then assembles the body from finished solids.
    for (auto& [id, record] : m_colliders)
        if (record->dirty)
            RebuildCollider(*record);
    for (auto& [id, record] : m_bodies)
        if (record->rebuild)
            RebuildBody(*record);
}

// Can be called on a record that has no object or body, as RebuildCollider does for a new one.
// Both lists are searched, so it does not matter whether the collider was a solid or a trigger.
void BulletWorld::DetachCollider(ColliderRecord& record) {
    RemoveOwnObject(record);
    if (BodyRecord* body = record.body) {
        auto drop = [&](std::vector<ColliderRecord*>& list) {
            list.erase(std::remove(list.begin(), list.end(), &record), list.end());
        };
        drop(body->solids);
        drop(body->triggers);
        body->rebuild = true;
        record.body = nullptr;
    }
}

void BulletWorld::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object)
        return;
    m_world->removeCollisionObject(record.object.get());
    record.object.reset();
}

void BulletWorld::RebuildCollider(ColliderRecord& record) {
    DetachCollider(record);
    record.dirty = false;
    Collider* collider = record.collider;
    if (!collider || !collider->gameObject())
        return;
    BodyRecord* body = nullptr;
    // A rigidbody that is not registered, or that belongs to another world, counts as no body, and
    // the collider becomes a static object here.
    if (Rigidbody* rb = collider->attachedRigidbody();
        rb && rb->link().registered() && &rb->link().system->world() == this)
        body = BodyRecordOf(rb->link().id);
    record.trigger = collider->isTrigger();
    record.layer = collider->gameObject()->layer();
    // The layer has to lie between 0 and 31, since a wider shift of a 32-bit value is undefined.
    record.layer_bits = 1u << record.layer;
    record.material = collider->sharedMaterial();
    record.scale = collider->transform()->lossyScale();
    record.built =
        m_shapes.Get(collider->shape(), record.scale, m_settings.convexMargin,
                     body != nullptr && !record.trigger, this, record.layer, collider->object_name());
    // A collider whose shape could not be built stays registered without a presence in Bullet. Its
    // dirty mark is already cleared, so it is tried again only after another change.
    if (!record.built.shape)
        return;
    // Shapes keep the address of this tag, which stays put because the map owns the record through
    // a pointer. A shared shape is left alone, as it serves several colliders and cannot name one.
    record.tag = {this, record.layer, &record};
    if (!record.built.shared)
        record.built.shape->setUserPointer(&record.tag);
    record.body = body;
    // A solid on a body gets no object of its own and becomes part of the body's shape. A trigger
    // on a body keeps a separate object, so that it can go without contact response and be
    // reported apart from the solids.
    if (body && !record.trigger) {
        body->solids.push_back(&record);
        body->rebuild = true;
        m_structure_dirty = true;
        return;
    }
    if (body)
        body->triggers.push_back(&record);
    AddOwnObject(record);
}

// Replaces a shared shape with a private one whose tag names this collider. RebuildBody calls it
// before it adds the shape to the compound, so the compound does not keep a pointer to the old
// one.
void BulletWorld::MakeOwnShape(ColliderRecord& record) {
    bullet::BuiltShape own =
        bullet::BuildShape(record.collider->shape(), record.scale, m_settings.convexMargin, true,
                           record.collider->object_name());
    if (!own.shape)
        return;  // the shared one stays: same geometry, only without the per-child layer filter
    own.shape->setUserPointer(&record.tag);
    record.built = std::move(own);
}

// Meant for comparison: two colliders that return the same pointer share one shape. Null means an
// unknown id or a collider without a shape.
const void* BulletWorld::ShapeIdentity(uint32_t collider_id) const {
    auto it = m_colliders.find(collider_id);
    return it == m_colliders.end() ? nullptr : it->second->built.shape.get();
}

void BulletWorld::AddOwnObject(ColliderRecord& record) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.built.shape.get());
    object->setUserPointer(&record);
    object->setUserIndex(static_cast<int>(ObjectKind::Collider));
    // Bullet calls CombineMaterials for a contact only when at least one of the two objects
    // carries this flag.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (record.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body is moved along with it and so counts as kinematic; an object without a
    // body stands still.
    flags |= record.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // The pose is set before the object is added, because its first bounds and pairs are computed
    // from it.
    object->setWorldTransform(ColliderWorldPose(record));
    // Static objects sleep so that pairs with sleeping bodies cost nothing; a trigger on a body
    // follows its body's activity.
    const bool active = record.body && record.body->body && record.body->body->isActive();
    object->forceActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
    m_world->addCollisionObject(object.get(), 1, -1);
    record.object = std::move(object);
}

// Leaves the scale out: a Bullet transform holds rotation and position, while scale is handed to
// the shape builder.
btTransform BulletWorld::ObjectFrame(const Transform* transform) const {
    return bullet::MakeTransform(transform->position(), transform->rotation());
}

// The shape's centre offset is turned with the collider, but no scale is applied to it here.
btTransform BulletWorld::ColliderWorldPose(const ColliderRecord& record) const {
    const Transform* t = record.collider->transform();
    const Quaternion rotation = t->rotation();
    return bullet::MakeTransform(t->position() + rotation * record.built.center, rotation);
}

// The broad phase sees a body as one object, so its bits are the union over its solids: layers 3
// and 5 give 8 | 32 = 40. ShapesMayTouch later separates the children again.
void BulletWorld::UpdateFilterBits(BodyRecord& record) {
    record.layer_bits = 0;
    for (ColliderRecord* s : record.solids)
        record.layer_bits |= s->layer_bits;
}

void BulletWorld::RebuildBody(BodyRecord& record) {
    record.rebuild = false;
    Rigidbody* rb = record.rigidbody;
    if (!rb)
        return;
    Transform* t = rb->transform();
    const btTransform frame = ObjectFrame(t);
    const btTransform to_frame = frame.inverse();

    // The automatic centre of mass is the mean of the solids' centres weighted by volume. Volumes
    // 1 and 3 at x = 0 and x = 4 give (0 + 12) / 4 = 3.
    btVector3 weighted(0, 0, 0);
    float total = 0.0f;
    for (ColliderRecord* s : record.solids) {
        s->local_in_body = to_frame * ColliderWorldPose(*s);
        // The floor keeps the total above zero when the solids have no volume, so the division
        // below stays defined.
        const float v = std::max(s->built.volume, 1e-9f);
        weighted += s->local_in_body.getOrigin() * v;
        total += v;
    }
    const Vector3 automatic = total > 0.0f ? FromBt(weighted / total) : Vector3::zero();
    // A given centre of mass is in the transform's local, scaled space. It goes through world
    // space and back into the unscaled frame that the rest of this method uses.
    record.com_in_frame = rb->centerOfMassOverridden()
                              ? FromBt(to_frame * ToBt(t->TransformPoint(rb->centerOfMass())))
                              : automatic;
    const btVector3 com = ToBt(record.com_in_frame);

    btCollisionShape* shape = nullptr;
    record.compound.reset();
    if (record.solids.empty()) {
        record.empty = std::make_unique<btEmptyShape>();
        shape = record.empty.get();
    } else {
        // Bullet places a body by its centre of mass, so child poses are shifted to make that
        // point the origin. A lone solid that needs neither shift nor turn can be used directly,
        // which spares the compound's extra work per contact.
        btTransform first = record.solids.front()->local_in_body;
        first.setOrigin(first.getOrigin() - com);
        if (record.solids.size() == 1 && !PosesDiffer(first, btTransform::getIdentity())) {
            shape = record.solids.front()->built.shape.get();
        } else {
            // The first argument asks for a bounds tree over the children, which is built here for
            // more than four of them.
            record.compound = std::make_unique<btCompoundShape>(record.solids.size() > 4,
                                                                static_cast<int>(record.solids.size()));
            // Children are added in the order of record.solids, and ColliderAt relies on it: child
            // index i in a contact or ray hit means solids[i].
            for (ColliderRecord* s : record.solids) {
                // The compound filter asks each child's shape for its collider: children get their own.
                if (s->built.shared && s->collider)
                    MakeOwnShape(*s);
                btTransform child = s->local_in_body;
                child.setOrigin(child.getOrigin() - com);
                record.compound->addChildShape(child, s->built.shape.get());
            }
            shape = record.compound.get();
        }
    }

    // The pending velocities count for the first build. Later the values of the old Bullet body
    // replace them, so a rebuild does not stop a moving body.
    btVector3 linear = ToBt(rb->pending().velocity), angular = ToBt(rb->pending().angular_velocity);
    // Forces and torques added since the last step belong to the body, not to the Bullet object it
    // had: a shape change made before them would otherwise drop them at this rebuild.
    btVector3 force(0, 0, 0), torque(0, 0, 0);
    if (record.body) {
        linear = record.body->getLinearVelocity();
        angular = record.body->getAngularVelocity();
        force = record.body->getTotalForce();
        torque = record.body->getTotalTorque();
        m_world->removeRigidBody(record.body.get());
    }
    const bool kinematic = rb->isKinematic();
    const float mass = kinematic ? 0.0f : std::max(rb->mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        if (record.solids.empty())
            inertia = btVector3(mass, mass, mass) * 0.1f;
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    record.local_inertia = inertia;
    record.frozen = false;
    // The null argument is the motion state: this class moves poses itself, in TeleportBody before
    // the step and in WriteBack after it.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = frame * btTransform(btQuaternion::getIdentity(), com);
    // Bullet's own damping stays off because ApplyDrag does that work; both together would slow a
    // body twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    record.body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = record.body.get();
    body->setUserPointer(&record);
    body->setUserIndex(static_cast<int>(ObjectKind::Body));
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    // A body without solids still moves and falls but must not push anything.
    if (record.solids.empty())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // The layer bits, like the user pointer, have to be in place before addRigidBody, because
    // ShouldPair reads them as the body enters the broad phase.
    UpdateFilterBits(record);
    if (!kinematic && !record.solids.empty()) {
        // Continuous detection for bodies that move more than half their thinnest size in a step.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float thinnest = std::min(size.x(), std::min(size.y(), size.z()));
        // For a coin 2 mm thick the sweep starts at moves above 1 mm a step and uses a sphere of
        // 0.8 mm radius. That sphere fits inside the thickness, so a coin lying flat does not
        // start its sweep in touch with the floor.
        body->setCcdMotionThreshold(0.5f * thinnest);
        body->setCcdSweptSphereRadius(0.4f * thinnest);
    }
    m_world->addRigidBody(body, 1, -1);
    // Follows addRigidBody because that call gives the body the world gravity, which has to be
    // taken away again when the body does not use it.
    ApplyBodyFlags(record);
    body->activate(true);
    if (!kinematic) {
        body->setLinearVelocity(linear * body->getLinearFactor());
        body->setAngularVelocity(angular * body->getAngularFactor());
    }
    Rigidbody::Pending& pending = rb->pending();
    if (!kinematic) {
        body->applyCentralForce(ToBt(pending.force) + force);
        body->applyTorque(ToBt(pending.torque) + torque);
    }
    // Cleared after use so that the next rebuild does not apply them twice; for a kinematic body
    // they are discarded.
    pending.force = pending.torque = Vector3::zero();
    // Has to come after activate above, which would cancel it. FreezeCalmBodies then freezes the
    // sleeping body at the end of the step.
    if (pending.wants_sleep)
        body->forceActivationState(ISLAND_SLEEPING);
    pending.wants_sleep = false;
    // Makes the next WriteBack write the pose even if the body is asleep or kinematic by then.
    record.written_last_step = true;
}

// The lists are flat copies of the maps for the loops that run every step. They hold raw pointers,
// so after an erasure they have to be refilled before anyone walks them.
void BulletWorld::RefreshLists() {
    if (!m_lists_dirty)
        return;
    m_lists_dirty = false;
    m_collider_list.clear();
    m_body_list.clear();
    for (auto& [id, record] : m_colliders)
        m_collider_list.push_back(record.get());
    for (auto& [id, record] : m_bodies)
        m_body_list.push_back(record.get());
}

// Used when a layer or a body's kind changes. ShouldPair is asked when a pair forms, so without
// new pairing the old answer would stay in force as long as the volumes overlap.
void BulletWorld::RefreshProxy(btCollisionObject* object) {
    // Re-pairing drops the object's manifolds, whether or not anything touching it is awake.
    m_full_collect = true;
    m_world->refreshBroadphaseProxy(object);
    MarkDisturbed(object);
    if (IsBodyObject(object))
        object->activate(true);
}

// ---------------------------------------------------------------- poses and layers

void BulletWorld::SyncLayersAndPoses() {
    // Poses written back by the last step have no change flag; only what game code moved has.
    for (BodyRecord* record : m_body_list) {
        if (!record->body || !record->rigidbody || !record->transform->hasChanged())
            continue;
        TeleportBody(*record);
    }
    for (ColliderRecord* record : m_collider_list) {
        if (!record->collider || record->dirty || !record->built.shape)
            continue;
        const int layer = record->game_object->layer();
        // Layers have no change flag, so each Sync compares them with the stored value. A collider
        // with its own object is paired again alone; a solid goes through its body, whose combined
        // bits change.
        if (layer != record->layer) {
            record->layer = layer;
            record->layer_bits = 1u << layer;
            if (record->object) {
                RefreshProxy(record->object.get());
            } else if (record->body && record->body->body) {
                UpdateFilterBits(*record->body);
                RefreshProxy(record->body->body.get());
            }
        }
        Transform* t = record->transform;
        if (!t->hasChanged())
            continue;
        t->set_hasChanged(false);
        // Scale is baked into the shape, so a new one needs a rebuild; position and rotation can
        // be set on the existing object.
        if (t->lossyScale() != record->scale) {
            record->dirty = true;
            m_structure_dirty = true;
            continue;
        }
        if (record->object) {
            const bool is_static = record->body == nullptr;
            if (is_static) {
                MarkDisturbed(record->object.get());
                if (!record->trigger)
                    NoteBoundsToWake(record->object.get());  // where it was
                m_full_collect = true;                       // its pairs may end without anything awake
            }
            PlaceOwnObject(*record);
            if (is_static)
                NoteBoundsToWake(record->object.get());  // where it lands
        } else if (record->body && SolidMovedInBody(*record)) {
            // The solid moved relative to its body, so its stored child pose and perhaps the
            // centre of mass are out of date. A solid that simply moved along with its body does
            // not get here.
            record->body->rebuild = true;
            m_structure_dirty = true;
        }
    }
    // Body flags are cleared last because a body and its collider may share one transform: cleared
    // earlier, the collider loop would miss a change of scale.
    for (BodyRecord* record : m_body_list)
        if (record->rigidbody)
            record->transform->set_hasChanged(false);
}

void BulletWorld::TeleportBody(BodyRecord& record) {
    btRigidBody* body = record.body.get();
    const btTransform target =
        ObjectFrame(record.transform) * btTransform(btQuaternion::getIdentity(), ToBt(record.com_in_frame));
    // Writing the same pose again also raises the change flag; such a write must not wake the body
    // or its neighbours.
    if (!PosesDiffer(target, body->getWorldTransform()))
        return;
    MarkDisturbed(body);
    // Thawing gives a moved body its mass back, so it can fall from its new place.
    Thaw(record);
    // A kinematic body placed by a transform write has no velocity to push or wake with: what lay
    // where it was or lies where it lands wakes.
    const bool kinematic_solid = body->isKinematicObject() && !record.solids.empty();
    if (kinematic_solid)
        NoteBoundsToWake(body);
    body->setWorldTransform(target);
    // With both poses equal Bullet derives no velocity from the jump. A dynamic body keeps the
    // velocity it had.
    body->setInterpolationWorldTransform(target);
    body->updateInertiaTensor();
    // The world refreshes the bounds of active objects during a step, but a query may come before
    // one, so the new bounds are set at once.
    m_world->updateSingleAabb(body);
    body->activate(true);
    if (kinematic_solid)
        NoteBoundsToWake(body);
}

void BulletWorld::PlaceOwnObject(ColliderRecord& record) {
    record.object->setWorldTransform(ColliderWorldPose(record));
    m_world->updateSingleAabb(record.object.get());
}

// Compares the pose within the body's frame and not in the world, so motion shared with the body
// cancels out.
bool BulletWorld::SolidMovedInBody(ColliderRecord& record) const {
    const btTransform frame = ObjectFrame(record.body->rigidbody->transform());
    return PosesDiffer(frame.inverse() * ColliderWorldPose(record), record.local_in_body);
}

// Keeps a raw pointer, so WakeDisturbed has to run before the object is destroyed.
void BulletWorld::MarkDisturbed(const btCollisionObject* object) {
    m_disturbed.push_back(object);
}

void BulletWorld::WakeDisturbed() {
    if (m_disturbed.empty())
        return;
    // Sorted and without duplicates, so that the lookup for each manifold is a binary search and
    // many disturbed objects still need a single pass over the manifolds.
    std::sort(m_disturbed.begin(), m_disturbed.end());
    m_disturbed.erase(std::unique(m_disturbed.begin(), m_disturbed.end()), m_disturbed.end());
    auto listed = [&](const btCollisionObject* o) {
        return std::binary_search(m_disturbed.begin(), m_disturbed.end(), o);
    };
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0)
            continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // The forced form is needed because a frozen body carries Bullet's static flag, and a
        // plain activate ignores static objects. Its mass comes back later, when ThawWokenBodies
        // sees the changed state.
        if (listed(a) && IsBodyObject(b))
            const_cast<btCollisionObject*>(b)->activate(true);
        if (listed(b) && IsBodyObject(a))
            const_cast<btCollisionObject*>(a)->activate(true);
    }
    m_disturbed.clear();
}

void BulletWorld::WakeWithin(const btVector3& lo, const btVector3& hi) {
    // A frozen body carries Bullet's static flag (inverse mass 0), so it is told apart by its record:
    // every body that the game simulates wakes, frozen or not.
    struct Waker final : btBroadphaseAabbCallback {
        explicit Waker(BulletWorld& world) : world(world) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const BodyRecord* body = BodyOfObject(o);
            if (body && body->dynamic()) {
                if (body->frozen)
                    world.Thaw(*const_cast<BodyRecord*>(body));
                o->activate(true);
            }
            // Returning true keeps the search going through the remaining overlaps.
            return true;
        }
        BulletWorld& world;
    } waker(*this);
    // The test runs against the tree's volumes, which reach past the objects by the broad phase
    // margin, so bodies lying just outside the box wake too.
    m_broadphase->aabbTest(lo, hi, waker);
}

// Takes the bounds at the object's present pose. Callers that move something therefore call it
// before the move for the old place and after it for the new one.
void BulletWorld::NoteBoundsToWake(const btCollisionObject* object) {
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    m_wake_bounds.push_back({lo, hi});
}

void BulletWorld::WakeNotedBounds() {
    for (const auto& [lo, hi] : m_wake_bounds)
        WakeWithin(lo, hi);
    m_wake_bounds.clear();
}

// ---------------------------------------------------------------- step

void BulletWorld::Step(float dt) {
    // A step without time changes nothing, not even the structure; changes wait for a later Sync.
    if (dt <= 0.0f)
        return;
    m_last_dt = dt;
    Sync();
    // Runs after Sync, so a requested move wins over a transform write made in the same frame.
    ApplyKinematicMoves();
    // Bodies that Sync activated still have zero mass; they need it back before ApplyDrag and the
    // solver read it.
    ThawWokenBodies();
    ApplyDrag(dt);
    NoteDispatchedObjects();
    // With zero as the maximum number of substeps Bullet advances once by exactly dt and neither
    // splits nor stores time.
    m_world->stepSimulation(dt, 0, dt);
    WriteBack();
    WakeFrozenByContact();
    // Gives mass back to frozen bodies that were activated during the simulation. Thaw also resets
    // their sleep timer, so the freezing pass that follows does not take them straight back.
    ThawWokenBodies();
    FreezeCalmBodies();
    CollectPairs();
    DispatchCallbacks();
}

// Bullet puts whole islands to sleep, and a pushed pile of coins is one island: it would never sleep
// while the plow touches any of it. Instead each body that stayed below its sleep thresholds for the
// sleep time is frozen on its own: it becomes an immovable, inactive body that still supports what
// rests on it. It wakes when a moving body touches it, when it is disturbed (its support leaves or
// moves), or through the Rigidbody API.
void BulletWorld::Freeze(BodyRecord& record) {
    btRigidBody* body = record.body.get();
    if (!body || record.frozen || !record.dynamic())
        return;
    record.frozen = true;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    // With zero mass no impulse moves the body, and others rest on it as on static ground. The
    // real inertia stays in record.local_inertia for Thaw.
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->updateInertiaTensor();
    body->forceActivationState(ISLAND_SLEEPING);
}

void BulletWorld::Thaw(BodyRecord& record) {
    btRigidBody* body = record.body.get();
    if (!body || !record.frozen)
        return;
    record.frozen = false;
    // The mass is read from the rigidbody and falls back to 1 when there is none; the floor keeps
    // Bullet from treating the body as static.
    body->setMassProps(std::max(record.rigidbody ? record.rigidbody->mass() : 1.0f, 1e-6f),
                       record.local_inertia);
    body->updateInertiaTensor();
    // Follows the mass, because Bullet computes the gravity force from it and leaves that force
    // unchanged for a body of zero mass.
    if (record.rigidbody)
        ApplyBodyFlags(record);
    body->activate(true);
}

// Catches frozen bodies that something activated without calling Thaw, such as WakeDisturbed:
// awake, but still with zero mass.
void BulletWorld::ThawWokenBodies() {
    for (BodyRecord* record : m_body_list)
        if (record->frozen && record->body && record->body->getActivationState() != ISLAND_SLEEPING)
            Thaw(*record);
}

void BulletWorld::WakeFrozenByContact() {
    const float wake_speed = m_settings.wakeSpeed;
    auto moving = [&](const btCollisionObject* o) {
        const BodyRecord* b = BodyOfObject(o);
        // Static objects and frozen or sleeping bodies do not wake others, so a calm pile cannot
        // keep itself awake.
        if (!b || b->frozen || !b->body || !b->body->isActive())
            return false;
        // A kinematic mover pushes at any speed: a frozen body takes no impulse, so it would pass
        // through the body.
        const float speed = b->rigidbody && b->rigidbody->isKinematic() ? kKinematicMoving : wake_speed;
        // Spinning counts as moving when a point 5 cm from the centre would pass the speed.
        const float spin = speed / 0.05f;
        return b->body->getLinearVelocity().length2() > speed * speed ||
               b->body->getAngularVelocity().length2() > spin * spin;
    };
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0)
            continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        auto* ba = const_cast<BodyRecord*>(BodyOfObject(a));
        auto* bb = const_cast<BodyRecord*>(BodyOfObject(b));
        // A thawed body starts with zero velocity and so does not count as moving in this pass. A
        // push therefore spreads through a frozen pile from contact to contact over several steps
        // instead of waking all of it at once.
        if (ba && ba->frozen && moving(b))
            Thaw(*ba);
        else if (bb && bb->frozen && moving(a))
            Thaw(*bb);
    }
}

void BulletWorld::FreezeCalmBodies() {
    for (BodyRecord* record : m_body_list) {
        btRigidBody* body = record->body.get();
        if (!body || record->frozen || !record->dynamic())
            continue;
        const int state = body->getActivationState();
        // Bullet counts the time a body spends below both thresholds and starts again when it
        // exceeds one. A body Bullet already put to sleep is frozen at once, and one with
        // deactivation disabled is exempt from the timer.
        if (state == ISLAND_SLEEPING ||
            (state != DISABLE_DEACTIVATION && body->getDeactivationTime() > gDeactivationTime))
            Freeze(*record);
    }
}

void BulletWorld::ApplyKinematicMoves() {
    for (BodyRecord* record : m_body_list) {
        if (!record->move_position_set && !record->move_rotation_set)
            continue;
        btRigidBody* body = record->body.get();
        Rigidbody* rb = record->rigidbody;
        // A request that cannot be carried out is dropped, not kept for a later step.
        if (!body || !rb) {
            record->move_position_set = record->move_rotation_set = false;
            continue;
        }
        const btTransform& current = body->getWorldTransform();
        const Quaternion rotation =
            record->move_rotation_set ? record->move_rotation : FromBt(current.getRotation());
        // Requests speak of the transform's origin, Bullet of the centre of mass. With only a
        // rotation given, the origin is worked back with the new rotation; adding the offset again
        // returns the old centre, so the body turns about its centre of mass.
        const Vector3 position = record->move_position_set
                                     ? record->move_position
                                     : FromBt(current.getOrigin()) - rotation * record->com_in_frame;
        const btTransform target =
            bullet::MakeTransform(position + rotation * record->com_in_frame, rotation);
        record->move_position_set = record->move_rotation_set = false;
        body->setWorldTransform(target);
        // A kinematic body keeps its previous pose as the interpolation pose, so the step derives its
        // velocity from the move; a dynamic body is simply placed.
        if (!rb->isKinematic())
            body->setInterpolationWorldTransform(target);
        body->activate(true);
        // A kinematic body is otherwise skipped by WriteBack, and its transform would not follow
        // the move.
        record->written_last_step = true;
        m_world->updateSingleAabb(body);
    }
}

void BulletWorld::ApplyDrag(float dt) {
    // The original's drag: after the step's forces, v *= 1 / (1 + drag * dt). Bullet adds the forces
    // inside the solver, so the pre-step velocity is chosen to give that result for free motion.
    for (BodyRecord* record : m_body_list) {
        Rigidbody* rb = record->rigidbody;
        btRigidBody* body = record->body.get();
        if (!rb || !body)
            continue;
        // Saved before drag alters it, and for kinematic and sleeping bodies too, since those
        // leave the loop on the next line.
        record->velocity_before_step = body->getLinearVelocity();
        if (rb->isKinematic() || !body->isActive())
            continue;
        if (rb->drag() > 0.0f) {
            const float s = 1.0f / (1.0f + rb->drag() * dt);
            btVector3 a = body->getTotalForce() * body->getInvMass();
            // Gravity is added separately because Bullet puts it into the total force only once
            // the step begins.
            if (rb->useGravity())
                a += body->getGravity();
            // With v = 10, a = -10, dt = 0.02 and drag = 5, s is 1 / 1.1 and the wanted result (10
            // - 0.2) * s is 8.909. The velocity set here is 9.109; the solver adds -0.2 and
            // arrives at 8.909.
            body->setLinearVelocity((body->getLinearVelocity() + a * dt) * s - a * dt);
        }
        if (rb->angularDrag() > 0.0f) {
            const float s = 1.0f / (1.0f + rb->angularDrag() * dt);
            const btVector3 alpha = body->getInvInertiaTensorWorld() * body->getTotalTorque();
            body->setAngularVelocity((body->getAngularVelocity() + alpha * dt) * s - alpha * dt);
        }
    }
}

void BulletWorld::WriteBack() {
    for (BodyRecord* record : m_body_list) {
        Rigidbody* rb = record->rigidbody;
        btRigidBody* body = record->body.get();
        if (!rb || !body)
            continue;
        const bool active = body->isActive();
        // The flag from the step before gives one more write after a body falls asleep, so its
        // transform ends at the final pose, and one write after a kinematic move or a rebuild.
        const bool write = record->written_last_step || (active && !rb->isKinematic());
        record->written_last_step = active && !rb->isKinematic();
        // Done before the early exit below, so that triggers fall asleep together with a body
        // whose pose is no longer written.
        for (ColliderRecord* trigger : record->triggers)
            if (trigger->object)
                trigger->object->forceActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
        if (!write)
            continue;
        const btTransform& pose = body->getWorldTransform();
        const Quaternion rotation = FromBt(pose.getRotation());
        // Undoes the centre of mass shift that RebuildBody put into the Bullet pose.
        const Vector3 position = FromBt(pose.getOrigin()) - rotation * record->com_in_frame;
        Transform* t = record->transform;
        t->SetPositionAndRotation(position, rotation);
        // Otherwise the next Sync would take this write for a move by game code. The solids'
        // transforms are cleared as well, since they move along with the body.
        t->set_hasChanged(false);
        for (ColliderRecord* s : record->solids)
            if (s->collider)
                s->transform->set_hasChanged(false);
        for (ColliderRecord* trigger : record->triggers) {
            if (!trigger->collider || !trigger->object)
                continue;
            // Bullet does not carry the trigger's separate object along with the body. Its pose is
            // read from the transforms, so this has to follow the write above.
            PlaceOwnObject(*trigger);
            trigger->transform->set_hasChanged(false);
        }
    }
}

// ---------------------------------------------------------------- pairs and callbacks

ColliderRecord* BulletWorld::ColliderAt(const btCollisionObject* object, int index) {
    if (!object || !object->getUserPointer())
        return nullptr;
    if (IsBodyObject(object)) {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        if (body->solids.empty())
            return nullptr;
        if (body->compound) {
            // An index outside the solids, such as -1 for a contact without child information,
            // gives no collider rather than a wrong one.
            if (index < 0 || index >= static_cast<int>(body->solids.size()))
                return nullptr;
            return body->solids[static_cast<size_t>(index)];
        }
        // Without a compound the index does not number children; for a mesh it may be a triangle,
        // so it is ignored.
        return body->solids.front();
    }
    return static_cast<ColliderRecord*>(object->getUserPointer());
}

// Joins the masks of all layers set in bits. The shift drops one layer per round, so the loop ends
// after the highest set bit.
uint32_t BulletWorld::CollidingLayers(uint32_t bits) const {
    uint32_t out = 0;
    for (int layer = 0; bits != 0; ++layer, bits >>= 1)
        if (bits & 1u)
            out |= m_layer_masks[static_cast<size_t>(layer)];
    return out;
}

bool BulletWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Info {
        uint32_t bits = 0;
        const BodyRecord* body = nullptr;
        bool dynamic = false;
        bool trigger = false;
    };
    auto info_of = [](const btCollisionObject* o) {
        Info info;
        // An object without a record keeps zero bits and fails the layer test below, so it is not
        // paired.
        if (!o->getUserPointer())
            return info;
        if (IsBodyObject(o)) {
            const auto* body = static_cast<const BodyRecord*>(o->getUserPointer());
            info.bits = body->layer_bits;
            info.body = body;
            info.dynamic = body->dynamic();
        } else {
            const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
            info.bits = c->layer_bits;
            info.body = c->body;
            info.trigger = c->trigger;
        }
        return info;
    };
    const Info ia = info_of(a), ib = info_of(b);
    // Testing one direction is enough, because SetLayerCollision writes both masks.
    if ((CollidingLayers(ia.bits) & ib.bits) == 0)
        return false;
    if (!ia.body && !ib.body)
        return false;  // static against static
    // Pairs with a trigger are kept even when neither side is dynamic, so a kinematic body that
    // enters a static trigger is still noticed.
    if (!ia.trigger && !ib.trigger && !ia.dynamic && !ib.dynamic)
        return false;  // nothing would move
    if (ia.body && ia.body == ib.body)
        return false;  // a body's own trigger
    return true;
}

// Taken before the simulation, because the step itself puts objects to sleep and wakes them, while
// CollectPairs asks afterwards.
void BulletWorld::NoteDispatchedObjects() {
    // The narrow phase processes a pair only when one of its objects is awake; the manifolds of the
    // others keep last step's points, so their pairs keep last step's state.
    for (BodyRecord* record : m_body_list)
        record->dispatched = record->body && record->body->isActive();
    for (ColliderRecord* record : m_collider_list)
        record->dispatched = record->object && record->object->isActive();
}

bool BulletWorld::Dispatched(const btCollisionObject* object) {
    if (!object->getUserPointer())
        return true;
    if (IsBodyObject(object))
        return static_cast<const BodyRecord*>(object->getUserPointer())->dispatched;
    return static_cast<const ColliderRecord*>(object->getUserPointer())->dispatched;
}

// A solid has no object of its own and goes by its body. A record with neither counts as looked
// at, so a pair that is no longer found ends instead of lingering.
bool BulletWorld::Dispatched(const ColliderRecord* record) {
    if (record->object)
        return record->dispatched;
    return !record->body || record->body->dispatched;
}

void BulletWorld::CollectPairs() {
    // Taken and lowered at once, so the full pass covers one collection; what asks for it later
    // counts for the next step.
    const bool all = m_full_collect;
    m_full_collect = false;
    m_trigger_now.clear();
    m_collision_now.clear();
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0)
            continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Skipping is sound because UpdatePairs uses the same test and keeps the earlier state of
        // such a pair. During a full collection nothing is skipped.
        if (!all && !Dispatched(o0) && !Dispatched(o1))
            continue;
        // When neither side is a compound, all points of the manifold belong to the same two
        // colliders, so the first point that passes the tests settles it.
        const bool simple = !IsCompoundObject(o0) && !IsCompoundObject(o1);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderRecord* a = ColliderAt(o0, point.m_index0);
            ColliderRecord* b = ColliderAt(o1, point.m_index1);
            if (!a || !b || a == b || !a->collider || !b->collider)
                continue;
            const bool trigger = a->trigger || b->trigger;
            const float distance = point.getDistance();
            // Triggers need real overlap, while solids also count when nearly touching: a gap of
            // 0.0005 m is a collision but not a trigger contact.
            if (trigger ? distance >= 0.0f : distance > kTouchDistance)
                continue;
            auto& list = trigger ? m_trigger_now : m_collision_now;
            const uint64_t key = PairKey(a->id, b->id);
            // Drops repeats from neighbouring points cheaply; UpdatePairs removes the rest after
            // sorting. The lower id goes first, to match the key.
            if (list.empty() || list.back().key != key)
                list.push_back({key, a->id < b->id ? a : b, a->id < b->id ? b : a, i});
            if (simple)
                break;
        }
    }
    UpdatePairs(m_trigger_now, m_trigger_before, m_trigger_changes, all);
    UpdatePairs(m_collision_now, m_collision_before, m_collision_changes, all);
}

void BulletWorld::UpdatePairs(std::vector<PairEntry>& now, std::vector<PairState>& before,
                              std::vector<PairChange>& changes, bool all) {
    // A pair's first manifold (the lowest index) answers for it, as in a stable sort.
    std::sort(now.begin(), now.end(), [](const PairEntry& x, const PairEntry& y) {
        return x.key < y.key || (x.key == y.key && x.manifold < y.manifold);
    });
    now.erase(std::unique(now.begin(), now.end(),
                          [](const PairEntry& x, const PairEntry& y) { return x.key == y.key; }),
              now.end());
    // Merge: a listed pair that the step looked at and did not find has ended; a pair the step
    // did not look at (nothing of it awake, and not a full collection) keeps its state.
    changes.clear();
    m_pair_scratch.clear();
    // Both lists are sorted by key, so one pass is enough. With A and B before and A and C now, A
    // is carried over, B gives an exit if it was looked at, and C gives an enter.
    size_t i = 0, j = 0;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i].key < before[j].key)) {
            changes.push_back({now[i].a->id, now[i].b->id, now[i].manifold, true});
            m_pair_scratch.push_back({now[i].key, now[i].a->id, now[i].b->id, now[i].a, now[i].b});
            ++i;
        } else if (i == now.size() || before[j].key < now[i].key) {
            const PairState& p = before[j];
            // Reads the stored record pointers, which is why DropPairsOf has to run when records
            // are erased. An exit has no manifold any more and carries -1.
            if (all || Dispatched(p.record_a) || Dispatched(p.record_b))
                changes.push_back({p.a, p.b, -1, false});
            else
                m_pair_scratch.push_back(p);
            ++j;
        } else {
            m_pair_scratch.push_back(before[j]);
            ++i;
            ++j;
        }
    }
    // The scratch list was filled in key order, so it serves as the sorted earlier list of the
    // next step. Swapping reuses the memory of both.
    before.swap(m_pair_scratch);
    // Exits first, then enters; each group in pair order.
    std::stable_partition(changes.begin(), changes.end(), [](const PairChange& c) { return !c.enter; });
}

// Works on a sorted copy for the binary search. remove_if keeps the order of what remains, so both
// lists stay sorted for the merge in UpdatePairs.
void BulletWorld::DropPairsOf(const std::vector<uint32_t>& removed_ids) {
    std::vector<uint32_t> ids = removed_ids;
    std::sort(ids.begin(), ids.end());
    auto gone = [&](const PairState& p) {
        return std::binary_search(ids.begin(), ids.end(), p.a) ||
               std::binary_search(ids.begin(), ids.end(), p.b);
    };
    m_trigger_before.erase(std::remove_if(m_trigger_before.begin(), m_trigger_before.end(), gone),
                           m_trigger_before.end());
    m_collision_before.erase(std::remove_if(m_collision_before.begin(), m_collision_before.end(), gone),
                             m_collision_before.end());
}

// ---------------------------------------------------------------- queries

namespace {

// Returns a unit vector, or zero for a direction too short to normalise; the ray queries take zero
// to mean no hit.
Vector3 SafeDirection(const Vector3& direction) {
    const float m = direction.magnitude();
    return m > 1e-12f ? direction / m : Vector3::zero();
}

// Bullet needs a finite end point, so an infinite or NaN distance becomes 100000 m; a negative one
// becomes 0.
float RayLength(float max_distance) {
    return std::isfinite(max_distance) ? std::max(0.0f, max_distance) : 1.0e5f;
}

bool Accepts(const ColliderRecord* r, uint32_t layer_mask, bool query_triggers) {
    return r && r->collider && !r->removed && ((layer_mask >> r->layer) & 1u) &&
           (query_triggers || !r->trigger);
}

// For a body this is the union of its solids' layers, so it is a coarse test. Accepts checks the
// layer of the single collider afterwards.
uint32_t ObjectBits(const btCollisionObject* o) {
    if (!o->getUserPointer())
        return 0;
    if (IsBodyObject(o))
        return static_cast<const BodyRecord*>(o->getUserPointer())->layer_bits;
    return static_cast<const ColliderRecord*>(o->getUserPointer())->layer_bits;
}

// A hit on a collider with a rigidbody reports the rigidbody's transform, not that of the child
// that was hit.
RaycastHit MakeHit(const ColliderRecord* r, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit hit;
    hit.collider = r->collider;
    hit.rigidbody = r->body ? r->body->rigidbody : nullptr;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : r->collider->transform();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

/// Collects ray hits on accepted colliders (each child of a compound on its own).
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers, bool all)
        : m_from(from), m_to(to), m_mask(mask), m_triggers(triggers), m_all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (ObjectBits(static_cast<const btCollisionObject*>(proxy->m_clientObject)) & m_mask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
        const btCollisionObject* object = result.m_collisionObject;
        // For a compound Bullet puts the child index into the triangle field. Elsewhere the field
        // may number a real triangle, so it is not passed on as a child.
        const int index = IsCompoundObject(object) && result.m_localShapeInfo
                              ? result.m_localShapeInfo->m_triangleIndex
                              : -1;
        const ColliderRecord* r = BulletWorld::ColliderAt(object, index);
        // Returning the unchanged fraction lets the ray go on to what lies behind a rejected
        // collider.
        if (!Accepts(r, m_mask, m_triggers))
            return m_closestHitFraction;
        const btVector3 normal = normal_in_world
                                     ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btVector3 point = m_from.lerp(m_to, result.m_hitFraction);
        // The fraction runs from 0 to 1 along the ray: 0.25 on a ray of 10 m is a distance of 2.5
        // m.
        const float distance = (m_to - m_from).length() * result.m_hitFraction;
        RaycastHit hit = MakeHit(r, FromBt(point), FromBt(normal.normalized()), distance);
        // When collecting everything the closest fraction stays as it was, so Bullet does not cut
        // the ray short and farther hits still arrive.
        if (m_all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (result.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = object;
            hits.assign(1, hit);
        }
        return m_closestHitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    btVector3 m_from, m_to;
    uint32_t m_mask;
    bool m_triggers;
    bool m_all;
};

}  // namespace

bool BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                          float max_distance, uint32_t layer_mask, bool query_triggers) {
    Sync();
    const Vector3 d = SafeDirection(direction);
    if (d == Vector3::zero())
        return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * RayLength(max_distance));
    RayCollector collector(from, to, layer_mask, query_triggers, false);
    m_world->rayTest(from, to, collector);
    // On a miss the caller's hit is left untouched.
    if (collector.hits.empty())
        return false;
    hit = collector.hits.front();
    return true;
}

std::vector<RaycastHit> BulletWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                float max_distance, uint32_t layer_mask,
                                                bool query_triggers) {
    Sync();
    const Vector3 d = SafeDirection(direction);
    if (d == Vector3::zero())
        return {};
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * RayLength(max_distance));
    RayCollector collector(from, to, layer_mask, query_triggers, true);
    m_world->rayTest(from, to, collector);
    std::vector<RaycastHit> hits = std::move(collector.hits);
    // Nearest first. The loop below depends on it, since it keeps the first hit it meets for each
    // collider.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A triangle mesh reports every triangle it crosses; keep each collider's nearest hit.
    std::vector<RaycastHit> out;
    for (const RaycastHit& h : hits)
        if (std::none_of(out.begin(), out.end(),
                         [&](const RaycastHit& o) { return o.collider == h.collider; }))
            out.push_back(h);
    return out;
}

std::vector<Collider*> BulletWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layer_mask,
                                                  bool query_triggers) {
    Sync();
    // Written as a negation so that NaN is refused along with negative radii.
    if (!(radius >= 0.0f))
        return {};
    // A radius of zero is raised to 0.1 mm, so it works as a test at a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is not added to the world and has no user pointer, so ShouldPair is not asked
    // about it; the collector below filters by layer itself.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Collector final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        uint32_t mask = 0;
        bool triggers = true;
        std::vector<const ColliderRecord*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (ObjectBits(static_cast<const btCollisionObject*>(proxy->m_clientObject)) & mask) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet may hand over the probe as either side, and the child index has to come from
            // the other one.
            const bool first_is_probe = w0->getCollisionObject() == probe;
            const btCollisionObject* other =
                first_is_probe ? w1->getCollisionObject() : w0->getCollisionObject();
            const ColliderRecord* r = BulletWorld::ColliderAt(other, first_is_probe ? index1 : index0);
            // A compound or mesh can report several points, so a collider already found is
            // skipped.
            if (point.getDistance() <= 1e-4f && Accepts(r, mask, triggers) &&
                std::find(found.begin(), found.end(), r) == found.end())
                found.push_back(r);
            return 0;
        }
    } collector;
    collector.probe = &probe;
    collector.mask = layer_mask;
    collector.triggers = query_triggers;
    m_world->contactTest(&probe, collector);
    // Sorted by id, so the result does not depend on the order in which the broad phase is walked.
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    for (const ColliderRecord* r : collector.found)
        out.push_back(r->collider);
    return out;
}

// ---------------------------------------------------------------- layers

void BulletWorld::SetLayerCollision(int a, int b, bool collide) {
    // Both layers have to lie between 0 and 31, as they are used as shift widths and as indices.
    const uint32_t bit_a = 1u << a, bit_b = 1u << b;
    if (collide) {
        // Both directions are written, because ShouldPair reads the masks from one side.
        m_layer_masks[static_cast<size_t>(a)] |= bit_b;
        m_layer_masks[static_cast<size_t>(b)] |= bit_a;
    } else {
        m_layer_masks[static_cast<size_t>(a)] &= ~bit_b;
        m_layer_masks[static_cast<size_t>(b)] &= ~bit_a;
    }
    // Pairs are filtered when the broad phase creates them: re-pair everything in the world.
    for (auto& [id, record] : m_colliders)
        if (record->object)
            RefreshProxy(record->object.get());
    for (auto& [id, record] : m_bodies)
        if (record->body)
            RefreshProxy(record->body.get());
    // The list RefreshProxy filled is not needed, since the loop below wakes all dynamic bodies
    // anyway.
    m_disturbed.clear();
    // Sleeping pairs lost their contacts with the refresh; let them find them again.
    for (auto& [id, record] : m_bodies)
        if (record->body && record->dynamic())
            record->body->activate(true);
}

int BulletWorld::ActiveBodyCount() const {
    int count = 0;
    auto awake = [](const BodyRecord& r) { return r.body && r.dynamic() && r.body->isActive(); };
    // While the lists are out of date they may point to erased records, so the map is walked
    // instead. This method is const and cannot refresh them.
    if (m_lists_dirty) {
        for (const auto& [id, record] : m_bodies)
            count += awake(*record) ? 1 : 0;
    } else {
        for (const BodyRecord* record : m_body_list)
            count += awake(*record) ? 1 : 0;
    }
    return count;
}

}  // namespace engine
