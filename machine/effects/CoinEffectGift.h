#pragma once
#include <array>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"
#include "machine/field/ItemCollectableID.h"

/// The gift: four coins dropped in a shallow arc around the machine's "GiantItemSpawnTransform". The
/// scripted first-time coins come first, each used once ever; after them two random slots get silver
/// coins and the others distinct random special coins.
class CoinEffectGift : public Module<CoinEffectGift> {
    DECLARE_COMPONENT(CoinEffectGift)
public:
    static constexpr int NUM_OF_COINS_PER_GIFT_COIN_EFFECT = 4;
    static constexpr int MIN_NUM_SILVER_COINS_PER_GIFT_COIN_EFFECT = 2;
    /// Draws of a special coin before a repeat is accepted.
    static constexpr int MAX_SPECIAL_DRAWS = 10;
    /// (x, z) offsets of the four coins from the marker.
    static constexpr std::array<engine::Vector2, 4> GIFT_COIN_EFFECT_COIN_OFFSETS{{
        {-1.0f, 0.55f},
        {-0.35f, 0.1f},
        {0.35f, 0.1f},
        {1.0f, 0.55f},
    }};
    static constexpr const char* FTUE_ITEM_INDEX_KEY = "CoinEffectGift::FTUEItemIndex";

    /// The scripted first-time gift coins, in order (set by the scene).
    std::vector<ItemCollectableID> m_ftue_items;
    /// Where the four coins fall, as (x, z) offsets from the marker: the default arc, which a scene
    /// narrows to its board so that the outer coins land on the field and not on its edge.
    std::vector<engine::Vector2> m_coin_offsets{GIFT_COIN_EFFECT_COIN_OFFSETS.begin(),
                                                GIFT_COIN_EFFECT_COIN_OFFSETS.end()};

    /// One gift; nothing without an open machine.
    void apply();
    void load();
    void save();
    /// Logs when the offset table does not hold one entry per coin.
    void validity_checks() const;
    int FTUEItemIndex() const { return m_ftue_item_index; }

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;

private:
    void on_before_save_listener() { save(); }

    int m_ftue_item_index = 0;
};
