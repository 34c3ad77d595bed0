#pragma once
#include <memory>
#include <string>

#include "app/framework/time/Timer.h"
#include "engine/core/Core.h"
#include "engine/ui/UILabel.h"

/// A label that shows a timer's remaining time as "mm:ss", refreshed each second by one heartbeat
/// timer shared by every widget. The text goes to the UI label on the same object (taken when the
/// widget is created) and is also kept in `Text()`.
class TimeWidget : public engine::Component {
    DECLARE_COMPONENT(TimeWidget)

public:
    void Show(std::shared_ptr<const Timer> timer);
    void Hide() { m_visible = false; }
    /// Shows `timer` from now on and refreshes the text at once.
    void set_timer(std::shared_ptr<const Timer> timer);

    bool Visible() const { return m_visible; }
    const std::string& Text() const { return m_text; }
    /// "mm:ss" of the whole seconds left (negative counts as 0); minutes are not wrapped at the hour.
    static std::string FormatRemaining(float remaining_seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void refresh();
    static Timer& heartbeat();
    static void refresh_visible_widgets();
    static std::vector<engine::Handle<TimeWidget>>& widgets();

    engine::Handle<engine::UILabel> m_cached_ui_label;
    std::weak_ptr<const Timer> m_timer;
    std::string m_text;
    bool m_visible = false;

    static inline int64_t s_heartbeat_frame = -1;
};
