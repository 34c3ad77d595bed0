#pragma once
#include "machine/activators/Active.h"

/// Grows or shrinks its object on the physics steps: from `m_scale_from` to `m_scale_to` over
/// `m_duration` seconds, landing exactly on `m_scale_to`.
class ActiveScale : public Active {
    DECLARE_COMPONENT(ActiveScale)
public:
    engine::Vector3 m_scale_from{1.0f, 1.0f, 1.0f};
    engine::Vector3 m_scale_to{1.0f, 1.0f, 1.0f};
    float m_duration = 1.0f;

    void activate() override;
    void FixedUpdate() override;
    bool IsScaling() const { return m_is_scaling; }

private:
    bool m_is_scaling = false;
    float m_timespan = 0.0f;
    engine::Handle<engine::Transform> cached_transform;
};
