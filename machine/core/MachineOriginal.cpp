/*
 * Gathers the machine's coin templates into one searchable list and uses it to choose, convert and
 * display special coins. Init has to build that list before lookups by group can find anything. A
 * special spawn counts the coins on the field, reads a saved three-step counter, and then either
 * spawns a prize or has CoinConverter turn a coin into the chosen template; the choice also goes
 * to the display material. The spawn listener runs the premium cooldown and may start a further
 * conversion, which comes back to the same listener.
 */
#include "machine/core/MachineOriginal.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/device/PerformanceTracker.h"
#include "app/framework/values/WeightedObjectHelper.h"
#include "app/host/FlurryAnalysis.h"
#include "app/tutorials/CoinAttackTutorial.h"
#include "app/tutorials/TutorialManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/render/Material.h"
#include "machine/converter/CoinConverter.h"
#include "machine/special/FTUESpawnManager.h"
#include "machine/special/FeaturePrerequisite.h"
#include "prizes/lines/PrizeManager.h"

#include "engine/physics/Rigidbody.h"
#include "machine/coins/CoinManager.h"
#include "machine/field/ItemStorage.h"

// The material and the tutorial prompt are both optional: without them the coin list is still
// built and the machine starts normally.
void MachineOriginal::Init(float barrier_duration) {
    Machine::Init(barrier_duration);
    BuildCoinList();
    // A wave scale of 3 is the idle state that ResetSpecialSpawnIndicator restores later.
    if (engine::Material* material = spawnSpecialMaterial.get()) {
        material->SetFloat("_WaveScale", 3.0f);
        material->SetFloat("_ExcludeIndex", -1.0f);
    }
    // The coin-attack prompt frames the special-coin light between this machine's two markers.
    if (auto* prompt = dynamic_cast<CoinAttackTutorial*>(TutorialManager::CoinAttackTutorial())) {
        prompt->frameTopRight = indicatorTutorialLocation_TopRight;
        prompt->frameBottomLeft = indicatorTutorialLocation_BottomLeft;
    }
}

// List order matters, because get_coin_template_from_type returns the first match: a default
// template wins over a special slot of the same group. Clearing first lets the list be rebuilt at
// any time.
void MachineOriginal::BuildCoinList() {
    m_coin_list.clear();
    auto add = [this](const engine::Handle<Coin>& coin) {
        if (coin.get())  // empty template slots are skipped
            m_coin_list.push_back(coin);
    };
    for (const auto& coin : m_default_coin_template)
        add(coin);
    // Slots are added without a duplicate check, unlike the special types below, so a coin that is
    // also a default template appears twice.
    for (const auto* slot :
         {&m_giant_coin_template, &m_reward_giant_template, &m_premium_coin_template, &m_shower_coin_template,
          &m_silver_coin_template, &m_silver_burst_template, &m_wall_coin_template, &m_xp_15_template,
          &m_slot_spin_coin_template, &m_gift_coin_template, &m_instant_boost_speed_quarro_template,
          &m_instant_boost_giant_coin_shower_template, &m_instant_boost_mega_push_with_coin_wave_template,
          &m_instant_boost_jackpot_sequence_template, &m_reward_tower_template})
        add(*slot);
    // Special coins without a slot of their own (the timed-boost coins) are known by id as well.
    for (const auto& coin : m_special_coin_types)
        if (coin && std::find(m_coin_list.begin(), m_coin_list.end(), coin) == m_coin_list.end())
            add(coin);
}

