#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UIEventHandler.h"

class ItemCollectable;

/// Base of the trigger components on item templates. Each names the event that activates it and the
/// event that deactivates it, with an optional delay in game seconds for each; the item systems
/// announce spawning, landing, collection and gutter losses, the engine its own lifecycle calls and the
/// UI kit a click.
class Active : public engine::Component, public engine::UIEventHandler {
public:
    enum class TriggerType {
        OnEnable = 0,
        OnAwake = 1,
        OnRequest = 2,
        OnDisable = 3,
        OnDestroy = 4,
        OnSpawn = 5,
        OnLanding = 6,
        OnCollection = 7,
        OnGutter = 8,
        OnClick = 9,
        OnSavedFromGutter = 10,
        OnTransform = 11,
        OnRevert = 12,
        OnDisplay = 13,
    };

    // ---- template data ----
    TriggerType m_trigger_type = TriggerType::OnRequest;
    TriggerType m_untrigger_type = TriggerType::OnRequest;
    /// Raised to 0 when negative at creation.
    float m_activation_delay = 0.0f;
    float m_deactivation_delay = 0.0f;

    virtual void activate() = 0;
    virtual void deactivate() {}
    /// Reports missing template data; nothing in the game runs it.
    virtual void validity_checks() {}

    /// Announces `type` to every activator gathered by the item at its initialisation, in order: an
    /// activator is activated when `type` is its trigger, otherwise deactivated when it is its untrigger.
    static void activate_all_activators(ItemCollectable* item, TriggerType type);
    /// The same over the activators on `object` itself.
    static void activate_all_activators(engine::GameObject* object, TriggerType type);

    void request() { announce(TriggerType::OnRequest); }
    void object_spawned() { announce(TriggerType::OnSpawn); }
    void object_landed() { announce(TriggerType::OnLanding); }
    void object_collected() { announce(TriggerType::OnCollection); }
    void object_guttered() { announce(TriggerType::OnGutter); }

    /// Activates now for a delay of 0 or less, else after the delay in game seconds, and then only when
    /// the object is active at the moment of the request (a call on an inactive object is dropped).
    void delay_and_activate();
    void delay_and_deactivate();

    void Awake() override;
    void OnEnable() override { announce(TriggerType::OnEnable); }
    void OnDisable() override { announce(TriggerType::OnDisable); }
    void OnDestroy() override { announce(TriggerType::OnDestroy); }
    void OnClick() override { announce(TriggerType::OnClick); }

private:
    /// One event to this activator: both matches are tested, so an activator whose two types are
    /// equal is activated and then deactivated.
    void announce(TriggerType type);
    /// Runs `action` now for a delay of 0 or less, else through a delayed call on this object.
    void after_delay(float delay, void (Active::*action)());
    static void dispatch(Active* active, TriggerType type);
};
