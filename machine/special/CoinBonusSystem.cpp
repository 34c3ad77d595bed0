/*
 * Collected coins are grouped into batches, batches are turned into points, and a full meter into
 * a request for a special spawn. Each coin restarts the batch clock and may ask for a popup at
 * once, while the points wait until Update() finds the gap has passed and hands the count to
 * increment_bonus_counter(). Changes of the meter go through set_BonusCounter(), which keeps the
 * light and the save record in step with it. The bonus-mode boost sits in a static handle that the
 * static factor methods share.
 */
#include "machine/special/CoinBonusSystem.h"

#include <algorithm>
#include <cmath>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "hud/page/PopupManager.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"

void CoinBonusSystem::AttemptToInitialize() {
    CoinManager::on_coin_collected_event.Add(this, &CoinBonusSystem::on_coin_collected_listener);
    PopupManager::on_popup_animation_done_event.Add(this, &CoinBonusSystem::popup_animation_done_listener);
    // The lookup may find nothing yet; BonusMode() repeats it on use while the handle is empty.
    s_timed_boost_bonus_mode =
        dynamic_cast<TimedBoostBonusMode*>(BoostManager::get_timed_boost(BoostType::TimedBoostBonusMode));
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // Going through the setter also draws the restored progress on the light.
    set_BonusCounter(save ? save->record().bonuscounter() : 0);
}

void CoinBonusSystem::ResetStatics() {
    on_spawn_special_event.Clear();
    on_silver_bonus_event.Clear();
    on_multicoin_bonus_event.Clear();
    OnCoinAttackEvent.Clear();
    s_timed_boost_bonus_mode = nullptr;
}

int CoinBonusSystem::BonusCounterRequirement() const {
    const PrizeManager* prizes = PrizeManager::Instance();
    // A missing prize manager counts as no prize spawned yet, so the first requirement applies.
    if (!prizes || !prizes->HasSpawnedBefore())
        return FIRST_PRIZE_REQUIREMENT;
    const Progression* progression = Progression::Instance();
    return RequirementFromFrequency(
        progression ? progression->GetUpgradePropertyByType(UpgradeType::SpecialCoinAppearFrequency) : 0.0f);
}

int CoinBonusSystem::RequirementFromFrequency(float frequency) {
    // Casting a float outside int's range is undefined in C++, hence the clamp, and a non-finite
    // value becomes 0. So 12.9 gives 12, while 0.4 gives 0 and is then raised to 1.
    const int requirement =
        std::isfinite(frequency) ? static_cast<int>(std::clamp(frequency, -1e6f, 1e6f)) : 0;
    return std::max(1, requirement);
}

void CoinBonusSystem::set_BonusCounter(int value) {
    m_bonus_counter = value;
    // The light takes a fraction: 10 points of 40 show 0.25. The clamp matters because
    // increment_bonus_counter() stores the full sum before emptying the meter, so 49 of 40 shows
    // 1.
    if (Machine* machine = MachineManager::CurrentMachine())
        if (MachineIndicator* light = machine->SpecialCoinIndicator())
            light->UpdateProgressIndicator(std::clamp(
                static_cast<float>(value) / static_cast<float>(BonusCounterRequirement()), 0.0f, 1.0f));
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->record().set_bonuscounter(value);
}

void CoinBonusSystem::on_coin_collected_listener(Coin* coin, int, bool) {
    if (GUIManager::CurrentGUIMode() != GUIMode::Main)
        return;
    join_batch(coin);
}

void CoinBonusSystem::track_coin_collection_for_bonus(Coin* coin) {
    join_batch(coin);
}

void CoinBonusSystem::join_batch(Coin* coin) {
    // Every coin restarts the gap, so a batch can outlast it: coins at 0.0, 0.9 and 1.8 seconds
    // are one batch, which stays open until after 2.8.
    m_time_of_last_coin_bonus = engine::Time::time();
    ++m_coins_collected_since_last_bonus;
    // The running count is passed, so a batch of three passes through the single, double and
    // triple cases in turn.
    play_coin_bonus(m_coins_collected_since_last_bonus, coin);
}

void CoinBonusSystem::play_coin_bonus(int count, const Coin* coin) {
    if (count < 1 || GUIManager::CurrentGUIMode() != GUIMode::Main)
        return;
    const char* popup_id = nullptr;
    // Only a lone coin has its category checked; from the second coin on, the count alone picks
    // the popup.
    if (count == 1)
        popup_id = coin && coin->IsCategoryBasicCoin() ? "SingleCoin" : nullptr;
    else if (count == 2)
        popup_id = "DoubleCoin";
    else if (count == 3)
        popup_id = "TripleCoin";
    else
        popup_id = "CoinAttack";
    if (popup_id)
        if (PopupManager* popups = PopupManager::Instance())
            popups->request_popup(true, PopupManager::PopupLocations::BottomRight, popup_id, POPUP_STYLE,
                                  nullptr, 0);
    // Listeners hear the running count, not the final one: a batch of three raises 2 and then 3.
    if (count >= 2)
        on_multicoin_bonus_event.Raise(count);
}