// An empty list gives null, and so does a group or item that no listed coin carries. Callers have
// to handle null.
Coin* MachineOriginal::get_coin_template_from_type(const std::string& group_id, const std::string& item_id) {
    if (m_coin_list.empty())
        return nullptr;
    // Working copies, since the legacy translation below may rewrite both the group and the item.
    std::string group = group_id;
    std::string item = item_id;
    static const std::pair<const char*, const char*> kLegacyXp[] = {
        {"XP15", "15"},   {"XP30", "30"},   {"XP50", "50"},   {"XP75", "75"},
        {"XP100", "100"}, {"XP125", "125"}, {"XP150", "150"}, {"XP200", "200"}};
    for (const auto& [legacy, xp_item] : kLegacyXp)
        if (group == legacy) {
            // The legacy name decides the item, so an item id passed along with "XP75" is replaced
            // by "75". The loop can run on, because "XP" itself matches no legacy entry.
            group = "XP";
            item = xp_item;
        }
    if (group == "Gold")
        group = "Basic";
    else if (group == "Orange")
        group = "Gift";
    else if (group == "Teal")
        group = "Wall";
    // With an empty item any coin of the group will do: "XP" with no item gives whichever XP coin
    // stands first in the list.
    for (const auto& handle : m_coin_list) {
        Coin* coin = handle.get();
        if (coin && coin->GroupId() == group && (item.empty() || coin->ItemId() == item))
            return coin;
    }
    return nullptr;
}

// ---- special coins ----

namespace {
// Without a progression the upgrade counts as 0, so callers get the lowest allowance and not an
// error.
float upgrade_value(UpgradeType type) {
    const Progression* progression = Progression::Instance();
    return progression ? progression->GetUpgradePropertyByType(type) : 0.0f;
}
}  // namespace

// Registers one group for each filled slot; empty slots are left out of the choice altogether.
// Without a selector nothing is set up.
void MachineOriginal::init_default_rubber_banding_coin_weights() {
    WeightedRandomSelector* selector = RandomCoinSelector();
    if (!selector)
        return;
    std::vector<std::string> groups;
    for (const auto* slot : {&m_shower_coin_template, &m_premium_coin_template, &m_gift_coin_template,
                             &m_reward_giant_template, &m_silver_coin_template, &m_silver_burst_template,
                             &m_wall_coin_template, &m_xp_15_template, &m_slot_spin_coin_template})
        if (const Coin* coin = slot->get())
            groups.push_back(coin->GroupId());
    selector->init_default_weights(groups, WeightedRandomSelector::WEIGHT_PREFIX);
    // The XP group starts with a multiplier of 0. Each rubber-banded choice then sets it to the
    // number of XP coins available at that moment.
    if (const Coin* xp = m_xp_15_template.get())
        selector->set_bonus_multiplier(xp->GroupId(), 0.0f);
}

// Prerequisites are tested on every call, so an XP coin unlocked during play joins the next choice
// without a rebuild of the list.
std::vector<Coin*> MachineOriginal::get_available_xp_coin_types() const {
    std::vector<Coin*> xp;
    for (const auto& handle : m_coin_list)
        if (Coin* coin = handle.get(); coin && coin->IsCategoryXpCoin() &&
                                       FeaturePrerequisite::are_feature_prerequisites_met(coin->gameObject()))
            xp.push_back(coin);
    return xp;
}

// Uses the rubber-banded choice when it is enabled and a selector exists. Otherwise it draws from
// a candidate list built afresh on each call, where `update_weights` has no effect.
Coin* MachineOriginal::get_random_special_coin_template(bool update_weights) {
    if (SpecialCoinRubberBandingEnabled() && RandomCoinSelector())
        return get_random_special_coin_template_rubberbanded(update_weights);
    std::vector<Coin*> candidates;
    auto add = [&candidates](Coin* coin) {
        if (coin)
            candidates.push_back(coin);
    };
    for (const auto& handle : m_special_coin_types)
        add(handle.get());
    for (Coin* xp : get_available_xp_coin_types())
        add(xp);
    add(m_silver_burst_template.get());
    // Here the wall coin depends on the wall being fully lowered, while the rubber-banded choice
    // tests the coin's feature prerequisites instead.
    if (get_coin_wall_status() == CoinWall::WallState::FullyLowered)
        add(m_wall_coin_template.get());
    // The slot-spin coin joins once the slot machine page is unlocked; the game has no slot machine
    // page yet, so it never does.
    const Progression* progression = Progression::Instance();
    // The two VIP coins join independently of each other, and neither joins without VIP data.
    if (const auto vip = progression ? progression->CurrentVIPData() : nullptr) {
        if (vip->bonus_coin)
            add(m_instant_boost_speed_quarro_template.get());
        if (vip->megapush_coin)
            add(m_instant_boost_mega_push_with_coin_wave_template.get());
    }
    return WeightedObjectHelper::get_random_weighted_entry(candidates);
}

