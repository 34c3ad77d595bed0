#pragma once

namespace engine {
class GameObject;
}
class Machine;

namespace content {

/// Builds the template of the machine "Tolvane" as an inactive child of `parent` and returns its
/// machine component. So far the template carries the plow only.
Machine* BuildMachineTolvane(engine::GameObject* parent);

}  // namespace content
