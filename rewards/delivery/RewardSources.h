#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

/// What the rewards ask of the prize and badge systems, which sit above them: installed at start-up by
/// the composition root. Unset, the rewards of that kind stay pending and show no model.
struct RewardSources {
    /// Puts one prize or badge piece of the id on the current machine's field; false when none came.
    static inline std::function<bool(const std::string&)> spawn_prize;
    static inline std::function<bool(const std::string&)> spawn_badge;
    /// The display model template of a prize or badge piece id (not instantiated), or null.
    static inline std::function<engine::GameObject*(const std::string&)> prize_display_template;
    static inline std::function<engine::GameObject*(const std::string&)> badge_display_template;

    static void Reset() {
        spawn_prize = nullptr;
        spawn_badge = nullptr;
        prize_display_template = nullptr;
        badge_display_template = nullptr;
    }
};
