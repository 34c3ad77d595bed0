#pragma once
#include <string>

#include "engine/core/Core.h"
#include "machine/coins/CoinSpawnType.h"

class Coin;

/// Turns a basic coin on the field into another coin in place: the new coin takes the old one's pose
/// and motion, the old one leaves the field, and the conversion is announced. It chooses a random
/// basic coin away from the side edges, or the basic coin nearest a point.
class CoinConverter {
public:
    static constexpr int COIN_SEARCH_MAX_LOOP_FAILSAFE = 20;
    static constexpr float COIN_ON_EDGE_TX_THRESHOLD = 0.75f;
    /// Conversions started from inside the conversion event may nest this deep.
    static constexpr int MAX_NESTED_CONVERSIONS = 8;

    /// (new coin's kind, its group, spawn type), after every successful conversion.
    static inline engine::Event<std::string, std::string, CoinSpawnType> on_special_coin_spawned_event;

    /// A random basic coin turned into `coin_template`; none when there is no coin to turn or the
    /// conversion failed.
    static Coin* convert_random_coin_to_specific_special(const engine::GameObject* coin_template,
                                                         CoinSpawnType spawn_type);
    /// The basic coin nearest `point` turned into `coin_template`; none as above.
    static Coin* convert_closest_coin_to_specific_special(const engine::Vector3& point,
                                                          const engine::GameObject* coin_template,
                                                          CoinSpawnType spawn_type, int ftue_index);
    /// The new coin; none when `coin_to_convert` is none; `coin_to_convert` unchanged when the template
    /// is none. When the spawn fails the old coin stays on the field untouched and the answer is none.
    static Coin* convert_coin_to_special(Coin* coin_to_convert, const engine::GameObject* coin_template,
                                         CoinSpawnType spawn_type, int ftue_index);

    /// Below the coin threshold a random basic coin (walking on past the edges), from it the basic coin
    /// nearest a random point of the front area.
    static Coin* get_random_coin_to_convert();
    /// The first of up to 20 basic coins after `original_index` (wrapping) within the centre band.
    static Coin* find_coin_not_on_edge(int original_index, int num_coins);
    /// The basic coin nearest `point`; the earlier of two equally near ones.
    static Coin* get_closest_coin_to_point(const engine::Vector3& point);

    static void ResetStatics() { on_special_coin_spawned_event.Clear(); }

private:
    static inline int s_nesting = 0;
};
