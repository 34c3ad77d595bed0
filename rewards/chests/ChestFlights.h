#pragma once
#include <functional>

#include "data/progression/PlayerResourceType.h"

namespace engine {
class Transform;
}
class WidgetPlayerResource;

/// What the chest dialog asks of the HUD above it: the collect burst of the interface and the "+N" text
/// at a counter to show its gains, and the main page's quest button to refresh when it hides. The
/// composition root installs the HUD's at start-up; without them the safe's gains do not fly, no text
/// shows and no button is refreshed. Only the picture changes: the dialog grants itself.
struct ChestFlights {
    /// The collect burst of `amount` of `type` from `from` to `counter`'s fly-off destination, with
    /// the gain's text at `textDepth` when `showText`.
    static inline std::function<void(PlayerResourceType type, int amount, const engine::Transform* from,
                                     WidgetPlayerResource* counter, bool showText, int textDepth)>
        collectToCounter;
    /// The gain text ("+N", "-N") at `counter`, at `depth`.
    static inline std::function<void(WidgetPlayerResource* counter, int amount, int depth)> gainText;

    /// Refreshes the main page's daily quest button (its count and chest).
    static inline std::function<void()> refreshQuestButton;

    static void Reset() {
        collectToCounter = nullptr;
        gainText = nullptr;
        refreshQuestButton = nullptr;
    }
};
