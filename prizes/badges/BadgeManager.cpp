/*
 * Runs the badge system from spawn to payout. A spawn makes an item through its board, drops it on
 * the machine and registers it in the field storage; a later collect, gutter or discard call finds
 * the board that owns the item, lets it handle the outcome and takes the item off the field.
 * Boards hold the counts and claim state, while the manager holds the stored lock, the run
 * counters and the glow effects by item instance id. The theme set must be initialized before
 * templates are registered or board events forwarded.
 */
#include "prizes/badges/BadgeManager.h"

#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/time/GameTimers.h"
#include "app/framework/values/WeightedObjectHelper.h"
#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "machine/friction/RigidBodySettingsApplier.h"
#include "prizes/badges/Badge.h"

namespace {

constexpr float kSpawnEffectSideX = 0.3f;
constexpr float kTemporarySettingSeconds = 1.0f;

// False while no shell exists, so a caller that polls this keeps waiting through start-up.
bool ReadyForInterrupt() {
    const GameShell* shell = GameShell::Current();
    return shell && shell->IsReadyToExcuteInterrupt();
}

}  // namespace

// Creates the component on first use. The const methods cannot do that, so they call GetComponent
// and treat a missing set as having no boards.
BadgeThemeSet* BadgeManager::ThemeSet() {
    auto* set = GetComponent<BadgeThemeSet>();
    return set ? set : gameObject()->AddComponent<BadgeThemeSet>();
}

// The method hides the class of the same name inside this scope, so the type has to be written
// with a leading `::`.
BadgeSpawnTimer* BadgeManager::BadgeSpawnTimer() {
    auto* timer = GetComponent<::BadgeSpawnTimer>();
    return timer ? timer : gameObject()->AddComponent<::BadgeSpawnTimer>();
}

void BadgeManager::AttemptToInitialize() {
    // A missing key reads as 1, so a player without a stored value starts locked; create_item
    // writes the 0 that ends it.
    isLocked = engine::PlayerPrefs::GetInt(LOCK_KEY, 1) == 1;
    BadgeThemeSet* set = ThemeSet();
    // Has to come before the template registration and the event loop, since both walk the boards.
    set->Init();
    RegisterPieceTemplates();
    // Each board's own events are passed on to the manager's static ones, so a listener subscribes
    // once and hears of every board in the set.
    for (const auto& theme : set->AllBadgeThemes()) {
        theme->on_badge_piece_collected_event.Add(
            this, [](std::string board, std::string piece, int count, bool ride, std::string metrics) {
                on_badge_piece_collected_event.Raise(board, piece, count, ride, metrics);
            });
        theme->on_badge_board_completed_event.Add(
            this, [](BadgeThemeType type) { on_badge_board_completed_event.Raise(type); });
    }
    GameShell::on_before_save_event.Add(this, &BadgeManager::save);
    // Without an engine the container stays null, and SpawnFX then leaves its glows unparented.
    badgeFXContainer = engine::Engine::Current()
                           ? engine::Engine::Current()->scene().CreateGameObject("BadgeFXContainer")
                           : nullptr;
}

void BadgeManager::RegisterPieceTemplates() {
    if (!pieceTemplateBuilder)
        return;
    // Each piece's template is built when it is first looked up (a spawn, a board's page, a reward's
    // picture), not all of them at start-up.
    for (const auto& theme : ThemeSet()->AllBadgeThemes())
        for (const auto& piece : theme->AllBadgePiece()) {
            const std::string path = piece->TemplateResourcesPath();
            // A template that is already registered wins over the builder. The lambda copies the
            // builder, board id, slot and data id because it runs later, after these loop
            // variables are gone.
            if (!ResourceRegistry::HasTemplate(path))
                ResourceRegistry::RegisterTemplateBuilder(
                    path, [build = pieceTemplateBuilder, board = theme->Identifier(), slot = piece->Slot(),
                           id = piece->Identifier()] { return build(board, slot, id); });
        }
}

void BadgeManager::save() {
    if (BadgeThemeSet* set = GetComponent<BadgeThemeSet>())
        set->save();
}

BadgeTheme* BadgeManager::get_board(const std::string& board_id) const {
    const BadgeThemeSet* set = GetComponent<BadgeThemeSet>();
    return set ? set->get_board(board_id) : nullptr;
}

// One piece collected on one board is enough, and the answer comes from the boards' counts, not
// from the stored lock.
bool BadgeManager::IsBadgeCollected() const {
    const BadgeThemeSet* set = GetComponent<BadgeThemeSet>();
    if (!set)
        return false;
    for (const auto& theme : set->AllBadgeThemes())
        if (theme->NumPieccesCollected() > 0)
            return true;
    return false;
}