void CoinBonusSystem::Update() {
    if (!MachineManager::HasCurrentMachine() || m_coins_collected_since_last_bonus < 1)
        return;
    // A gap of exactly BATCH_GAP_SECONDS still keeps the batch open.
    if (engine::Time::time() - m_time_of_last_coin_bonus <= BATCH_GAP_SECONDS)
        return;
    const int batch = m_coins_collected_since_last_bonus;
    // The batch is closed before anything hears of it: a listener may collect coins again.
    m_coins_collected_since_last_bonus = 0;
    increment_bonus_counter(batch);
    // The points are already in the meter when this is raised, and a spawn they triggered has been
    // announced.
    if (batch > 3)
        OnCoinAttackEvent.Raise();
}

float CoinBonusSystem::BonusModeFactor() {
    const TimedBoostBonusMode* boost = BonusMode();
    return boost ? boost->ActiveFactorSpecialPoints() : 1.0f;
}

float CoinBonusSystem::BonusModeSilverFactor() {
    const TimedBoostBonusMode* boost = BonusMode();
    return boost ? boost->ActiveFactorSilverCoinSpawnRate() : 1.0f;
}

bool CoinBonusSystem::ListenToBonusModeActiveChanged(const engine::Object* owner,
                                                     std::function<void(bool)> listener) {
    TimedBoostBonusMode* boost = BonusMode();
    if (!boost)
        return false;
    // Once per owner: a machine set up again replaces its listener.
    boost->on_boost_active_changed_event.RemoveAll(owner);
    boost->on_boost_active_changed_event.Add(owner, std::move(listener));
    return true;
}

TimedBoostBonusMode* CoinBonusSystem::BonusMode() {
    // A failed lookup leaves the handle empty, so the next call tries again.
    if (!s_timed_boost_bonus_mode)
        s_timed_boost_bonus_mode =
            dynamic_cast<TimedBoostBonusMode*>(BoostManager::get_timed_boost(BoostType::TimedBoostBonusMode));
    return s_timed_boost_bonus_mode.get();
}

int CoinBonusSystem::BatchPoints(int count, bool ride_piece_on_board, float factor) {
    // Counts beyond the table earn its last entry: nine coins give the same 81 points as six.
    const int clamped = std::clamp(count, 0, static_cast<int>(MULTICOIN_BONUS_INCREMENTS.size()) - 1);
    const auto& table =
        ride_piece_on_board ? RIDE_PIECE_MULTICOIN_BONUS_INCREMENTS : MULTICOIN_BONUS_INCREMENTS;
    // Two coins without a ride piece at factor 1.5 give 23 * 1.5 = 34.5, which rounds to the even
    // 34.
    return static_cast<int>(
        engine::Mathf::Round(static_cast<float>(table[static_cast<size_t>(clamped)]) * factor));
}

void CoinBonusSystem::increment_bonus_counter(int count) {
    const int clamped = std::clamp(count, 0, static_cast<int>(MULTICOIN_BONUS_INCREMENTS.size()) - 1);
    const ItemStorage* storage = ItemStorage::Instance();
    const bool ride_piece = storage && storage->IsRidePieceOnBoard();
    set_BonusCounter(m_bonus_counter + BatchPoints(clamped, ride_piece, BonusModeFactor()));
    if (clamped > 3)
        on_silver_bonus_event.Raise();
    // With a requirement of 40, a meter at 30 and a batch of two at factor 1 reach 53, so the
    // meter empties and the 13 extra points are dropped.
    if (m_bonus_counter >= BonusCounterRequirement()) {
        // Emptied before the event, so a listener sees a meter at 0 and points it adds are not
        // wiped afterwards.
        set_BonusCounter(0);
        on_spawn_special_event.Raise();
    }
}

void CoinBonusSystem::popup_animation_done_listener(std::string popup_id) {
    // This id must match the one play_coin_bonus() requests for four or more coins, or the
    // tutorial never shows.
    if (popup_id != "CoinAttack")
        return;
    TutorialManager* tutorials = TutorialManager::Instance();
    if (!tutorials)
        return;
    TutorialPrompt* prompt = tutorials->CoinAttackTutorial();
    if (prompt && !tutorials->get_has_been_shown(prompt))
        tutorials->show_tutorial(prompt);
}
