/*
 * Routes popup requests to slots that run parallel to `m_popup_location_data`. `request_popup`
 * filters a request, then either passes it to `display_popup` or stacks it; when the shown popup
 * reports completion, `popup_complete_listener` frees the slot and displays the newest waiting
 * request. Instances are cached by popup id and reused, so being taken off screen normally means
 * being switched off, and the spawn pools get them back once they leave the cache. Holds from
 * `disable_popups` are counted, and requests are refused until the count is back at zero.
 */
#include "hud/page/PopupManager.h"

#include <algorithm>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/gui/GUIPage.h"
#include "engine/render/Animation.h"
#include "hud/page/Popup.h"

namespace {

/// The time of the first state of the popup's animation while it plays, else 0.
float PlayingAnimationTime(engine::GameObject* popup) {
    auto* animation = popup ? popup->GetComponentInChildren<engine::Animation>() : nullptr;
    if (!animation || !animation->isPlaying() || animation->states().empty())
        return 0.0f;
    return animation->states().front().time;
}

// Sets every state to the same time. The loop sees the states as const, so each is looked up again
// by name to be written. The final `Sample` applies the pose at once instead of at the next
// animation update.
void SetAnimationTime(engine::GameObject* popup, float time) {
    auto* animation = popup ? popup->GetComponentInChildren<engine::Animation>() : nullptr;
    if (!animation)
        return;
    for (const engine::AnimationState& state : animation->states())
        if (engine::AnimationState* s = animation->GetState(state.name()))
            s->time = time;
    animation->Sample();
}

engine::GameObject* SpawnInstance(engine::Scene* scene, const engine::GameObject* popup_template) {
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
        return pools->Spawn(popup_template, false);
    engine::GameObject* instance = scene ? scene->Instantiate(popup_template) : nullptr;
    // Kept off so that `display_popup` can fill and place the popup before it becomes visible.
    if (instance)
        instance->SetActive(false);
    return instance;
}

}  // namespace

// The events are static and outlive any one manager, so their listeners have to be dropped
// explicitly.
void PopupManager::ResetStatics() {
    on_popup_complete_event.Clear();
    on_popup_animation_done_event.Clear();
    on_popup_displayed_event.Clear();
}

// Slots are created on demand, and resizing keeps the existing ones at their indices. Code that
// indexes `m_slots` by a place's index calls this first or checks the size itself.
void PopupManager::EnsureSlots() {
    if (m_slots.size() != m_popup_location_data.size())
        m_slots.resize(m_popup_location_data.size());
}

// The first entry wins when a location is listed twice.
int PopupManager::SlotOf(PopupLocations location) const {
    for (size_t i = 0; i < m_popup_location_data.size(); ++i)
        if (m_popup_location_data[i].location == location)
            return static_cast<int>(i);
    return -1;
}

engine::GameObject* PopupManager::request_popup(bool override_current, PopupLocations location,
                                                const std::string& popup_id, const std::string& style,
                                                const engine::GameObject* popupChildTemplate, int stars) {
    const GUIPage* page = GUIPage::CurrentPage();
    if (!m_popups_enabled || !page || !page->IsMainPage())
        return nullptr;
    const float now = engine::Time::time();
    // A request at time 10 with a 5 second cooldown blocks the id until 15; at exactly 15 it
    // passes, because the test is strict. Requests with stars skip the test but still start a
    // cooldown below.
    if (stars == 0) {
        const auto until = m_display_times.find(popup_id);
        if (until != m_display_times.end() && until->second > now)
            return nullptr;
    }
    engine::GameObject* popup_object = nullptr;
    // A cached instance is taken whatever `style` says; the style matters when the template has to
    // be looked up, under "Popups/", the style, "/" and the id.
    if (Popup* cached = CachedPopup(popup_id))
        popup_object = cached->gameObject();
    else
        popup_object = ResourceRegistry::FindTemplate(std::string(POPUP_PATH_ROOT) + style + "/" + popup_id);
    const Popup* popup = popup_object ? popup_object->GetComponent<Popup>() : nullptr;
    if (!popup)
        return nullptr;
    const int slot_index = SlotOf(location);
    if (slot_index < 0)
        return nullptr;
    EnsureSlots();
    Slot& slot = m_slots[static_cast<size_t>(slot_index)];
    if (override_current) {
        const engine::GameObject* shown = slot.current.get();
        const Popup* shown_popup = shown ? shown->GetComponent<Popup>() : nullptr;
        // Only a strictly higher priority blocks: shown 5 refuses 3, while 5 replaces 5. The test
        // comes before the stack is cleared and the cooldown is noted, so a refused request leaves
        // both as they were.
        if (shown_popup && shown_popup->OverridePriority() > popup->OverridePriority())
            return nullptr;
        ClearStack(slot);
    }
    // The cooldown runs from the accepted request, not from the display, so a request that goes on
    // to wait in the stack starts it too.
    if (popup->CooldownTime() > 0.0f)
        m_display_times[popup_id] = now + popup->CooldownTime();
    if (override_current || !slot.current)
        return display_popup(location, popup_object, popupChildTemplate, stars);
    // The request was accepted, but the caller gets null because nothing is on screen for it yet.
    slot.stack.push_back({popup_object, CopyOfChild(popupChildTemplate), stars});
    return nullptr;
}

