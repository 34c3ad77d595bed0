/*
 * Keeps the enabled lights in one list, appended on enable and erased on disable, so the front is
 * the one enabled longest.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light* Light::main() {
    return Registry().empty() ? nullptr : Registry().front();
}

const std::vector<Light*>& Light::allLights() {
    return Registry();
}

void Light::OnEnable() {
    Registry().push_back(this);
}

void Light::OnDisable() {
    // The rest keep their order, so when the first light goes off the next one becomes main.
    std::erase(Registry(), this);
}

}  // namespace engine
