#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/framework/values/IWeightedObject.h"
#include "engine/platform/Random.h"

/// Weighted pick over a list of pointers (raw or smart) to `IWeightedObject`s. Negative weights count
/// as 0 and an entry of weight 0 or less is never chosen; a list whose positive weights sum to (almost)
/// nothing gives an empty result.
class WeightedObjectHelper {
public:
    static constexpr float kZeroTotal = 1e-7f;

    template <class Ptr>
    static Ptr get_random_weighted_entry(const std::vector<Ptr>& list) {
        return get_random_object(list);
    }
    /// The same pick drawn from `random` instead of the shared stream.
    template <class Ptr>
    static Ptr get_random_weighted_entry(const std::vector<Ptr>& list, engine::Random& random) {
        return get_random_object(list, random);
    }

    template <class Ptr>
    static Ptr get_random_object(const std::vector<Ptr>& list,
                                 engine::Random& random = engine::Random::Default()) {
        if (list.empty())
            return Ptr{};
        float total = 0.0f;
        for (const Ptr& entry : list)
            total += weight_of(entry);
        if (std::fabs(total) <= kZeroTotal)
            return Ptr{};
        float r = random.Range(0.0f, total);
        const Ptr* last_positive = nullptr;
        for (const Ptr& entry : list) {
            float w = weight_of(entry);
            if (w <= 0.0f)
                continue;
            last_positive = &entry;
            r -= w;
            if (r <= 0.0f)
                return entry;
        }
        // Float rounding can leave r a hair above 0 after the last entry: that draw belongs to the
        // last positive entry, not to nobody.
        return last_positive ? *last_positive : Ptr{};
    }

private:
    template <class Ptr>
    static float weight_of(const Ptr& entry) {
        if (!entry)
            return 0.0f;
        float w = entry->Weight();
        return std::isfinite(w) && w > 0.0f ? w : 0.0f;
    }
};
