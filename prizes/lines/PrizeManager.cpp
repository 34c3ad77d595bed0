/*
 * Runs prizes from choice to removal. Start-up indexes the templates by data id and creates one
 * empty candidate list per line kind and rarity; a machine change or a matching level-up fills
 * those lists from the open lines. A pick filters the lists by bit masks, serves the forced queue
 * first and otherwise draws by weight. Spawning copies the chosen template, stores and places it,
 * and restores its physics values after a wait. A prize leaves by being counted into its line,
 * lost in the gutter or removed out of bounds. The free video prize shares the lists and the
 * queue.
 */
#include "prizes/lines/PrizeManager.h"

#include <algorithm>
#include <utility>

#include "app/device/PerformanceTracker.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/values/WeightedObjectHelper.h"
#include "app/host/Platform.h"
#include "app/startup/GameSpeed.h"
#include "app/tutorials/TutorialManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/activators/Active.h"
#include "machine/activators/ActiveDrag.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "machine/special/FTUESpawnManager.h"
#include "prizes/lines/BonusSystem.h"
#include "prizes/lines/PrizeHooks.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"
#include "rewards/delivery/PendingRewardManager.h"

namespace {
constexpr const char* kPrizeSystem = "Prize";
constexpr const char* kFreePrizeVideoTag = "Ads_Reward_Toys";
constexpr int kDebugPlacement = 0;

bool IsPrize(const ItemCollectable* item) {
    return item && item->SystemId() == kPrizeSystem;
}

/// The line kinds, then within each the rarities, in the order the candidate lists are created.
std::vector<int> CandidateKeys() {
    std::vector<int> keys;
    // Two kinds times four rarities give eight keys, each holding the bit of one line kind and one
    // rarity. The mask tests in the picking methods depend on that.
    for (PrizeLineType type : {PrizeLineType::Prize, PrizeLineType::Treasure})
        for (Rarity rarity : {Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::SuperRare})
            keys.push_back(type | rarity);
    return keys;
}
}  // namespace

// ---- start-up ----

void PrizeManager::AttemptToInitialize() {
    // Listening starts here, but the candidate lists stay empty through set_up; they are filled
    // once one of these two events leads to refresh_prize_collection.
    MachineManager::onPostMachineSetEvent.Add(this, &PrizeManager::on_post_machine_set_listener);
    Progression::on_level_change_event.Add(this, &PrizeManager::on_level_change_listener);
    validity_checks();
    build_template_maps();
    set_up();
}

// Both events are static members of other classes and can outlive this object, so its listeners
// must be removed before it goes away, or a later event would call into a destroyed manager.
void PrizeManager::AttemptToTeardown() {
    MachineManager::onPostMachineSetEvent.RemoveAll(this);
    Progression::on_level_change_event.RemoveAll(this);
}

void PrizeManager::build_template_maps() {
    // Emptying both maps first makes a rebuild possible; with old entries left in, try_emplace
    // would report every id as already taken.
    prizeTemplatesDic.clear();
    prizeTemplateForDisplayDic.clear();
    for (const Collection* line : Collections()) {
        for (int j = 0; j < Collection::kPrizesPerLine; ++j) {
            const Prize* prize = line->get_template(j);
            if (!prize)
                continue;
            const std::string& data_id = prize->DataID();
            // A repeated data id is a configuration error: reported, and the first prize keeps the id.
            if (!prizeTemplatesDic.try_emplace(data_id, prize).second) {
                engine::Log::Error("PrizeManager: prize data id " + data_id + " of line " +
                                   line->PrizeLineIdentifier() + " is already taken; skipped");
                continue;
            }
            // Reached only when the id was new, so the template and the display model under one id
            // come from the same line and slot. A missing model is noticed later, when it is asked
            // for.
            prizeTemplateForDisplayDic.try_emplace(data_id, line->get_prize_display_template(j));
        }
    }
}

void PrizeManager::set_up() {
    m_refresh_collection_levels.clear();
    // Every line gets its init call, whatever its unlock level. Only lines that report success and
    // open above level 1 add a level at which the candidate lists must be rebuilt.
    for (Collection* line : Collections())
        if (line->init() && line->UnlockLevel() > 1)
            m_refresh_collection_levels.push_back(line->UnlockLevel());
    m_prizes.clear();
    // Indexing with each key creates its empty list. The picking code reads the lists with at(),
    // which throws for a missing key, so no key may be left out here.
    m_prize_keys = CandidateKeys();
    for (int key : m_prize_keys)
        m_prizes[key];
    // The cast yields null when the boost is missing or of another type; PrizeLimit and
    // Prize::Weight then use a factor of 1.
    m_timed_boost_bonus_mode = dynamic_cast<const TimedBoostBonusMode*>(
        BoostManager::get_timed_boost(BoostType::TimedBoostBonusMode));
    const auto* save = SavedDataManager::playerSave();
    m_has_spawned_a_prize = save && save->get_int(GOT_PRIZE_ONCE_KEY, 0) == 1;
}

