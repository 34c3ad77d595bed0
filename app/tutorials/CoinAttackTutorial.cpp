#include "app/tutorials/CoinAttackTutorial.h"

#include "app/TutorialManager.h"

void CoinAttackTutorial::Show() {
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, {0, 0, 0});
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    if (engine::GameObject* frame = IndicatorBackground.get())
        frame->SetActive(true);
    if (engine::GameObject* arrow = upperArrow.get())
        arrow->SetActive(true);
    PopIn(dialog.get());
}

void CoinAttackTutorial::HideTutorial() {
    HideScreenButton();
    PopOutThenHide(dialog.get());
}
