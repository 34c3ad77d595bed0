/*
 * Stateless helpers for parenting clones, drawing random numbers and counting in the save record.
 * The draws share engine::Random::Default, so each one advances the sequence for its other users.
 * The range draw lists the whole range and hands it to the list draw, which makes its memory use
 * grow with the range and not with the count.
 */
#include "app/framework/resources/Utility.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "app/framework/save/SaveCounters.h"
#include "engine/platform/Random.h"

engine::GameObject* Utility::instantiate_child_to_parent(const engine::GameObject* template_object,
                                                         engine::GameObject* parent,
                                                         bool preserve_local_position,
                                                         bool preserve_local_rotation,
                                                         bool preserve_local_scale) {
    engine::Engine* engine = engine::Engine::Current();
    if (!template_object || !engine)
        return nullptr;
    engine::GameObject* clone = engine->scene().Instantiate(template_object);
    // Without a parent this does nothing, and the clone is returned where Instantiate put it.
    add_child_to_parent(clone, parent, preserve_local_position, preserve_local_rotation,
                        preserve_local_scale);
    return clone;
}

void Utility::add_child_to_parent(engine::GameObject* child, engine::GameObject* parent,
                                  bool preserve_local_position, bool preserve_local_rotation,
                                  bool preserve_local_scale) {
    if (!child || !parent)
        return;
    engine::Transform* t = child->transform();
    // Read before SetParent, which may rewrite the local values, and written back after it. What
    // is not preserved becomes zero, identity or a scale of 1.
    const engine::Vector3 position = preserve_local_position ? t->localPosition() : engine::Vector3::zero();
    const engine::Quaternion rotation =
        preserve_local_rotation ? t->localRotation() : engine::Quaternion::identity();
    const engine::Vector3 scale = preserve_local_scale ? t->localScale() : engine::Vector3{1, 1, 1};
    t->SetParent(parent->transform(), true);
    t->set_localPosition(position);
    t->set_localRotation(rotation);
    t->set_localScale(scale);
}

std::vector<int> Utility::get_random_unique_numbers_from_range(int count, int start, int end) {
    if (end < start)
        return {};
    std::vector<int> values;
    values.reserve(static_cast<size_t>(static_cast<int64_t>(end) - start + 1));
    // The counter is 64 bits wide because an int could never pass an end equal to the int maximum,
    // and the loop would not finish.
    for (int64_t v = start; v <= end; ++v)
        values.push_back(static_cast<int>(v));
    // end - start is one less than the number of values. For 1 to 5 a count of 4 draws at random
    // (4 >= 4), while 5 returns all values in order.
    if (static_cast<int64_t>(end) - start >= count)
        return get_random_unique_numbers_from_list(count, values);
    return values;
}

std::vector<int> Utility::get_random_unique_numbers_from_list(int count, std::vector<int>& list) {
    if (list.empty())
        return {};
    if (count >= static_cast<int>(list.size()))
        return list;
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        const int index = engine::Random::Default().Range(0, static_cast<int>(list.size()));
        drawn.push_back(list[static_cast<size_t>(index)]);
        // Removal prevents a second draw of the same entry, not of an equal value: two draws from
        // 7, 7, 8 can give 7 twice. A negative count draws nothing.
        list.erase(list.begin() + index);
    }
    return drawn;
}

int Utility::increment_pref(const std::string& key, int amount) {
    SaveCounters* record = SaveCounters::Current();
    // The caller gets the value a counter starting from 0 would have, but nothing is stored.
    if (!record) {
        engine::Log::Error("Utility.increment_pref: no save record bound for " + key);
        return amount;
    }
    // Summed wide and held to the int range: a stored count near the limit (an edited save) must not
    // overflow.
    const int64_t sum = static_cast<int64_t>(record->get_int(key, 0)) + amount;
    // For example, a stored 2147483647 plus 1 stays 2147483647.
    const int value = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    record->set_int(key, value);
    return value;
}

bool Utility::get_random_chance_from_0_to_1(float p) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(p > 0.0f) || p > 1.0f)
        return false;
    return engine::Random::Default().Value() <= p;
}

int Utility::GetWeightedRandomSelection(const std::vector<int>& weights) {
    int64_t total = 0;
    for (int w : weights)
        total += w > 0 ? w : 0;
    if (total > std::numeric_limits<int>::max())
        throw std::overflow_error("Utility.GetWeightedRandomSelection: the weights sum beyond the int range");
    if (total == 0)
        return 0;
    // The draw is a point on a line made of the weights laid end to end. For weights 2, 0, 3 a
    // draw of 0.5 gives x = 2.5; taking off 2 leaves 0.5, the 0 is skipped, and taking off 3 gives
    // -2.5, so index 2 is chosen.
    double x = static_cast<double>(engine::Random::Default().Value() * static_cast<float>(total));
    int last_positive = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;  // a zero weight is never chosen, not even by a draw of exactly 0
        last_positive = static_cast<int>(i);
        x -= weights[i];
        if (x <= 0.0)
            return last_positive;
    }
    // Reached when rounding leaves a rest: as a float, a total of 16777219 becomes 16777220, so a
    // draw of 1 would end with x at 1.
    return last_positive;
}
