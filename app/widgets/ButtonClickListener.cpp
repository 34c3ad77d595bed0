/*
 * Looks its button up once on waking, so OnClick reads the stored handle and checks that it still
 * refers to something.
 */
#include "app/widgets/ButtonClickListener.h"

void ButtonClickListener::Awake() {
    button = GetComponent<engine::UIButton>();
}

void ButtonClickListener::OnClick() {
    engine::UIButton* target = button.get();
    if (!target || !target->isEnabled())
        return;
    if (auto* listener = dynamic_cast<OnButtonClickListener*>(buttonClickListener.get()))
        listener->OnButtonClick(gameObject()->name(), buttonId);
}
