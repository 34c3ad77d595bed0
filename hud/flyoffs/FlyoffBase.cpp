/*
 * Keeps the arrival listeners of one flight, so that an interrupted request can still be
 * completed, and announces show and dismissal through static events. The text kind first picks its
 * path from the heights of origin and destination, then hands over to the base play. A finish
 * hides the object before raising dismissal, unless a listener has already started another flight.
 */
#include "hud/flyoffs/FlyoffBase.h"

#include <variant>

void FlyoffBase::play(Options options) {
    // The request's own arrival listeners, kept so a restart for another request can complete them.
    m_request_listeners = options.BezierOptions.OnFinishedEvent;
    engine::Handle<FlyoffBase> self(this);
    options.BezierOptions.OnFinishedEvent.Add([self] {
        if (FlyoffBase* flyoff = self.get())
            flyoff->m_request_listeners = BezierCallbacks{};
    });
    Choreography::play(std::move(options));
}

void FlyoffBase::complete_pending_request() {
    // Empties the member before invoking, so a listener that calls back in finds nothing pending.
    const BezierCallbacks pending = m_request_listeners;
    m_request_listeners = BezierCallbacks{};
    pending.Invoke();
}

void FlyoffBase::on_show() {
    Choreography::on_show();
    s_on_show_event.Raise(this);
}

bool FlyoffBase::on_finished() {
    if (!Choreography::on_finished())
        return false;
    // A listener of the finish may already have played this fly-off again: then it flies on.
    if (m_playing)
        return true;
    gameObject()->SetActive(false);
    on_dismiss_event.Raise();
    s_on_dismiss_event.Raise(this);
    return true;
}

void FlyoffBase::ResetStatics() {
    s_on_show_event.Clear();
    s_on_dismiss_event.Clear();
}

void FlyoffTextUp::play(Options options) {
    BezierPath* path = get_BezierPath();
    // Captured once: later the path may hold the shifted points, and copying those would move the
    // default.
    if (path && m_path_default.empty()) {
        m_path_default = path->Points();
        m_path_shifted = m_path_default;
        if (!m_path_default.empty()) {
            // Points at heights 0, 50 and 100 give a shift of -100, so the copy runs -100, -50, 0
            // and ends at the old start.
            const engine::Vector3 shift = m_path_default.front() - m_path_default.back();
            for (engine::Vector3& point : m_path_shifted)
                point += shift;
        }
    }
    if (path && !m_path_default.empty()) {
        bool shifted = false;
        if (const auto* end = std::get_if<engine::Handle<engine::Transform>>(&options.BezierOptions.End)) {
            if (const engine::Transform* end_transform = end->get()) {
                const engine::Transform* origin = options.ChoreographyOrigin.get();
                const float origin_y =
                    (origin ? origin->position().y : 0.0f) + options.ChoreographyOriginOffset.y;
                shifted = UsesShiftedPath(end_transform->position().y, origin_y);
            }
        }
        path->set_Points(shifted ? m_path_shifted : m_path_default);
    }
    FlyoffBase::play(std::move(options));
}
