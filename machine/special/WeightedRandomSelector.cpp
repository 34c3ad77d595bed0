/*
 * Keeps a table of named groups and picks one at random in proportion to weight times bonus
 * multiplier, then shifts the weights so later picks even out. A pick runs from choose_item
 * through TotalAdjustedWeight and choose_item_at to update_weights, and disabled groups take no
 * part in any of these steps. Starting weights and ceilings come from A/B variables, while
 * load_state and save_state carry the changing values through the player save. The table must be
 * filled before load_state, because only groups already in it are read back.
 */
#include "machine/special/WeightedRandomSelector.h"

#include <algorithm>

#include "data/config/ABVariables.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/Random.h"

namespace {
// Joins the parts with dots, so "CoinWeights", "Wall" and "Initial" give
// "CoinWeights.Wall.Initial".
std::string ab_name(const std::string& prefix, const std::string& group, const char* suffix) {
    return prefix + "." + group + "." + suffix;
}
}  // namespace

WeightedRandomSelector::WeightedRandomSelector(float decrease_factor, float increase_percent,
                                               float increase_constant)
    : m_decrease_factor(decrease_factor),
      m_increase_percent(increase_percent),
      m_increase_constant(increase_constant) {}

float WeightedRandomSelector::initial_weight(const std::string& group) {
    return ABVariables::get_float(ab_name(WEIGHT_PREFIX, group, "Initial"), 0.0f);
}

float WeightedRandomSelector::max_weight(const std::string& prefix, const std::string& group) {
    return ABVariables::get_float(ab_name(prefix, group, "Max"), 0.0f);
}

void WeightedRandomSelector::init_default_weights(const std::vector<std::string>& keys,
                                                  const std::string& coin_weight_key) {
    // The groups start disabled, so none can be drawn until enable_item or load_state turns it on.
    for (const std::string& key : keys)
        add_item(key, ABVariables::get_float(ab_name(coin_weight_key, key, "Initial"), 0.0f),
                 max_weight(coin_weight_key, key), false, 1.0f);
}

void WeightedRandomSelector::add_item(const std::string& name, float initial, float max, bool enabled,
                                      float bonus_multiplier) {
    // Names stay unique, which lets find stop at the first match; adding a known name again keeps
    // its current weight and flag.
    if (name.empty() || find(name))
        return;
    m_table.push_back({name, {initial, max, enabled, bonus_multiplier}});
}

void WeightedRandomSelector::enable_item(const std::string& name, bool enable) {
    if (Item* item = find(name))
        item->Enabled = enable;
}

void WeightedRandomSelector::set_bonus_multiplier(const std::string& name, float bonus_multiplier) {
    if (Item* item = find(name))
        item->BonusMultiplier = bonus_multiplier;
}

std::optional<std::string> WeightedRandomSelector::choose_item(bool update_item_weights) {
    return choose_item(update_item_weights, engine::Random::Default());
}

std::optional<std::string> WeightedRandomSelector::choose_item(bool update_item_weights,
                                                               engine::Random& random) {
    // The upper end must be the same sum that choose_item_at walks through, otherwise the odds
    // would no longer match the weights.
    return choose_item_at(random.Range(0.0f, TotalAdjustedWeight()), update_item_weights);
}

// Adds the weights up afresh for each draw, so changed flags, weights and multipliers count at
// once.
float WeightedRandomSelector::TotalAdjustedWeight() const {
    float total = 0.0f;
    for (const Entry& entry : m_table)
        if (entry.item.Enabled)
            total += entry.item.AdjustedWeight();
    return total;
}

// Each enabled group owns a stretch of the range as long as its adjusted weight. With weights 2
// and 3 and r = 4, the first group fails (4 > 2), r drops to 2, and the second is chosen because 2
// <= 3.
std::optional<std::string> WeightedRandomSelector::choose_item_at(float r, bool update_item_weights) {
    std::optional<std::string> chosen;
    for (const Entry& entry : m_table) {
        if (!entry.item.Enabled)
            continue;
        const float weight = entry.item.AdjustedWeight();
        if (r <= weight) {
            chosen = entry.name;
            break;
        }
        r -= weight;
    }
    // Weights move only after the walk has ended, and a draw without a result leaves them
    // untouched.
    if (chosen && update_item_weights)
        update_weights(*chosen);
    return chosen;
}

