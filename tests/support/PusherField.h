#pragma once
// A coin-pusher field in bare engine terms (floor, side walls, gutters, back wall, a kinematic plow
// and N coins), shared by the physics field test and the physics benchmark.
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace pusher_field {

constexpr float kCoinDiameter = 0.35f;
constexpr float kCoinThickness = 0.06f;
constexpr float kFloorTop = 0.0f;
constexpr float kFloorHalfWidth = 1.0f;
constexpr float kFloorFront = -4.5f;
constexpr float kFloorBack = 1.6f;
constexpr float kPlowFront = 0.43f;  // plow centre z, fully extended
constexpr float kPlowBack = 1.48f;   // plow centre z, fully retracted
constexpr float kPlowDepth = 1.0f;
constexpr float kPlowHeight = 0.25f;
constexpr float kPlowSpeed = 0.55f * 1.05f;

/// Points of a coin-sized prism with `segments` sides (the convex coin collider).
inline std::vector<engine::Vector3> CoinHullPoints(int segments = 12) {
    std::vector<engine::Vector3> points;
    const float r = kCoinDiameter * 0.5f, h = kCoinThickness * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({r * std::cos(a), -h, r * std::sin(a)});
        points.push_back({r * std::cos(a), h, r * std::sin(a)});
    }
    return points;
}

/// The coin's collider: a box, the hull of a 12-sided prism, or the exact disc.
enum class CoinShape { Box, Convex, Disc };

inline const char* CoinShapeName(CoinShape shape) {
    return shape == CoinShape::Box ? "Box" : (shape == CoinShape::Convex ? "Convex" : "Disc");
}

/// Gives `coin` a coin-sized collider of the given kind.
inline engine::Collider* AddCoinCollider(engine::GameObject* coin, CoinShape shape) {
    if (shape == CoinShape::Box) {
        auto* box = coin->AddComponent<engine::BoxCollider>();
        box->set_size({kCoinDiameter, kCoinThickness, kCoinDiameter});
        return box;
    }
    auto* mesh = coin->AddComponent<engine::MeshCollider>();
    if (shape == CoinShape::Disc) {
        mesh->SetDisc(kCoinDiameter * 0.5f, kCoinThickness);
    } else {
        mesh->set_convex(true);
        mesh->SetMesh(CoinHullPoints());
    }
    return mesh;
}

struct Options {
    int coins = 100;
    CoinShape shape = CoinShape::Box;
    bool plow_moving = true;
    uint32_t seed = 7;
};

/// Moves the plow back and forth along z by MovePosition each fixed step.
class PlowMover : public engine::Component {
    DECLARE_COMPONENT(PlowMover)
public:
    bool moving = true;
    float direction = -1.0f;
    void FixedUpdate() override {
        if (!moving)
            return;
        if (!m_body)
            m_body = engine::Handle<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
        engine::Rigidbody* body = m_body.get();
        if (!body)
            return;
        engine::Vector3 p = transform()->position();
        p.z += direction * kPlowSpeed * engine::Time::fixedDeltaTime();
        if (p.z <= kPlowFront) {
            p.z = kPlowFront;
            direction = 1.0f;
        } else if (p.z >= kPlowBack) {
            p.z = kPlowBack;
            direction = -1.0f;
        }
        body->MovePosition(p);
    }

private:
    engine::Handle<engine::Rigidbody> m_body;  // looked up once, not in every step
};

/// Puts coins that fell off the field back above the drop area, so the count stays constant.
class CoinRecycler : public engine::Component {
    DECLARE_COMPONENT(CoinRecycler)
public:
    std::vector<engine::Handle<engine::Rigidbody>> coins;
    std::mt19937 rng{1};
    int recycled = 0;
    bool active = true;
    void FixedUpdate() override {
        if (!active)
            return;
        std::uniform_real_distribution<float> x(-0.8f, 0.8f), z(-1.6f, -0.3f);
        for (auto& handle : coins) {
            engine::Rigidbody* coin = handle.get();
            if (!coin || coin->transform()->position().y > -0.6f)
                continue;
            coin->transform()->SetPositionAndRotation({x(rng), 0.6f, z(rng)}, engine::Quaternion::identity());
            coin->set_velocity(engine::Vector3::zero());
            coin->set_angularVelocity(engine::Vector3::zero());
            ++recycled;
        }
    }
};

