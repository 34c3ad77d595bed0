#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/AnimationEvent.h"

namespace engine {
class Animation;
class UIGrid;
class UISprite;
}  // namespace engine

/// One machine popup banner: it plays its animation for a display time, may fly its model to the HUD's
/// prize or badge button, and reports when it is done. One instance per popup id is kept by the
/// `PopupManager` and reused.
///
/// The banner animation is the `popupAnimation` on the popup's own object; its clip's events call
/// "OnDisplayShowupFX" (the show-up effect) and "OnAnimationCompleteListener" (the end of the banner).
class Popup : public engine::Component, public engine::AnimationEventReceiver {
    DECLARE_COMPONENT(Popup)
public:
    static constexpr const char* SHOW_UP_EVENT = "OnDisplayShowupFX";
    static constexpr const char* ANIMATION_COMPLETE_EVENT = "OnAnimationCompleteListener";
    /// Object layers of a popup's child model: prize models have their own camera layer.
    static constexpr int PRIZE_CHILD_LAYER = 29;
    static constexpr int CHILD_LAYER = 18;
    /// The flight of a prize or badge model to its HUD button.
    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float FLIGHT_SCALE = 0.8f;
    static constexpr float VANISH_SECONDS = 0.1f;
    static constexpr float COMPLETE_AFTER_FLIGHT_SECONDS = 1.1f;

    float m_popup_display_time = 4.0f;
    std::string m_popup_id;
    /// After a request the id is refused for this long (0: no cooldown).
    float m_cooldown_time = 0.0f;
    /// Never continue the animation time of the popup it replaces.
    bool m_always_animate_from_beginning = false;
    /// An overriding request is refused while a popup of higher priority shows at its place.
    int m_override_priority = 0;
    engine::Handle<engine::Transform> modelObject;
    engine::Handle<engine::Animation> popupAnimation;
    /// Way points of the flight to the HUD (world positions read at the flight's start).
    std::vector<engine::Handle<engine::Transform>> pathPoints;
    /// Parent of the child instance.
    engine::Handle<engine::Transform> templateLocation;
    bool isPrize = false;
    bool isBadge = false;
    bool isKey = false;
    /// The mystery box model's animation: its "Open" clip plays once the banner has ended.
    engine::Handle<engine::Animation> extraAnimationForMysteryBox;
    engine::Handle<engine::Transform> location_ShowUp;
    engine::Handle<engine::Transform> location_Tail;
    /// Effect templates spawned through the spawn pools (none: no effect).
    engine::Handle<engine::GameObject> fx_ShowUpTemplate;
    engine::Handle<engine::GameObject> fx_TailTemplate;
    /// Star sprites of a badge popup; those not used wait under `unusedContainer`.
    std::vector<engine::Handle<engine::UISprite>> stars;
    engine::Handle<engine::Transform> unusedContainer;
    engine::Handle<engine::UIGrid> grid;

    /// Raised when the popup is done, with its id.
    engine::Event<std::string> on_popup_complete_event;
    /// Raised half-way through the banner animation, with its id.
    engine::Event<std::string> on_popup_default_animation_done_event;
    /// The manager's listeners are attached.
    bool alreadyRegisterEvent = false;

    const std::string& PopupId() const { return m_popup_id; }
    float CooldownTime() const { return m_cooldown_time; }
    bool AlwaysAnimateFromBeginning() const { return m_always_animate_from_beginning; }
    int OverridePriority() const { return m_override_priority; }
    bool IsPopupActive() const { return m_popup_active; }
    engine::GameObject* CurrentChildObject() const { return currentChildObject.get(); }
    /// How many stars the badge grid shows.
    int ShownStarCount() const;

    /// Replaces the child instance by one of `child` (none: the previous one stays) and shows `starCount`
    /// stars on a badge popup.
    void Initialize(const engine::GameObject* child, int starCount);
    /// Starts the display and animation routines.
    void StartPopup();
    /// Ends the popup once: raises the completion and plays the HUD button's effect.
    void OnPopupComplete();
    /// The end of the banner animation: the flight to the HUD, the mystery box opening, the collect
    /// animations of the bonus XP and premium coin banners.
    void OnAnimationCompleteListener();
    void OnDisplayShowupFXListener();
    void ResetMysteryAnimator();
    virtual void OnPopupStart() {}

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void OnDisable() override;

private:
    engine::Routine DisplayRoutine();
    engine::Routine AnimationRoutine();
    void FlyToHud();
    void SpawnTail();
    void ReturnEffects();

    bool m_popup_active = false;
    /// Counts the popup's starts: a delayed completion of an earlier showing never ends a later one.
    uint64_t m_generation = 0;
    engine::Handle<engine::GameObject> currentChildObject;
    engine::Handle<engine::GameObject> tailObject;
    engine::Handle<engine::GameObject> showUpObject;
};