bool BadgeManager::IsLocked() const {
    // All three conditions must hold. At level 3 the system is locked, but once a real piece has
    // been created there, create_item has cleared isLocked and this returns false although the
    // level is still below 5.
    return Progression::CurrentPlayerLevel() <= UnlockLevel - 1 && !IsBadgeCollected() && isLocked;
}

int BadgeManager::AvailableChest() const {
    const BadgeThemeSet* set = GetComponent<BadgeThemeSet>();
    int count = 0;
    if (set)
        for (const auto& theme : set->AllBadgeThemes())
            if (theme->IsComplete() && !theme->IsClaimed())
                ++count;
    return count;
}

// Uses the same test as AvailableChest and returns the first match in board order, so it is null
// exactly when that count is 0. The board stays owned by the theme set.
BadgeTheme* BadgeManager::GetCliamableBadgeTheme() const {
    const BadgeThemeSet* set = GetComponent<BadgeThemeSet>();
    if (set)
        for (const auto& theme : set->AllBadgeThemes())
            if (theme->IsComplete() && !theme->IsClaimed())
                return theme.get();
    return nullptr;
}

int BadgeManager::GetCurrentPurchasePrice() const {
    const ::BadgeSpawnTimer* spawn_timer = GetComponent<::BadgeSpawnTimer>();
    const Timer* timer = spawn_timer ? spawn_timer->SpawnTimer() : nullptr;
    if (!timer)
        return 0;
    // Row timers are in minutes and the remaining time in seconds. The scan keeps the price of the
    // last row reached, so the rows must be in ascending timer order. With rows of 0 min at price
    // 5 and 10 min at price 10, 700 s left passes 600 and gives 10, while 300 s stops at the
    // second row and gives 5. A null row also ends the scan.
    const float remaining = timer->get_remaining_time();
    int price = 0;
    for (const auto& row : DataManager::badgeTimerDataList) {
        if (!row || remaining < row->timer * 60.0f)
            break;
        price = row->cash_price;
    }
    return price;
}

bool BadgeManager::ClaimBoardChest(BadgeTheme& theme) {
    // This guard lets the delayed claim in ClaimWhenFree and a claim made elsewhere both call
    // here: whichever comes second gets false and opens nothing.
    if (!theme.IsComplete() || theme.IsClaimed())
        return false;
    // Claimed first, so a second tap or a failing dialog cannot pay the chest twice.
    theme.set_IsClaimed(true);
    if (const auto& chest = theme.RewardChest())
        chest->ShowRewardChest(nullptr, true);
    return true;
}

// ---- spawning ----

void BadgeManager::LaunchBadgeSpawnRoutine() {
    StartCoroutine(SpawnBadges(), "SpawnBadges");
}

engine::Routine BadgeManager::SpawnBadges() {
    // Gathers the pieces of the unlocked boards once, before the first wait. The pointers are
    // borrowed from the boards, which must outlive this routine.
    std::vector<BadgePiece*> candidates;
    if (const BadgeThemeSet* set = GetComponent<BadgeThemeSet>())
        for (const auto& theme : set->AllBadgeThemes())
            if (!theme->IsLocked())
                for (const auto& piece : theme->AllBadgePiece())
                    candidates.push_back(piece.get());
    for (int i = 0; i < badgeSpawnNum; ++i) {
        BadgePiece* pick = WeightedObjectHelper::get_random_weighted_entry(candidates);
        // Nothing left to draw ends the round early, even if fewer than badgeSpawnNum pieces were
        // dropped.
        if (!pick)
            break;
        // Drawing without replacement keeps one round from dropping the same piece twice.
        std::erase(candidates, pick);
        if (auto* badge = dynamic_cast<Badge*>(create_item(pick->GroupID(), pick->Identifier(), false)))
            spawn_puzzle_item(badge, BadgeSpawnType::SystemUnlocked);
        co_await engine::WaitForSeconds{kSpawnInterval};
    }
}

bool BadgeManager::SpawnBadgeByDataID(const std::string& dataID) {
    const BadgeThemeSet* set = GetComponent<BadgeThemeSet>();
    const std::string group = set ? set->GetGroupIDByDataID(dataID) : std::string();
    // An empty group means that no board lists the data id. The machine is checked before the item
    // is made because spawn_puzzle_item returns without one, and by then create_item would already
    // have raised its event and cleared the lock.
    if (group.empty() || !MachineManager::CurrentMachine())
        return false;
    ItemCollectable* item = create_item(group, dataID, false);
    if (!item)
        return false;
    spawn_puzzle_item(item, BadgeSpawnType::SystemUnlocked);
    return true;
}

