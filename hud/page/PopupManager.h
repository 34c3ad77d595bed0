#pragma once
#include <string>
#include <vector>

#include "app/gui/GUIPage.h"
#include "app/modules/Module.h"

/// Machine popup banners.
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

    /// One banner request that was let through.
    struct Request {
        PopupLocations location;
        std::string popup_id;
        std::string style;
    };

    /// Raised half-way through a banner's animation with its popup id.
    static inline engine::Event<std::string> on_popup_animation_done_event;

    void init() {}
    /// Holds banners off: a counter, so two holders (a tutorial prompt and a dialog) each release their
    /// own hold. The first hold would clear the waiting banners and hide those on screen; none exist yet.
    void disable_popups() { ++m_popup_disable_count; }
    /// Releases one hold (never below none); `force_enable` releases every hold.
    void enable_popups(bool force_enable) {
        if (force_enable)
            m_popup_disable_count = 0;
        else if (m_popup_disable_count > 0)
            --m_popup_disable_count;
    }
    bool PopupsDisabled() const { return m_popup_disable_count > 0; }
    int PopupDisableCount() const { return m_popup_disable_count; }

    /// Asks for the banner `popup_id` of `style` at `location`. Refused unless the main page is current
    /// and banners are enabled. The banners have no templates yet, so nothing shows (and no animation
    /// reaches its half-way point): a request that is let through is only recorded. Returns the shown
    /// banner, none while there are no templates.
    engine::GameObject* request_popup(bool /*override_current*/, PopupLocations location,
                                      const std::string& popup_id, const std::string& style,
                                      engine::GameObject* /*child_template*/, int /*stars*/) {
        const GUIPage* page = GUIPage::CurrentPage();
        if (PopupsDisabled() || !page || !page->IsMainPage())
            return nullptr;
        if (m_requests.size() >= kKeptRequests)
            m_requests.erase(m_requests.begin());
        m_requests.push_back({location, popup_id, style});
        return nullptr;
    }
    static constexpr size_t kKeptRequests = 64;
    /// The latest requests let through (at most `kKeptRequests`), oldest first.
    const std::vector<Request>& Requests() const { return m_requests; }

protected:
    void AttemptToInitialize() override {}

private:
    int m_popup_disable_count = 0;
    std::vector<Request> m_requests;
};
