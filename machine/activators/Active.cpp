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
    if (self && type == m_untrigger_type)
        delay_and_deactivate();
}

void Active::delay_and_activate() {
    if (m_activation_delay <= 0.0f) {
        activate();
        return;
    }
    engine::Handle<Active> self(this);
    GameHelperZv::wait_to_call(
        this,
        [self] {
            if (Active* active = self.get())
                active->activate();
        },
        m_activation_delay, false);
}

void Active::delay_and_deactivate() {
    if (m_deactivation_delay <= 0.0f) {
        deactivate();
        return;
    }
    engine::Handle<Active> self(this);
    GameHelperZv::wait_to_call(
        this,
        [self] {
            if (Active* active = self.get())
                active->deactivate();
        },
        m_deactivation_delay, false);
}

void Active::Awake() {
    if (m_activation_delay < 0.0f)
        m_activation_delay = 0.0f;
    announce(TriggerType::OnAwake);
}
