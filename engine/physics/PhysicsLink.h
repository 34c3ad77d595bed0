#pragma once
#include <cstdint>

namespace engine {

class PhysicsSystem;

/// A component's registration in the physics world. Copies (clones) start unregistered.
struct PhysicsLink {
    PhysicsSystem* system = nullptr;
    uint32_t id = 0;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
    bool registered() const { return system != nullptr; }
    void clear() {
        system = nullptr;
        id = 0;
    }
};

}  // namespace engine