engine::GameObject* PopupManager::display_popup(PopupLocations location, engine::GameObject* popup_object,
                                                const engine::GameObject* popupChildTemplate,
                                                int badgeStars) {
    const int slot_index = SlotOf(location);
    const Popup* source = popup_object ? popup_object->GetComponent<Popup>() : nullptr;
    if (!m_popups_enabled || !source || slot_index < 0)
        return nullptr;
    EnsureSlots();
    Slot& slot = m_slots[static_cast<size_t>(slot_index)];
    engine::Transform* target = m_popup_location_data[static_cast<size_t>(slot_index)].popup_target.get();
    float carried_time = 0.0f;
    if (engine::GameObject* shown = slot.current.get()) {
        // The time is read before the old popup is switched off, while its animation still counts
        // as playing. Switching off runs `Popup::OnDisable`, so the replaced popup raises no
        // completion; it also clears the active flag, which lets the same instance be started
        // again right away.
        carried_time = PlayingAnimationTime(shown);
        shown->SetActive(false);
    }
    const std::string popup_id = source->PopupId();
    Popup* popup = CachedPopup(popup_id);
    if (!popup) {
        engine::GameObject* instance = SpawnInstance(gameObject()->scene(), popup_object);
        popup = instance ? instance->GetComponent<Popup>() : nullptr;
        if (!popup)
            return nullptr;
        // The key is the component's own id. From here on the instance is reused and `TakeOff`
        // parks it instead of returning it to the pools.
        m_cached_popups[popup_id] = popup;
    }
    popup->Initialize(popupChildTemplate, badgeStars);
    engine::GameObject* instance = popup->gameObject();
    slot.current = instance;
    if (target)
        instance->transform()->SetParent(target, false);
    instance->transform()->set_localScale(engine::Vector3::one());
    instance->SetActive(true);
    popup->StartPopup();
    // Comes after activation and start so that it sets the final animation time. If the replaced
    // popup was 1.2 seconds in, this one continues at 1.2; with nothing playing before, the
    // carried time is 0.
    SetAnimationTime(instance, popup->AlwaysAnimateFromBeginning() ? 0.0f : carried_time);
    // A reused instance keeps its listeners. Adding them at every showing would run the completion
    // handling several times for one popup.
    if (!popup->alreadyRegisterEvent) {
        popup->alreadyRegisterEvent = true;
        popup->on_popup_complete_event.Add(this, &PopupManager::popup_complete_listener);
        popup->on_popup_default_animation_done_event.Add(this, &PopupManager::popup_animation_done_listener);
    }
    on_popup_displayed_event.Raise(popup_id);
    return instance;
}

// Passes the instance's event on to the static one, so subscribers need not know which instance is
// showing.
void PopupManager::popup_animation_done_listener(std::string popup_id) {
    on_popup_animation_done_event.Raise(popup_id);
}

void PopupManager::popup_complete_listener(std::string popup_id) {
    EnsureSlots();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        engine::GameObject* shown = slot.current.get();
        const Popup* popup = shown ? shown->GetComponent<Popup>() : nullptr;
        if (!popup || popup->PopupId() != popup_id)
            continue;
        TakeOff(shown);
        // The slot is emptied before the event, so a listener sees the place as free. It also
        // means the next popup finds nothing to carry an animation time from and starts at 0.
        slot.current.reset();
        on_popup_complete_event.Raise(popup_id);
        if (slot.stack.empty())
            continue;
        // Taken from the back: with A queued before B, B shows first and A after it. The entry
        // leaves the stack before it is displayed, so it cannot be shown twice.
        PopupData next = std::move(slot.stack.back());
        slot.stack.pop_back();
        display_popup(m_popup_location_data[i].location, next.popupTemplate.get(),
                      next.popupChildTemplate.get(), next.badgeStars);
        // Destroyed after the display because `Popup::Initialize` instantiates its own child from
        // this copy. This also covers a display that failed.
        if (engine::GameObject* copy = next.popupChildTemplate.get())
            engine::Object::Destroy(copy);
    }
}

void PopupManager::TakeOff(engine::GameObject* popup_object) {
    if (!popup_object)
        return;
    const Popup* popup = popup_object->GetComponent<Popup>();
    // The pointers are compared, not just the ids: an instance dropped from the cache goes to the
    // pools even if another one is now cached under its id.
    if (popup && CachedPopup(popup->PopupId()) == popup) {
        popup_object->SetActive(false);
        return;
    }
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
        pools->Despawn(popup_object);
    else
        popup_object->SetActive(false);
}

