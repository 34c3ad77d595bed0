/*
 * Fits a frame around two world markers and stretches an arrow towards the speech window.
 * ShowDecorations places the frame before activating it and the arrow; PlaceFrame does the
 * geometry, using ToLocal to bring both markers into the prompt's own space. Whatever is missing
 * is skipped, and the pieces that exist are still shown.
 */
#include "app/tutorials/CoinAttackTutorial.h"

#include <cmath>

#include "app/gui/GUIManager.h"
#include "engine/ui/UIWidget.h"

void CoinAttackTutorial::ShowDecorations() {
    PlaceFrame();
    if (engine::GameObject* frame = IndicatorBackground.get())
        frame->SetActive(true);
    if (engine::GameObject* arrow = upperArrow.get())
        arrow->SetActive(true);
}

engine::Vector3 CoinAttackTutorial::ToLocal(const engine::Vector3& world) const {
    const GUIManager* gui = GUIManager::Instance();
    if (!gui)
        return {};
    // The projected point is relative to the GUI manager's transform, so it goes back to world
    // space before entering this prompt's space.
    const engine::Vector3 in_gui = gui->WordToUiPosition(world);
    return transform()->InverseTransformPoint(gui->transform()->TransformPoint(in_gui));
}

void CoinAttackTutorial::PlaceFrame() {
    const engine::Transform* top_right = frameTopRight.get();
    const engine::Transform* bottom_left = frameBottomLeft.get();
    engine::GameObject* frame = IndicatorBackground.get();
    if (!top_right || !bottom_left || !frame)
        return;
    const engine::Vector3 a = ToLocal(top_right->position());
    const engine::Vector3 b = ToLocal(bottom_left->position());
    // Corners (120, 80) and (40, 20) give centre (80, 50) and a frame 80 wide and 60 high; the
    // absolute differences below make the order of the corners irrelevant.
    engine::Vector3 centre = (a + b) * 0.5f;
    centre.z = 0.0f;
    frame->transform()->set_localPosition(centre);
    auto* frame_widget = frame->GetComponent<engine::UIWidget>();
    if (!frame_widget)
        return;
    frame_widget->set_width(static_cast<int>(std::lround(std::fabs(a.x - b.x))));
    frame_widget->set_height(static_cast<int>(std::lround(std::fabs(a.y - b.y))));
    // The arrow spans from the frame's lower edge to the speech window's upper edge.
    engine::GameObject* arrow = upperArrow.get();
    const engine::Transform* window = dialog.get();
    auto* arrow_widget = arrow ? arrow->GetComponent<engine::UIWidget>() : nullptr;
    const auto* window_widget = window ? window->gameObject()->GetComponent<engine::UIWidget>() : nullptr;
    if (!arrow_widget || !window_widget)
        return;
    // Both positions are taken as widget centres, hence the half heights. A frame centred at y 50
    // and 60 high ends at 20; a window at y -150 and 100 high starts at -100, so the arrow becomes
    // 120 high. Only its height changes here, not its position.
    const float frame_bottom = centre.y - static_cast<float>(frame_widget->height()) * 0.5f;
    const float window_top = window->localPosition().y + static_cast<float>(window_widget->height()) * 0.5f;
    arrow_widget->set_height(static_cast<int>(std::fabs(frame_bottom - window_top)));
}
