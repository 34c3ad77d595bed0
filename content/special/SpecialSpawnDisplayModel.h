#pragma once

namespace engine {
class GameObject;
}
class MachineOriginal;

namespace content {

/// The special-spawn display on the scraper's face, just above the special-coin light: a small panel
/// showing the picture strip through the machine's display material.
void BuildSpecialSpawnDisplay(engine::GameObject* machine_object, MachineOriginal* machine);

}  // namespace content
