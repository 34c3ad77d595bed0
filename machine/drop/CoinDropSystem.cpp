#include "machine/drop/CoinDropSystem.h"

#include "app/device/PerformanceTracker.h"
#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "data/progression/PlayerStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/shake/ShakeSystem.h"
#include "store/shop/NotEnoughCoinDialog.h"

const engine::Vector3 CoinDropSystem::COIN_DROP_OFFSET{0.0f, 0.75f, 0.0f};

namespace {

int WalletCoins() {
    return PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
}

}  // namespace

void CoinDropSystem::ResetStatics() {
    coin_drop_event.Clear();
    on_out_of_coins_event.Clear();
    s_out_of_coins_effect_active = false;
    s_out_of_drops_effect_active = false;
}

void CoinDropSystem::AttemptToInitialize() {
    PlayerStats::on_player_resource_changed_event.Add(this, &CoinDropSystem::on_player_resource_changed);
}

void CoinDropSystem::on_player_resource_changed(PlayerResourceType type, int, PlayerResourceChangeType) {
    if (type == PlayerResourceType::PrimaryCurrency && WalletCoins() > 0)
        s_out_of_coins_effect_active = false;
}

CoinDropSystem::CanDropCoinResult CoinDropSystem::can_user_drop_coin(const engine::Vector3&,
                                                                     int cost_to_drop) const {
    return WalletCoins() < cost_to_drop ? CanDropCoinResult::NoCoins : CanDropCoinResult::CanDropNormalCoin;
}

void CoinDropSystem::drop_coin(engine::Vector3 hit_position_vector) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        return;
    // Every drop, paid or not, re-enables device shaking and resumes the machine.
    if (ShakeSystem* shake = ShakeSystem::Instance())
        shake->set_ShakeViaAccelerometerEnabled(true);
    machine->pause(false, true);

    const engine::GameObject* coin_template = machine->get_default_coin_template();
    const int cost = Coin::CostToDrop();
    if (WalletCoins() < cost) {
        HandleOutOfCoins();
        return;
    }
    // A template that cannot make a coin would take the price and drop nothing: refuse before charging.
    if (!coin_template || !coin_template->GetComponent<Coin>()) {
        engine::Log::Error("Coin drop refused: the machine's drop coin template is missing");
        return;
    }
    PerformanceTracker::Count(&PerformanceTracker::coinDropCount);

    // The box collider when the chance (0..100) is at least a draw of 0..99: 30 passes 31 draws in 100.
    const int draw = engine::Random::Default().Range(0, 100);
    const bool box = machine->BoxColliderDropChance() >= static_cast<float>(draw);
    const engine::Vector3 position = hit_position_vector + COIN_DROP_OFFSET;
    const engine::Quaternion rotation = machine->get_named_transform("ItemSpawnTransform")->rotation();

    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, -cost, PlayerResourceChangeType::CoinDrop);
    if (WalletCoins() == 0) {
        start_out_of_coins_temporary_status_routine();
        set_PlayerConsumeAllGoldCounter(PlayerConsumeAllGoldCounter() + 1);
    }
    Coin* coin = Coin::spawn(coin_template, position, rotation, CoinSpawnType::Normal, false, box, -1, false);
    if (!coin) {
        // Nothing came into play: the price goes back.
        PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, cost, PlayerResourceChangeType::CoinDrop);
        return;
    }
    // A random turn about the world's vertical axis.
    const float angle = engine::Random::Default().Range(0.0f, 360.0f);
    engine::Transform* t = coin->transform();
    t->set_rotation(engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * t->rotation());
    coin_drop_event.Raise(coin);
}

void CoinDropSystem::HandleOutOfCoins() {
    s_out_of_coins_effect_active = true;
    if (!m_show_out_of_coins_dialog_cooldown_period_active && !TutorialManager::IsTutorialShowing())
        ShowNotEnoughCoinDialog();
    on_out_of_coins_event.Raise();
}

void CoinDropSystem::ShowNotEnoughCoinDialog() {
    ++m_out_of_coins_dialog_count;
    // The dialog shows at most once a second, however often the player taps with an empty wallet.
    start_out_of_coins_temporary_status_routine();
    engine::Log::Info("Not enough coins to drop");
    if (auto* dialog = dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog()))
        dialog->Show();
}

void CoinDropSystem::on_player_consumed_all_coins() {
    start_out_of_coins_temporary_status_routine();
}

void CoinDropSystem::start_out_of_coins_temporary_status_routine() {
    StartCoroutine(out_of_coins_temporary_status_routine());
}

engine::Routine CoinDropSystem::out_of_coins_temporary_status_routine() {
    m_show_out_of_coins_dialog_cooldown_period_active = true;
    co_await engine::WaitForSeconds{OUT_OF_COINS_DIALOG_COOLDOWN};
    // The first routine to finish clears the flag, as each one ends its own second.
    m_show_out_of_coins_dialog_cooldown_period_active = false;
}
