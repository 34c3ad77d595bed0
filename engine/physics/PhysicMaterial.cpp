/*
 * Combines two surface values under the higher-ranked of their modes, and holds the single
 * fallback material.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {
namespace {

// The enum's own numbers cannot serve as the rank: Multiply is 1 and Minimum 2, yet Multiply
// outranks Minimum.
int Priority(PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return 0;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Maximum:
            return 3;
    }
    return 0;
}

}  // namespace

const PhysicMaterial& PhysicMaterial::Default() {
    // Built on the first call; every call returns this same object, so comparison by identity
    // holds.
    static const PhysicMaterial material("Default");
    return material;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine mode_a, float b, PhysicMaterialCombine mode_b) {
    // Swapping the sides changes nothing: 0.5 Multiply with 0.4 Minimum gives 0.2 either way.
    const PhysicMaterialCombine mode = Priority(mode_a) >= Priority(mode_b) ? mode_a : mode_b;
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    // Reached only by a mode outside the enum.
    return (a + b) * 0.5f;
}

}  // namespace engine
