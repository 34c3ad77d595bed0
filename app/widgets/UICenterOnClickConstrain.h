#pragma once
#include "engine/core/Core.h"
#include "engine/ui/UIEventHandler.h"

/// On an item of a clipped list: a click centres the item vertically without moving the list past its
/// bounds. A centre-on-child component above the item does the centring instead when there is one.
class UICenterOnClickConstrain : public engine::Component, public engine::UIEventHandler {
    DECLARE_COMPONENT(UICenterOnClickConstrain)

public:
    static constexpr float kSpringStrength = 8.0f;

    void OnClick() override { CenterOn(false); }
    void CenterOn(bool immediately);
};
