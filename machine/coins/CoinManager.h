#pragma once
#include <string>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

class Coin;
class ItemCollectable;

/// The coin system behind the coin hub: handles collected, guttered and discarded coins, raises the
/// coin events, returns coins to the pool and keeps a special coin on the field.
class CoinManager : public Module<CoinManager> {
    DECLARE_COMPONENT(CoinManager)
public:
    static constexpr const char* ITEM_SYSTEM_IDENTIFIER = "Coin";
    static constexpr int BONUS_COINS_ON_SPECIAL_DELETE_THRESHOLD = 0;
    /// The floating number of a payout rises from this far above the collected coin.
    static constexpr float NUMBER_HEIGHT_ABOVE_COIN = 1.5f;
    static constexpr engine::Color NUMBER_COLOR{0.0f, 0.99f, 0.255f, 1.0f};

    /// (coin, coins gained by its collection, rescued from the gutter).
    static inline engine::Event<Coin*, int, bool> on_coin_collected_event;
    static inline engine::Event<Coin*> on_coin_guttered_event;

    /// The coin system's create function: with a current machine, a coin of (group, item).
    ItemCollectable* create_item(const std::string& group, const std::string& item, bool display_only);
    void collect_item(ItemCollectable* item);
    void gutter_item(ItemCollectable* item);
    void discard_item(ItemCollectable* item);
    void delist_item(ItemCollectable*) {}
    void Init() {}

    /// Pays the coin out and takes it off the field; returns the coins its collection brought the wallet.
    int process_coin_collected(Coin* coin, bool rescued_from_gutter);
    void process_rescued_coin_from_gutter(Coin* coin) { process_coin_collected(coin, true); }
    void process_guttered_coin(Coin* coin);
    /// Takes a coin off the field into its pool; a special coin leaving may bring the next one.
    void remove_coin(engine::GameObject* coin_object);
    /// Once a machine is loaded: with no special coin left on the field, the machine spawns one.
    void guarantee_minimum_special_coin_count();
    bool redeemed_coin_via_recover_bonus(Coin* coin);

    static void ResetStatics();

    /// The "+N" of a payout, floating up from above the coin's world position; nothing for no coins.
    static void ShowCollectedNumber(const engine::Vector3& coin_position, int coins);
};
