/*
 * Runs one coin machine from set-up to shutdown and gives other systems access to its parts. Init
 * reads the save and the configuration, caches the markers, subscribes to the events and starts
 * the drop zones and walls; Shutdown stores the state and takes this apart again. In between, page
 * and popup changes go through a pause counter that holds the plow and the wall timers together.
 * Coins are made from the machine's template lists, both for the starting board and for single
 * items. Many getters have a fallback for a missing save, progression or scene reference.
 */
#include "machine/core/Machine.h"

#include <algorithm>
#include <cmath>

#include "app/device/PerformanceTracker.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/resources/Utility.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "data/config/ABVariables.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"
#include "engine/render/Animation.h"
#include "hud/page/MainPage.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/LevelRewardCoinDropper.h"
#include "machine/core/NamedTransform.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/drop/TapHereIndicator.h"
#include "machine/field/ItemCollector.h"
#include "machine/field/ItemStorage.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/themes/MachineThemeController.h"
#include "rewards/bonusitems/BonusItemsManager.h"
#include "rewards/bonusitems/BonusItemsSale.h"

namespace {

// May be null, so each caller needs its own fallback.
SavedDataManager::PlayerSave* Save() {
    return SavedDataManager::playerSave();
}

// Gives 0 without a progression, which callers must be able to take as a divisor, a chance or a
// count.
float UpgradeValue(UpgradeType type) {
    const Progression* progression = Progression::Instance();
    return progression ? progression->GetUpgradePropertyByType(type) : 0.0f;
}

bool IsMainPageCurrent() {
    return dynamic_cast<MainPage*>(GUIPage::CurrentPage()) != nullptr;
}

}  // namespace

// An identifier that matches no machine name is logged and answered with Invalid, so callers have
// to expect that value.
MachineNames Machine::MachineNameEnum() const {
    if (auto value = MachineNamesFromName(identifier))
        return *value;
    engine::Log::Warning("Machine identifier is not a machine name: " + identifier);
    return MachineNames::Invalid;
}

// Drops the listeners of every subscriber, not just those of one machine.
void Machine::ResetStatics() {
    on_drop_coin_button_event.Clear();
    OnRaiseWallEvent.Clear();
}

// ---- start and end ----

void Machine::Init(float barrier_duration) {
    // The order matters: markers are cached before the reward dropper is attached at the end,
    // because a drop looks up its spawn marker by name.
    m_barrier_duration = barrier_duration;
    const SavedDataManager::PlayerSave* save = Save();
    // 1. The premium cooldown (refreshes its light).
    set_PremiumCoinCooldown(save ? save->record().premiumcoincooldown() : 0);
    // 2. Rubber-banded special coins.
    m_special_coin_rubber_banding_enabled = ABVariables::SPECIAL_COIN_RUBBERBANDING_ENABLED.Value();
    if (m_special_coin_rubber_banding_enabled)
        init_random_coin_rubber_banding_selector();
    // 3. Markers.
    cache_named_transforms();
    // 4. Whether this save already has its starting board.
    m_is_first_init = save && save->record().isfirsttimeinit();
    // 5.-8. Listeners (the converter's and the bonus meter's events join with those systems).
    Unsubscribe();
    m_subscriptions.push_back(
        GUIPage::OnPageChangeEvent.Add(this, &Machine::on_after_screen_change_listener));
    m_subscriptions.push_back(GUIPopup::OnPopupChangeEvent.Add(this, &Machine::on_dialog_change_listener));
    m_subscriptions.push_back(
        ItemStorage::on_num_coins_set_event.Add(this, &Machine::on_num_coins_set_listener));
    // The lambda captures this machine, so the listener has to be removed before the machine goes
    // away; Unsubscribe does that by owner.
    CoinConverter::on_special_coin_spawned_event.Add(
        this, [this](std::string type, std::string group, CoinSpawnType spawn_type) {
            on_special_coin_spawned_listener(type, group, spawn_type);
        });
    CoinBonusSystem::on_spawn_special_event.Add(this, &Machine::on_spawn_special_listener);
    CoinBonusSystem::on_silver_bonus_event.Add(this, &Machine::on_silver_bonus_listener);
    // 9. Drop zones relay their touches here.
    for (const auto& handle : coinDropButtons) {
        // Each drop zone hands its touch point to the machine, which raises it as one shared
        // event. Listeners therefore need not know how many zones there are.
        if (CoinDropButton* button = handle.get()) {
            button->init();
            button->on_button_down_event = [this](const engine::Vector3& point) {
                on_drop_coin_button_listener(point);
            };
        }
    }
    // 10. Bonus mode's active-changed event (its listener only takes note).
    CoinBonusSystem::ListenToBonusModeActiveChanged(
        this, [this](bool active) { on_boost_active_changed_listener(active); });
    // 11. The bonus-item modules.
    if (auto* sale = BonusItemsSale::Instance())
        sale->Initialize();
    if (auto* items = BonusItemsManager::Instance())
        items->Initialize();
    // 12. Promotion test timers join with the promotions.
    // 13. Walls.
    for (const auto& wall : walls) {
        if (CoinWall* w = wall.get()) {
            // Each wall is initialized with the barrier duration before its saved state is loaded.
            w->init(barrier_duration);
            w->load_state();
        }
    }
    // 14. The tap-here hint shows.
    set_TapHereHidden(false);
    // 15. The coin tower's door shows.
    if (CoinTowerDoor* door = coinTowerDoor.get())
        door->Initialize();
    // 16. The machine theme joins with its system.
    // Stored level-up reward coins drop onto this machine while it is open.
    LevelRewardCoinDropper::Attach(*this);
    m_is_initialized = true;
}

