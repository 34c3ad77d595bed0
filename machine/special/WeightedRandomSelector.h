#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

/// A weighted choice among named groups whose weights move after each pick: the chosen group's
/// weight is divided, every other enabled group grows towards its ceiling, so a group that has not
/// come up for a while becomes ever more likely. Groups are only ever added and keep their order.
class WeightedRandomSelector {
public:
    static constexpr const char* WALL_GROUP = "Wall";
    static constexpr const char* WEIGHT_PREFIX = "CoinWeights";
    static constexpr const char* RESET_KEY = "SpecialCoinRubberBandingReset";

    struct Item {
        float Weight = 0.0f;
        float MaxWeight = 0.0f;
        bool Enabled = false;
        float BonusMultiplier = 1.0f;
        float AdjustedWeight() const { return Weight * BonusMultiplier; }
    };
    struct Entry {
        std::string name;
        Item item;
    };

    WeightedRandomSelector(float decrease_factor, float increase_percent, float increase_constant);

    /// Adds each key with its A/B initial and maximum weights ("{prefix}.{key}.Initial" / ".Max"),
    /// disabled, multiplier 1.
    void init_default_weights(const std::vector<std::string>& keys, const std::string& coin_weight_key);
    /// Ignored for an empty or known name.
    void add_item(const std::string& name, float initial_weight, float max_weight, bool enabled,
                  float bonus_multiplier);
    void enable_item(const std::string& name, bool enable);
    void set_bonus_multiplier(const std::string& name, float bonus_multiplier);

    /// Draws r in [0, total adjusted weight] from `random` and walks the enabled groups in order; the
    /// first whose adjusted weight is at least what is left of r is chosen. None without enabled
    /// groups or when rounding runs past the last one.
    std::optional<std::string> choose_item(bool update_item_weights, engine::Random& random);
    std::optional<std::string> choose_item(bool update_item_weights);
    /// The pick for the draw `r`, as `choose_item` walks it.
    std::optional<std::string> choose_item_at(float r, bool update_item_weights);
    /// The sum of the enabled groups' adjusted weights: the upper end of the draw.
    float TotalAdjustedWeight() const;
    void update_weights(const std::string& chosen_item);
    void decrease_weight(Item& item) const;
    void increase_weight(Item& item) const;
    /// Every weight back to its A/B initial weight; flags and multipliers stay.
    void reset_weights();

    /// The coin-wall rule is on and the player holds at least the coin threshold.
    static bool CoinWallCoinCountThresholdMet();

    /// Reads every group's weight, flag and multiplier from the save (absent keys keep the current
    /// value), applies the one-time reset to the initial weights and caps "Wall" under the wall rule.
    void load_state(const std::string& save_string_prefix);
    void save_state(const std::string& save_string_prefix) const;
    static std::string build_save_key(const std::string& prefix, const std::string& item,
                                      const std::string& suffix);

    const std::vector<Entry>& WeightTable() const { return m_table; }
    Item* find(const std::string& name);
    const Item* find(const std::string& name) const;

private:
    static float initial_weight(const std::string& group);
    static float max_weight(const std::string& prefix, const std::string& group);

    std::vector<Entry> m_table;
    float m_decrease_factor;
    float m_increase_percent;
    float m_increase_constant;
};
