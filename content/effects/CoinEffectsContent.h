#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class Machine;
class MachineOriginal;

namespace content {

/// The machine's coin-wave landing trigger: a volume over the board and the plow's top, deeper than
/// the landing triggers so a falling wave coin meets it first; inactive until a wave falls.
void BuildCoinWaveLandingTrigger(engine::GameObject* machine_object, Machine* machine);

/// What the effect coins pay besides their coins and XP: the shower coin a coin shower, the gift
/// coin a gift, the silver-burst coin a silver burst, the giant-skill coin a giant coin and the giant
/// coin its prize chance. Call after the coin templates exist.
void AttachEffectRewards(MachineOriginal* machine);

/// The effect managers of the main scene that the scene data sets up: the quake and the shake given
/// the camera they turn, the wave's layout and the gift's scripted first coins.
void ConfigureCoinEffects(engine::Scene& scene, engine::Transform* main_camera);

}  // namespace content
