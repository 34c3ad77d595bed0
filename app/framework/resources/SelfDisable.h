#pragma once
#include "engine/core/Core.h"

/// Deactivates its object once `destoryTime` seconds of game time have passed since it first ran;
/// its owner calls `CheckTimeDead` each frame.
class SelfDisable : public engine::Component {
    DECLARE_COMPONENT(SelfDisable)

public:
    float destoryTime = 0.3f;
    float startTime = 0.0f;
    bool isUsing = false;

    void Start() override;
    void CheckTimeDead();

    virtual void ResetPosition(const engine::Vector3& position);
    virtual void Initialize(const engine::Vector3& position, float minimum_emission, float maximum_emission);
    virtual void SetDead();
    virtual void SetActive();
};
