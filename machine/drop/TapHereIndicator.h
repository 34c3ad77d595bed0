#pragma once
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"

/// The tap-here hint on the machine: blinks while the main page is current until the player drops
/// the first coin, then stays off for the rest of its life.
class TapHereIndicator : public engine::Component {
    DECLARE_COMPONENT(TapHereIndicator)
public:
    static constexpr float TAP_HERE_BUTTON_FLICKER_INTERVAL_SECONDS = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    /// True when the hint is not active or is hidden.
    bool TapHereHidden() const { return !m_is_tap_here_button_active || m_is_tap_here_button_hidden; }
    /// Hides (or un-hides) the hint; hiding switches the renderer off at once.
    void set_TapHereHidden(bool hidden);
    bool IsActive() const { return m_is_tap_here_button_active; }

    /// Handler of the coin-drop event: the first drop ends the hint.
    void on_coin_drop();
    /// Handler of the page-change event.
    void on_page_change();

private:
    void set_tap_here_button_active(bool active);
    engine::Routine Flash();
    void SetRendererOn(bool on);
    bool IsRendererOn() const;
    static bool IsMainPageCurrent();

    bool m_is_tap_here_button_hidden = false;
    bool m_is_tap_here_button_active = false;
    bool m_is_on_main_screen = false;
    engine::Handle<engine::Renderer> m_cached_renderer;
};
