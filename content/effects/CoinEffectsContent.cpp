#include "content/effects/CoinEffectsContent.h"

#include "engine/core/Core.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/shake/ShakeSystem.h"

namespace content {

void ConfigureCoinEffects(engine::Scene& scene, engine::Transform* main_camera) {
    if (engine::GameObject* object = scene.Find("EarthquakeSystem"))
        if (auto* quake = object->GetComponent<EarthquakeSystem>())
            quake->m_camera_to_shake = main_camera;
    if (engine::GameObject* object = scene.Find("ShakeSystem"))
        if (auto* shake = object->GetComponent<ShakeSystem>())
            shake->m_camera_to_shake = main_camera;
}

}  // namespace content
