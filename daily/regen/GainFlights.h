#pragma once
#include <functional>

#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"

class WidgetPlayerResource;

/// How the regeneration, compensation, out-of-coins and piggy bank dialogs show a gain flying to its
/// counter. The composition root installs the HUD's fly-offs at start-up; without them nothing flies.
/// Either way only the picture changes: the caller changes the wallet itself.
struct GainFlights {
    /// The collect burst of `amount` of `type` from `from` (null: the screen centre) to the main page's
    /// counter of that resource.
    static inline std::function<void(PlayerResourceType, int, const engine::Transform*)> collectToHud;
    /// Fly-offs of `amount` of `type` from `from` to `counter`, with the gain's text when `showText`;
    /// answers the seconds until the last lands, or -1 when nothing flies.
    static inline std::function<float(PlayerResourceType, int, WidgetPlayerResource*, engine::Transform*,
                                      bool)>
        flyToCounter;

    static void CollectToHud(PlayerResourceType type, int amount, const engine::Transform* from = nullptr);
    static float FlyToCounter(PlayerResourceType type, int amount, WidgetPlayerResource* counter,
                              engine::Transform* from, bool showText);
    static void Reset();
};
