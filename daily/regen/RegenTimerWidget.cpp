/*
 * Shows the regeneration count-down that RegenManager publishes each game second. Every value goes
 * through UpdateRegenTimer, which sets the bar and the label; either may be missing.
 */
#include "daily/regen/RegenTimerWidget.h"

#include <algorithm>
#include <cstdio>

#include "daily/regen/RegenManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

std::string RegenTimerWidget::NextInText(int seconds) {
    // At two digits at least, 7 reads as 07 and 125 stays whole.
    if (seconds < 0)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, NEXT_IN_FORMAT, seconds);
    return text;
}

float RegenTimerWidget::ProgressFor(int seconds) {
    if (seconds < 0)
        return 0.0f;
    const float rate = static_cast<float>(RegenManager::OnlineRegenRate());
    // At a rate of 30, 6 seconds left give 0.8. The clamp covers counts above the rate.
    return std::clamp(1.0f - static_cast<float>(seconds) / rate, 0.0f, 1.0f);
}

void RegenTimerWidget::Awake() {
    // Subscribed for the widget's life, shown or not, so it is current whenever the HUD shows.
    RegenManager::on_regen_timer_update_event.Add(this, &RegenTimerWidget::UpdateRegenTimer);
    // Starts cleared until the first tick arrives.
    UpdateRegenTimer(-1);
}

void RegenTimerWidget::UpdateRegenTimer(int seconds) {
    m_last_seconds = seconds;
    if (engine::UIProgressBar* bar = onlineRegenProgress.get())
        bar->set_value(ProgressFor(seconds));
    if (engine::UILabel* label = label_NextIn.get()) {
        label->gameObject()->SetActive(seconds >= 0);
        if (seconds >= 0)
            label->set_text(NextInText(seconds));
    }
}
