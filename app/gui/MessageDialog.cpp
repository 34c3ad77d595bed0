/*
 * Shows a message box with one or two buttons and wraps a window animation around the base
 * dialog's show and hide. Show stores the callbacks, opens the base dialog and then scales the
 * window in. A hide runs the other way: the window shrinks first, and only then does FinishHide
 * let the base close. In between the dialog still counts as enabled, so m_scaling_out is what
 * rejects a second hide or tap.
 */
#include "app/gui/MessageDialog.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

void MessageDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = affirmativeButton.get())
        button->onClick.Add(this, &MessageDialog::OnAffirmativeButtonClick);
    if (engine::UIButton* button = negativeButton.get())
        button->onClick.Add(this, &MessageDialog::OnNegativeButtonClick);
}

void MessageDialog::Show(const std::string& title, const std::string& description, Callback onHide,
                         Callback onAffirmative, bool showNegativeButton, Callback onNegative) {
    // This must come before the callbacks are stored: a pending scale-out ends here with the old
    // callbacks, not the new ones.
    if (engine::Transform* w = window.get())
        engine::Tweens::Complete(w);
    if (engine::UIButton* button = negativeButton.get())
        button->gameObject()->SetActive(showNegativeButton);
    onAffirmativeButtonClickEvent = std::move(onAffirmative);
    onNegativeButtonClickEvent = std::move(onNegative);
    ShowInternal(std::move(onHide));
    if (engine::UILabel* label = label_Title.get())
        label->set_text(title);
    if (engine::UILabel* label = label_Description.get())
        label->set_text(description);
    if (engine::Transform* w = window.get()) {
        w->set_localScale(engine::Vector3::zero());
        // Real time, so the box still opens while a tutorial holds the game's time at 0.
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void MessageDialog::HideGUIPopup(Callback onHideComplete) {
    if (!enabled() || m_scaling_out)
        return;
    // Set before the scale starts, because without a window FinishHide runs inside the next call
    // and clears the flag; set afterwards, it would stay true and block later hides.
    m_scaling_out = true;
    ScaleWindowOut(window.get(), HIDE_SECONDS, [this, onHideComplete = std::move(onHideComplete)]() mutable {
        FinishHide(std::move(onHideComplete));
    });
}

void MessageDialog::FinishHide(Callback onHideComplete) {
    m_scaling_out = false;
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
}

bool MessageDialog::AcceptsButtonTap() const {
    // The box stays open while its window scales out; a second tap then must not run a button's
    // action again.
    return enabled() && !m_scaling_out;
}

void MessageDialog::OnAffirmativeButtonClick() {
    if (!AcceptsButtonTap())
        return;
    HideGUIPopup(nullptr);
    if (onAffirmativeButtonClickEvent)
        onAffirmativeButtonClickEvent();
}

void MessageDialog::OnNegativeButtonClick() {
    if (!AcceptsButtonTap())
        return;
    HideGUIPopup(nullptr);
    if (onNegativeButtonClickEvent)
        onNegativeButtonClickEvent();
}
