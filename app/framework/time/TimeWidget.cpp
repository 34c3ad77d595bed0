/*
 * Prints the time left on each widget's timer and refreshes the widgets through one shared
 * repeating timer. `set_timer` registers the widget and restarts that heartbeat; the first visible
 * widget updated in a frame advances it, and each beat refreshes the visible ones. Widgets hold
 * their timers weakly, so something else must own them.
 */
#include "app/framework/time/TimeWidget.h"

#include <cmath>

#include "app/framework/helpers/StringBuilderExtensions.h"

Timer& TimeWidget::heartbeat() {
    static Timer s_text_update_heartbeat_timer;  // a stopwatch until a widget makes it beat
    return s_text_update_heartbeat_timer;
}

std::vector<engine::Handle<TimeWidget>>& TimeWidget::widgets() {
    static std::vector<engine::Handle<TimeWidget>> s_widgets;
    return s_widgets;
}

std::string TimeWidget::FormatRemaining(float remaining_seconds) {
    double whole = std::floor(static_cast<double>(remaining_seconds));
    // Written as a negated test so that NaN also becomes 0; the cap below keeps the cast to
    // int32_t in range.
    if (!(whole > 0.0))
        whole = 0.0;
    if (whole > 2147483647.0)
        whole = 2147483647.0;
    const auto total = static_cast<int32_t>(whole);
    std::string text;
    // 125.7 seconds gives a total of 125 and the text "02:05"; 3725 gives "62:05".
    StringBuilderExtensions::ConcatFormat(text, "{0:00}:{1:00}", total / 60, total % 60);
    return text;
}

void TimeWidget::Show(std::shared_ptr<const Timer> timer) {
    m_visible = true;
    set_timer(std::move(timer));
}

void TimeWidget::set_timer(std::shared_ptr<const Timer> timer) {
    m_timer = timer;
    auto& list = widgets();
    std::erase_if(list, [](const engine::Handle<TimeWidget>& h) { return !h; });
    if (std::find(list.begin(), list.end(), engine::Handle<TimeWidget>(this)) == list.end())
        list.push_back(this);
    refresh();
    // This restarts the shared second, so the next beat of the other widgets moves as well.
    heartbeat().init_repeating_timer(1.0f, &TimeWidget::refresh_visible_widgets);
}

void TimeWidget::refresh_visible_widgets() {
    // Loops over a copy, so the list may change during a refresh without breaking the iteration.
    for (const auto& widget : std::vector<engine::Handle<TimeWidget>>(widgets()))
        if (TimeWidget* w = widget.get(); w && w->m_visible)
            w->refresh();
}

void TimeWidget::Awake() {
    m_cached_ui_label = GetComponent<engine::UILabel>();
}

void TimeWidget::Update() {
    // The shared heartbeat advances once per frame, however many widgets are visible.
    if (!m_visible || s_heartbeat_frame == engine::Time::frameCount())
        return;
    s_heartbeat_frame = engine::Time::frameCount();
    heartbeat().update();
}

void TimeWidget::OnDestroy() {
    std::erase_if(widgets(), [this](const engine::Handle<TimeWidget>& h) { return !h || h.get() == this; });
}

void TimeWidget::refresh() {
    std::shared_ptr<const Timer> timer = m_timer.lock();
    // With the timer gone, the last text stays on the label.
    if (!timer)
        return;
    m_text = FormatRemaining(timer->Duration() - timer->TimeCounter());
    if (engine::UILabel* label = m_cached_ui_label.get())
        label->set_text(m_text);
}
