#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

/// The effect managers of the main scene as the scene data sets them up: the quake and the shake
/// turn the main camera.
void ConfigureCoinEffects(engine::Scene& scene, engine::Transform* main_camera);

}  // namespace content
