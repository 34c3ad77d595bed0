#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class Machine;

namespace content {

/// The machine's coin-wave landing trigger: a volume over the board and the plow's top, deeper than
/// the landing triggers so a falling wave coin meets it first; inactive until a wave falls.
void BuildCoinWaveLandingTrigger(engine::GameObject* machine_object, Machine* machine);

/// The effect managers of the main scene that the scene data sets up: the quake and the shake given
/// the camera they turn, the wave's layout and the gift's scripted first coins.
void ConfigureCoinEffects(engine::Scene& scene, engine::Transform* main_camera);

}  // namespace content