ItemCollectable* BadgeManager::create_item(const std::string& group_id, const std::string& item_id,
                                           bool display_only) {
    BadgeTheme* board = get_board(group_id);
    if (!board)
        return nullptr;
    ItemCollectable* item = board->create_item(item_id, display_only);
    // A display-only item is the shared template's own, so it must not start a glow timer or
    // unlock the system.
    if (!item || display_only)
        return item;
    const BadgePiece* piece = board->get_piece(item_id);
    // Judged at creation: a piece with 0 collections counts as new, one with 1 or more does not.
    const bool is_new = piece && piece->NumCollected() <= 0;
    // Bound to the item: a piece collected or gone within the second gets no glow.
    GameTimers::After(item, kNewEffectDelay, [this, handle = engine::Handle<ItemCollectable>(item), is_new] {
        if (ItemCollectable* live = handle.get())
            SpawnFX(live, is_new);
    });
    // Only the first real item changes the lock, and the preference is written at once so that the
    // unlock survives a restart.
    if (isLocked) {
        isLocked = false;
        engine::PlayerPrefs::SetInt(LOCK_KEY, 0);
    }
    return item;
}

engine::Vector3 BadgeManager::SpawnPosition(Machine& machine) const {
    // The first badge of a save goes to the centre marker and later ones to a random marker. If
    // the chosen marker is missing, the trinket marker is tried and then the fixed default
    // position. With no save loaded the piece counts as a later one.
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    const bool first = save && !save->record().isfirstbadgespawned();
    engine::Transform* marker = first ? machine.get_named_transform("DailyQuestItemSpawnTransformCenter")
                                      : machine.get_random_transform({});
    if (!marker)
        marker = machine.get_named_transform("TrinketSpawnTransform");
    return marker ? marker->position() : DEFAULT_SPAWN_POSITION;
}

void BadgeManager::spawn_puzzle_item(ItemCollectable* badge, BadgeSpawnType spawn_type) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine || !badge)
        return;
    const engine::Vector3 position = SpawnPosition(*machine);
    badge->transform()->set_position(position);
    // The side is picked by the drop's x with strict comparisons: -0.5 gives left, 0.5 gives
    // right, and the default position's 0.187 gives the middle, as does exactly 0.3. The puff is
    // placed at height 0 below the piece.
    const engine::Handle<engine::GameObject>& puff = position.x < -kSpawnEffectSideX  ? fx_PrizeSpawn_Left
                                                     : position.x > kSpawnEffectSideX ? fx_PrizeSpawn_Right
                                                                                      : fx_PrizeSpawn_Mid;
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance(); pools && puff.get())
        pools->Spawn(puff.get(), {position.x, 0.0f, position.z}, engine::Quaternion::identity(), true);
    // Listeners hear of the piece once it is in position but before it has its velocity, its
    // temporary body settings or its place in the storage.
    on_puzzle_piece_spawned_event.Raise(badge->GroupId(), badge->ItemId(), badge->MetricsId(), spawn_type);
    ++s_badges_spawned;
    auto* body = badge->GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    body->set_velocity(BADGE_ITEM_SPAWN_VELOCITY);
    RigidBodySettingsApplier::apply_temporary_setting(body, m_spawn_puzzle_temporary_rigid_body_setting,
                                                      kTemporarySettingSeconds);
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->add_item_collectable(badge);
}

// Does nothing for a piece that is not new, so the caller can pass its flag straight through.
void BadgeManager::SpawnFX(ItemCollectable* item, bool isNew) {
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    if (!item || !isNew || !pools || !fx_NewBadge.get())
        return;
    engine::GameObject* fx = pools->Spawn(fx_NewBadge.get(), item->transform()->position(),
                                          engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}), true);
    if (!fx)
        return;
    // Kept outside the item, following it: the pooled glow never dies with the piece.
    if (engine::GameObject* container = badgeFXContainer.get())
        fx->transform()->SetParent(container->transform(), true);
    // The first glow creates the entry and further ones for the same item are added to it, so a
    // single DespawnFX call clears them all.
    NewBadgeEffects& entry = badgeFXDictionary[item->GetInstanceID()];
    entry.item = item;
    entry.effects.emplace_back(fx);
}