class Field {
public:
    Field(engine::Engine& engine, const Options& options) : m_engine(engine) {
        engine::Scene& scene = engine.scene();
        auto floor_material = std::make_shared<engine::PhysicMaterial>("Floor");
        floor_material->dynamicFriction = floor_material->staticFriction = 0.4f;
        auto coin_material = std::make_shared<engine::PhysicMaterial>("Coin");
        coin_material->dynamicFriction = coin_material->staticFriction = 0.3f;

        Static(scene, "Floor", {0, kFloorTop - 0.1f, (kFloorFront + kFloorBack) * 0.5f},
               {2.0f * kFloorHalfWidth, 0.2f, kFloorBack - kFloorFront}, floor_material);
        for (float side : {-1.0f, 1.0f}) {
            // Low guide walls along the back half; the front half drains into the gutters.
            Static(scene, "SideWall", {side * (kFloorHalfWidth + 0.05f), 0.25f, -0.2f}, {0.1f, 0.5f, 3.6f},
                   floor_material);
            Static(scene, "OuterWall", {side * 1.4f, 0.0f, -1.45f}, {0.1f, 3.0f, 6.1f}, floor_material);
            Static(scene, "Gutter", {side * 1.15f, -0.6f, -1.45f}, {0.3f, 0.4f, 6.1f}, nullptr)
                ->set_isTrigger(true);
        }
        Static(scene, "BackWall", {0, 0.5f, kPlowBack + kPlowDepth * 0.5f + 0.15f}, {2.0f, 1.0f, 0.2f},
               floor_material);
        Static(scene, "Pit", {0, -1.6f, -1.45f}, {4.0f, 0.2f, 9.0f}, floor_material);
        Static(scene, "Collector", {0, -0.6f, kFloorFront - 0.4f}, {2.8f, 0.4f, 0.6f}, nullptr)
            ->set_isTrigger(true);

        engine::GameObject* plow = scene.CreateGameObject("Plow");
        plow->transform()->set_position({0, kPlowHeight * 0.5f + 0.005f, kPlowBack});
        auto* plow_box = plow->AddComponent<engine::BoxCollider>();
        plow_box->set_size({2.0f * kFloorHalfWidth - 0.02f, kPlowHeight, kPlowDepth});
        plow_box->set_sharedMaterial(floor_material);
        plow_body = plow->AddComponent<engine::Rigidbody>();
        plow_body->set_isKinematic(true);
        mover = plow->AddComponent<PlowMover>();
        mover->moving = options.plow_moving;

        recycler = scene.CreateGameObject("Recycler")->AddComponent<CoinRecycler>();
        std::mt19937 rng(options.seed);
        std::uniform_real_distribution<float> jitter(-0.03f, 0.03f), tilt(-4.0f, 4.0f);
        const int columns = 5, rows = 14;
        for (int i = 0; i < options.coins; ++i) {
            const int layer = i / (columns * rows), cell = i % (columns * rows);
            const float x = -0.8f + 0.4f * static_cast<float>(cell % columns) + jitter(rng);
            const float z = -4.1f + 0.37f * static_cast<float>(cell / columns) + jitter(rng);
            const float y = kCoinThickness * 0.5f + 0.005f + 0.075f * static_cast<float>(layer);
            engine::GameObject* coin = scene.CreateGameObject("Coin");
            coin->transform()->SetPositionAndRotation(
                {x, y, z}, engine::Quaternion::Euler(tilt(rng), tilt(rng) * 20.0f, tilt(rng)));
            AddCoinCollider(coin, options.shape)->set_sharedMaterial(coin_material);
            auto* body = coin->AddComponent<engine::Rigidbody>();
            body->set_mass(0.01f);
            coins.push_back(body);
            recycler->coins.emplace_back(body);
        }
    }

    /// Runs one fixed step (one frame of exactly the fixed delta).
    void Step() { m_engine.Frame(engine::Time::fixedDeltaTime()); }

    /// Steps until every coin sleeps or `max_seconds` of simulation passed; answers the seconds used.
    float Settle(float max_seconds) {
        auto* physics = m_engine.GetSystem<engine::PhysicsSystem>();
        const bool recycling = recycler->active;
        recycler->active = false;  // fallen coins rest in the pit while the field settles
        float t = 0.0f;
        while (t < max_seconds && (t < 0.5f || physics->ActiveBodyCount() > 0)) {
            Step();
            t += engine::Time::fixedDeltaTime();
        }
        recycler->active = recycling;
        return t;
    }

    std::vector<engine::Rigidbody*> coins;
    engine::Rigidbody* plow_body = nullptr;
    PlowMover* mover = nullptr;
    CoinRecycler* recycler = nullptr;

private:
    engine::BoxCollider* Static(engine::Scene& scene, const char* name, const engine::Vector3& position,
                                const engine::Vector3& size,
                                std::shared_ptr<engine::PhysicMaterial> material) {
        engine::GameObject* go = scene.CreateGameObject(name);
        go->transform()->set_position(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->set_size(size);
        box->set_sharedMaterial(std::move(material));
        return box;
    }

    engine::Engine& m_engine;
};

}  // namespace pusher_field
