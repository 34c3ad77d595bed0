/*
 * Drops one gift of coins around a marker of the open machine. Each slot takes the next scripted
 * first-time coin while any remain, then silver if the slot was drawn for it, else a random
 * special coin. The place in the scripted list is the state kept between gifts: it is read from
 * the player save on initialization and written back by the before-save listener.
 */
#include "machine/effects/CoinEffectGift.h"

#include <algorithm>
#include <optional>

#include "app/framework/resources/Utility.h"
#include "app/startup/GameShell.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/effects/EffectsMachine.h"

void CoinEffectGift::AttemptToInitialize() {
    load();
    GameShell::on_before_save_event.Add(this, &CoinEffectGift::on_before_save_listener);
}

void CoinEffectGift::AttemptToTeardown() {
    GameShell::on_before_save_event.Remove(this, &CoinEffectGift::on_before_save_listener);
}

void CoinEffectGift::load() {
    if (const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave())
        m_ftue_item_index = record->get_int(FTUE_ITEM_INDEX_KEY, 0);
}

void CoinEffectGift::save() {
    if (SavedDataManager::PlayerSave* record = SavedDataManager::playerSave())
        record->set_int(FTUE_ITEM_INDEX_KEY, m_ftue_item_index);
}

void CoinEffectGift::validity_checks() const {
    if (m_coin_offsets.size() != NUM_OF_COINS_PER_GIFT_COIN_EFFECT)
        engine::Log::Error(
            "CoinEffectGift: GIFT_COIN_EFFECT_COIN_OFFSETS.Length != NUM_OF_COINS_PER_GIFT_COIN_EFFECT!");
}

void CoinEffectGift::apply() {
    Machine* machine = EffectsMachine();
    if (!machine)
        return;
    const engine::Quaternion rotation = machine->get_named_transform("ItemSpawnTransform")->rotation();
    const engine::Vector3 centre = machine->get_named_transform("GiantItemSpawnTransform")->position();
    std::vector<const Coin*> chosen;
    std::optional<std::vector<int>> silver_slots;
    // The smaller count bounds the loop, so a scene table with three offsets drops three coins and
    // is never read past its end.
    const int slots = std::min(NUM_OF_COINS_PER_GIFT_COIN_EFFECT, static_cast<int>(m_coin_offsets.size()));
    for (int i = 0; i < slots; ++i) {
        const engine::Vector2 offset = m_coin_offsets[static_cast<size_t>(i)];
        const engine::Vector3 position = centre + engine::Vector3{offset.x, 0.0f, offset.y};
        const engine::GameObject* coin_template = nullptr;
        // The index advances per coin, not per gift: with six scripted coins the second gift uses
        // 4 and 5 in its first two slots and fills the other two from the branch below.
        if (m_ftue_item_index >= 0 && m_ftue_item_index < static_cast<int>(m_ftue_items.size())) {
            coin_template = machine->get_coin_template(m_ftue_items[static_cast<size_t>(m_ftue_item_index)]);
            ++m_ftue_item_index;
        } else {
            // Drawn once per gift, at the first slot past the scripted coins, so the remaining
            // slots share one set of silver positions.
            if (!silver_slots)
                silver_slots = Utility::get_random_unique_numbers_from_range(
                    MIN_NUM_SILVER_COINS_PER_GIFT_COIN_EFFECT, 0, NUM_OF_COINS_PER_GIFT_COIN_EFFECT - 1);
            const Coin* silver = machine->get_coin_template_from_type("Silver", "");
            if (silver && std::find(silver_slots->begin(), silver_slots->end(), i) != silver_slots->end()) {
                coin_template = silver->gameObject();
            } else {
                const Coin* special = nullptr;
                // Redraws while the coin was already chosen in this gift. After ten repeats the
                // last draw is used anyway, so a small pool of special coins cannot hang the loop.
                for (int draw = 0; draw < MAX_SPECIAL_DRAWS; ++draw) {
                    special = machine->get_random_special_coin_template(false);
                    if (std::find(chosen.begin(), chosen.end(), special) == chosen.end()) {
                        chosen.push_back(special);
                        break;
                    }
                }
                coin_template = special ? special->gameObject() : nullptr;
            }
        }
        if (coin_template)
            Coin::spawn(coin_template, position, rotation, CoinSpawnType::GiftEffect, false, false, -1,
                        false);
    }
}
