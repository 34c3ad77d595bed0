#pragma once
#include <string>
#include <unordered_map>

#include "engine/platform/Random.h"

/// Random draws from named streams: a stream keeps the full generator state of its own sequence
/// between draws, so it can be replayed independently of every other draw. An empty or unknown
/// stream name draws from the engine's shared generator.
class RandomHelper {
public:
    /// The generator state a stream's next draw starts from.
    struct SeedInfo {
        engine::Random Seed;
    };

    /// An int in [min, max).
    static int random(int min, int max, const std::string& seed_type = {});
    /// A float in [min, max], both ends included.
    static float random(float min, float max, const std::string& seed_type = {});
    /// A float in [0, 1], both ends included.
    static float random_percent(const std::string& seed_type = {});

    /// Seeds the shared generator with `seed` at once and starts (or restarts) the stream from it.
    static void set_random_seed(const std::string& seed_type, int seed);
    static void clear_random_seed(const std::string& seed_type);
    static void clear_all_seeds();
    /// Puts the stream's current state into the shared generator.
    static void reset_random_seed(const std::string& seed_type);

private:
    template <class Draw>
    static auto draw(const std::string& seed_type, Draw draw_from);
    static std::unordered_map<std::string, SeedInfo>& seed_states();
};