void Machine::Shutdown() {
    engine::Log::Info("todo shutdown");
    // The dropper goes first, so no reward coin lands on the field while it is being saved and
    // emptied.
    LevelRewardCoinDropper::Detach();
    save_machine_info();
    if (ItemStorage* storage = ItemStorage::Instance()) {
        // Saving must come before discarding; the other way round an empty field would be stored.
        storage->save_collectables_on_field();
        storage->discard_all_items();
    }
    Unsubscribe();
    for (const auto& handle : coinDropButtons)
        if (CoinDropButton* button = handle.get())
            button->shutdown();
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->shutdown();
}

// Removes by owner, so it can be called repeatedly and before anything was added. Init, Shutdown
// and OnDestroy all rely on that.
void Machine::Unsubscribe() {
    GUIPage::OnPageChangeEvent.RemoveAll(this);
    GUIPopup::OnPopupChangeEvent.RemoveAll(this);
    ItemStorage::on_num_coins_set_event.RemoveAll(this);
    CoinConverter::on_special_coin_spawned_event.RemoveAll(this);
    CoinBonusSystem::on_spawn_special_event.RemoveAll(this);
    CoinBonusSystem::on_silver_bonus_event.RemoveAll(this);
    m_subscriptions.clear();
}

void Machine::OnDestroy() {
    // Covers a machine destroyed without Shutdown, whose listeners would otherwise be called on a
    // dead object.
    Unsubscribe();
}

void Machine::save_machine_info() {
    engine::Log::Info("todo save machine info");
    // The starting-board flag is written back together with the wall states; without a save the
    // flag is skipped.
    if (SavedDataManager::PlayerSave* save = Save())
        save->record().set_isfirsttimeinit(m_is_first_init);
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->save_state();
}

void Machine::init_random_coin_rubber_banding_selector() {
    if (m_random_coin_selector)
        return;  // one selector per machine set-up
    m_random_coin_selector = std::make_shared<WeightedRandomSelector>(
        ABVariables::COIN_WEIGHT_REDUCTION_FACTOR.Value(), ABVariables::COIN_WEIGHT_INCREASE_PERCENT.Value(),
        ABVariables::COIN_WEIGHT_INCREASE_CONSTANT.Value());
    // The default weights are set before the saved state is loaded under this machine's key, and
    // the special coin types are enabled last, by group id.
    init_default_rubber_banding_coin_weights();
    m_random_coin_selector->load_state(build_save_key("CoinSelector"));
    for (const auto& handle : m_special_coin_types)
        if (const Coin* coin = handle.get())
            m_random_coin_selector->enable_item(coin->GroupId(), true);
}

void Machine::set_SpecialCoinRubberBandingEnabled(bool enabled) {
    // Switching off keeps the selector, so switching on again continues with the same one instead
    // of building it anew.
    m_special_coin_rubber_banding_enabled = enabled;
    if (enabled)
        init_random_coin_rubber_banding_selector();
}

