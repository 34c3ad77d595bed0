/*
 * Keeps a label in step with one amount held by PlayerStats. Actuate subscribes to the change
 * event and draws at once; after that each matching event goes through the listener to
 * update_display, which either jumps to the amount or starts a count-up. Both paths write
 * m_display_value, and set_widgets draws from that value alone. Deactuate ends the subscription,
 * so each show needs a matching hide.
 */
#include "data/progression/WidgetPlayerResource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/progression/PlayerStats.h"
#include "engine/tween/Tweens.h"

void WidgetPlayerResource::Actuate() {
    // A repeated call must not register the listener twice, but it still resets the effects and
    // redraws.
    if (!m_listening) {
        PlayerStats::on_player_resource_changed_event.Add(
            this, &WidgetPlayerResource::on_player_resource_changed_listener);
        m_listening = true;
    }
    for (const auto& particles : m_impact_particles)
        if (particles)
            particles->SetActive(false);
    StopImpact();
    update_display(true);
}

void WidgetPlayerResource::Deactuate() {
    if (!m_listening)
        return;
    PlayerStats::on_player_resource_changed_event.Remove(
        this, &WidgetPlayerResource::on_player_resource_changed_listener);
    m_listening = false;
}

void WidgetPlayerResource::update_display(bool immediate) {
    if (!immediate) {
        ChangeDisplay();
        return;
    }
    // The count-up writes m_display_value on its own steps, so it is finished before the direct
    // assignment; otherwise a later step would overwrite the new amount.
    if (countTweener && !countTweener->IsComplete())
        countTweener->Complete();
    m_display_value = PlayerStats::GetAmount(m_resource_type);
    set_widgets();
}

void WidgetPlayerResource::on_player_resource_changed_listener(PlayerResourceType type, int delta,
                                                               PlayerResourceChangeType) {
    if (type != m_resource_type)
        return;
    // Only the sign of delta matters: a gain counts up, a loss or zero jumps. The amount itself is
    // read afresh from PlayerStats.
    update_display(delta <= 0);
}

void WidgetPlayerResource::ChangeDisplay() {
    const double target = PlayerStats::GetAmount(m_resource_type);
    // Going from 5 to 8 takes 3 * 0.2 = 0.6 seconds; from 5 to 105 the difference is capped at 10,
    // giving 2 seconds. A target below the shown value gives zero.
    const double duration = std::clamp(target - m_display_value, 0.0, kMaxCountedUnits) * kSecondsPerUnit;
    // A count-up still running would end after this one and leave its older target on the label.
    if (countTweener && !countTweener->IsComplete())
        countTweener->Kill();
    // The callbacks hold a handle instead of a bare pointer because the tween can outlive the
    // widget; each one tests it before use.
    engine::Handle<WidgetPlayerResource> self(this);
    countTweener = engine::Tweens::To<double>([self] { return self ? self->m_display_value : 0.0; },
                                              [self](const double& value) {
                                                  if (self)
                                                      self->m_display_value = value;
                                              },
                                              target, static_cast<float>(duration));
    countTweener->SetUpdate(true).SetTarget(this).OnUpdate([self] {
        if (self)
            self->set_widgets();
    });
}

void WidgetPlayerResource::set_widgets() {
    engine::UILabel* label = m_label.get();
    if (!label)
        return;
    // The tween passes through fractions, so 2.5 shows as 2 and 3.5 as 4.
    const int shown = static_cast<int>(std::nearbyint(m_display_value));  // halves to even
    if (m_resource_type == PlayerResourceType::DashPoint) {
        label->set_text(std::to_string(shown) + "/" + std::to_string(PlayerStats::kMaxDashPoints));
        if (engine::UIProgressBar* bar = progressBar.get())
            bar->set_value(static_cast<float>(shown) / static_cast<float>(PlayerStats::kMaxDashPoints));
    } else {
        label->set_text(std::to_string(shown));
    }
}

void WidgetPlayerResource::pause(float) {
    ++m_pause_requests;
}

void WidgetPlayerResource::unpause() {
    // A surplus unpause is dropped, so the count stays at zero or above and the next pause still
    // takes effect.
    if (m_pause_requests > 0)
        --m_pause_requests;
}

void WidgetPlayerResource::StartImpact() {
    if (engine::UITweener* tween = m_impact_tween.get()) {
        // Disabling and rewinding before enabling restarts the effect from its beginning even when
        // it is halfway through.
        tween->set_enabled(false);
        tween->ResetToBeginning();
        tween->set_enabled(true);
    }
}

void WidgetPlayerResource::StopImpact() {
    if (engine::UITweener* tween = m_impact_tween.get()) {
        tween->set_enabled(false);
        tween->Sample(0.0f, false);
    }
}

void WidgetPlayerResource::tween_text_color() {
    if (engine::UITweener* tween = m_tween_text_color.get()) {
        tween->set_enabled(false);
        tween->ResetToBeginning();
        tween->set_enabled(true);
    }
}
