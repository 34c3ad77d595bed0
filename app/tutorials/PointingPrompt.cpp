/*
 * Drives the common show and hide sequence from the values in layout(). The prompt is placed and
 * its dialog shrunk before activation, and hiding takes down the shared widgets before the prompt
 * itself.
 */
#include "app/tutorials/PointingPrompt.h"

void PointingPrompt::Show() {
    const Layout place = layout();
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, place.shift);
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    ShowDecorations();
    PopIn(dialog.get());
    if (has_mask())
        ShowMask(6, aim ? aim->transform()->localPosition() : transform()->localPosition(), place.mask_width,
                 place.mask_height);
}

void PointingPrompt::HideTutorial() {
    HideScreenButton();
    // A prompt without a mask leaves the shared one untouched.
    if (has_mask())
        HideMask();
    if (layout().pop_out)
        PopOutThenHide(dialog.get());
    else
        TutorialPrompt::HideTutorial();
}
