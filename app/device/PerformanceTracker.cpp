/*
 * Adds to the live tracker's counters and turns them, with the play time, into text for the
 * developer panels. Callers pass a pointer to the counter member, so a single function holds the
 * test that decides whether anything is counted, and shakes go through it once their level has
 * picked a counter. Building a text only reads the counters and resets nothing.
 */
#include "app/device/PerformanceTracker.h"

#include <cstdio>

#include "app/startup/GameShell.h"
#include "engine/platform/SystemInfo.h"

void PerformanceTracker::Count(int PerformanceTracker::*counter, int amount) {
    const GameShell* game = GameShell::Current();
    PerformanceTracker* tracker = Instance();
    // All four conditions are tested before the write, so a call made while no shell or tracker
    // exists, or with a null member pointer, changes nothing.
    if (!game || !game->IsStatisticOn() || !tracker || !counter)
        return;
    tracker->*counter += amount;
}

void PerformanceTracker::CountShake(int level) {
    if (level == 2)
        Count(&PerformanceTracker::shakeMidCount);
    else if (level == 3)
        Count(&PerformanceTracker::shakeLargeCount);
    else
        Count(&PerformanceTracker::shakeSmallCount);
}

namespace {

std::string PlayTimeText(double seconds) {
    // Zero, negative and NaN times all give 0, since NaN > 0 is false; part seconds are cut off.
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    // Hours do not wrap at 24 and may grow past two digits: 3725 gives 01:02:05 and 360000 gives
    // 100:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

}  // namespace

std::string PerformanceTracker::StatisticsText(double play_seconds) const {
    // The array order is the order of the lines in the text.
    const std::pair<const char*, int> lines[] = {
        {"Coins dropped", coinDropCount},
        {"Gold coins collected", goldCoinCollectCount},
        {"Coin showers", coinShowerCount},
        {"Walls raised", coinWallCount},
        {"Giant coins dropped", giantCoinCount},
        {"Giant coins collected", giantCoinCollectCount},
        {"Silver coins spawned", silverCoinCreateCount},
        {"Silver coins collected", silverCoinCollectCount},
        {"Prizes dropped", prizeCreateCount},
        {"Prizes collected", prizeCollectCount},
        {"Special spawns", specialOccurCount},
        {"Mystery boxes", mysteryBoxOccurCount},
        {"Premium-currency specials", cashOccurCount},
        {"XP", xpCount},
        {"Shakes level 1", shakeSmallCount},
        {"Shakes level 2", shakeMidCount},
        {"Shakes level 3", shakeLargeCount},
    };
    std::string text = "Play time: " + PlayTimeText(play_seconds);
    for (const auto& [label, value] : lines)
        text += std::string("\n") + label + ": " + std::to_string(value);
    return text;
}

std::string PerformanceTracker::DeviceFactsText() {
    return "FPS: " + AverageFramerateDisplayString +
           "\n vram: " + std::to_string(engine::SystemInfo::graphicsMemorySize()) +
           " cpus: " + std::to_string(engine::SystemInfo::processorCount()) +
           " systemMemory: " + std::to_string(engine::SystemInfo::systemMemorySize());
}
