#pragma once
#include "app/tutorials/PointingPrompt.h"
#include "engine/ui/UIButton.h"

/// A pointing prompt with a button of its own over the target: a tap on it presses the target and
/// dismisses the prompt, in the order `buttonLayout()` gives.
class PointingButtonPrompt : public PointingPrompt {
public:
    /// The prompt's own button over the target.
    engine::Handle<engine::UIButton> button;

    void Show() override;
    void on_button_clicked();

protected:
    enum class ButtonAction {
        /// Press the target, then tell the manager its button was clicked.
        PressThenReportClick,
        /// Press the target, then dismiss the prompt.
        PressThenDismiss,
        /// Dismiss the prompt first (the target is pressed once the prompt is gone).
        DismissThenPress,
    };
    struct ButtonLayout {
        /// The button's local position.
        engine::Vector3 position;
        ButtonAction action = ButtonAction::PressThenDismiss;
    };
    virtual ButtonLayout buttonLayout() const = 0;
};
