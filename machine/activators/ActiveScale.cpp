/*
 * Activation only arms a run from the start scale; the physics steps then carry it on, and
 * activating again restarts it.
 */
#include "machine/activators/ActiveScale.h"

void ActiveScale::activate() {
    cached_transform = transform();
    transform()->set_localScale(m_scale_from);
    m_timespan = 0.0f;
    m_is_scaling = true;
}

void ActiveScale::FixedUpdate() {
    if (!m_is_scaling)
        return;
    engine::Transform* target = cached_transform.get();
    if (!target) {
        m_is_scaling = false;
        return;
    }
    // With a duration of 1 and steps of 0.25 the factors are 0, 0.25, 0.5 and 0.75, and the fifth
    // step sets the end scale. A duration of 0 skips the division.
    if (m_timespan < m_duration) {
        target->set_localScale(engine::Vector3::Lerp(m_scale_from, m_scale_to, m_timespan / m_duration));
        m_timespan += engine::Time::fixedDeltaTime();
        return;
    }
    target->set_localScale(m_scale_to);
    m_timespan = 0.0f;
    m_is_scaling = false;
}
