/*
 * Finds the boosts among its child components, starts instant ones on request and tracks which
 * timed ones are running. Initialization sets up and loads each boost, installs the starter used
 * by the instant-boost command and runs a first check. After that, Update repeats the check at
 * intervals while one is requested. A check refreshes the time left, updates the active list,
 * picks the boost that ends first and raises an event with its icon and time text.
 */
#include "rewards/boosts/BoostManager.h"

#include <algorithm>
#include <limits>
#include <set>

#include "app/startup/GameShell.h"
#include "data/clocks/DateTimeUtilities.h"
#include "machine/commands/ApplyInstantBoostCommand.h"
#include "rewards/boosts/InstantBoostBase.h"
#include "rewards/boosts/TimedBoostBase.h"

std::vector<BoostBase*> BoostManager::all_boosts() {
    std::vector<BoostBase*> boosts;
    const BoostManager* manager = Instance();
    if (!manager)
        return boosts;
    for (InstantBoostBase* boost : manager->gameObject()->GetComponentsInChildren<InstantBoostBase>(true))
        boosts.push_back(boost);
    for (TimedBoostBase* boost : timed_boosts())
        boosts.push_back(boost);
    return boosts;
}

std::vector<TimedBoostBase*> BoostManager::timed_boosts() {
    const BoostManager* manager = Instance();
    return manager ? manager->gameObject()->GetComponentsInChildren<TimedBoostBase>(true)
                   : std::vector<TimedBoostBase*>{};
}

BoostBase* BoostManager::get_boost(BoostType type) {
    if (InstantBoostBase* instant = get_instant_boost(type))
        return instant;
    return get_timed_boost(type);
}

// Matches the identifier that init fills from the type's table row, so it depends on init having
// run.
BoostBase* BoostManager::get_boost(const std::string& data_id) {
    for (BoostBase* boost : all_boosts())
        if (boost->identifier == data_id)
            return boost;
    return nullptr;
}

InstantBoostBase* BoostManager::get_instant_boost(BoostType type) {
    const BoostManager* manager = Instance();
    if (!manager || type == BoostType::Invalid)
        return nullptr;
    for (InstantBoostBase* boost : manager->gameObject()->GetComponentsInChildren<InstantBoostBase>(true))
        if (boost->Type() == type)
            return boost;
    return nullptr;
}

TimedBoostBase* BoostManager::get_timed_boost(BoostType type) {
    if (type == BoostType::Invalid)
        return nullptr;
    for (TimedBoostBase* boost : timed_boosts())
        if (boost->Type() == type)
            return boost;
    return nullptr;
}

// After a false result no callback is pending, so the caller must not wait for one.
bool BoostManager::StartInstantBoost(BoostType type, float factor, std::function<void()> on_deactivate) {
    InstantBoostBase* boost = get_instant_boost(type);
    if (!boost)
        return false;
    // Given before the trigger, so a sequence that ends at once still completes its caller.
    boost->set_on_deactivate_action(std::move(on_deactivate));
    boost->trigger(factor);
    if (boost->IsActive())
        return true;
    // Not started (no machine is current): it will not call back.
    boost->set_on_deactivate_action(nullptr);
    return false;
}

void BoostManager::RequestUpdateCheck() {
    if (BoostManager* manager = Instance())
        manager->m_run_update_check = true;
}

void BoostManager::load() {
    for (BoostBase* boost : all_boosts())
        boost->load();
}

void BoostManager::save() {
    for (BoostBase* boost : all_boosts())
        boost->save();
}

void BoostManager::validity_checks() {
    std::set<BoostType> seen;
    bool duplicate = false;
    for (BoostBase* boost : all_boosts()) {
        // The insert stands before the || so that it runs for each boost even once a duplicate is
        // known; with types A, A, B the second A sets the flag and B leaves it set.
        duplicate = !seen.insert(boost->Type()).second || duplicate;
        if (boost->Rarity() == BoostRarity::Invalid)
            engine::Log::Error("BoostManager: " + std::string(BoostTypeName(boost->Type())) +
                               ".Rarity is Invalid");
    }
    if (duplicate)
        engine::Log::Error("BoostManager: s_array_boosts contains duplicate BoostType entries");
}