// Forced prizes do not carry over to another machine. The queue is emptied before the candidates
// are rebuilt for the new one.
void PrizeManager::on_post_machine_set_listener(Machine*, std::string) {
    clear_forced_prize_queue();
    refresh_prize_collection();
}

// Only a level equal to one of the levels noted in set_up causes a rebuild; at other levels the
// lists stay as they are.
void PrizeManager::on_level_change_listener(int level, int) {
    if (std::find(m_refresh_collection_levels.begin(), m_refresh_collection_levels.end(), level) !=
        m_refresh_collection_levels.end())
        refresh_prize_collection();
}

void PrizeManager::refresh_prize_collection() {
    // The lists are emptied but their keys stay in the map, because candidates and
    // queue_all_available_prizes expect every key to exist.
    for (auto& [key, list] : m_prizes)
        list.clear();
    const int level = Progression::CurrentPlayerLevel();
    for (Collection* line : Collections()) {
        // Unlocking comes before the lock test below, so a line whose level has just been reached
        // joins the lists in the same pass. A line with unlock level 5 is opened at level 5 and
        // also at level 7.
        if (line->UnlockLevel() > 1 && level >= line->UnlockLevel())
            line->unlock_collection();
        if (!line->IsAvailable() || line->IsLocked())
            continue;
        // A template without a configuration row reads as Common and so lands in the Common list
        // of its line kind. Empty slots are skipped.
        for (int i = 0; i < Collection::kPrizesPerLine; ++i)
            if (const Prize* prize = line->get_template(i))
                m_prizes[line->LineType() | prize->Rarity()].emplace_back(prize);
    }
}

// ---- queries ----

std::vector<Collection*> PrizeManager::Collections() const {
    // Null entries are dropped here, so callers can use each pointer without a test. The order of
    // m_collections is kept, and it decides which line wins when a search has several matches.
    std::vector<Collection*> lines;
    for (const auto& line : m_collections)
        if (Collection* c = line.get())
            lines.push_back(c);
    return lines;
}

int PrizeManager::NumTierAvailableCollection() const {
    int count = 0;
    for (const Collection* line : Collections())
        if (line->is_tier_limit_increase_available())
            ++count;
    return count;
}

Collection* PrizeManager::find_collection_by_identifier(const std::string& line_id) const {
    for (Collection* line : Collections())
        if (line->PrizeLineIdentifier() == line_id)
            return line;
    return nullptr;
}

Collection* PrizeManager::find_collection_by_bonus_identifier(const std::string& bonus_id) const {
    for (Collection* line : Collections())
        if (line->BonusIdentifier() == bonus_id)
            return line;
    return nullptr;
}

// The strict comparison keeps the earlier line when two share the highest weight. Without lines
// the result is null.
Collection* PrizeManager::find_collection_with_highest_sort_weight() const {
    Collection* best = nullptr;
    for (Collection* line : Collections())
        if (!best || line->SortWeight() > best->SortWeight())
            best = line;
    return best;
}