// ---- pause ----

void Machine::pause(bool paused, bool clear_prior_pauses) {
    // Clearing sets the count to zero, so a single resume releases the machine however many pauses
    // came before it.
    if (clear_prior_pauses) {
        m_pause_counter = 0;
        if (!paused && m_is_paused)
            SetHeld(false);
        return;
    }
    if (paused) {
        // Nested pauses are counted. After two pauses the count is 2; the first plain resume
        // leaves it at 1 and the machine held, and the second releases it.
        if (m_pause_counter == 0)
            SetHeld(true);
        ++m_pause_counter;
        return;
    }
    // The count does not go below zero, so a surplus resume cannot cancel a later pause.
    if (m_pause_counter > 0)
        --m_pause_counter;
    if (m_pause_counter == 0)  // also when it already was 0
        SetHeld(false);
}

// The one place that changes the held flag, which keeps it in step with the plow and the walls.
void Machine::SetHeld(bool held) {
    PausePlowAndWalls(held);
    m_is_paused = held;
}

void Machine::PausePlowAndWalls(bool paused) {
    if (::Plow* p = plow.get())
        p->set_Paused(paused);
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->pause_timer(paused);
}

// Returning to the main page clears all earlier pauses, and any other page adds one. With no
// current page nothing changes.
void Machine::on_after_screen_change_listener() {
    if (IsMainPageCurrent())
        pause(false, true);
    else if (GUIPage::CurrentPage())
        pause(true, false);
}

// Popups matter here while the main page is current; on other pages the page change has already
// paused the machine. Each popup change with one still open adds to the count, so the last close
// clears the count instead of stepping it down by one.
void Machine::on_dialog_change_listener() {
    if (!IsMainPageCurrent())
        return;
    if (GUIPopup::ActivatedPopupCount() <= 0)
        pause(false, true);
    else
        pause(true, false);
}

// ---- walls ----

void Machine::raise_walls() {
    PerformanceTracker::Count(&PerformanceTracker::coinWallCount);
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->raise();
    // The event follows the loop, so listeners run after every wall has been told to rise.
    OnRaiseWallEvent.Raise();
}

void Machine::activate_flush_surface(bool on_off) {
    for (const auto& wall : walls)
        if (CoinWall* w = wall.get())
            w->activate_flush_surface(on_off);
}

CoinWall::WallState Machine::get_coin_wall_status() const {
    // The first wall speaks for all of them, here and in the two getters below. Without one the
    // answers are Lowering, 0 seconds and not paused.
    const CoinWall* first = walls.empty() ? nullptr : walls.front().get();
    return first ? first->CoinWallState() : CoinWall::WallState::Lowering;
}

float Machine::get_coin_wall_remaining_time() const {
    const CoinWall* first = walls.empty() ? nullptr : walls.front().get();
    return first ? first->RemainingTime() : 0.0f;
}

bool Machine::get_coin_wall_paused_timer() const {
    const CoinWall* first = walls.empty() ? nullptr : walls.front().get();
    return first ? first->PausedTimer() : false;
}

// Sound counts as on while there is no save.
bool Machine::SoundOn() {
    const SavedDataManager::PlayerSave* save = Save();
    return save ? save->record().sfxon() : true;
}

void Machine::PlayRaiseWallSound(float delay) {
    engine::AudioSource* source = raiseWallAudioSource.get();
    if (!SoundOn() || !source || source->isPlaying())
        return;
    StartCoroutine(PlayRaiseWallSoundAfter(delay));
}

engine::Routine Machine::PlayRaiseWallSoundAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The source is looked up again after the wait, because it may have been destroyed in the
    // meantime.
    if (engine::AudioSource* source = raiseWallAudioSource.get())
        source->Play();
}

// ---- starting board and items ----

void Machine::first_time_init() {
    // Despite its name, the flag is true once the starting board has been laid out, so the board
    // is set up once per save.
    if (m_is_first_init)
        return;
    m_is_first_init = true;
    setup_game_board(false, -1);
    // Stored right after the set-up, so the flag does not depend on an orderly Shutdown to reach
    // the save record.
    save_machine_info();
}