void BoostManager::AttemptToInitialize() {
    m_active_timed_boosts.clear();
    for (BoostBase* boost : all_boosts()) {
        // The identifier and row are set first, so they are in place when load runs.
        boost->init();
        boost->load();
    }
    GameShell::on_before_save_event.Add(this, &BoostManager::OnBeforeSave);
    ApplyInstantBoostCommand::set_BoostStarter(&BoostManager::StartInstantBoost);
    // Runs after the loads, so the active list is worked out from loaded boosts without waiting
    // for the first poll.
    CheckTimedBoostActivate();
}

void BoostManager::OnDestroyed() {
    // Only the registry that installed the starter uninstalls it.
    if (IsInitialized())
        ApplyInstantBoostCommand::ResetStatics();
    Module<BoostManager>::OnDestroyed();
}

void BoostManager::Update() {
    m_time_count += engine::Time::deltaTime();
    // Time keeps adding up while no check is requested, so a request after a long idle spell is
    // served on the next update instead of a full interval later.
    if (m_time_count > POLL_SECONDS && m_run_update_check) {
        m_time_count = 0.0f;
        check(false);
    }
}

TimedBoostBase* BoostManager::GetShorestActiveBoost() const {
    return m_shortest_active_boost.get();
}

void BoostManager::CheckTimedBoostActivate() {
    check(true);
}

// True keeps the current choice when no boost switched on or off, though its time text is still
// refreshed; the poll passes false and chooses again each time.
void BoostManager::check(bool keep_shortest_when_unchanged) {
    // 1. Time left, from each boost's end date.
    for (TimedBoostBase* boost : timed_boosts())
        boost->update_seconds_remaining();
    // 2. On and off, in registry order; the active list keeps the order of activation.
    bool changed = false;
    for (TimedBoostBase* boost : timed_boosts()) {
        // Only a change of state gets past here, so a boost that stays active is not added twice.
        if (!boost->update_is_active())
            continue;
        changed = true;
        if (boost->IsActive())
            m_active_timed_boosts.emplace_back(boost);
        else
            std::erase_if(m_active_timed_boosts,
                          [boost](const auto& handle) { return handle.get() == boost; });
    }
    // Handles of destroyed boosts must go before the loop below dereferences them.
    std::erase_if(m_active_timed_boosts, [](const auto& handle) { return !handle; });
    // 3.-4. The boost that ends first: strictly shorter wins, so on a tie the earlier one stays.
    if (!keep_shortest_when_unchanged || changed) {
        m_shortest_active_boost = nullptr;
        float shortest = std::numeric_limits<float>::infinity();
        // In activation order with 120, 90 and 90 seconds left, the second is chosen: 90 < 120
        // replaces the first, but 90 < 90 is false, so the third does not replace it.
        for (const auto& handle : m_active_timed_boosts)
            if (handle->SecondsRemaining() < shortest) {
                shortest = handle->SecondsRemaining();
                m_shortest_active_boost = handle;
            }
    }
    if (const TimedBoostBase* first = m_shortest_active_boost.get()) {
        m_shortest_sprite_name = first->IconName;
        m_shortest_time_remaining =
            DateTimeUtilities::get_formatted_time_span(first->SecondsRemaining(), false);
    }
    // 5.-6.
    if (m_active_timed_boosts.empty())
        m_run_update_check = false;
    // Raised on each check, changed or not, so listeners can refresh the time text. With no active
    // boost the two strings hold their last values, and polling rests until it is requested again.
    OnShorestActiveBoostUpdateEvent.Raise(ActiveBoostsCount(), m_shortest_sprite_name,
                                          m_shortest_time_remaining);
}
