#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Event.h"
#include "rewards/boosts/BoostType.h"

class BoostBase;
class InstantBoostBase;
class TimedBoostBase;

/// The boost registry: the instant and then the timed boosts among its children, in hierarchy order.
/// It loads every boost at start-up and saves them before each save, polls the running timed boosts
/// every 0.2 s of game time (only while one runs), switches them on and off, and reports the running
/// boost that ends first. Once set up it starts the celebration commands' instant boosts.
class BoostManager : public Module<BoostManager> {
    DECLARE_COMPONENT(BoostManager)
public:
    static constexpr float POLL_SECONDS = 0.2f;

    /// Each poll while a timed boost runs, and once more when the last one ends: the running count, the
    /// icon of the boost that ends first and its time left (the texts keep their last values when none
    /// runs).
    static inline engine::Event<int, std::string, std::string> OnShorestActiveBoostUpdateEvent;

    /// The registered boost of that type, instant boosts first; null when none is registered.
    static BoostBase* get_boost(BoostType type);
    /// The registered boost of that data id; null when none is.
    static BoostBase* get_boost(const std::string& data_id);
    /// The registered instant boost of that type; null when none is.
    static InstantBoostBase* get_instant_boost(BoostType type);
    /// The registered timed boost of that type; null when none is.
    static TimedBoostBase* get_timed_boost(BoostType type);
    /// Every timed boost, in registry order.
    static std::vector<TimedBoostBase*> timed_boosts();
    /// Every boost, instant ones first.
    static std::vector<BoostBase*> all_boosts();

    /// Triggers the instant boost of the type with the factor and gives it `on_deactivate`; false when
    /// no such boost is registered (the caller then completes without it).
    static bool StartInstantBoost(BoostType type, float factor, std::function<void()> on_deactivate);

    /// A timed boost got time: the poll runs from the next frame.
    static void RequestUpdateCheck();
    static void load();
    static void save();
    /// Logs boosts that share a type and boosts whose row has no rarity.
    static void validity_checks();
    /// Forgets the update event's listeners (a new run in the same process).
    static void ResetStatics() { OnShorestActiveBoostUpdateEvent.Clear(); }

    /// Refreshes the running boosts' time, switches boosts on and off, finds the one that ends first
    /// and raises the update event.
    void CheckTimedBoostActivate();
    TimedBoostBase* GetShorestActiveBoost() const;
    int ActiveBoostsCount() const { return static_cast<int>(m_active_timed_boosts.size()); }
    const std::string& ShortestSpriteName() const { return m_shortest_sprite_name; }
    const std::string& ShortestTimeRemaining() const { return m_shortest_time_remaining; }
    bool IsPolling() const { return m_run_update_check; }

    void Update() override;

protected:
    void AttemptToInitialize() override;
    void OnDestroyed() override;

private:
    void OnBeforeSave() { save(); }
    /// The poll's check; `keep_shortest_when_unchanged` is the start-up check's rule.
    void check(bool keep_shortest_when_unchanged);

    float m_time_count = 0.0f;
    bool m_run_update_check = false;
    std::vector<engine::Handle<TimedBoostBase>> m_active_timed_boosts;
    engine::Handle<TimedBoostBase> m_shortest_active_boost;
    std::string m_shortest_sprite_name;
    std::string m_shortest_time_remaining;
};
