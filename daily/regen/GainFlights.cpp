/*
 * Passes gain animations to the installed hooks, and skips them when the hook is empty or the
 * amount is not positive.
 */
#include "daily/regen/GainFlights.h"

void GainFlights::CollectToHud(PlayerResourceType type, int amount, const engine::Transform* from) {
    if (collectToHud && amount > 0)
        collectToHud(type, amount, from);
}

float GainFlights::FlyToCounter(PlayerResourceType type, int amount, WidgetPlayerResource* counter,
                                engine::Transform* from, bool showText) {
    // The negative answer lets callers tell no flight from one that lands at once.
    if (!flyToCounter || amount <= 0)
        return -1.0f;
    return flyToCounter(type, amount, counter, from, showText);
}

void GainFlights::Reset() {
    collectToHud = nullptr;
    flyToCounter = nullptr;
}