void Machine::LayOut(const std::vector<ItemCollectableSaveData>& items, bool only_basic_coins) {
    ItemStorage* storage = ItemStorage::Instance();
    for (const ItemCollectableSaveData& entry : items) {
        // Searching backward from position 0 tests for a prefix: a text that contains
        // "Coin.Basic." further in does not pass.
        if (only_basic_coins && entry.ToString().rfind("Coin.Basic.", 0) != 0)
            continue;
        ItemCollectable* item = entry.item();
        if (item && storage)
            storage->add_item_collectable(item);
    }
}

void Machine::setup_game_board(bool spawn_only_basic_coins, int index) {
    // The basic layout is required: without it the variable sets are not laid out either.
    if (m_basic_coin_layout_data.empty())
        return;
    LayOut(m_basic_coin_layout_data, spawn_only_basic_coins);
    if (spawn_only_basic_coins)
        return;
    // An index of -1 means the configured starting layout.
    if (index == -1)
        index = ABVariables::STARTING_LAYOUT_INDEX.Value();
    if (m_variable_layout_data_sets.empty())
        return;
    // An index outside the list falls back to the first set: with 3 sets, 5 gives set 0, and so
    // does -2.
    const bool valid = index >= 0 && index < static_cast<int>(m_variable_layout_data_sets.size());
    LayOut(m_variable_layout_data_sets[valid ? static_cast<size_t>(index) : 0].CollectableSaveData(), false);
}

ItemCollectable* Machine::CreateItem(const std::string& group_id, const std::string& item_id,
                                     bool display_only, bool isCoinWave) {
    const bool box = group_id == "Basic" && item_id == Coin::BOX_ITEM_ID;
    // A box has no template of its own. The lookup gets an empty item id instead, and the new coin
    // receives the box id and its box collider further down.
    Coin* coin_template = get_coin_template_from_type(group_id, item_id == Coin::BOX_ITEM_ID ? "" : item_id);
    if (!coin_template)
        return nullptr;
    if (display_only)
        return coin_template;
    Coin* coin = Coin::instantiate_coin(coin_template->gameObject(), engine::Vector3::zero(),
                                        engine::Quaternion::identity(), box);
    if (!coin)
        return nullptr;
    // A coin from a coin wave starts as not yet landed; any other created coin counts as landed
    // from the start.
    coin->set_HasLanded(!isCoinWave);
    if (box) {
        coin->set_ItemId(Coin::BOX_ITEM_ID);
        coin->enable_box_collider(true);
    } else {
        coin->enable_box_collider(false);
    }
    return coin;
}

// Compares the full collectable id, whereas GetCoinTemplateByID compares the data id. Both return
// the first match in the list, or null.
engine::GameObject* Machine::get_coin_template(const ItemCollectableID& id) const {
    for (const auto& handle : m_coin_list)
        if (const Coin* coin = handle.get(); coin && coin->GetItemCollectableID() == id)
            return coin->gameObject();
    return nullptr;
}

engine::GameObject* Machine::GetCoinTemplateByID(const std::string& id) const {
    for (const auto& handle : m_coin_list)
        if (const Coin* coin = handle.get(); coin && coin->DataID() == id)
            return coin->gameObject();
    return nullptr;
}

engine::GameObject* Machine::get_default_coin_template() const {
    const Coin* coin = m_default_coin_template.empty() ? nullptr : m_default_coin_template.front().get();
    if (!coin) {
        engine::Log::Error("Machine " + identifier + " has no default coin template");
        return nullptr;
    }
    return coin->gameObject();
}

// An empty list gives null, which also keeps the random range from being empty.
Coin* Machine::get_random_coin_from_list(const std::vector<Coin*>& list) {
    if (list.empty())
        return nullptr;
    return list[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(list.size())))];
}

// ---- markers ----

void Machine::cache_named_transforms() {
    m_random_transform_list.clear();
    for (NamedTransform* marker : gameObject()->GetComponentsInChildren<NamedTransform>(true)) {
        // The first marker of a name keeps it. A second one at another transform is logged and
        // left out of the random list as well.
        if (!m_named_transforms.emplace(marker->Name(), marker->Transform()).second) {
            if (m_named_transforms[marker->Name()].get() != marker->Transform())
                engine::Log::Warning("An item with the same key has already been added. Key: " +
                                     marker->Name());
            continue;
        }
        if (marker->AddToRandomTransformList())
            m_random_transform_list.emplace_back(marker->Transform());
    }
}

