#pragma once
#include "engine/core/Core.h"

namespace engine {
class UIButton;
}  // namespace engine

/// A small tips panel that unfolds on its Y axis when its button is tapped, with a full-screen input
/// block behind it: a tap anywhere else folds it again.
class GUITipsWindow : public engine::Component {
    DECLARE_COMPONENT(GUITipsWindow)
public:
    static constexpr float FOLD_SECONDS = 0.3f;

    engine::Handle<engine::UIButton> tipsButton;
    engine::Handle<engine::UIButton> inputBlock;
    /// The tips panel, scaled on its Y axis.
    engine::Handle<engine::Transform> tipsWindow;

    /// Shows the window with the tips folded.
    void Actuate();
    void OnTipsButtonClick();
    void OnInputBlockClick();

    void Start() override;

private:
    void SetInputBlockActive(bool active);
};
