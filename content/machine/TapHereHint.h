#pragma once

namespace engine {
class GameObject;
}

class TapHereIndicator;

namespace content {

/// The tap-here hint over the machine's drop strip: a glowing "TAP HERE" sign with an arrow down to the
/// strip, turned toward the player, blinked by its `TapHereIndicator` until the first drop. Built under
/// the machine's template object.
TapHereIndicator* BuildTapHereHint(engine::GameObject* machine);

}  // namespace content
