#pragma once
// The pusher field of the effect tests: the item world with the machine "Tolvane", the upgrade values
// under the test's control, and helpers that put bodies on the field at chosen spots.
#include <string>

#include "data/progression/Progression.h"
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FieldItemsWorld.h"

namespace effects_test {

class EffectsField : public field_test::FieldItemsWorld {
public:
    EffectsField() {
        progression = scene().CreateGameObject("Progression")->AddComponent<Progression>();
        progression->enableUpgradeDebug = true;
        progression->upgradeDebugValues.fill(0.0f);
    }

    void SetUpgrade(UpgradeType type, float value) {
        progression->upgradeDebugValues.at(static_cast<size_t>(type)) = value;
    }

    /// Items float this far to the side of the cabinet, so no part of the machine touches them.
    static constexpr float kBesideTheCabinetX = 6.0f;

    /// An item of `system` at the height and depth of `position` (beside the cabinet) with a small
    /// body that floats (no gravity), so what moves it is the effect alone.
    engine::Rigidbody* FloatingItem(const std::string& system, const engine::Vector3& position,
                                    ItemCollectable** made = nullptr) {
        ItemCollectable* item =
            Spawn(system, "Basic", "", {position.x + kBesideTheCabinetX, position.y, position.z});
        item->gameObject()->AddComponent<engine::SphereCollider>()->set_radius(0.02f);
        auto* body = item->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        if (made)
            *made = item;
        return body;
    }

    Progression* progression = nullptr;
};

}  // namespace effects_test
