#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "machine/tower/CoinTower.h"

class Coin;
class CoinTowerDoor;

/// The coin tower: a column of 100 coins that rises out of the door in the machine's floor, stands as
/// one rigid body pushed by the plow, tips once pushed past the front of the door, scatters its coins
/// when it hits the collapse trigger, and 1.5 s later pays every coin that left the field (the others
/// become ordinary coins). Requests made while a tower stands are queued. Its state survives restarts.
class CoinTowerCreator : public Module<CoinTowerCreator> {
    DECLARE_COMPONENT(CoinTowerCreator)
public:
    enum class CoinTowerState {
        NoCoinTower = 1,
        Generating = 2,
        Intact = 3,
        EnterCollapseZone = 4,
        Collapse = 5
    };

    static constexpr float COIN_RADIUS = 0.158f;
    static constexpr float COIN_HEIGHT = 0.07f;
    static constexpr float FINAL_Y_OFFSET = 0.05f;
    static constexpr float DOOR_RADIUS = 0.5f;
    static constexpr float DOOR_Z_OFFSET = -1.55f;
    static constexpr int COIN_COUNT_PER_STACK = 5;
    static constexpr int COIN_STACK_COUNT = 20;
    static constexpr int COIN_COUNT = COIN_COUNT_PER_STACK * COIN_STACK_COUNT;
    /// Where the tower is built, below the floor.
    static constexpr float BUILD_Y = -3.4f;
    /// The tower may tip once its z is below this.
    static constexpr float COLLAPSE_ZONE_Z = -1.6f;
    /// The payout's floating number is drawn this many times the size of a coin's.
    static constexpr float PAYOUT_NUMBER_SIZE = 1.6f;
    static constexpr float RISE_SECONDS = 2.0f;
    static constexpr float OVERLAP_PAUSE_SECONDS = 2.0f;
    static constexpr float PAYOUT_DELAY_SECONDS = 1.5f;
    /// Distance of a tower coin's centre from the tower's axis.
    static constexpr float STACK_RADIUS = 0.26880568f;
    static constexpr int MIN_LEVEL = 9;
    static constexpr int PREMIUM_COINS_FOR_TOWER = 3;
    static constexpr int MAX_PRIMARY_CURRENCY_FOR_TOWER = 30;
    static constexpr const char* TOWER_COIN_ID = "1017";
    static constexpr const char* PREMIUM_COIN_ID = "1008";

    static constexpr const char* CoinTowerStateSaveKey = "CoinTowerState";
    static constexpr const char* PositionSaveKeyBase = "CoinTowerState";
    static constexpr const char* PremiumCounterSaveKey = "CoinTower::PremiumCurrencyCounter";
    static constexpr const char* PendingTowerCountSaveKey = "CoinTower::PendingTowerCount";

    /// Raised with the number of coins paid out after each collapse.
    static inline engine::Event<int> on_coin_tower_collected_event;

    // Scene data.
    float angleBetweenLayer = 5.0f;
    /// The object stacked into the tower: a rigid body with a collider (not a game coin).
    engine::Handle<engine::GameObject> coinTemplate;
    std::shared_ptr<engine::PhysicMaterial> coinTowerPhysicMaterial;
    /// The platform that rises with the tower.
    engine::Handle<engine::Transform> baseItem;
    float collapseRotBound_01 = 358.0f;
    float collapseRotBound_02 = 2.0f;
    float collapsePosZ = -1.65f;
    // Hooks into the field and the HUD. Each one left empty does the game's own thing: the replacement
    // is the machine's default coin spawned in place (spawn type DEBUG), the tower coin is a random basic
    // coin converted to the template of `TOWER_COIN_ID`, and the payout number is only logged.
    /// Puts an ordinary coin where a tower coin still lies in the machine at the payout (world pose).
    std::function<void(engine::Vector3, engine::Quaternion)> spawnReplacementCoin;
    /// Turns a random basic coin on the field into the tower coin.
    std::function<void()> bringTowerCoin;

    CoinTowerState CurrentState() const { return currentSate; }
    /// A tower is rising, standing or tipping.
    bool CurrentHasCoinTower() const;
    /// Requests a tower; `onDisplayComplete` runs once it stands. While one stands the request is queued
    /// (true) and keeps its completion until its own tower stands. False when the tower could not be
    /// built; `onDisplayComplete` then never runs.
    bool DisplayCoinTower(std::function<void()> onDisplayComplete = nullptr);
    /// Collapses a tower in the collapse zone; `hitPos` is the centre of the burst (the tower's middle
    /// when not given).
    void CollapseCoinTower(const engine::Vector3* hitPos = nullptr);
    void HandleCoinTowerReward();
    /// Raises the next queued tower, if any, with the completion its request left.
    void HandlePendingTower();
    bool CreateTower();
    bool ChangeOverlapColliderLayer(float radius);
    void ResetOverlapColliderLayer();
    /// Before every save: pays a collapse that is still waiting (and writes what the payout changed
    /// again), then writes the tower's state.
    void SaveCoinTowerOnFiled();
    void LoadCoinTowerOnFiled();
    /// The tower-coin trigger, listening to the coin manager's collected event.
    void on_coin_collected_listener(Coin* coin, int coins_earned, bool rescued_from_gutter);
    /// The tower-coin trigger for a collected coin of that DataID.
    void OnCoinCollected(const std::string& data_id);

    int PendingCoinTowerCount() const;
    void set_PendingCoinTowerCount(int count);
    int PremiumCurrencyCollectCounter() const { return premiumCurrencyCollectCounter; }
    engine::GameObject* CurrentTowerObject() const { return currentCoinTower.get(); }
    const std::vector<engine::Handle<engine::Rigidbody>>& CoinList() const { return coinList; }
    bool IsPayoutPending() const { return m_payout_pending; }

    void Update() override;

protected:
    void AttemptToInitialize() override;

private:
    engine::GameObject* CreateTowerObject();
    void PlaceCoins(const engine::Vector3& base);
    void StartRise(bool moved, std::function<void()> onDisplayComplete);
    void OnRiseComplete(const std::function<void()>& onDisplayComplete);
    void CancelPayoutTimer();
    /// Pays the collapse now, writes the grant and the replacement coins into the save record, and
    /// raises the queued tower.
    void PayOutForSave();
    /// The completion of the queued tower that rises next (none for a tower queued in an earlier run).
    std::function<void()> TakeQueuedCompletion(int pending);
    engine::Routine PayoutAfter(float seconds);
    CoinTowerDoor* CurrentDoor() const;
    void SpawnReplacementCoin(const engine::Vector3& position, const engine::Quaternion& rotation);
    void BringTowerCoin();
    void ShowPayoutNumber(int won);
    static void SetLayer(engine::Collider* collider, int layer);

    std::vector<engine::Handle<engine::Rigidbody>> coinList;
    engine::Handle<engine::GameObject> currentCoinTower;
    CoinTowerState currentSate = CoinTowerState::NoCoinTower;
    int premiumCurrencyCollectCounter = 0;
    std::vector<engine::Handle<engine::Collider>> overlapItems;
    engine::RoutineHandle coinTowerTimer;
    /// Completions of the towers queued in this run, oldest first: they belong to the last entries of
    /// the saved pending count (towers queued in an earlier run come first and have none).
    std::deque<std::function<void()>> m_queued_completions;
    bool m_payout_pending = false;
    bool deactiveCapsuleCollider = false;
    bool m_tip_pending = false;
    bool m_ever_built = false;
};
