#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

class Coin;
class TimedBoostBonusMode;

/// The bonus meter behind the special-coin light. Coins collected in quick succession on the main
/// screen form a batch; a batch closes once more than a second of game time has passed since its last
/// coin and adds its points. When the meter reaches its requirement it empties (the surplus is lost)
/// and asks the machine for a special spawn.
class CoinBonusSystem : public Module<CoinBonusSystem> {
    DECLARE_COMPONENT(CoinBonusSystem)
public:
    static constexpr float BATCH_GAP_SECONDS = 1.0f;
    static constexpr int FIRST_PRIZE_REQUIREMENT = 40;
    static constexpr std::array<int, 7> MULTICOIN_BONUS_INCREMENTS{0, 11, 23, 36, 50, 65, 81};
    static constexpr std::array<int, 7> RIDE_PIECE_MULTICOIN_BONUS_INCREMENTS{0, 7, 16, 25, 35, 45, 56};
    static constexpr const char* POPUP_STYLE = "OriginalMachine";

    static inline engine::Event<> on_spawn_special_event;
    static inline engine::Event<> on_silver_bonus_event;
    static inline engine::Event<int> on_multicoin_bonus_event;
    static inline engine::Event<> OnCoinAttackEvent;
    static inline engine::Handle<TimedBoostBonusMode> s_timed_boost_bonus_mode;

    /// 40 until the first prize ever spawned, then the `SpecialCoinAppearFrequency` value truncated;
    /// never below 1, so the light never divides by zero and the meter never fires on every batch.
    int BonusCounterRequirement() const;
    /// The requirement from the `SpecialCoinAppearFrequency` value: truncated, at least 1.
    static int RequirementFromFrequency(float frequency);
    int BonusCounter() const { return m_bonus_counter; }
    /// Stores the points, draws the light and writes the save.
    void set_BonusCounter(int value);
    int CoinsInOpenBatch() const { return m_coins_collected_since_last_bonus; }

    void on_coin_collected_listener(Coin* coin, int coins_earned, bool rescued_from_gutter);
    /// The batch bookkeeping without the GUI-mode test.
    void track_coin_collection_for_bonus(Coin* coin);
    void play_coin_bonus(int count, const Coin* coin);
    /// Adds a closed batch's points; see the class comment.
    void increment_bonus_counter(int count);
    void popup_animation_done_listener(std::string popup_id);
    /// The points a batch of `count` adds with the bonus-mode `factor` (round half to even).
    static int BatchPoints(int count, bool ride_piece_on_board, float factor);

    /// Forgets the static events and the boost (a new run in the same process).
    static void ResetStatics();

    /// Bonus mode's special-points factor (1 without it).
    static float BonusModeFactor();
    /// Bonus mode's silver-coin factor: how much likelier a landing coin turns silver (1 without it).
    static float BonusModeSilverFactor();
    /// Makes `listener` (owned by `owner`, replacing its earlier one) bonus mode's active-changed
    /// listener; false without bonus mode.
    static bool ListenToBonusModeActiveChanged(const engine::Object* owner,
                                               std::function<void(bool)> listener);

    void Update() override;

protected:
    void AttemptToInitialize() override;

private:
    /// The registry's bonus-mode boost, looked up once it exists.
    static TimedBoostBonusMode* BonusMode();
    void join_batch(Coin* coin);

    int m_bonus_counter = 0;
    int m_coins_collected_since_last_bonus = 0;
    float m_time_of_last_coin_bonus = 0.0f;
};
