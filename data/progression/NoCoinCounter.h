#pragma once
#include "engine/platform/PlayerPrefs.h"

/// Drops that left exactly 0 coins since the last level-up (preference "NoCoin::Counter"): the coin
/// drop counts them, the level-up logs and clears them, so the counter sits with the level-up.
class NoCoinCounter {
public:
    static constexpr const char* KEY = "NoCoin::Counter";

    NoCoinCounter() = delete;

    static int Get() { return engine::PlayerPrefs::GetInt(KEY, 0); }
    static void Set(int count) { engine::PlayerPrefs::SetInt(KEY, count); }
};
