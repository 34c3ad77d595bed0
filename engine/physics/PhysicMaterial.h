#pragma once
#include <memory>
#include <string>

namespace engine {

/// How two materials' friction or bounciness values combine. When the two sides ask for different
/// modes the one listed later wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

/// Surface properties of a collider. Shared between colliders through `std::shared_ptr` and compared
/// by identity; changing a field affects every collider that holds the material.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name) : name(std::move(name)) {}

    std::string name;
    /// Friction while sliding; this is the coefficient the solver uses.
    float dynamicFriction = 0.6f;
    /// Friction at rest; kept for the game's data, the solver has a single coefficient.
    float staticFriction = 0.6f;
    /// 0 = no bounce, 1 = no energy lost.
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// The material of colliders that have none.
    static const PhysicMaterial& Default();
    /// Combines two values by the stronger of the two modes.
    static float Combine(float a, PhysicMaterialCombine mode_a, float b, PhysicMaterialCombine mode_b);
};

}  // namespace engine
