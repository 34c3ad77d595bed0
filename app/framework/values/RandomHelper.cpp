/*
 * Draws random numbers from one shared generator or from a named stream with its own saved state.
 * The draws go through `draw`, which picks the source by name; the seed methods create, drop or
 * copy the streams it looks up. A draw from a known stream leaves the shared generator as it was.
 */
#include "app/framework/values/RandomHelper.h"

std::unordered_map<std::string, RandomHelper::SeedInfo>& RandomHelper::seed_states() {
    static std::unordered_map<std::string, SeedInfo> s_seed_states;
    return s_seed_states;
}

// Must stand above its callers, since its return type is deduced from this body.
template <class Draw>
auto RandomHelper::draw(const std::string& seed_type, Draw draw_from) {
    engine::Random& shared = engine::Random::Default();
    if (seed_type.empty())
        return draw_from(shared);
    auto it = seed_states().find(seed_type);
    if (it == seed_states().end())
        return draw_from(shared);
    // Swap the stream's state into the shared generator for this one draw, then swap it back.
    engine::Random remembered = shared;
    shared = it->second.Seed;
    auto value = draw_from(shared);
    it->second.Seed = shared;
    shared = remembered;
    return value;
}

int RandomHelper::random(int min, int max, const std::string& seed_type) {
    return draw(seed_type, [&](engine::Random& r) { return r.Range(min, max); });
}

float RandomHelper::random(float min, float max, const std::string& seed_type) {
    return draw(seed_type, [&](engine::Random& r) { return r.Range(min, max); });
}

float RandomHelper::random_percent(const std::string& seed_type) {
    return draw(seed_type, [](engine::Random& r) { return r.Value(); });
}

void RandomHelper::set_random_seed(const std::string& seed_type, int seed) {
    if (seed_type.empty())
        return;
    // Unnamed draws are affected too, as they use this generator. A seed of -1 is cast to
    // 4294967295.
    engine::Random::Default().InitState(static_cast<std::uint32_t>(seed));
    seed_states()[seed_type] = SeedInfo{engine::Random(static_cast<std::uint32_t>(seed))};
}

void RandomHelper::clear_random_seed(const std::string& seed_type) {
    if (seed_type.empty())
        return;
    // From here on the name draws from the shared generator, until it is seeded again.
    seed_states().erase(seed_type);
}

void RandomHelper::clear_all_seeds() {
    seed_states().clear();
}

void RandomHelper::reset_random_seed(const std::string& seed_type) {
    if (seed_type.empty())
        return;
    auto it = seed_states().find(seed_type);
    // The state is copied without advancing the stream; an unknown name leaves the shared
    // generator unchanged.
    if (it != seed_states().end())
        engine::Random::Default() = it->second.Seed;
}