// Returns the machine's own transform for an unknown or destroyed marker, so callers may
// dereference the result directly.
engine::Transform* Machine::get_named_transform(const std::string& transform_name) const {
    auto it = m_named_transforms.find(transform_name);
    if (it != m_named_transforms.end())
        if (engine::Transform* marker = it->second.get())
            return marker;
    engine::Log::Warning("Machine " + identifier + " has no marker " + transform_name +
                         "; using its own origin");
    return transform();
}

engine::Transform* Machine::get_random_transform(const std::vector<std::string>& transform_names) const {
    std::vector<engine::Transform*> candidates;
    // Given names restrict the choice: unknown ones are skipped without falling back to the random
    // list, and a name given twice is twice as likely. An empty list of names selects from the
    // markers registered for random use.
    if (!transform_names.empty()) {
        for (const std::string& name : transform_names) {
            auto it = m_named_transforms.find(name);
            if (it != m_named_transforms.end() && it->second.get())
                candidates.push_back(it->second.get());
        }
    } else {
        for (const auto& handle : m_random_transform_list)
            if (engine::Transform* marker = handle.get())
                candidates.push_back(marker);
    }
    // Unlike get_named_transform this can return null, which callers have to test for.
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(
        engine::Random::Default().Range(0, static_cast<int>(candidates.size())))];
}

std::string Machine::get_save_key(const std::string& machine_identifier, const std::string& suffix) {
    // For the machine "Tolvane" and the suffix "CoinSelector" the key is
    // "Machine.Tolvane.CoinSelector". Changing the format would orphan state saved under the old
    // keys.
    return "Machine." + machine_identifier + "." + suffix;
}

// ---- properties ----

engine::Vector3 Machine::IndicatorTutorialPostionTopRight() const {
    const engine::Transform* t = indicatorTutorialLocation_TopRight.get();
    return t ? t->position() : engine::Vector3::zero();
}

engine::Vector3 Machine::IndicatorTutorialPostionBottomLeft() const {
    const engine::Transform* t = indicatorTutorialLocation_BottomLeft.get();
    return t ? t->position() : engine::Vector3::zero();
}

engine::Vector3 Machine::RewardBoxPosition() const {
    const engine::Transform* t = rewardBoxLcoations.get();
    // Falls back to the machine's position, while the tutorial positions above fall back to the
    // world origin.
    return t ? t->position() : transform()->position();
}

float Machine::BoxColliderDropChance() const {
    const ItemStorage* storage = ItemStorage::Instance();
    // The chance is a percentage that rises as the board fills: 49 coins give 30, 50 give 60, 55
    // give 80 and 60 or more give 100. Without a storage the board counts as empty.
    const int coins = storage ? storage->NumCoinsOnBoard() : 0;
    float chance = 30.0f;
    if (coins >= 60)
        chance = 100.0f;
    else if (coins >= 55)
        chance = 80.0f;
    else if (coins >= 50)
        chance = 60.0f;
    return std::clamp(chance, 0.0f, 100.0f);
}

bool Machine::CanSpawnPremiumCurrencyCoin() const {
    // The upgrade value is cut to a whole number and raised to at least 1: 2.9 needs a cooldown of
    // 2, and 0 still needs 1.
    const int needed = std::max(1, static_cast<int>(UpgradeValue(UpgradeType::PremiumCoinAppearMoreOften)));
    return s_premium_coin_cooldown >= needed;
}

void Machine::set_PremiumCoinCooldown(int value) {
    // Stored before the light is updated, because CanSpawnPremiumCurrencyCoin reads the new value
    // below. This also keeps the cooldown current on a machine without a light.
    s_premium_coin_cooldown = value;
    MachineIndicator* light = premiumIndicator.get();
    if (!light)
        return;
    // An upgrade value of 0 (or less) has no meaningful fraction: the light then shows full as soon as
    // a premium coin may spawn, and empty otherwise.
    const float needed = UpgradeValue(UpgradeType::PremiumCoinAppearMoreOften);
    float fraction =
        needed > 0.0f ? static_cast<float>(value) / needed : (CanSpawnPremiumCurrencyCoin() ? 1.0f : 0.0f);
    if (!std::isfinite(fraction))
        fraction = 0.0f;
    // A value of 3 out of 12 lights a quarter; 15 out of 12 is cut to full.
    light->UpdateProgressIndicator(std::clamp(fraction, 0.0f, 1.0f));
}

