#pragma once
#include "engine/core/Core.h"

/// Marks a freshly made item: shakes leave it alone (unless it is a coin) until the marker removes
/// itself, `NEW_ATTRIBUTE_DURATION` seconds of game time after the item was made.
class IsNew : public engine::Component {
    DECLARE_COMPONENT(IsNew)
public:
    static constexpr float NEW_ATTRIBUTE_DURATION = 5.0f;

    void Awake() override { engine::Object::Destroy(this, NEW_ATTRIBUTE_DURATION); }
};
