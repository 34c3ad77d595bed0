#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

/// Child cloning, unique and weighted random numbers, chances and save counters.
class Utility {
public:
    static engine::GameObject* instantiate_child_to_parent(const engine::GameObject* template_object,
                                                           engine::GameObject* parent,
                                                           bool preserve_local_position,
                                                           bool preserve_local_rotation,
                                                           bool preserve_local_scale);
    static void add_child_to_parent(engine::GameObject* child, engine::GameObject* parent,
                                    bool preserve_local_position, bool preserve_local_rotation,
                                    bool preserve_local_scale);
    /// `count` distinct values of [start, end] in draw order, or all of them in order when count
    /// covers the range; empty when end < start.
    static std::vector<int> get_random_unique_numbers_from_range(int count, int start, int end);
    /// `count` values drawn without repeats from `list`, which loses the drawn values; a count that
    /// covers the list gives a copy of it in its own order.
    static std::vector<int> get_random_unique_numbers_from_list(int count, std::vector<int>& list);
    /// Adds `amount` to the integer under `key` in the save record and returns the new value.
    static int increment_pref(const std::string& key, int amount);
    static void automation_log_spawn_info(const std::string&, const std::string&, const std::string&) {}
    /// False for p <= 0 or p > 1 without a draw; else a draw <= p.
    static bool get_random_chance_from_0_to_1(float p);
    /// An index chosen by weight. Negative weights count as 0 and a weight of 0 is never chosen while
    /// a positive weight exists; all-zero weights give 0, an empty list 0. Throws std::overflow_error
    /// when the weights sum beyond the int range.
    static int GetWeightedRandomSelection(const std::vector<int>& weights);
};
