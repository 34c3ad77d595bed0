/*
 * Matches trigger events to activators and runs their action at once or after a delay. The static
 * entry points collect an object's activators and dispatch to each one still alive; `Awake`
 * announces its own trigger.
 */
#include "machine/activators/Active.h"

#include "app/framework/routines/GameHelperZv.h"
#include "machine/field/ItemCollectable.h"

void Active::activate_all_activators(ItemCollectable* item, TriggerType type) {
    if (!item)
        return;
    // A snapshot of handles: an activator may destroy itself or its neighbours while it runs.
    std::vector<engine::Handle<Active>> actives;
    for (Active* active : item->Actives())
        actives.emplace_back(active);
    for (const engine::Handle<Active>& handle : actives)
        dispatch(handle.get(), type);
}

void Active::activate_all_activators(engine::GameObject* object, TriggerType type) {
    if (!object)
        return;
    std::vector<engine::Handle<Active>> actives;
    for (Active* active : object->GetComponents<Active>())
        actives.emplace_back(active);
    for (const engine::Handle<Active>& handle : actives)
        dispatch(handle.get(), type);
}

// The trigger is tested first: an activator with the same trigger and untrigger type only
// activates here, while `announce` does both.
void Active::dispatch(Active* active, TriggerType type) {
    if (!active)
        return;
    if (type == active->m_trigger_type)
        active->delay_and_activate();
    else if (type == active->m_untrigger_type)
        active->delay_and_deactivate();
}

void Active::announce(TriggerType type) {
    engine::Handle<Active> self(this);
    if (type == m_trigger_type)
        delay_and_activate();
    // An undelayed activation may have destroyed this component, so the handle is tested before
    // any member is read.
    if (self && type == m_untrigger_type)
        delay_and_deactivate();
}

void Active::delay_and_activate() {
    after_delay(m_activation_delay, &Active::activate);
}

void Active::delay_and_deactivate() {
    after_delay(m_deactivation_delay, &Active::deactivate);
}

// A delay of 0 or less runs the action inside this call.
void Active::after_delay(float delay, void (Active::*action)()) {
    if (delay <= 0.0f) {
        (this->*action)();
        return;
    }
    // The component may be destroyed during the wait; the handle then turns the callback into a
    // no-op.
    engine::Handle<Active> self(this);
    GameHelperZv::wait_to_call(
        this,
        [self, action] {
            if (Active* active = self.get())
                (active->*action)();
        },
        delay, false);
}

void Active::Awake() {
    if (m_activation_delay < 0.0f)
        m_activation_delay = 0.0f;
    announce(TriggerType::OnAwake);
}
