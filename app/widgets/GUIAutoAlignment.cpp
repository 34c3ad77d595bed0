/*
 * Sums the widths of the widgets that still exist, then walks them again from the left edge to set
 * their centres.
 */
#include "app/widgets/GUIAutoAlignment.h"

void GUIAutoAlignment::Start() {
    Align();
}

void GUIAutoAlignment::Align() {
    std::vector<engine::UIWidget*> widgets;
    for (const auto& handle : widgetsByOrder)
        if (engine::UIWidget* widget = handle.get())
            widgets.push_back(widget);
    if (widgets.empty())
        return;
    float total = 0.0f;
    for (const engine::UIWidget* widget : widgets)
        total += static_cast<float>(widget->width());
    // Widgets 100 and 50 wide with spacing 10 span 160: x starts at -80 and the centres land at
    // -30 and 55.
    float x = -(total + spacing * static_cast<float>(widgets.size() - 1)) / 2.0f;
    for (engine::UIWidget* widget : widgets) {
        const float w = static_cast<float>(widget->width());
        engine::Transform* t = widget->transform();
        engine::Vector3 p = t->localPosition();
        t->set_localPosition({x + w / 2.0f, p.y, p.z});
        x += w + spacing;
    }
}
