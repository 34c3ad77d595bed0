#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/framework/resources/ResourceID.h"
#include "app/modules/Module.h"
#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"
#include "hud/flyoffs/FlyoffBase.h"

namespace engine {
class Sequence;
class UILabel;
class UIPanel;
class UIWidget;
}  // namespace engine
class WidgetPlayerResource;

/// Flies gains to their counters: pooled fly-off widgets per fly-off resource travel along curved
/// paths from where a gain was won to a counter (`WidgetPlayerResource`), a capped number per request
/// and overall. The counter gets a pause request while they fly and its impact animation when the
/// first lands; a shared label shows the gain ("+N") at the counter when the last one is due, with a
/// burst. It only animates: the caller changes the wallet itself.
class FlyoffManager : public Module<FlyoffManager> {
    DECLARE_COMPONENT(FlyoffManager)
public:
    static constexpr engine::Vector3 HIDDEN_SCALE{0.0001f, 0.0001f, 0.0001f};
    /// The smallest show delay a request gives (a delay of 0 would fall back to the template's).
    static constexpr float kFirstShowDelay = 0.0001f;
    static constexpr size_t kPoolCapacity = 20;

    engine::Handle<engine::Transform> m_panel_transform_popups;
    engine::Handle<engine::Transform> m_panel_transform_screens;
    float m_spawn_delay = 0.06f;
    int m_count_max = 10;
    int m_total_resource_max = 12;
    int m_global_max = 24;
    engine::Handle<engine::UILabel> flyoffText;
    /// The burst shown at a counter when a gain lands (scaled up and faded), may be absent.
    engine::Handle<engine::UIWidget> flyoffBurst;
    engine::Handle<WidgetPlayerResource> m_widget_premium_currency;
    engine::Handle<WidgetPlayerResource> m_widget_primary_currency;
    ResourceID flyOffPremiumCurrency, flyOffPrimaryCurrency, flyOffWheelToken, flyOffGiantCoin,
        flyOffDashPoint, flyOffCoinWall, flyOffCoinShower, flyOffXP;

    float SpawnDelay() const { return m_spawn_delay; }
    int GlobalMax() const { return m_global_max; }
    const ResourceID& FlyOffPrimaryCurrency() const { return flyOffPrimaryCurrency; }
    const ResourceID& FlyOffXP() const { return flyOffXP; }
    /// The fly-off resource of a resource type (none for a type without one).
    ResourceID FlyoffResourceOf(PlayerResourceType type) const;

    /// Flies a gain of `amount` of `type` from `start` (a transform or a world position) to `widget`;
    /// returns the time until the last one lands, from `delay`, or -1 without a widget.
    float ShowResourceFlyOffs(PlayerResourceType type, int amount, WidgetPlayerResource* widget, float delay,
                              const BezierPath::Anchor& start, bool show_text, bool is_premium_currency,
                              bool justLinear);
    float show_resource_flyoffs(const ResourceID& resource_id, int amount, WidgetPlayerResource* widget,
                                float delay, const BezierPath::Anchor& start, bool show_text,
                                bool is_premium_currency, bool justLinear);
    float show_main_screen_premium_flyoff(int amount, const engine::Vector3& start_pos);
    float show_main_screen_primary_flyoff(int amount, const engine::Vector3& start_pos);
    /// Plays `flyoff_count` fly-offs with copies of `options` spaced by `spawn_delay` (or the manager's).
    float show_flyoffs(const ResourceID& resource_id, const Choreography::Options& options, int flyoff_count,
                       float delay, std::optional<float> spawn_delay = std::nullopt);
    /// Takes a fly-off (restarting the oldest in flight at the global cap) and plays it.
    FlyoffBase* show_flyoff(const ResourceID& resource_id, Choreography::Options options);
    float get_flyoff_duration(const ResourceID& resource_id, int amount);
    int get_flyoff_count(int amount) const { return std::min(amount, m_count_max); }
    void register_flyoff(const ResourceID& resource_id);
    void preload_flyoff(const ResourceID& resource_id, int count);
    bool is_active(const ResourceID& resource_id) const;
    bool is_any_active(const std::vector<ResourceID>& exclusions = {}) const;
    void toggle_depth(FlyoffDepth depth, bool visible);
    void toggle_all_depths(bool visible);
    void add_flyoff_transform(const std::string& identifier, engine::Transform* transform);
    void remove_flyoff_transform(const std::string& identifier);
    engine::Transform* get_flyoff_transform(const std::string& identifier) const;
    /// Waits `delay` scaled seconds, then shows `text` at `widget`.
    void ShowFlyoffText(float delay, WidgetPlayerResource* widget, const std::string& text);
    /// Shows `text` at `widget` at once (the label's panel takes `depth` when it has one).
    void ShowText(WidgetPlayerResource* widget, const std::string& text, int depth);
    /// Plays the burst at `widget`'s destination.
    void ShowBurst(WidgetPlayerResource* widget);
    void on_flyoff_dimsiss_listener(FlyoffBase* flyoff);

    /// Fly-offs in flight, all resources together.
    int NumActiveFlyoffs() const { return m_num_active_flyoffs; }
    int ActiveCount(const ResourceID& resource_id) const;
    int PoolCount(const ResourceID& resource_id) const;
    /// Fly-offs ever created (they are never destroyed).
    int CreatedCount() const { return m_created; }
    /// Fly-offs that finished their flight (landed), for the run's counters.
    int LandedCount() const { return m_landed; }
    /// "+N" for 0 or more, "-N" for a loss.
    static std::string SignedAmountText(int amount);

    void Update() override;

protected:
    bool OnCreated() override;
    void OnDestroyed() override;
    void AttemptToInitialize() override;

private:
    /// Files the panels and prepares the shared label.
    void PrepareScene();
    engine::Transform* panel_of(FlyoffDepth depth) const;
    FlyoffBase* create_flyoff(const ResourceID& resource_id);
    std::vector<engine::Handle<FlyoffBase>>& active_list(const ResourceID& id);
    std::vector<engine::Handle<FlyoffBase>>& pool_list(const ResourceID& id);
    engine::Routine show_text_routine(float delay, engine::Handle<WidgetPlayerResource> widget,
                                      std::string text);
    /// Flies every coin the machine pays at its front edge, and the tower's payout, to the coin counter.
    void WireMachinePayouts();
    engine::Vector3 UiWorldOf(const engine::Vector3& machine_world) const;

    std::map<FlyoffDepth, engine::Handle<engine::Transform>> m_panel_transforms;
    std::unordered_map<int, std::vector<engine::Handle<FlyoffBase>>> m_active_flyoffs;
    std::unordered_map<int, std::vector<engine::Handle<FlyoffBase>>> m_flyoff_pool;
    std::unordered_map<int, float> m_durations;
    std::map<std::string, engine::Handle<engine::Transform>> m_flyoff_transforms;
    int m_num_active_flyoffs = 0;
    int m_created = 0;
    int m_landed = 0;
    engine::Handle<engine::UIPanel> flyoffTextPanel;
    std::shared_ptr<engine::Sequence> m_text_sequence;
    std::shared_ptr<engine::Sequence> m_burst_sequence;
    bool m_screens_visible = true;
};