bool Machine::TapHereHidden() const {
    const TapHereIndicator* hint = tapHereIndicator.get();
    return hint ? hint->TapHereHidden() : false;
}

void Machine::set_TapHereHidden(bool hidden) {
    if (TapHereIndicator* hint = tapHereIndicator.get())
        hint->set_TapHereHidden(hidden);
}

void Machine::on_num_coins_set_listener(int total_coins) {
    // Both friction parts get the same total, so floor and coins react to the same board count.
    if (FloorFriction* floor = m_floor_friction.get())
        floor->set_total_coins(total_coins);
    if (CoinFriction* coins = m_coin_friction.get())
        coins->set_total_coins(total_coins);
}

// ---- chances, sounds and effects ----

bool Machine::can_change_basic_to_silver_on_landing() const {
    // Bonus mode makes a landing coin likelier to turn silver.
    const float factor = CoinBonusSystem::BonusModeSilverFactor();
    // A factor of 2 and an upgrade value of 0.3 give a chance of 0.6; with 0.7 the product 1.4 is
    // cut to 1. Without a progression the chance is 0.
    const float p = std::clamp(factor * UpgradeValue(UpgradeType::CoinsTurnIntoSilverCoins), 0.0f, 1.0f);
    return Utility::get_random_chance_from_0_to_1(p);
}

void Machine::PlayCoinSound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* source = coinAudioSource.get();
    // With sound off the clip still plays, at volume 0.
    if (source && clip)
        source->PlayOneShot(clip, volume * (SoundOn() ? 1.0f : 0.0f));
}

void Machine::PlayIndicatorAudio() {
    engine::AudioSource* source = indicatorAudioSource.get();
    // A sound that is still playing is left to finish instead of being restarted.
    if (source && SoundOn() && !source->isPlaying())
        source->Play();
}

bool Machine::IsShowingJackportEffect() const {
    // Asks the theme controller first, just as ShowJackportEffect does, so the answer matches
    // whichever of the two plays the effect.
    if (const auto* themes = gameObject()->GetComponent<MachineThemeController>())
        return themes->IsShowingJackportEffect();
    return isShowingJackportEffect;
}

void Machine::ShowJackportEffect() {
    // The worn theme carries the jackpot effect; a machine without themes plays its own animation.
    if (auto* themes = gameObject()->GetComponent<MachineThemeController>()) {
        themes->ShowJackportEffect();
        return;
    }
    // A second call while the effect runs neither restarts nor extends it.
    if (isShowingJackportEffect)
        return;
    isShowingJackportEffect = true;
    if (engine::Animation* animation = jackportEffectAnimation.get()) {
        animation->gameObject()->SetActive(true);
        animation->Play();
    }
    jackportFXStratTime = engine::Time::time();
}

void Machine::Update() {
    // Ends the machine's own jackpot animation once its duration has passed. The themed effect
    // does not set this flag, so it is not touched here.
    if (isShowingJackportEffect && engine::Time::time() - jackportFXStratTime >= jackportEffectDuration) {
        if (engine::Animation* animation = jackportEffectAnimation.get()) {
            animation->Stop();
            animation->gameObject()->SetActive(false);
        }
        isShowingJackportEffect = false;
    }
}

void Machine::ExecuteLevelUpRewardFX(const engine::Vector3& position) {
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    const engine::GameObject* fx_template = levelUpFX.get();
    if (!pools || !fx_template)
        return;
    engine::GameObject* fx = pools->Spawn(fx_template, true);
    if (!fx)
        return;
    // The effect keeps the x and z of the given position but is put at height 0, and it is placed
    // before being activated so it does not appear elsewhere first.
    fx->transform()->SetPositionAndRotation({position.x, 0.0f, position.z}, engine::Quaternion::identity());
    fx->SetActive(true);
}

void Machine::on_drop_coin_button_listener(const engine::Vector3& point) {
    // Passes the touch point on unchanged; dropping the coin is left to the event's listeners.
    on_drop_coin_button_event.Raise(point);
}
