#pragma once

namespace engine {
class GameObject;
}
class RewardBoxManager;

namespace content {

/// The reward box in the interface: the box model (a small crate with a hinged lid and four prize
/// slots), its four anchors, and the manager moved under the GUI manager so its space is the UI's.
void BuildRewardBox(engine::GameObject* gui_object, RewardBoxManager& box);

}  // namespace content
