#pragma once
#include <array>
#include <string>

#include "app/modules/Module.h"

/// Developer counters of the player's behaviour (coins dropped, specials, prizes, XP, shakes). Their
/// owners add to them through `Count`, which does nothing unless the game's statistic setting
/// (`AppMain::turnOnStatistic`, asked through the `GameShell`) is on. The texts of the two developer
/// panels are built here; they start at 0 every run.
class PerformanceTracker : public Module<PerformanceTracker> {
    DECLARE_COMPONENT(PerformanceTracker)

public:
    bool showDebugGUI = true;
    static constexpr int NumAveragedFrames = 30;
    static constexpr float framerateUpdateFrequency = 8.0f;
    static constexpr float frameRateUpdateDelay = 0.125f;
    static inline std::array<float, NumAveragedFrames + 1> frameTimeCircleBuffer{};
    static inline int frameIndex = 0;
    static inline float timeOfNextFramerateUpdate = 0.0f;
    static inline float AverageFramerate = 0.0f;
    static inline std::string AverageFramerateDisplayString;

    int coinDropCount = 0;
    int goldCoinCollectCount = 0;
    int coinShowerCount = 0;
    int coinWallCount = 0;
    int giantCoinCount = 0;
    int giantCoinCollectCount = 0;
    int silverCoinCreateCount = 0;
    int silverCoinCollectCount = 0;
    int prizeCreateCount = 0;
    int prizeCollectCount = 0;
    int specialOccurCount = 0;
    int mysteryBoxOccurCount = 0;
    int cashOccurCount = 0;
    int xpCount = 0;
    int shakeSmallCount = 0;
    int shakeMidCount = 0;
    int shakeLargeCount = 0;
    engine::Vector2 scrollPosition;
    bool showDebugInfo = false;

    /// Adds `amount` to one counter of the live tracker while the statistics switch is on.
    static void Count(int PerformanceTracker::*counter, int amount = 1);
    /// Counts a shake by its level: 2 mid, 3 large, any other level small.
    static void CountShake(int level);

    /// The statistics panel's text: play time, then one line per counter.
    std::string StatisticsText(double play_seconds) const;
    /// The device-facts panel's text (frame rate, graphics memory, processors, system memory).
    static std::string DeviceFactsText();
    /// Flips the statistics panel (its "Toggle" button).
    void ToggleDebugInfo() { showDebugInfo = !showDebugInfo; }
};
