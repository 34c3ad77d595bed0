/*
 * Turns a resource gain into icons that fly to a HUD counter, with one shared amount text and one
 * shared burst. Payout events and direct calls end in show_flyoff, which takes a fly-off from the
 * active list at the cap, from the pool, or from a new template copy. When it lands, the static
 * dismiss event brings it back to the pool. The active lists, the pools and m_num_active_flyoffs
 * describe the same objects and have to change together. AttemptToInitialize must run before
 * flights start, since it adds the listener that takes landed fly-offs back.
 */
#include "hud/flyoffs/FlyoffManager.h"

#include <algorithm>
#include <cstdlib>

#include "app/framework/resources/ResourceManager.h"
#include "app/framework/routines/GameHelperZv.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/tower/CoinTowerCreator.h"

namespace {

bool Contains(const std::vector<ResourceID>& ids, const ResourceID& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Drops the handles of fly-offs that no longer exist.
void Prune(std::vector<engine::Handle<FlyoffBase>>& list) {
    std::erase_if(list, [](const engine::Handle<FlyoffBase>& f) { return !f.get(); });
}

}  // namespace

bool FlyoffManager::OnCreated() {
    if (!Module<FlyoffManager>::OnCreated())
        return false;
    PrepareScene();
    return true;
}

// Runs at creation and again at initialization; repeating it is harmless because it overwrites the
// panel entries and only resets the label.
void FlyoffManager::PrepareScene() {
    m_panel_transforms[FlyoffDepth::Popups] = m_panel_transform_popups;
    m_panel_transforms[FlyoffDepth::Screens] = m_panel_transform_screens;
    if (engine::UILabel* label = flyoffText.get()) {
        // Zero scale keeps the label out of sight until ShowText scales it up.
        label->transform()->set_localScale(engine::Vector3::zero());
        if (engine::Transform* parent = label->transform()->parent())
            flyoffTextPanel = parent->GetComponent<engine::UIPanel>();
    }
}

void FlyoffManager::OnDestroyed() {
    // Both tweens are stopped before the base teardown, so neither goes on animating the label or
    // the burst once the manager is gone.
    for (auto* sequence : {&m_text_sequence, &m_burst_sequence})
        if (*sequence)
            (*sequence)->Kill();
    Module<FlyoffManager>::OnDestroyed();
}

void FlyoffManager::AttemptToInitialize() {
    // The scene parts may be given after creation (the content builds them after the managers).
    PrepareScene();
    FlyoffBase::s_on_dismiss_event.Add(this, &FlyoffManager::on_flyoff_dimsiss_listener);
    WireMachinePayouts();
}

void FlyoffManager::Update() {
    // The machine's fly-offs belong to the HUD: they hide while a dialog or another page covers it (they
    // fly on and land, so their counters still complete).
    const GUIPage* page = GUIPage::CurrentPage();
    // No current page counts as the main page, so the fly-offs stay visible before any page has
    // opened.
    const bool hud_in_view = GUIPopup::CurrentPopup() == nullptr && (!page || page->IsMainPage());
    // The panel is touched only when the state changes, so a scale set through toggle_depth from
    // elsewhere lasts until the next change.
    if (hud_in_view != m_screens_visible) {
        m_screens_visible = hud_in_view;
        toggle_depth(FlyoffDepth::Screens, hud_in_view);
    }
}

ResourceID FlyoffManager::FlyoffResourceOf(PlayerResourceType type) const {
    // A type without a case gets a default-built ID, which ShowResourceFlyOffs tests with IsValid
    // before flying anything.
    switch (type) {
        case PlayerResourceType::DashPoint:
            return flyOffDashPoint;
        case PlayerResourceType::PrimaryCurrency:
            return flyOffPrimaryCurrency;
        case PlayerResourceType::PremiumCurrency:
            return flyOffPremiumCurrency;
        case PlayerResourceType::XP:
            return flyOffXP;
        case PlayerResourceType::RaiseWallCount:
            return flyOffCoinWall;
        case PlayerResourceType::CoinShowerCount:
            return flyOffCoinShower;
        case PlayerResourceType::DropGiantCount:
            return flyOffGiantCoin;
        case PlayerResourceType::SpinWheelSpins:
            return flyOffWheelToken;
        default:
            return ResourceID{};
    }
}

std::string FlyoffManager::SignedAmountText(int amount) {
    // Widened before abs because the lowest int has no positive counterpart in int. An amount of 0
    // gives "+0" and -5 gives "-5".
    return (amount >= 0 ? "+" : "-") + std::to_string(std::abs(static_cast<long long>(amount)));
}

float FlyoffManager::ShowResourceFlyOffs(PlayerResourceType type, int amount, WidgetPlayerResource* widget,
                                         float delay, const BezierPath::Anchor& start, bool show_text,
                                         bool /*is_premium_currency*/, bool justLinear) {
    const ResourceID id = FlyoffResourceOf(type);
    if (!id.IsValid()) {
        // A resource without a fly-off still shows its gain at the counter.
        if (widget && show_text)
            ShowFlyoffText(delay, widget, SignedAmountText(amount));
        // Nothing flies here, so the flight time is 0; -1 reports that there is no counter at all.
        return widget ? 0.0f : -1.0f;
    }
    return show_resource_flyoffs(id, amount, widget, delay, start, show_text, false, justLinear);
}

float FlyoffManager::show_resource_flyoffs(const ResourceID& resource_id, int amount,
                                           WidgetPlayerResource* widget, float delay,
                                           const BezierPath::Anchor& start, bool show_text,
                                           bool /*is_premium_currency*/, bool justLinear) {
    if (!widget)
        return -1.0f;
    // Must come before the loop, which makes the resource active. While icons of an earlier
    // request are still in flight, the counter's pause state is left as it is.
    if (!is_active(resource_id) && !widget->IsPaused())
        widget->pause(0.0f);
    // The smallest of the amount, the per-request cap and the room left under the total, but at
    // least 1. With an amount of 500, a cap of 10, a total of 40 and 35 in flight, 5 icons fly.
    // With 40 in flight the room is 0 and still one icon flies, because the first icon carries the
    // listener that unpauses the counter.
    const int n =
        std::max(1, std::min(std::min(amount, m_count_max), m_total_resource_max - m_num_active_flyoffs));
    // Asking for the duration can itself build a fly-off and put it in the pool, when this
    // resource has none measured yet.
    const float duration = get_flyoff_duration(resource_id, n);
    if (show_text)
        ShowFlyoffText(duration + delay, widget, SignedAmountText(amount));
    // The listeners run when icons arrive, by which time the counter or the manager may be
    // destroyed, so they hold handles and check them.
    engine::Handle<WidgetPlayerResource> target(widget);
    engine::Handle<FlyoffManager> self(this);
    // Icon i waits delay + i * m_spawn_delay: a delay of 0.5 and a step of 0.1 give 0.5, 0.6 and
    // 0.7 seconds, each raised to kFirstShowDelay if it is smaller.
    for (int i = 0; i < n; ++i) {
        Choreography::Options options;
        options.BezierOptions.Start = start;
        options.BezierOptions.End = engine::Handle<engine::Transform>(widget->FlyoffDestination());
        options.BezierOptions.justLinear = justLinear;
        // The request's own delay, even when it is 0 (a show delay of 0 would take the template's).
        options.ShowDelay = std::max(kFirstShowDelay, delay + static_cast<float>(i) * m_spawn_delay);
        // The first arrival releases the counter and starts the impact. When only one icon flies,
        // it also gets the stop listener below, added after this one.
        if (i == 0)
            options.BezierOptions.OnFinishedEvent.Add([target, self] {
                if (WidgetPlayerResource* w = target.get()) {
                    w->unpause();
                    w->StartImpact();
                    if (FlyoffManager* manager = self.get())
                        manager->ShowBurst(w);
                }
            });
        if (i == n - 1)
            options.BezierOptions.OnFinishedEvent.Add([target] {
                if (WidgetPlayerResource* w = target.get())
                    w->StopImpact();
            });
        show_flyoff(resource_id, std::move(options));
    }
    return duration;
}

// Returns -1 and flies nothing when the premium counter is not set; the primary variant below
// behaves the same with its own counter.
float FlyoffManager::show_main_screen_premium_flyoff(int amount, const engine::Vector3& start_pos) {
    return show_resource_flyoffs(flyOffPremiumCurrency, amount, m_widget_premium_currency.get(), 0.0f,
                                 start_pos, true, true, true);
}

float FlyoffManager::show_main_screen_primary_flyoff(int amount, const engine::Vector3& start_pos) {
    return show_resource_flyoffs(flyOffPrimaryCurrency, amount, m_widget_primary_currency.get(), 0.0f,
                                 start_pos, true, false, true);
}

// Launches exactly flyoff_count fly-offs without applying the per-request caps. Each one plays its
// own copy of the options, so an arrival listener in them runs once per fly-off, not once per
// call.
float FlyoffManager::show_flyoffs(const ResourceID& resource_id, const Choreography::Options& options,
                                  int flyoff_count, float delay, std::optional<float> spawn_delay) {
    const float step = spawn_delay.value_or(m_spawn_delay);
    for (int i = 0; i < flyoff_count; ++i) {
        Choreography::Options copy = options;
        copy.ShowDelay = std::max(kFirstShowDelay, delay + static_cast<float>(i) * step);
        show_flyoff(resource_id, std::move(copy));
    }
    return get_flyoff_duration(resource_id, flyoff_count);
}

// The global cap is soft: it forces reuse only when this resource already has a fly-off in flight.
// Otherwise the pool or a new copy serves the request and the total may pass the cap. Returns null
// when no template can be created.
FlyoffBase* FlyoffManager::show_flyoff(const ResourceID& resource_id, Choreography::Options options) {
    FlyoffBase* flyoff = nullptr;
    bool reused = false;
    auto active = m_active_flyoffs.find(resource_id.ID());
    // Dead handles go first, so that front() below is a living fly-off.
    if (active != m_active_flyoffs.end())
        Prune(active->second);
    if (m_num_active_flyoffs >= m_global_max && active != m_active_flyoffs.end() && !active->second.empty()) {
        // At the cap the oldest fly-off of this resource flies again; the request it flew for is
        // completed first (its counter is unpaused and its impact stopped).
        flyoff = active->second.front().get();
        // Has to happen before the new play, which overwrites the stored listeners; otherwise the
        // earlier request's counter could stay paused.
        flyoff->complete_pending_request();
        flyoff->gameObject()->SetActive(false);
        // It moves to the back: it is now the newest in flight.
        std::rotate(active->second.begin(), active->second.begin() + 1, active->second.end());
        // A reused fly-off is already listed and counted, so the bookkeeping below skips it.
        // Adding it again would count one object twice.
        reused = true;
    } else {
        std::vector<engine::Handle<FlyoffBase>>& pool = pool_list(resource_id);
        Prune(pool);
        if (!pool.empty()) {
            flyoff = pool.back().get();
            pool.pop_back();
        }
    }
    if (!flyoff)
        flyoff = create_flyoff(resource_id);
    if (!flyoff)
        return nullptr;
    if (!reused) {
        active_list(resource_id).emplace_back(flyoff);
        ++m_num_active_flyoffs;
    }
    // Removes dismiss listeners left over from an earlier flight. A caller that wants to hear
    // about this flight adds its listener to the returned fly-off.
    flyoff->clear_listeners();
    flyoff->play(std::move(options));
    return flyoff;
}

FlyoffBase* FlyoffManager::create_flyoff(const ResourceID& resource_id) {
    ResourceManager* resources = ResourceManager::Instance();
    engine::GameObject* object = resources ? resources->create(resource_id, nullptr, true) : nullptr;
    FlyoffBase* flyoff = object ? object->GetComponent<FlyoffBase>() : nullptr;
    // Covers both a resource that could not be created and an object without a FlyoffBase; in the
    // second case the object is destroyed so it does not linger in the scene.
    if (!flyoff) {
        engine::Log::Warning("FlyoffManager: no fly-off template for resource " +
                             std::to_string(resource_id.ID()));
        if (object)
            engine::Object::Destroy(object);
        return nullptr;
    }
    // The parent matters beyond drawing: on_flyoff_dimsiss_listener takes back only fly-offs that
    // sit under the panel of their depth.
    GameHelperZv::add_child_to_parent(flyoff->transform(), panel_of(flyoff->Depth()), true);
    flyoff->set_ResourceID(resource_id);
    // Measured before the first play, while the options are still the template's, and stored per
    // resource for get_flyoff_duration.
    m_durations[resource_id.ID()] = flyoff->Duration();
    ++m_created;
    return flyoff;
}

// An unmeasured resource is registered first, because create_flyoff stores the duration as it
// builds. If that fails there is still no entry and the result is -1.
float FlyoffManager::get_flyoff_duration(const ResourceID& resource_id, int amount) {
    if (!m_durations.count(resource_id.ID()))
        register_flyoff(resource_id);
    const auto found = m_durations.find(resource_id.ID());
    if (found == m_durations.end())
        return -1.0f;
    // A flight of 1.2 seconds, a spawn delay of 0.1 and a count of 5 give 1.7 seconds.
    return found->second + m_spawn_delay * static_cast<float>(get_flyoff_count(amount));
}

void FlyoffManager::register_flyoff(const ResourceID& resource_id) {
    FlyoffBase* flyoff = create_flyoff(resource_id);
    if (!flyoff)
        return;
    flyoff->gameObject()->SetActive(false);
    // Straight into the pool: it never flew, so it is in no active list and the count stays.
    pool_list(resource_id).emplace_back(flyoff);
}

// Adds count new fly-offs on every call, whatever the pool already holds; it does not top the pool
// up to count.
void FlyoffManager::preload_flyoff(const ResourceID& resource_id, int count) {
    for (int i = 0; i < count; ++i)
        register_flyoff(resource_id);
}

// The event is static and is raised by every finishing fly-off, so those outside this manager's
// panels are ignored here.
void FlyoffManager::on_flyoff_dimsiss_listener(FlyoffBase* flyoff) {
    if (!flyoff || flyoff->transform()->parent() != panel_of(flyoff->Depth()))
        return;
    const int id = flyoff->GetResourceID().ID();
    if (auto active = m_active_flyoffs.find(id); active != m_active_flyoffs.end()) {
        auto& list = active->second;
        const auto it = std::find_if(list.begin(), list.end(), [flyoff](const engine::Handle<FlyoffBase>& f) {
            return f.get() == flyoff;
        });
        // Only a fly-off that was in flight leaves the count: the count never drops below what flies.
        if (it != list.end()) {
            list.erase(it);
            m_num_active_flyoffs = std::max(0, m_num_active_flyoffs - 1);
            ++m_landed;
        }
    }
    auto& pool = pool_list(flyoff->GetResourceID());
    // A second entry for the same fly-off would let two requests take the same object, and the
    // later play would cut off the earlier one.
    if (std::none_of(pool.begin(), pool.end(),
                     [flyoff](const engine::Handle<FlyoffBase>& f) { return f.get() == flyoff; }))
        pool.emplace_back(flyoff);
}

// Creates the list on first use and reserves room, so early growth does not reallocate; the list
// can still grow past kPoolCapacity.
std::vector<engine::Handle<FlyoffBase>>& FlyoffManager::active_list(const ResourceID& id) {
    auto [it, inserted] = m_active_flyoffs.try_emplace(id.ID());
    if (inserted)
        it->second.reserve(kPoolCapacity);
    return it->second;
}

std::vector<engine::Handle<FlyoffBase>>& FlyoffManager::pool_list(const ResourceID& id) {
    auto [it, inserted] = m_flyoff_pool.try_emplace(id.ID());
    if (inserted)
        it->second.reserve(kPoolCapacity);
    return it->second;
}

// Looks up without creating an entry, unlike active_list, so a resource that never flew simply
// counts 0.
int FlyoffManager::ActiveCount(const ResourceID& resource_id) const {
    const auto found = m_active_flyoffs.find(resource_id.ID());
    return found == m_active_flyoffs.end() ? 0 : static_cast<int>(found->second.size());
}

int FlyoffManager::PoolCount(const ResourceID& resource_id) const {
    const auto found = m_flyoff_pool.find(resource_id.ID());
    return found == m_flyoff_pool.end() ? 0 : static_cast<int>(found->second.size());
}

bool FlyoffManager::is_active(const ResourceID& resource_id) const {
    return ActiveCount(resource_id) > 0;
}

bool FlyoffManager::is_any_active(const std::vector<ResourceID>& exclusions) const {
    // Lists stay in the map after their last fly-off lands, so the presence of a key proves
    // nothing and emptiness has to be checked.
    for (const auto& [id, list] : m_active_flyoffs)
        if (!list.empty() && !Contains(exclusions, ResourceID(id)))
            return true;
    return false;
}

// PrepareScene registers Popups and Screens, so Invalid yields null, as does a panel that was
// never assigned.
engine::Transform* FlyoffManager::panel_of(FlyoffDepth depth) const {
    const auto found = m_panel_transforms.find(depth);
    return found == m_panel_transforms.end() ? nullptr : found->second.get();
}

void FlyoffManager::toggle_depth(FlyoffDepth depth, bool visible) {
    // Hides by scale instead of deactivating the panel, so the fly-offs below it keep running and
    // their listeners still fire.
    if (engine::Transform* panel = panel_of(depth))
        panel->set_localScale(visible ? engine::Vector3::one() : HIDDEN_SCALE);
}

// Leaves m_screens_visible alone, so Update does not undo the Screens part until the HUD's
// visibility next changes.
void FlyoffManager::toggle_all_depths(bool visible) {
    toggle_depth(FlyoffDepth::Popups, visible);
    toggle_depth(FlyoffDepth::Screens, visible);
}

void FlyoffManager::add_flyoff_transform(const std::string& identifier, engine::Transform* transform) {
    if (identifier.empty())
        return;
    // Registering a known identifier again replaces its transform.
    m_flyoff_transforms[identifier] = transform;
}

void FlyoffManager::remove_flyoff_transform(const std::string& identifier) {
    m_flyoff_transforms.erase(identifier);
}

// Null for an unknown identifier and also for a registered transform that has since been
// destroyed, so callers must check.
engine::Transform* FlyoffManager::get_flyoff_transform(const std::string& identifier) const {
    const auto found = m_flyoff_transforms.find(identifier);
    return found == m_flyoff_transforms.end() ? nullptr : found->second.get();
}

// ---- the shared "+N" text and the burst ----

void FlyoffManager::ShowFlyoffText(float delay, WidgetPlayerResource* widget, const std::string& text) {
    StartCoroutine(show_text_routine(delay, engine::Handle<WidgetPlayerResource>(widget), text),
                   "FlyoffManager.ShowFlyoffText");
}

// The handle and the text are taken by value because the coroutine outlives the call that starts
// it; a reference to the caller's string could dangle during the wait. A delay of 0 or less shows
// the text without waiting.
engine::Routine FlyoffManager::show_text_routine(float delay, engine::Handle<WidgetPlayerResource> widget,
                                                 std::string text) {
    if (delay > 0.0f)
        co_await engine::WaitForSeconds{delay};
    // The counter may have gone during the wait, and then no text appears. The depth of -1 leaves
    // the panel's depth unchanged.
    if (WidgetPlayerResource* w = widget.get())
        ShowText(w, text, -1);
}

void FlyoffManager::ShowText(WidgetPlayerResource* widget, const std::string& text, int depth) {
    engine::UILabel* label = flyoffText.get();
    if (!label || !widget)
        return;
    if (engine::UIPanel* panel = flyoffTextPanel.get(); panel && depth >= 0)
        panel->depth = depth;
    // A new text takes the label over from an earlier one.
    if (m_text_sequence)
        m_text_sequence->Kill();
    engine::Transform* t = label->transform();
    // The previous text ended faded out or was cut off midway, so alpha and scale are both reset
    // before the new one starts.
    label->set_alpha(1.0f);
    t->set_localScale(engine::Vector3::zero());
    const engine::Transform* origin = widget->FlyoffTextOrigin();
    const engine::Transform* destination = widget->FlyoffDestination();
    if (origin)
        t->set_position(origin->position());
    label->set_text(text);
    // Without a destination the target is the label's own height, so the text stays level instead
    // of rising.
    const float rise_to = destination ? destination->position().y : t->position().y;
    m_text_sequence = engine::Tweens::MakeSequence();
    // The text grows from 0 to 0.3 seconds, holds until 0.6 and moves to the counter's height
    // until 0.9.
    m_text_sequence->Append(
        engine::Tweens::Scale(t, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack).shared_from_this());
    m_text_sequence->AppendInterval(0.3f);
    m_text_sequence->Append(
        engine::Tweens::MoveY(t, rise_to, 0.3f)->SetEase(engine::Ease::OutBack).shared_from_this());
    engine::Handle<engine::UILabel> handle(label);
    // Placed at an absolute time: the fade runs from 0.65 to 0.75 seconds, so the text vanishes
    // while it is still rising. The handle guards against the label being destroyed in mid-tween.
    m_text_sequence->Insert(
        0.65f, engine::Tweens::To<float>([handle] { return handle.get() ? handle.get()->alpha() : 0.0f; },
                                         [handle](float a) {
                                             if (engine::UILabel* l = handle.get())
                                                 l->set_alpha(a);
                                         },
                                         0.0f, 0.1f));
    m_text_sequence->SetTarget(label);
    m_text_sequence->SetUpdate(true);
}

void FlyoffManager::ShowBurst(WidgetPlayerResource* widget) {
    engine::UIWidget* burst = flyoffBurst.get();
    const engine::Transform* destination = widget ? widget->FlyoffDestination() : nullptr;
    if (!burst || !destination)
        return;
    // The one burst widget is shared, so a new arrival stops the running burst and restarts it
    // from the values set below.
    if (m_burst_sequence)
        m_burst_sequence->Kill();
    engine::Transform* t = burst->transform();
    t->set_position(destination->position());
    t->set_localScale(engine::Vector3::one() * 0.4f);
    burst->set_alpha(1.0f);
    engine::Handle<engine::UIWidget> handle(burst);
    m_burst_sequence = engine::Tweens::MakeSequence();
    // Grows from 0.4 to 1.6 in 0.35 seconds. The fade inserted at 0.1 lasts 0.25 seconds, so both
    // end together.
    m_burst_sequence->Append(
        engine::Tweens::Scale(t, 1.6f, 0.35f)->SetEase(engine::Ease::OutQuad).shared_from_this());
    m_burst_sequence->Insert(
        0.1f, engine::Tweens::To<float>([handle] { return handle.get() ? handle.get()->alpha() : 0.0f; },
                                        [handle](float a) {
                                            if (engine::UIWidget* w = handle.get())
                                                w->set_alpha(a);
                                        },
                                        0.0f, 0.25f));
    m_burst_sequence->SetTarget(burst);
    m_burst_sequence->SetUpdate(true);
}

// ---- the machine's payouts ----

engine::Vector3 FlyoffManager::UiWorldOf(const engine::Vector3& machine_world) const {
    const GUIManager* gui = GUIManager::Instance();
    if (!gui)
        return machine_world;
    // The converted position is local to the GUI's transform, and TransformPoint turns it into the
    // world position that the fly-off paths start from. Without a GUIManager the machine position
    // is returned as it came.
    return gui->transform()->TransformPoint(gui->WordToUiPosition(machine_world));
}

void FlyoffManager::WireMachinePayouts() {
    // Payouts of 0 or less are dropped here, because show_resource_flyoffs raises its icon count
    // to at least 1 and would fly an icon for nothing.
    CoinManager::on_coin_collected_event.Add(this, [this](Coin* coin, int coins, bool) {
        if (!coin || coins <= 0)
            return;
        ShowResourceFlyOffs(PlayerResourceType::PrimaryCurrency, coins, m_widget_primary_currency.get(), 0.0f,
                            UiWorldOf(coin->transform()->position()), true, false, false);
    });
    CoinTowerCreator::on_coin_tower_collected_event.Add(this, [this](int coins) {
        if (coins <= 0)
            return;
        // The tower is looked up when the event arrives, not when it is wired. Without a tower or
        // its base item, the icons start from the manager's own position.
        const CoinTowerCreator* tower = CoinTowerCreator::Instance();
        const engine::Transform* base = tower ? tower->baseItem.get() : nullptr;
        const engine::Vector3 from = base ? UiWorldOf(base->position()) : transform()->position();
        ShowResourceFlyOffs(PlayerResourceType::PrimaryCurrency, coins, m_widget_primary_currency.get(), 0.0f,
                            from, true, false, false);
    });
}
