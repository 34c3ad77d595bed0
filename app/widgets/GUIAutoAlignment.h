#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

/// Lays its widgets out once, when it starts, as a row centred on x = 0, left to right, `spacing`
/// apart. Unset entries are left out.
class GUIAutoAlignment : public engine::Component {
    DECLARE_COMPONENT(GUIAutoAlignment)

public:
    std::vector<engine::Handle<engine::UIWidget>> widgetsByOrder;
    float spacing = 0.0f;

    void Start() override;
    /// Places the widgets now.
    void Align();
};
