/*
 * Sets up bodies for a physics test and records what happens to them. Both builders create a named
 * object, place it and give it a box; the one that also adds a `Rigidbody` makes it dynamic. A
 * `CallbackLog` added to an object turns its trigger and collision callbacks into strings in the
 * order they arrive, which a test reads directly or tallies with `Count`.
 */
#pragma once
// Small builders for physics tests: static boxes, dynamic boxes and a callback recorder.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Static because it has no `Rigidbody`. With `trigger` set, it reports overlaps instead of
// blocking.
inline engine::BoxCollider* MakeStaticBox(engine::Scene& scene, const std::string& name,
                                          const engine::Vector3& position, const engine::Vector3& size,
                                          bool trigger = false, int layer = 0) {
    engine::GameObject* go = scene.CreateGameObject(name);
    go->set_layer(layer);
    go->transform()->set_position(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return box;
}

inline engine::Rigidbody* MakeBoxBody(engine::Scene& scene, const std::string& name,
                                      const engine::Vector3& position, const engine::Vector3& size,
                                      float mass = 1.0f, int layer = 0) {
    engine::GameObject* go = scene.CreateGameObject(name);
    go->set_layer(layer);
    go->transform()->set_position(position);
    go->AddComponent<engine::BoxCollider>()->set_size(size);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_mass(mass);
    return body;
}

/// Records physics callbacks as "enter:<other object>" and so on.
class CallbackLog : public engine::Component {
    DECLARE_COMPONENT(CallbackLog)
public:
    std::vector<std::string> events;
    // Filled on enter only, so entry i belongs to the i-th "hit:" event, not to `events[i]`.
    std::vector<engine::Collision> collisions;
    void OnTriggerEnter(engine::Collider* other) override {
        events.push_back("enter:" + other->object_name());
    }
    void OnTriggerExit(engine::Collider* other) override { events.push_back("exit:" + other->object_name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        events.push_back("hit:" + c.collider->object_name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        events.push_back("left:" + c.collider->object_name());
    }
    // Matches the whole string: after "hit:Floor", "left:Floor", "hit:Floor", the count for
    // "hit:Floor" is 2 and for "hit:" it is 0.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

}  // namespace physics_test
