#include "content/machine/MachineTolvane.h"

#include "content/machine/TolvaneGeometry.h"

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/Machine.h"
#include "machine/plow/Plow.h"

namespace content {
namespace {

// The machine is instantiated at the world origin, so its local values are world values
// (TolvaneGeometry.h).
constexpr float kPlowWidth = tolvane::kPlowWidth;
constexpr float kPlowHeight = tolvane::kPlowHeight;
constexpr float kPlowDepth = tolvane::kPlowDepth;

/// The pusher: its origin is the centre of its bottom face, resting on the board at the back end of
/// its stroke; a kinematic body moved by position so that it pushes what it meets.
Plow* BuildPlow(engine::GameObject* machine) {
    engine::GameObject* object = machine->CreateChild("Plow");
    Plow* plow = object->AddComponent<Plow>();
    object->transform()->set_localPosition({0.0f, 0.0f, plow->m_min_z});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->set_size({kPlowWidth, kPlowHeight, kPlowDepth});
    box->set_center({0.0f, kPlowHeight * 0.5f, 0.0f});
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    return plow;
}

}  // namespace

Machine* BuildMachineTolvane(engine::GameObject* parent) {
    engine::GameObject* object = parent->CreateChild("Tolvane");
    // A template: its components come to life only in the instance the machine manager activates.
    object->SetActive(false);
    Machine* machine = object->AddComponent<Machine>();
    machine->identifier = "Tolvane";
    machine->plow = BuildPlow(object);
    return machine;
}

}  // namespace content
