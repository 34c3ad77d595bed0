#pragma once
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "machine/special/FTUECoinSpawn.h"

/// The scripted special coins and prizes of a new player's first spawns. Each list is served in order,
/// one entry per request; how far each has been served is saved with the game.
class FTUESpawnManager : public Module<FTUESpawnManager> {
    DECLARE_COMPONENT(FTUESpawnManager)
public:
    static constexpr const char* COIN_INDEX_KEY = "FTUESpawnManager.CoinIndexKey";
    static constexpr const char* PRIZE_INDEX_KEY = "FTUESpawnManager.PrizeIndexKey";
    static constexpr const char* NORMAL_SPAWN = "Normal Spawn";

    /// (category, action, element) of a scripted item; nothing raises it in the game.
    static inline engine::Event<std::string, std::string, std::string> on_ftue_item_resolved_event;

    std::vector<FTUECoinSpawn> m_coin_list;
    /// Prize templates.
    std::vector<engine::Handle<engine::GameObject>> m_prize_list;

    /// The next scripted coin, advancing the index; none once the list is served.
    const FTUECoinSpawn* get_next_coin();
    /// The next scripted prize template, advancing the index; none once the list is served (a missing
    /// template consumes its index too).
    const engine::GameObject* get_next_prize();
    int CurrentCoinIndex() const { return m_next_coin_index; }
    int CurrentPrizeIndex() const { return m_next_prize_index; }
    std::string NextCoinName() const;
    std::string NextPrizeName() const;
    void save() const;

protected:
    void AttemptToInitialize() override;

private:
    void on_before_save_listener() { save(); }

    int m_next_coin_index = 0;
    int m_next_prize_index = 0;
};
