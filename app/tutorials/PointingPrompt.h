#pragma once
#include "app/tutorials/TutorialPrompt.h"

/// Base of the prompts that point at one target: a speech window (`dialog`) pops in next to the target,
/// over the manager's full-screen button and, for some prompts, a mask framing the target. Each prompt
/// says where it stands and how it frames the target through `layout()`.
class PointingPrompt : public TutorialPrompt {
public:
    /// The speech window that pops in and out.
    engine::Handle<engine::Transform> dialog;
    /// The target: the button or marker the prompt points at (its local position places the prompt).
    engine::Handle<engine::GameObject> target;

    void Show() override;
    void HideTutorial() override;

protected:
    struct Layout {
        /// The prompt's place relative to the target.
        engine::Vector3 shift;
        /// Size of the mask's opening around the target; zero shows no mask.
        float mask_width = 0.0f;
        float mask_height = 0.0f;
        /// Hide by scaling the dialog out first; false hides at once.
        bool pop_out = true;
    };
    virtual Layout layout() const = 0;
    /// Shows what the prompt adds around its target, just before the dialog pops in.
    virtual void ShowDecorations() {}

private:
    bool has_mask() const { return layout().mask_width > 0.0f; }
};