void BadgeManager::DespawnFX(ItemCollectable* item) {
    if (!item)
        return;
    auto it = badgeFXDictionary.find(item->GetInstanceID());
    if (it == badgeFXDictionary.end())
        return;
    // Effects whose handle has gone null are skipped. The entry is erased even without a pool
    // manager, so a second call for the same item does nothing.
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
        for (const auto& fx : it->second.effects)
            if (engine::GameObject* go = fx.get())
                pools->Despawn(go);
    badgeFXDictionary.erase(it);
}

// ---- the item system ----

void BadgeManager::RemoveFromField(ItemCollectable* item) {
    if (!item)
        return;
    // The item gets its chance to prepare before its game object is destroyed; callers must not
    // use the pointer after this method.
    item->prepare_for_deletion();
    engine::Object::Destroy(item->gameObject());
}

// Counts the piece, pays its stars and rewards, removes it and then checks the board for
// completion. The glow goes first, while the item's instance id can still be read. An item that no
// board owns loses its glow and is otherwise left alone.
void BadgeManager::collect_item(ItemCollectable* item) {
    if (!item)
        return;
    DespawnFX(item);
    BadgeTheme* board = ThemeSet()->get_board_containing_item(item);
    if (!board)
        return;
    const BadgePiece* piece = board->get_piece(item->ItemId());
    // Read before the board counts the piece, because afterwards a board finished just now looks
    // the same as one finished long ago.
    const bool was_complete = board->IsComplete();
    if (board->collect_item(item)) {
        ++s_badges_collected;
        // Stars are paid for every counted collection, duplicates included; a piece without a row
        // pays none.
        if (piece && piece->Data())
            PlayerStats::AddAmount(PlayerResourceType::BadgeStars, piece->Data()->star,
                                   PlayerResourceChangeType::Debug);
    }
    // The same piece is no longer new anywhere on the field.
    std::vector<ItemCollectable*> same_piece;
    for (const auto& [id, entry] : badgeFXDictionary)
        if (ItemCollectable* other = entry.item.get(); other && other->ItemId() == item->ItemId())
            same_piece.push_back(other);
    // A second loop is needed because DespawnFX erases from badgeFXDictionary, which would
    // invalidate the iterator of the loop above.
    for (ItemCollectable* other : same_piece)
        DespawnFX(other);
    // The rewards pay while the item still stands; it leaves the field afterwards.
    Active::activate_all_activators(item, Active::TriggerType::OnCollection);
    RemoveFromField(item);
    // Only the step from incomplete to complete passes true, so a duplicate collected on a full
    // board does not queue another chest.
    if (board->IsComplete())
        OnBoardCompleted(board, !was_complete);
}

// The same path as a collection but without count or stars: the board raises its guttered event,
// the OnGutter activators run while the item exists, and then it is removed.
void BadgeManager::gutter_item(ItemCollectable* item) {
    if (!item)
        return;
    DespawnFX(item);
    BadgeTheme* board = ThemeSet()->get_board_containing_item(item);
    if (!board)
        return;
    board->gutter_item(item);
    Active::activate_all_activators(item, Active::TriggerType::OnGutter);
    RemoveFromField(item);
}

// Removes a piece with no activators run, so unlike collecting or guttering it triggers no reward
// components.
void BadgeManager::discard_item(ItemCollectable* item) {
    if (!item)
        return;
    DespawnFX(item);
    BadgeTheme* board = ThemeSet()->get_board_containing_item(item);
    if (!board)
        return;
    board->discard_item(item);
    RemoveFromField(item);
}

void BadgeManager::OnBoardCompleted(BadgeTheme* theme, bool first_completion) {
    if (!first_completion || !theme)
        return;
    ++s_boards_completed;
    // Until a badge page lets the player claim it, a completed board pays its chest on the next free
    // screen.
    if (!GUIManager::BadgeCollectionPage() && !theme->IsClaimed())
        StartCoroutine(ClaimWhenFree(theme->Identifier()), "ClaimBoardChest");
}

// The id is taken by value so the coroutine owns it across its waits, and the board is looked up
// again afterwards instead of holding a pointer. It polls once a second, and ClaimBoardChest
// refuses if the chest was claimed in the meantime.
engine::Routine BadgeManager::ClaimWhenFree(std::string board_id) {
    while (!ReadyForInterrupt())
        co_await engine::WaitForSeconds{1.0f};
    if (BadgeTheme* theme = get_board(board_id))
        ClaimBoardChest(*theme);
}