std::string PrizeManager::convert_type_rarity_int_to_string(const std::string& key) {
    try {
        std::size_t used = 0;
        // The used count rejects trailing characters, which stoi would accept: "1025x" converts to
        // 1025 but uses four of five characters and gives the empty text. Empty, non-numeric or
        // out-of-range input throws and gives the empty text too.
        const int value = std::stoi(key, &used);
        return used == key.size() ? prize_keys::TypeRarityText(value) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

int PrizeManager::CandidateCount(int key) const {
    const auto it = m_prizes.find(key);
    return it == m_prizes.end() ? 0 : static_cast<int>(it->second.size());
}

// ---- the pick ----

std::vector<const Prize*> PrizeManager::candidates(int allowed_types, int allowed_rarities) const {
    // A mask of 0 stands for "no preference" and is replaced by the default, separately for line
    // kinds and for rarities.
    if (allowed_types == 0)
        allowed_types = DEFAULT_RANDOM_PRIZE_TYPES;
    if (allowed_rarities == 0)
        allowed_rarities = DEFAULT_RANDOM_PRIZE_RARITIES;
    const int allowed = allowed_types | allowed_rarities;
    std::vector<const Prize*> list;
    for (int key : m_prize_keys) {
        // A key passes only if both its line bit and its rarity bit are allowed. With 1024 and all
        // rarities the mask is 1039, so every Treasure key fails because its 2048 bit is missing.
        if ((key & allowed) != key)
            continue;
        for (const PrizeRef& prize : m_prizes.at(key))
            if (const Prize* p = prize.get())
                list.push_back(p);
    }
    return list;
}

bool PrizeManager::has_available_prizes_for_specification(int allowed_types, int allowed_rarities) const {
    // A mask of 0 is taken literally here and not replaced by a default. Since each key needs a
    // bit from both groups, a 0 in either mask gives false.
    const int allowed = allowed_types | allowed_rarities;
    for (int key : m_prize_keys)
        if ((key & allowed) == key && CandidateCount(key) > 0)
            return true;
    return false;
}

int PrizeManager::find_forced(const std::vector<const Prize*>& list) const {
    // Finds the earliest queued prize that is also in the given list. Queued prizes that are not
    // allowed at the moment keep their place and do not block those behind them. The queue itself
    // is not changed; the caller decides when to erase.
    for (size_t i = 0; i < m_pending_forced_prize_spawns.size(); ++i)
        if (const Prize* queued = m_pending_forced_prize_spawns[i].get();
            queued && std::find(list.begin(), list.end(), queued) != list.end())
            return static_cast<int>(i);
    return -1;
}

const Prize* PrizeManager::get_random_prize(const std::string&, int allowed_types, int allowed_rarities) {
    const std::vector<const Prize*> list = candidates(allowed_types, allowed_rarities);
    if (list.empty())
        return nullptr;
    // A matching forced prize goes ahead of the weighted draw and uses up one queue entry, so a
    // prize queued twice is handed out on two picks. An empty list returns before this point and
    // leaves the queue untouched.
    if (const int forced = find_forced(list); forced >= 0) {
        const Prize* prize = m_pending_forced_prize_spawns[static_cast<size_t>(forced)].get();
        m_pending_forced_prize_spawns.erase(m_pending_forced_prize_spawns.begin() + forced);
        return prize;
    }
    return WeightedObjectHelper::get_random_weighted_entry(list);
}

// Searches the lines directly instead of the candidate lists, so a line that is available but
// still locked is searched as well.
const Prize* PrizeManager::get_specific_prize(const ItemCollectableID& id) const {
    for (const Collection* line : Collections()) {
        if (!line->IsAvailable())
            continue;
        for (int i = 0; i < Collection::kPrizesPerLine; ++i)
            if (const Prize* prize = line->get_template(i); prize && prize->GetItemCollectableID() == id)
                return prize;
    }
    return nullptr;
}

const Prize* PrizeManager::GetPrizeTemplateByDataID(const std::string& data_id) const {
    const auto it = prizeTemplatesDic.find(data_id);
    return it == prizeTemplatesDic.end() ? nullptr : it->second.get();
}

const engine::GameObject* PrizeManager::GetPrizeTemplateForDisplay(const std::string& data_id) const {
    const auto it = prizeTemplateForDisplayDic.find(data_id);
    const engine::GameObject* model = it == prizeTemplateForDisplayDic.end() ? nullptr : it->second.get();
    // An unknown id and a known id stored without a model end up here alike: both are logged and
    // return null, so the caller must handle null.
    if (!model)
        engine::Log::Error("PrizeManager: no display model for the prize " + data_id);
    return model;
}

const Prize* PrizeManager::get_random_prize_template_for_group(const std::string& line_id, PrizeSpawnType,
                                                               Rarity rarity) const {
    const Collection* line = find_collection_by_identifier(line_id);
    if (!line)
        return nullptr;
    std::vector<const Prize*> matching;
    // The rarity argument works as a mask, so combined bits accept several rarities and 0 accepts
    // none, which gives null. The weights, the forced queue and the lock state of the line play no
    // part in this pick.
    for (int i = 0; i < Collection::kPrizesPerLine; ++i)
        if (const Prize* prize = line->get_template(i);
            prize && (static_cast<int>(prize->Rarity()) & static_cast<int>(rarity)) != 0)
            matching.push_back(prize);
    if (matching.empty())
        return nullptr;
    const int pick = engine::Random::Default().Range(0, static_cast<int>(matching.size()));
    return matching[static_cast<size_t>(pick)];
}

// ---- forced queue ----

void PrizeManager::queue_specific_prize(const std::string& line_id, int index) {
    // An unknown line or an empty slot queues nothing. The same prize may be queued repeatedly,
    // and each entry counts as one forced pick.
    if (const Collection* line = find_collection_by_identifier(line_id))
        if (const Prize* prize = line->get_template(index))
            m_pending_forced_prize_spawns.emplace_back(prize);
}

void PrizeManager::queue_all_available_prizes() {
    std::vector<const Prize*> all;
    for (int key : m_prize_keys)
        for (const PrizeRef& prize : m_prizes.at(key))
            if (const Prize* p = prize.get())
                all.push_back(p);
    // Groups the prizes by line for the queue. The stable sort keeps prizes with equal group ids
    // in key order, so the resulting order is repeatable.
    std::stable_sort(all.begin(), all.end(),
                     [](const Prize* a, const Prize* b) { return a->GroupId() < b->GroupId(); });
    for (const Prize* prize : all)
        m_pending_forced_prize_spawns.emplace_back(prize);
}

// ---- spawning ----

float PrizeManager::PrizeLimit() const {
    const Progression* progression = Progression::Instance();
    // Without a Progression the limit is 0. Otherwise the upgrade value is scaled by the bonus
    // mode: 8 with an active factor of 1.5 gives 12.
    const float limit =
        progression ? progression->GetUpgradePropertyByType(UpgradeType::PrizeCountOnField) : 0.0f;
    const float factor =
        m_timed_boost_bonus_mode ? m_timed_boost_bonus_mode->ActiveFactorMaxPrizesOnField() : 1.0f;
    return limit * factor;
}

bool PrizeManager::CanSpawnPrize() const {
    const ItemStorage* storage = ItemStorage::Instance();
    const int on_field = storage ? storage->count_items(kPrizeSystem) : 0;
    // As specified: a field holding exactly its limit still takes one more (limit + 1 at most).
    return PrizeLimit() >= static_cast<float>(on_field);
}

Prize* PrizeManager::spawn_random_prize_within_limits(const std::string& machine, PrizeSpawnType type) {
    if (!CanSpawnPrize())
        return nullptr;
    // The rarity of 0 is deliberate input for candidates, which turns it into the default
    // rarities.
    return spawn_random_prize(machine, type, static_cast<PrizeLineType>(ALL_PRIZE_TYPES),
                              static_cast<Rarity>(0), false);
}

Prize* PrizeManager::spawn_random_prize(const std::string& machine, PrizeSpawnType type,
                                        PrizeLineType allowed_types, Rarity allowed_rarities,
                                        bool use_random_spawn_location) {
    // Only normal spawns may be taken over by the scripted sequence; other types go straight to
    // the pick, as does a normal spawn for which no scripted prize is returned.
    if (type == PrizeSpawnType::Normal) {
        if (FTUESpawnManager* ftue = FTUESpawnManager::Instance()) {
            // Read before get_next_prize is called, so the index reported with the spawn is the
            // one that was current when the prize was requested.
            const int index = ftue->CurrentPrizeIndex();
            if (const engine::GameObject* scripted = ftue->get_next_prize())
                if (const Prize* prize = scripted->GetComponent<Prize>())
                    return spawn_trinket_from_template(PrizeSpawnType::FTUE, prize, index,
                                                       use_random_spawn_location, nullptr);
        }
    }
    const Prize* picked =
        get_random_prize(machine, static_cast<int>(allowed_types), static_cast<int>(allowed_rarities));
    // An empty pick needs no test, since instantiate returns null for a null template. The index
    // of -1 marks a prize outside the scripted sequence.
    return spawn_trinket_from_template(type, picked, -1, false, nullptr);
}

engine::GameObject* PrizeManager::spawn_specific_prize(const std::string& line_id, int index,
                                                       PrizeSpawnType type, bool use_random_spawn_location,
                                                       const engine::Transform* marker) {
    // An unknown line leads to a null template and from there to a null result, with nothing
    // created, stored or announced.
    const Collection* line = find_collection_by_identifier(line_id);
    const Prize* prize_template = line ? line->get_template(index) : nullptr;
    Prize* prize = spawn_trinket_from_template(type, prize_template, -1, use_random_spawn_location, marker);
    return prize ? prize->gameObject() : nullptr;
}

engine::GameObject* PrizeManager::spawn_specific_prize_by_item(const std::string& line_id,
                                                               const std::string& item_id,
                                                               PrizeSpawnType type,
                                                               bool use_random_spawn_location) {
    const Collection* line = find_collection_by_identifier(line_id);
    if (!line)
        return nullptr;
    return spawn_specific_prize(line_id, line->get_index_from_item_id(item_id), type,
                                use_random_spawn_location);
}

engine::GameObject* PrizeManager::spawn_specific_prize(const std::string& data_id, PrizeSpawnType type,
                                                       bool use_random_spawn_location) {
    Prize* prize = spawn_trinket_from_template(type, GetPrizeTemplateByDataID(data_id), -1,
                                               use_random_spawn_location, nullptr);
    return prize ? prize->gameObject() : nullptr;
}

Prize* PrizeManager::instantiate(const Prize* prize_template, bool use_random_spawn_location,
                                 const engine::Transform* marker) {
    if (!prize_template)
        return nullptr;
    const Machine* machine = MachineManager::CurrentMachine();
    // The spawn point is chosen in falling priority: the caller's marker, a random transform if
    // requested, the machine's named transform, then the fixed default position. A random request
    // that finds no transform therefore still gets a place.
    if (!marker && machine) {
        if (use_random_spawn_location)
            marker = machine->get_random_transform({});
        if (!marker)
            marker = machine->get_named_transform(TRINKET_SPAWN_TRANSFORM);
    }
    const engine::Vector3 position = marker ? marker->position() : DEFAULT_SPAWN_POSITION;
    const engine::GameObject* source = prize_template->gameObject();
    engine::Scene* scene = source->scene();
    // A template that belongs to no scene is copied into the running engine's scene. With neither,
    // nothing can be created.
    if (!scene && engine::Engine::Current())
        scene = &engine::Engine::Current()->scene();
    if (!scene)
        return nullptr;
    PerformanceTracker::Count(&PerformanceTracker::prizeCreateCount);
    engine::GameObject* object = scene->Instantiate(source, position, source->transform()->rotation());
    if (!object)
        return nullptr;
    // The copy takes the template's name, and it is activated explicitly so that a template kept
    // inactive still yields a live prize.
    object->set_name(source->name());
    object->SetActive(true);
    Prize* prize = object->GetComponent<Prize>();
    // A copy without the component is of no use to the callers, who receive only null, so it is
    // destroyed here to keep it from staying in the scene.
    if (!prize)
        engine::Object::Destroy(object);
    return prize;
}

Prize* PrizeManager::spawn_trinket_from_template(PrizeSpawnType type, const Prize* prize_template,
                                                 int ftue_index, bool use_random_spawn_location,
                                                 const engine::Transform* marker) {
    Prize* prize = instantiate(prize_template, use_random_spawn_location, marker);
    if (!prize)
        return nullptr;
    prize->set_FTUEIndex(ftue_index);
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->add_item_collectable(prize);
    // The body's own mass and drag are read before the spawn values overwrite them, because the
    // routine started below needs them to restore the body. Without a body both stay 0 and go
    // unused, since the routine also checks for one.
    float mass = 0.0f, drag = 0.0f;
    if (engine::Rigidbody* body = prize->GetComponent<engine::Rigidbody>()) {
        mass = body->mass();
        drag = body->drag();
        body->set_mass(SPAWN_MASS);
        body->set_drag(SPAWN_DRAG);
        engine::Vector3 velocity = body->velocity();
        // Only the z component is replaced; x and y keep what the body already had.
        velocity.z = SPAWN_VELOCITY_Z;
        body->set_velocity(velocity);
    }
    // Placing must come before the effect, which reads the prize's final position to choose its
    // side.
    place(prize, type, use_random_spawn_location || marker != nullptr);
    play_spawn_effect(prize);
    // The flag in memory limits the save write to the first spawn; set_up reads the same key back
    // at the next start.
    if (!m_has_spawned_a_prize) {
        m_has_spawned_a_prize = true;
        if (auto* save = SavedDataManager::playerSave())
            save->set_int(GOT_PRIZE_ONCE_KEY, 1);
    }
    StartCoroutine(adjust_trinket_properties_routine(prize, mass, drag));
    Active::activate_all_activators(prize, Active::TriggerType::OnSpawn);
    // Both events come last, so listeners find a prize that is already stored and placed.
    on_prize_spawned_event.Raise(prize->MetricsId(), type, ftue_index);
    OnPrizeSpawnedEvent.Raise(prize);
    return prize;
}

void PrizeManager::place(Prize* prize, PrizeSpawnType type, bool keep_marker_position) {
    engine::Transform* transform = prize->transform();
    engine::Random& random = engine::Random::Default();
    // The prize turns about its own position, so the random yaw changes its facing but does not
    // move it.
    transform->RotateAround(transform->position(), engine::Vector3::up(),
                            random.Range(-SPAWN_YAW_DEGREES, SPAWN_YAW_DEGREES));
    // This type keeps the position it was created at; only its yaw is randomised.
    if (type == PrizeSpawnType::BonusItemPrizeBox)
        return;
    const float x = random.Range(-SPAWN_X_SPREAD, SPAWN_X_SPREAD);
    engine::Vector3 position = transform->position();
    if (type == PrizeSpawnType::GiantCoinPrizeLineBonus) {
        const BonusSystem* bonuses = BonusSystem::Instance();
        // A multiplier of 5 gives d = 0.4, which raises the prize by 0.4 and moves it back along z
        // by 0.3. Without a BonusSystem d is 0 and nothing shifts.
        const float d = (bonuses ? bonuses->GiantCoinRewardPrizeSpawnDistanceMultiplier() : 0.0f) * 0.08f;
        position.z -= 0.75f * d;
        position.y += d;
    }
    // The computed position, with its random x, is written only for the default spawn point. A
    // given marker or a request for a random location keeps the point chosen in instantiate.
    if (!keep_marker_position)
        transform->set_position({x, position.y, position.z});
}

void PrizeManager::play_spawn_effect(const Prize* prize) {
    const engine::Vector3 at = prize->transform()->position();
    // The comparisons are strict, so a prize exactly on either side limit gets the middle effect.
    const engine::GameObject* fx_template = at.x < -EFFECT_SIDE_X  ? fx_PrizeSpawn_Left.get()
                                            : at.x > EFFECT_SIDE_X ? fx_PrizeSpawn_Right.get()
                                                                   : fx_PrizeSpawn_Mid.get();
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    if (!fx_template || !pools)
        return;
    engine::GameObject* fx = pools->Spawn(fx_template, false);
    if (!fx)
        return;
    // The effect is detached from its parent before being moved, placed at height 0 below or above
    // the prize, and switched on last so that it does not show at its old position.
    fx->transform()->SetParent(nullptr, true);
    fx->transform()->SetPositionAndRotation({at.x, 0.0f, at.z}, engine::Quaternion::identity());
    fx->SetActive(true);
}

engine::Routine PrizeManager::adjust_trinket_properties_routine(engine::Handle<Prize> prize, float mass,
                                                                float drag) {
    // The prize is held through a handle because it may be collected or destroyed during the wait;
    // the raw pointer is used only before that.
    Prize* p = prize.get();
    if (!p)
        co_return;
    const BonusSystem* bonuses = BonusSystem::Instance();
    const int unlocked = bonuses ? bonuses->NumBonusesUnlocked() : 0;
    // Each unlocked bonus adds 0.1 mass and 0.5 drag, so three add 0.3 and 1.5. The number is
    // taken before the wait, and unlocks during it do not count for this prize.
    const float bonus_mass = p->AdjustDrag() ? static_cast<float>(unlocked) * 0.1f : 0.0f;
    const float bonus_drag = p->AdjustDrag() ? static_cast<float>(unlocked) * 0.5f : 0.0f;
    auto restore = [&](Prize* target) {
        if (engine::Rigidbody* body = target->GetComponent<engine::Rigidbody>()) {
            body->set_mass(mass + bonus_mass);
            body->set_drag(drag + bonus_drag);
        }
    };
    // A prize with this activator gets its values back at once and is left alone after the wait,
    // since a late restore would overwrite any mass or drag set in the meantime.
    const bool has_drag_activator = p->GetComponent<ActiveDrag>() != nullptr;
    if (has_drag_activator)
        restore(p);
    co_await engine::WaitForSeconds{GameSpeed::Speed()};
    if (has_drag_activator)
        co_return;
    if (Prize* still = prize.get())
        restore(still);
}

// ---- leaving the field ----

void PrizeManager::collect_item(ItemCollectable* item) {
    if (!IsPrize(item))
        return;
    // The saved flag is set even when tutorials are off, so the event is not made up for later if
    // they are turned on.
    if (auto* save = SavedDataManager::playerSave(); save && !save->record().firsttimecollectprize()) {
        save->record().set_firsttimecollectprize(true);
        if (TutorialManager::TutorialsEnabled)
            on_first_prize_collected_event.Raise();
    }
    process_collection(item, false);
}

void PrizeManager::process_rescued_prize_from_gutter(ItemCollectable* item) {
    if (IsPrize(item))
        process_collection(item, true);
}

void PrizeManager::process_collection(ItemCollectable* item, bool rescued) {
    // Listeners and activators may destroy the item, so the handle is checked after each of these
    // calls. If it is gone before the count below, the prize is not added to its line.
    engine::Handle<ItemCollectable> handle(item);
    on_prize_collected_event.Raise(item, 0, rescued);
    if (!handle.get())
        return;
    Active::activate_all_activators(item, Active::TriggerType::OnCollection);
    if (!handle.get())
        return;
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->remove_item_collectable(item);
    // Counting happens before OnPrizeReceiveEvent, so listeners see the new total, and while the
    // item's ids can still be read.
    add_to_collection(item->GroupId(), item->ItemId());
    OnPrizeReceiveEvent.Raise(item);
    if (ItemCollectable* still = handle.get()) {
        still->prepare_for_deletion();
        engine::Object::Destroy(still->gameObject());
    }
    // Raised without the item, and also when a listener has already destroyed it.
    on_trinket_received_event.Raise();
}

void PrizeManager::add_to_collection(const std::string& line_id, const std::string& item_id) {
    Collection* line = find_collection_by_identifier(line_id);
    // An id of no known line adds nothing, while the prize still leaves the field.
    if (!line)
        return;
    line->modify_prize_count(item_id, +1);
}

void PrizeManager::gutter_item(ItemCollectable* item) {
    if (!IsPrize(item))
        return;
    engine::Handle<ItemCollectable> handle(item);
    // Activators run before listeners are told, and the item must survive both to be removed here.
    // Unlike a collected prize, it is not added to any line.
    Active::activate_all_activators(item, Active::TriggerType::OnGutter);
    if (!handle.get())
        return;
    on_prize_guttered_event.Raise(item);
    if (ItemCollectable* still = handle.get())
        remove_uncounted(still);
}

void PrizeManager::discard_item(ItemCollectable* item) {
    if (IsPrize(item))
        engine::Object::Destroy(item->gameObject());
}

// The item must be alive on entry. It is taken out of storage before it is destroyed, so the
// storage does not keep an entry for it.
void PrizeManager::remove_uncounted(ItemCollectable* item) {
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->remove_item_collectable(item);
    item->prepare_for_deletion();
    engine::Object::Destroy(item->gameObject());
}

bool PrizeManager::destroy_if_out_of_bounds(ItemCollectable* item) {
    if (!IsPrize(item))
        return false;
    const engine::Vector3 p = item->transform()->position();
    const engine::Vector3 lo = OUT_OF_BOUNDS_MIN_POINT, hi = OUT_OF_BOUNDS_MAX_POINT;
    // The limits themselves count as inside. A result of true means the item has been removed, and
    // the caller must not use it again.
    const bool outside = p.x < lo.x || p.y < lo.y || p.z < lo.z || p.x > hi.x || p.y > hi.y || p.z > hi.z;
    if (outside)
        remove_uncounted(item);
    return outside;
}

ItemCollectable* PrizeManager::create_item(const std::string& group_id, const std::string& item_id,
                                           bool display_only) {
    if (!MachineManager::CurrentMachine())
        return nullptr;
    const Collection* line = find_collection_by_identifier(group_id);
    const engine::GameObject* source = line ? line->get_template_by_item_id(item_id) : nullptr;
    const Prize* prize_template = source ? source->GetComponent<Prize>() : nullptr;
    if (!prize_template)
        return nullptr;
    // Display callers receive the shared template itself, not a copy. Changing or destroying it
    // would affect every later spawn of that prize.
    if (display_only)
        return const_cast<Prize*>(prize_template);
    // The new copy is neither stored, announced nor given spawn physics; that part belongs to
    // spawn_trinket_from_template.
    return instantiate(prize_template, false, nullptr);
}

// ---- a free prize for a video ----

void PrizeManager::WatchVideoGetFreePrize() {
    const std::vector<const Prize*> list = candidates(ALL_PRIZE_TYPES, DEFAULT_RANDOM_PRIZE_RARITIES);
    if (list.empty())
        return;
    // The pick is only looked at here: a forced entry leaves the queue when the video has paid for it,
    // so a failed or skipped video loses nothing.
    const int forced = find_forced(list);
    const Prize* prize = forced >= 0 ? m_pending_forced_prize_spawns[static_cast<size_t>(forced)].get()
                                     : WeightedObjectHelper::get_random_weighted_entry(list);
    if (!prize)
        return;
    // The offer is remembered by data id and not by queue position, because the queue can change
    // while the video plays.
    m_offered_free_prize = prize->DataID();
    m_offered_free_prize_was_forced = forced >= 0;
    // Each handler clears the listeners, which destroys the handler itself: they only forward.
    Platform::OnVideoAdsFailEventOnce = [this] { on_free_prize_video_failed(); };
    Platform::OnVideoAdsSuccessEventOnce = [this] { on_free_prize_video_success(); };
    Platform::OnVideoAdsSkippedEventOnce = [this] { on_free_prize_video_skipped(); };
    // The request comes last, so that an immediate answer already finds the offer and all three
    // listeners in place.
    PrizeHooks::Video(kDebugPlacement, kFreePrizeVideoTag);
}

void PrizeManager::clear_video_listeners() {
    // One video has one outcome, so all three are dropped together; a listener left behind would
    // react to a later, unrelated video.
    Platform::OnVideoAdsFailEventOnce = nullptr;
    Platform::OnVideoAdsSuccessEventOnce = nullptr;
    Platform::OnVideoAdsSkippedEventOnce = nullptr;
}

void PrizeManager::on_free_prize_video_success() {
    clear_video_listeners();
    // Taking the id out and emptying the member in one step means a repeated success call finds no
    // offer and grants nothing.
    const std::string data_id = std::exchange(m_offered_free_prize, {});
    if (data_id.empty())
        return;
    if (m_offered_free_prize_was_forced) {
        const auto it =
            std::find_if(m_pending_forced_prize_spawns.begin(), m_pending_forced_prize_spawns.end(),
                         [&](const PrizeRef& p) { return p.get() && p->DataID() == data_id; });
        // The entry may be gone by now, for example after a machine change emptied the queue. The
        // reward is granted all the same.
        if (it != m_pending_forced_prize_spawns.end())
            m_pending_forced_prize_spawns.erase(it);
    }
    // The save holds a count per data id, so two undelivered wins of one prize read 2. It is
    // raised before delivery is started, so that HandlePendingRewards can find it.
    if (auto* save = SavedDataManager::playerSave())
        ++(*save->record().mutable_pendingrewardprize())[data_id];
    if (PendingRewardManager* pending = PendingRewardManager::Instance())
        pending->HandlePendingRewards();
}

void PrizeManager::on_free_prize_video_skipped() {
    clear_video_listeners();
    // A skip drops the offer without a toast; a forced prize is still in the queue and can be
    // offered again.
    m_offered_free_prize.clear();
}

void PrizeManager::on_free_prize_video_failed() {
    clear_video_listeners();
    m_offered_free_prize.clear();
    PrizeHooks::Toast("8");
}

// ---- developer operations ----

void PrizeManager::DebugSpawnPrizes(const std::string& line_id) {
    const Collection* line = find_collection_by_identifier(line_id);
    if (!line)
        return;
    // These spawns go through the direct path, which does not ask CanSpawnPrize, so they can
    // exceed the field limit.
    for (int i = 0; i < Collection::kPrizesPerLine; ++i)
        if (const Prize* prize = line->get_template(i))
            spawn_specific_prize(prize->DataID(), PrizeSpawnType::Debug, true);
}

void PrizeManager::give_all_prizes_debug(int count, const std::string&) {
    for (const Collection* line : Collections())
        for (int i = 0; i < Collection::kPrizesPerLine; ++i)
            for (int n = 0; n < count; ++n)
                if (line->IsAvailable())
                    add_to_collection(line->PrizeLineIdentifier(), line->get_item_id_from_index(i));
}

void PrizeManager::unlock_secondary_prize_tiers_debug() {
    for (Collection* line : Collections())
        line->unlock_available_tiers();
}

void PrizeManager::ResetStatics() {
    // These lists are static and would otherwise keep listeners from an earlier run.
    on_prize_spawned_event.Clear();
    OnPrizeSpawnedEvent.Clear();
    on_prize_collected_event.Clear();
    OnPrizeReceiveEvent.Clear();
    on_trinket_received_event.Clear();
    on_prize_guttered_event.Clear();
    on_first_prize_collected_event.Clear();
    Collection::on_prize_bonus_level_changed_event.Clear();
    Collection::on_tier_upgrade_eligible_event.Clear();
    Collection::on_prize_sold_event.Clear();
    Collection::on_prize_cannot_sell_event.Clear();
    Collection::on_collection_unlocked.Clear();
    Collection::on_apply_collection_bonus_event.Clear();
    Collection::on_update_tier_event.Clear();
    Collection::on_prizeline_offer_changed_event.Clear();
    // With the hooks cleared, toast and video requests do nothing until the hooks are installed
    // again.
    PrizeHooks::show_toast = nullptr;
    PrizeHooks::show_video = nullptr;
}

int PrizeManager::validity_checks() const {
    // Returns the number of problems found, with an empty list counted as one. Null entries are
    // only reported; Collections leaves them out whenever the lines are walked.
    if (m_collections.empty()) {
        engine::Log::Error("m_collections is empty!");
        return 1;
    }
    int problems = 0;
    for (size_t i = 0; i < m_collections.size(); ++i)
        if (!m_collections[i].get()) {
            engine::Log::Error("m_collections[" + std::to_string(i) + "] is null!");
            ++problems;
        }
    return problems;
}