void PopupManager::disable_popups() {
    ++s_disable_counter;
    m_popups_enabled = false;
    // Later holds only raise the count; the first has already emptied everything.
    if (s_disable_counter != 1)
        return;
    ClearStacks();
    for (Slot& slot : m_slots) {
        // Must precede `clear_cached_popups`, which skips active popups: switching off clears
        // their active flag, so they can be returned as well. No completion is raised here, so no
        // waiting request is pulled up.
        if (engine::GameObject* shown = slot.current.get())
            shown->SetActive(false);
        slot.current.reset();
    }
    clear_cached_popups();
}

// With two holds, the first release leaves one and popups stay off; the second turns them on. A
// surplus release stays at zero, so it cannot cancel a later hold.
void PopupManager::enable_popups(bool force_enable) {
    if (force_enable)
        s_disable_counter = 0;
    else if (s_disable_counter > 0)
        --s_disable_counter;
    m_popups_enabled = s_disable_counter == 0;
}

bool PopupManager::IsPopupShowing() const {
    for (const Slot& slot : m_slots) {
        if (!slot.stack.empty())
            return true;
        // Tests the hierarchy, so a popup under a switched-off parent does not count as showing.
        if (const engine::GameObject* shown = slot.current.get(); shown && shown->activeInHierarchy())
            return true;
    }
    return false;
}

engine::Vector3 PopupManager::GetPopupLocation(PopupLocations type) const {
    const int slot_index = SlotOf(type);
    if (slot_index < 0)
        return engine::Vector3::zero();
    const engine::Transform* target =
        m_popup_location_data[static_cast<size_t>(slot_index)].popup_target.get();
    return target ? target->localPosition() : engine::Vector3::zero();
}

Popup* PopupManager::CurrentPopup(PopupLocations location) const {
    const int slot_index = SlotOf(location);
    // Slots may not have been created yet, and a const method cannot create them, so a missing
    // slot reads as empty.
    if (slot_index < 0 || static_cast<size_t>(slot_index) >= m_slots.size())
        return nullptr;
    const engine::GameObject* shown = m_slots[static_cast<size_t>(slot_index)].current.get();
    return shown ? shown->GetComponent<Popup>() : nullptr;
}

int PopupManager::WaitingCount(PopupLocations location) const {
    const int slot_index = SlotOf(location);
    if (slot_index < 0 || static_cast<size_t>(slot_index) >= m_slots.size())
        return 0;
    return static_cast<int>(m_slots[static_cast<size_t>(slot_index)].stack.size());
}

// An entry whose instance is gone also gives null, so `display_popup` spawns a new one and
// overwrites the entry.
Popup* PopupManager::CachedPopup(const std::string& popup_id) const {
    const auto found = m_cached_popups.find(popup_id);
    return found == m_cached_popups.end() ? nullptr : found->second.get();
}

void PopupManager::clear_cached_popups() {
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    for (auto& [id, cached] : m_cached_popups) {
        Popup* popup = cached.get();
        if (!popup)
            continue;
        // One still on screen keeps the manager's listeners: its completion takes it off and, no longer
        // cached, back to the spawn pools.
        if (popup->IsPopupActive())
            continue;
        // Listeners and flag are reset together: a later showing of this object registers exactly
        // once, either by this manager or another.
        popup->on_popup_complete_event.RemoveAll(this);
        popup->on_popup_default_animation_done_event.RemoveAll(this);
        popup->alreadyRegisterEvent = false;
        if (pools)
            pools->Despawn(popup->gameObject());
    }
    m_cached_popups.clear();
}

// The waiting child copies belong to the manager and are destroyed here; `popupTemplate` is a
// shared template or cached instance and is left alone.
void PopupManager::ClearStack(Slot& slot) {
    for (PopupData& waiting : slot.stack)
        if (engine::GameObject* copy = waiting.popupChildTemplate.get())
            engine::Object::Destroy(copy);
    slot.stack.clear();
}

void PopupManager::ClearStacks() {
    for (Slot& slot : m_slots)
        ClearStack(slot);
}

engine::Transform* PopupManager::ChildParking() {
    if (!m_child_parking) {
        engine::GameObject* parking = gameObject()->CreateChild("WaitingPopupChildren");
        // The inactive parent keeps the parked copies inactive without changing their own active
        // flags.
        parking->SetActive(false);
        m_child_parking = parking->transform();
    }
    return m_child_parking.get();
}

engine::GameObject* PopupManager::CopyOfChild(const engine::GameObject* child) {
    // The child is often a part of the collected item, which is destroyed right after the request; the
    // waiting request keeps its own copy, parked inactive.
    if (!child)
        return nullptr;
    engine::GameObject* copy = gameObject()->scene()->Instantiate(child, ChildParking());
    // `Popup::Initialize` names its child after what it is given, so keeping the name here carries
    // the original's name through to the shown child.
    if (copy)
        copy->set_name(child->name());
    return copy;
}
