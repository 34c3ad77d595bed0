/*
 * Unfolds a tips panel when its button is tapped and folds it when the block around it is tapped.
 * Start subscribes both taps, and Actuate returns the window to its folded state.
 */
#include "app/gui/GUITipsWindow.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"

void GUITipsWindow::Start() {
    if (engine::UIButton* button = tipsButton.get())
        button->onClick.Add(this, &GUITipsWindow::OnTipsButtonClick);
    if (engine::UIButton* button = inputBlock.get())
        button->onClick.Add(this, &GUITipsWindow::OnInputBlockClick);
}

void GUITipsWindow::Actuate() {
    gameObject()->SetActive(true);
    SetInputBlockActive(false);
    // Only Y is flattened; x and z stay at 1, so ScaleY alone can bring the panel to full size.
    if (engine::Transform* panel = tipsWindow.get())
        panel->set_localScale({1.0f, 0.0f, 1.0f});
}

void GUITipsWindow::OnTipsButtonClick() {
    if (engine::Transform* panel = tipsWindow.get())
        engine::Tweens::ScaleY(panel, 1.0f, FOLD_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    SetInputBlockActive(true);
}

void GUITipsWindow::OnInputBlockClick() {
    if (engine::Transform* panel = tipsWindow.get())
        engine::Tweens::ScaleY(panel, 0.0f, FOLD_SECONDS)->SetEase(engine::Ease::InBack).SetUpdate(true);
    // The block goes off at once, not when the fold ends, so it takes no taps during those 0.3 s.
    SetInputBlockActive(false);
}

void GUITipsWindow::SetInputBlockActive(bool active) {
    if (engine::UIButton* block = inputBlock.get())
        block->gameObject()->SetActive(active);
}