// Eligibility and the XP multiplier are refreshed before the selector draws, so that it never
// works with the state of an earlier call. The draw yields a group, which is then turned into a
// template.
Coin* MachineOriginal::get_random_special_coin_template_rubberbanded(bool update_weights) {
    WeightedRandomSelector* selector = RandomCoinSelector();
    if (!selector)
        return nullptr;
    const std::vector<Coin*> xp = get_available_xp_coin_types();
    if (const Coin* premium = m_premium_coin_template.get())
        selector->enable_item(premium->GroupId(), CanSpawnPremiumCurrencyCoin());
    if (const Coin* wall = m_wall_coin_template.get())
        selector->enable_item(wall->GroupId(),
                              FeaturePrerequisite::are_feature_prerequisites_met(wall->gameObject()));
    // One selector entry stands for all XP coins. With three of them available its multiplier is
    // 3; with none the entry is disabled.
    const Coin* xp_template = m_xp_15_template.get();
    if (xp_template) {
        selector->enable_item(xp_template->GroupId(), !xp.empty());
        selector->set_bonus_multiplier(xp_template->GroupId(), static_cast<float>(xp.size()));
    }
    const std::optional<std::string> group = selector->choose_item(update_weights);
    if (!group)
        return nullptr;
    // XP is resolved from the available coins. The general lookup below, given no item, would
    // return the first listed XP coin each time, even one whose prerequisites are not met.
    if (xp_template && *group == xp_template->GroupId())
        return xp.empty() ? nullptr : get_random_coin_from_list(xp);
    return get_coin_template_from_type(*group, "");
}

// Runs one step of the cycle: steps 0 and 1 convert a coin, step 2 tries a prize first. Without a
// save the counter reads 0 on every call, so the prize step is never reached.
void MachineOriginal::spawn_special() {
    ItemStorage* storage = ItemStorage::Instance();
    int specials = 0;
    int reds = 0;
    // Without a storage both counts stay 0, as if the field were empty.
    if (storage) {
        for (const ItemCollectable* item : storage->CollectablesOnField()) {
            if (item->SystemId() != "Coin")
                continue;
            const std::string& group = item->GroupId();
            // Basic, silver and seasonal coins do not use up the special allowance. A red coin
            // counts both as a special and as a red.
            if (group != "Basic" && group != "Silver" && group != "Seasonal")
                ++specials;
            if (group == "Red")
                ++reds;
        }
    }
    const float allowance = upgrade_value(UpgradeType::SpecialCoinOnFieldExtra);
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    const int counter = save ? save->record().specialdropcounter() : 0;
    // The second modulo keeps the step within 0 to 2 even for a negative saved counter: -1 gives
    // -1, then 2, then 2. A counter of 5 also gives 2.
    const int step = ((counter % SPECIAL_DROP_CYCLE) + SPECIAL_DROP_CYCLE) % SPECIAL_DROP_CYCLE;

    bool done = false;
    // When no prize can be spawned, `done` stays false and the step falls back to a coin
    // conversion.
    if (step == PRIZE_SPAWN_REQUIREMENT) {
        if (PrizeManager* prizes = PrizeManager::Instance())
            if (ItemCollectable* prize = prizes->spawn_random_prize_within_limits(
                    identifier, PrizeManager::PrizeSpawnType::Normal)) {
                UpdateSpecialSpawnDisplay(prize);
                ++m_special_spawn_counts[PRIZE_SPAWN_KEY];
                done = true;
            }
    }
    if (!done)
        convert_for_special_spawn(specials, reds, allowance, storage);

    // The counter moves on even when nothing was spawned or converted, so a failed step is not
    // retried. Saving the reduced value keeps it within 0 to 2; step 2 wraps to 0.
    if (save)
        save->record().set_specialdropcounter((step + 1) % SPECIAL_DROP_CYCLE);
    PerformanceTracker::Count(&PerformanceTracker::specialOccurCount);
}

