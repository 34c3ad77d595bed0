#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/modules/Module.h"

class Popup;

/// Decides which machine popup banner shows at each place around the machine: one popup per place, a
/// stack of waiting requests per place (the newest shows next), per-id cooldowns and an override
/// priority. One popup instance per id is kept and reused.
class PopupManager : public Module<PopupManager> {
    DECLARE_COMPONENT(PopupManager)
public:
    enum class PopupLocations {
        Center = 0,
        BottomLeft = 1,
        BottomRight = 2,
        MysteryBox = 3,
        Badge = 4,
        Key = 5
    };

    /// One place set in the scene: popups of `location` are placed under `popup_target`.
    struct PopupLocationData {
        PopupLocations location = PopupLocations::Center;
        engine::Handle<engine::Transform> popup_target;
    };

    /// A waiting request. The child is a copy made when the request was queued (owned by the manager,
    /// parked inactive), so a request never outlives the object it was asked with.
    struct PopupData {
        engine::Handle<engine::GameObject> popupTemplate;
        engine::Handle<engine::GameObject> popupChildTemplate;
        int badgeStars = 0;
    };

    static constexpr const char* POPUP_PATH_ROOT = "Popups/";

    /// Set in the scene; one slot per entry, in this order.
    std::vector<PopupLocationData> m_popup_location_data;

    /// Raised when a popup is done, with its id.
    static inline engine::Event<std::string> on_popup_complete_event;
    /// Raised half-way through a popup's animation with its id.
    static inline engine::Event<std::string> on_popup_animation_done_event;
    /// Raised each time a popup is put on screen, with its id (run statistics).
    static inline engine::Event<std::string> on_popup_displayed_event;

    void init() {}

    /// Asks for the popup `popup_id` of `style` at `location`. Refused (none) unless the main page is
    /// current and popups are enabled, while the id cools down (requests with stars skip the test), when
    /// the popup has no template or the place no slot, and when overriding a shown popup of higher
    /// priority. Returns the shown popup's object, or none when refused or queued.
    engine::GameObject* request_popup(bool override_current, PopupLocations location,
                                      const std::string& popup_id, const std::string& style,
                                      const engine::GameObject* popupChildTemplate, int stars);
    /// Puts `popup` (a template or the cached instance) on screen at `location`, replacing the popup
    /// shown there, which it continues the animation time of.
    engine::GameObject* display_popup(PopupLocations location, engine::GameObject* popup,
                                      const engine::GameObject* popupChildTemplate, int badgeStars);

    /// Holds popups off: a counter, so two holders (a tutorial prompt and a page) each release their own
    /// hold. The first hold clears every waiting request, takes the shown popups off and empties the cache.
    void disable_popups();
    /// Releases one hold (never below none); `force_enable` releases every hold.
    void enable_popups(bool force_enable);
    bool PopupsEnabled() const { return m_popups_enabled; }
    bool PopupsDisabled() const { return !m_popups_enabled; }
    int PopupDisableCount() const { return s_disable_counter; }
    /// A popup is on screen or a request waits.
    bool IsPopupShowing() const;

    /// Local position of the place's target; zero when the place has no slot.
    engine::Vector3 GetPopupLocation(PopupLocations type) const;
    /// The popup shown at the place, or none.
    Popup* CurrentPopup(PopupLocations location) const;
    /// Requests waiting at the place.
    int WaitingCount(PopupLocations location) const;
    /// The cached instance of an id, or none.
    Popup* CachedPopup(const std::string& popup_id) const;
    int CachedPopupCount() const { return static_cast<int>(m_cached_popups.size()); }

    /// Returns every cached instance not on screen to the spawn pools; those on screen go when they end.
    void clear_cached_popups();
    void on_machine_close_listener() { clear_cached_popups(); }

    static void ResetStatics();

protected:
    void AttemptToInitialize() override {}

private:
    struct Slot {
        std::vector<PopupData> stack;
        engine::Handle<engine::GameObject> current;
    };

    int SlotOf(PopupLocations location) const;
    void EnsureSlots();
    void popup_complete_listener(std::string popup_id);
    void popup_animation_done_listener(std::string popup_id);
    void ClearStack(Slot& slot);
    void ClearStacks();
    /// Takes a popup off screen: parked when still cached, else back to the spawn pools.
    void TakeOff(engine::GameObject* popup);
    engine::GameObject* CopyOfChild(const engine::GameObject* child);
    engine::Transform* ChildParking();

    int s_disable_counter = 0;
    bool m_popups_enabled = true;
    std::vector<Slot> m_slots;
    std::map<std::string, float> m_display_times;
    std::map<std::string, engine::Handle<Popup>> m_cached_popups;
    engine::Handle<engine::Transform> m_child_parking;
};