void WeightedRandomSelector::update_weights(const std::string& chosen_item) {
    // The cap after a wall pick applies to every enabled group, as the balance rules specify.
    const bool cap_after_wall = chosen_item == WALL_GROUP && CoinWallCoinCountThresholdMet();
    // Read once before the loop, as the same cap serves every group; the 0 is never used when the
    // cap is off.
    const float wall_initial = cap_after_wall ? initial_weight(WALL_GROUP) : 0.0f;
    for (Entry& entry : m_table) {
        // A disabled group keeps its weight frozen and resumes from it when enabled again.
        if (!entry.item.Enabled)
            continue;
        if (entry.name == chosen_item)
            decrease_weight(entry.item);
        else
            increase_weight(entry.item);
        // The cap comes after the move, so growth from this pick is cut too: with a wall initial
        // of 5, a group that grew to 8 ends at 5.
        if (cap_after_wall)
            entry.item.Weight = std::min(entry.item.Weight, wall_initial);
    }
}

// A factor of zero or less leaves the weight as it is, which also rules out a division by zero.
void WeightedRandomSelector::decrease_weight(Item& item) const {
    if (m_decrease_factor > 0.0f)
        item.Weight /= m_decrease_factor;
}

// Grows by a share of the weight plus a fixed step, then stops at the ceiling. With weight 10,
// percent 0.1, constant 2 and maximum 12, the sum is 13 and the result 12.
void WeightedRandomSelector::increase_weight(Item& item) const {
    item.Weight = std::min(item.MaxWeight, m_increase_constant + item.Weight * (1.0f + m_increase_percent));
}

void WeightedRandomSelector::reset_weights() {
    for (Entry& entry : m_table)
        entry.item.Weight = initial_weight(entry.name);
}

// The coin balance is compared only when the rule is switched on.
bool WeightedRandomSelector::CoinWallCoinCountThresholdMet() {
    return ABVariables::get_bool("GameBalance.CoinWallRules", false) &&
           PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) >=
               ABVariables::get_int("GameBalance.CoinThreshold", 1000000);
}

void WeightedRandomSelector::load_state(const std::string& prefix) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (save) {
        for (Entry& entry : m_table) {
            Item& item = entry.item;
            // The current value is passed as the default, so a group without saved entries keeps
            // what it was added with.
            item.Weight = save->get_float(build_save_key(prefix, entry.name, "weight"), item.Weight);
            item.Enabled = save->get_bool(build_save_key(prefix, entry.name, "enabled"), item.Enabled);
            item.BonusMultiplier =
                save->get_float(build_save_key(prefix, entry.name, "bonus_multiplier"), item.BonusMultiplier);
        }
        // Runs after the loop so that it overrides the weights just read; the flag then lets later
        // loads keep the saved ones.
        if (!save->get_bool(RESET_KEY, false)) {
            reset_weights();
            save->set_bool(RESET_KEY, true);
        }
    }
    // Comes last so that it limits loaded and freshly reset weights alike, and it applies even
    // when there is no save.
    if (CoinWallCoinCountThresholdMet())
        if (Item* wall = find(WALL_GROUP))
            wall->Weight = std::min(wall->Weight, initial_weight(WALL_GROUP));
}

void WeightedRandomSelector::save_state(const std::string& prefix) const {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return;
    // Disabled groups are written as well, so their frozen weights survive a restart. The keys
    // must match those load_state reads.
    for (const Entry& entry : m_table) {
        save->set_float(build_save_key(prefix, entry.name, "weight"), entry.item.Weight);
        save->set_bool(build_save_key(prefix, entry.name, "enabled"), entry.item.Enabled);
        save->set_float(build_save_key(prefix, entry.name, "bonus_multiplier"), entry.item.BonusMultiplier);
    }
}

std::string WeightedRandomSelector::build_save_key(const std::string& prefix, const std::string& item,
                                                   const std::string& suffix) {
    return prefix + "." + item + "." + suffix;
}

// The pointer refers into the table's vector, so it must not be kept across add_item, which may
// move the entries.
WeightedRandomSelector::Item* WeightedRandomSelector::find(const std::string& name) {
    for (Entry& entry : m_table)
        if (entry.name == name)
            return &entry.item;
    return nullptr;
}

const WeightedRandomSelector::Item* WeightedRandomSelector::find(const std::string& name) const {
    for (const Entry& entry : m_table)
        if (entry.name == name)
            return &entry.item;
    return nullptr;
}
