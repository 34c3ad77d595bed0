#include "hud/dialogs/SystemDialog.h"

#include "app/host/Platform.h"
#include "engine/tween/Tweens.h"

void SystemDialog::ShowScaled(Callback onHide, bool banner) {
    // A show while the window still scales out ends that hide first (its callbacks run).
    if (m_scaling_out && m_hide_order == HideOrder::ScaleThenHide)
        if (engine::Transform* w = window.get())
            engine::Tweens::Complete(w);
    ShowInternal(std::move(onHide));
    if (banner)
        Platform::ShowAdsBanner();
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void SystemDialog::ScaleOut(Callback done) {
    // Set before the scale starts: without a window `done` runs at once and checks the flag.
    m_scaling_out = true;
    ScaleWindowOut(window.get(), HIDE_SECONDS, std::move(done));
}

void SystemDialog::HideGUIPopup(Callback onHideComplete) {
    if (!enabled() || m_scaling_out)
        return;
    if (m_hide_order == HideOrder::HideThenScale) {
        GUIPopup::HideGUIPopup(std::move(onHideComplete));
        return;
    }
    engine::Handle<SystemDialog> self(this);
    ScaleOut([self, onHideComplete = std::move(onHideComplete)]() mutable {
        SystemDialog* dialog = self.get();
        if (!dialog || !dialog->m_scaling_out)
            return;
        dialog->m_scaling_out = false;
        dialog->OnWindowScaledOut();
        dialog->GUIPopup::HideGUIPopup(std::move(onHideComplete));
    });
}

void SystemDialog::GUIHideComplete() {
    if (!IsHiding())
        return;
    if (m_hide_order == HideOrder::ScaleThenHide) {
        GUIPopup::GUIHideComplete();
        return;
    }
    if (m_scaling_out) {
        // Asked again while scaling out (a show finishing this hide): end it now.
        m_scaling_out = false;
        if (engine::Transform* w = window.get())
            engine::Tweens::Kill(w);
        GUIPopup::GUIHideComplete();
        return;
    }
    engine::Handle<SystemDialog> self(this);
    ScaleOut([self] {
        SystemDialog* dialog = self.get();
        if (!dialog || !dialog->m_scaling_out)
            return;
        dialog->m_scaling_out = false;
        dialog->GUIPopup::GUIHideComplete();
    });
}
