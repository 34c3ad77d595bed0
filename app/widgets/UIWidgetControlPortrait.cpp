/*
 * Derives the widget's width from the screen's shape on waking, and leaves the widget alone if no
 * usable width results.
 */
#include "app/widgets/UIWidgetControlPortrait.h"

#include <cmath>

#include "engine/render/Screen.h"

std::optional<int> UIWidgetControlPortrait::PortraitWidth(int screen_width, int screen_height) const {
    if (screen_height <= 0 || !(originWidth != 0.0f))
        return std::nullopt;
    // The cast avoids integer division: a 1080 x 1920 screen with the default widths gives 0.5625
    // x 800 = 450.
    const double w =
        std::floor(static_cast<double>(screen_width) / screen_height * 800.0 * width / originWidth);
    // Converting a non-finite or too large double to int is undefined, so such results are refused
    // first.
    if (!std::isfinite(w) || std::fabs(w) > 1e9)
        return std::nullopt;
    return static_cast<int>(w);
}

void UIWidgetControlPortrait::Awake() {
    uiWidget = GetComponent<engine::UIWidget>();
    engine::UIWidget* widget = uiWidget.get();
    if (!widget)
        return;
    const std::optional<int> new_width = PortraitWidth(engine::Screen::width(), engine::Screen::height());
    if (new_width && *new_width != widget->width())
        widget->SetDimensions(*new_width, height);
}
