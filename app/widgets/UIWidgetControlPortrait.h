#pragma once
#include <optional>

#include "engine/core/Core.h"
#include "engine/ui/UIWidget.h"

/// Makes the widget on its object follow the screen's aspect once, when created: its width becomes
/// floor(screen width / screen height x 800 x width / originWidth) and its height `height`.
class UIWidgetControlPortrait : public engine::Component {
    DECLARE_COMPONENT(UIWidgetControlPortrait)

public:
    engine::Handle<engine::UIWidget> uiWidget;
    int width = 480;
    int height = 800;
    float originWidth = 480.0f;

    void Awake() override;
    /// The width for a screen of `screen_width` x `screen_height` pixels; none for a screen or an
    /// origin width of no size.
    std::optional<int> PortraitWidth(int screen_width, int screen_height) const;
};