// Converts at most one coin. A scripted coin ignores the allowance and the counts, which only
// steer the free choice.
void MachineOriginal::convert_for_special_spawn(int specials, int reds, float allowance,
                                                const ItemStorage* storage) {
    ItemCollectable* displayed = nullptr;
    Coin* converted = nullptr;
    FTUESpawnManager* ftue = FTUESpawnManager::Instance();
    const int ftue_index = ftue ? ftue->CurrentCoinIndex() : -1;
    const FTUECoinSpawn* scripted = ftue ? ftue->get_next_coin() : nullptr;
    const engine::GameObject* scripted_template = scripted ? scripted->Coin() : nullptr;
    // A scripted entry whose template has no Coin component is passed over, and the free choice
    // runs instead.
    if (scripted_template && scripted_template->GetComponent<Coin>()) {
        converted = CoinConverter::convert_closest_coin_to_specific_special(
            scripted->SpawnPoint(), scripted_template, CoinSpawnType::FTUE, ftue_index);
        displayed = scripted_template->GetComponent<Coin>();
    } else {
        Coin* chosen = nullptr;
        const int coins = storage ? storage->NumCoinsOnBoard() : 0;
        // The comparison includes equality: with an allowance of 2, two specials on the field
        // still permit another, while three give a silver coin. Within the allowance, 61 coins and
        // no red bring the reward giant; 60 coins, or one red, lead to the random choice.
        if (allowance >= static_cast<float>(specials))
            chosen = (reds > 0 || coins <= REWARD_GIANT_COIN_COUNT) ? get_random_special_coin_template(true)
                                                                    : m_reward_giant_template.get();
        else
            chosen = get_coin_template_from_type("Silver", "");
        if (!chosen) {
            // No template to turn a coin into: this step of the cycle passes without a conversion.
            engine::Log::Warning(
                "MachineOriginal: the special spawn found no coin template; nothing converted");
            return;
        }
        converted = CoinConverter::convert_random_coin_to_specific_special(chosen->gameObject(),
                                                                           CoinSpawnType::Normal);
        displayed = chosen;
    }
    // The display is updated before the result is checked, so it shows the chosen coin even when
    // no coin could be converted.
    UpdateSpecialSpawnDisplay(displayed);
    if (!converted)
        return;
    // Counts by the group of the coin actually made, so a failed conversion is not counted.
    ++m_special_spawn_counts[converted->GroupId()];
    const int level = Progression::CurrentPlayerLevel();
    // Only levels below 50 are logged, and only for a coin that has a data row, because the row
    // supplies the name.
    if (const auto& row = converted->ItemData(); row && level < ANALYTICS_LEVEL_LIMIT)
        if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
            analytics->LogSpawnSpecialCoin(row->name, level);
}

// Each spawn of another kind raises the cooldown by one until CanSpawnPremiumCurrencyCoin allows a
// request; a premium spawn sets it back to 0. While a request is in progress the cooldown stands
// still.
void MachineOriginal::on_special_coin_spawned_listener(const std::string& coin_type, const std::string&,
                                                       CoinSpawnType) {
    if (coin_type == PREMIUM_COIN_TYPE) {
        set_PremiumCoinCooldown(0);
        spawnPremiumCurrencyInProgress = false;
    } else if (!spawnPremiumCurrencyInProgress) {
        set_PremiumCoinCooldown(PremiumCoinCooldown() + 1);
        if (CanSpawnPremiumCurrencyCoin()) {
            PerformanceTracker::Count(&PerformanceTracker::cashOccurCount);
            // Has to be set before the conversion, whose nested call could otherwise raise the
            // cooldown and start a second request.
            spawnPremiumCurrencyInProgress = true;
            const Coin* premium = m_premium_coin_template.get();
            // The conversion re-enters this listener with the premium kind and resets the cooldown.
            // When it finds no coin (or there is no template) the request is over all the same, so
            // the flag never holds the cooldown for good.
            if (!premium || !CoinConverter::convert_random_coin_to_specific_special(premium->gameObject(),
                                                                                    CoinSpawnType::Normal))
                spawnPremiumCurrencyInProgress = false;
        }
    }
    // Reached on every path. After a nested premium spawn it writes the cooldown as that call left
    // it, because the value is read again here and not kept from before the conversion.
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->record().set_premiumcoincooldown(PremiumCoinCooldown());
}

