#pragma once
#include "app/modules/Module.h"
#include "data/progression/NoCoinCounter.h"
#include "engine/core/Core.h"
#include "engine/platform/PlayerPrefs.h"

class Coin;
enum class PlayerResourceType;
enum class PlayerResourceChangeType;

/// Paid coin drops: a touch on a drop zone charges the drop price and drops a coin above the touched
/// point; a player who cannot pay sees the out-of-coins dialog, at most once a second.
class CoinDropSystem : public Module<CoinDropSystem> {
    DECLARE_COMPONENT(CoinDropSystem)
public:
    enum class CanDropCoinResult {
        CanDropNormalCoin = 0,
        CanDropGiftCoin = 1,
        NoCoins = 2,
        NoDropIndicators = 3
    };

    /// Added to the touched point to place the new coin.
    static const engine::Vector3 COIN_DROP_OFFSET;
    /// Game seconds during which the out-of-coins dialog does not show again.
    static constexpr float OUT_OF_COINS_DIALOG_COOLDOWN = 1.0f;
    static constexpr const char* kNoCoinCounterKey = NoCoinCounter::KEY;

    /// Raised with every coin the player drops.
    static inline engine::Event<Coin*> coin_drop_event;
    /// Raised on every drop the player cannot pay.
    static inline engine::Event<> on_out_of_coins_event;

    /// One paid drop at the touched point.
    void drop_coin(engine::Vector3 hit_position_vector);
    CanDropCoinResult can_user_drop_coin(const engine::Vector3& point, int cost_to_drop) const;
    /// Starts the dialog cooldown.
    void on_player_consumed_all_coins();

    /// Drops that left exactly 0 coins since the last level-up (preference "NoCoin::Counter").
    static int PlayerConsumeAllGoldCounter() { return NoCoinCounter::Get(); }
    static void set_PlayerConsumeAllGoldCounter(int count) { NoCoinCounter::Set(count); }
    static bool OutOfCoinsEffectActive() { return s_out_of_coins_effect_active; }
    static void set_OutOfCoinsEffectActive(bool active) { s_out_of_coins_effect_active = active; }
    static bool OutOfDropsEffectActive() { return s_out_of_drops_effect_active; }
    static void set_OutOfDropsEffectActive(bool active) { s_out_of_drops_effect_active = active; }

    bool DialogCooldownActive() const { return m_show_out_of_coins_dialog_cooldown_period_active; }
    /// How often the out-of-coins dialog was asked to show in this run.
    int OutOfCoinsDialogCount() const { return m_out_of_coins_dialog_count; }

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;

private:
    void HandleOutOfCoins();
    void ShowNotEnoughCoinDialog();
    void start_out_of_coins_temporary_status_routine();
    engine::Routine out_of_coins_temporary_status_routine();
    void on_player_resource_changed(PlayerResourceType type, int delta, PlayerResourceChangeType reason);

    bool m_show_out_of_coins_dialog_cooldown_period_active = false;
    int m_out_of_coins_dialog_count = 0;
    static inline bool s_out_of_coins_effect_active = false;
    static inline bool s_out_of_drops_effect_active = false;
};
