#include "machine/coins/CoinManager.h"

#include "app/gui/FloatingNumbers.h"
#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/piggy/PiggyBankManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/Random.h"
#include "machine/activators/Active.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"

namespace {

bool IsCoinItem(const ItemCollectable* item) {
    return item && item->SystemId() == CoinManager::ITEM_SYSTEM_IDENTIFIER;
}

int WalletCoins() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->primaryCurrencyAmount : 0;
}

/// The configured coin payout of a coin's row; 0 without a row.
int RewardCoinCount(const Coin& coin) {
    const auto& row = coin.ItemData();
    const Progression* progression = Progression::Instance();
    return row && progression ? row->RewardCoinCount(*progression, engine::Random::Default()) : 0;
}

}  // namespace

void CoinManager::ResetStatics() {
    on_coin_collected_event.Clear();
    on_coin_guttered_event.Clear();
}

ItemCollectable* CoinManager::create_item(const std::string& group, const std::string& item,
                                          bool display_only) {
    Machine* machine = MachineManager::CurrentMachine();
    return machine ? machine->CreateItem(group, item, display_only, false) : nullptr;
}

void CoinManager::collect_item(ItemCollectable* item) {
    if (!IsCoinItem(item))
        return;
    auto* coin = dynamic_cast<Coin*>(item);
    if (!coin)
        return;
    // Read before the payout: the coin goes back to its pool with it.
    const engine::Vector3 position = coin->transform()->position();
    // The number shows what the wallet gained, not a second draw of the coin's payout, which may differ.
    ShowCollectedNumber(position, process_coin_collected(coin, false));
}

void CoinManager::ShowCollectedNumber(const engine::Vector3& coin_position, int coins) {
    if (coins <= 0)
        return;
    const GUIManager* gui = GUIManager::Instance();
    FloatingNumbers* numbers = GUIManager::PopupNumberManager();
    if (!gui || !numbers)
        return;
    const engine::Vector3 above = coin_position + engine::Vector3::up() * NUMBER_HEIGHT_ABOVE_COIN;
    numbers->CreateNewPopup(gui->WordToUiPosition(above), "+" + std::to_string(coins), NUMBER_COLOR, 0.0f);
}

int CoinManager::process_coin_collected(Coin* coin, bool rescued_from_gutter) {
    if (!coin)
        return 0;
    const int coins_before = WalletCoins();
    Active::activate_all_activators(coin, Active::TriggerType::OnCollection);
    const int gained = WalletCoins() - coins_before;
    on_coin_collected_event.Raise(coin, gained, rescued_from_gutter);
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave()) {
        auto& record = save->record();
        const std::string& id = coin->DataID();
        if (TutorialManager::TutorialsEnabled && !record.skillcoincollected() &&
            (id == "1003" || id == "1009" || id == "1014"))
            record.set_skillcoincollected(true);
        // The skill buttons slide in here (level above 1, a skill coin collected) once they exist.
    }
    remove_coin(coin->gameObject());
    return gained;
}

void CoinManager::gutter_item(ItemCollectable* item) {
    if (!IsCoinItem(item))
        return;
    auto* coin = dynamic_cast<Coin*>(item);
    if (item->DataID() == "1005" && coin)
        PiggyBankManager::AddCoinToSavingPig(RewardCoinCount(*coin));
    if (coin)
        process_guttered_coin(coin);
}

void CoinManager::process_guttered_coin(Coin* coin) {
    if (!coin->IsCategoryBasicCoin())
        redeemed_coin_via_recover_bonus(coin);
    // Its handlers run while the coin is still the guttered coin, as a collected coin's do: pooled
    // first, it could come straight back into play (the special-coin guarantee takes a coin of its
    // kind from the pool) before they saw it. Delayed activators end with it when it is pooled.
    Active::activate_all_activators(coin, Active::TriggerType::OnGutter);
    on_coin_guttered_event.Raise(coin);
    remove_coin(coin->gameObject());
}

void CoinManager::discard_item(ItemCollectable* item) {
    if (!IsCoinItem(item))
        return;
    remove_coin(item->gameObject());
}

void CoinManager::remove_coin(engine::GameObject* coin_object) {
    Coin* coin = coin_object ? coin_object->GetComponent<Coin>() : nullptr;
    const bool was_plain = coin && coin->IsCategoryBasicCoin();
    Coin::send_coin_to_pool(coin_object);
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->destroy_item(coin_object, true);
    if (coin && !was_plain)
        guarantee_minimum_special_coin_count();
}

void CoinManager::guarantee_minimum_special_coin_count() {
    if (!MachineManager::IsMachineLoaded())
        return;
    const ItemStorage* storage = ItemStorage::Instance();
    if (!storage || storage->count_special_coins() > BONUS_COINS_ON_SPECIAL_DELETE_THRESHOLD)
        return;
    if (Machine* machine = MachineManager::CurrentMachine())
        machine->spawn_special();
}

bool CoinManager::redeemed_coin_via_recover_bonus(Coin*) {
    engine::Log::Info("todo redeemed_coin_via_recover_bonus");
    return false;
}