// Converts one random coin to silver, outside the spawn cycle: neither the step counter nor the
// spawn counts change here.
void MachineOriginal::on_silver_bonus_listener() {
    if (const Coin* silver = get_coin_template_from_type("Silver", ""))
        CoinConverter::convert_random_coin_to_specific_special(silver->gameObject(), CoinSpawnType::Normal);
}

// Callers must carry on with the returned coin, which may be a replacement. If the chance fails,
// the silver template is missing or the conversion yields nothing, the landed coin itself comes
// back; null in gives null out.
Coin* MachineOriginal::handle_basic_coin_landing_conversion(Coin* landed_coin) {
    if (!landed_coin || !can_change_basic_to_silver_on_landing())
        return landed_coin;
    const Coin* silver = get_coin_template_from_type("Silver", "");
    if (!silver)
        return landed_coin;
    // The landed coin's FTUE index is handed on to its replacement.
    Coin* replacement = CoinConverter::convert_coin_to_special(
        landed_coin, silver->gameObject(), CoinSpawnType::SilverBonus, landed_coin->FTUEIndex());
    return replacement ? replacement : landed_coin;
}

// A "Hat" prize gives 23 and a coin with data id "1008" gives 6. An unknown item gives 0, which is
// also the entry for "Car", so 0 does not prove that nothing was found.
int MachineOriginal::SpecialSpawnPictureIndex(const ItemCollectable* item) {
    if (!item)
        return 0;
    static const std::map<std::string, int> kPrizeGroups = {
        {"Lighter", 1}, {"Lipstick", 2}, {"Dagger", 3}, {"Guitar", 4},  {"Marmot", 5}, {"Pinata", 7},
        {"Gyro", 8},    {"Plane", 9},    {"Ring", 10},  {"Camera", 13}, {"Hat", 23},   {"Car", 0}};
    static const std::map<std::string, int> kCoinIds = {
        {"1003", 11}, {"1007", 19}, {"1008", 6},  {"1009", 16}, {"1010", 26}, {"1011", 25},
        {"1012", 24}, {"1014", 17}, {"1015", 18}, {"1016", 27}, {"1030", 30}};
    const bool is_prize = item->SystemId() == "Prize";
    const auto& table = is_prize ? kPrizeGroups : kCoinIds;
    const auto found = table.find(is_prize ? item->GroupId() : item->DataID());
    return found == table.end() ? 0 : found->second;
}

void MachineOriginal::UpdateSpecialSpawnDisplay(ItemCollectable* item) {
    if (!item)
        return;
    // Scale 0 ends the idle wave, and the offset selects the picture: a "Guitar" prize sets it to
    // 4.
    if (engine::Material* material = spawnSpecialMaterial.get()) {
        material->SetFloat("_WaveScale", 0.0f);
        material->SetFloat("_WaveOffset", static_cast<float>(SpecialSpawnPictureIndex(item)));
    }
}

// Only the scale is restored; the offset keeps the last picture's index until the next update.
void MachineOriginal::ResetSpecialSpawnIndicator() {
    if (engine::Material* material = spawnSpecialMaterial.get())
        material->SetFloat("_WaveScale", 3.0f);
}

// Does nothing unless the id finds a template and the machine offers a marker. The coin is spawned
// directly, so no coin on the field is converted.
void MachineOriginal::DebugSpawnCoin() {
    const engine::GameObject* coin_template = GetCoinTemplateByID(debug_SpawnCoin);
    const engine::Transform* marker = get_random_transform({});
    if (!coin_template || !marker)
        return;
    Coin::spawn(coin_template, marker->position(), engine::Quaternion::identity(),
                CoinSpawnType::RewardedChest, false);
}
