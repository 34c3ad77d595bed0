/*
 * Runs the shared life of the shortage dialogs: opening, scaling the window in and out, and
 * stepping aside for the welcome pack. A hide goes from HideGUIPopup through the scale-out to
 * WindowScaledOut and FinishHide, with m_closing set until the animation ends.
 */
#include "store/shop/CurrencyShortageDialog.h"

#include "app/host/Platform.h"
#include "daily/regen/CurrencyOffers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"

void CurrencyShortageDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_WelcomePack.get())
        b->onClick.Add(this, &CurrencyShortageDialog::OnWelcomePackClick);
}

void CurrencyShortageDialog::Open() {
    m_closing = false;
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
    SetShown(mask, true);
}

bool CurrencyShortageDialog::ScaleInWindow(std::function<void()> onScaledIn) {
    engine::Transform* w = window.get();
    // Without a window the callback is dropped, so the caller has to act on false itself.
    if (!w)
        return false;
    engine::Tweens::Kill(w);
    w->set_localScale(engine::Vector3::zero());
    const auto tween = engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS);
    tween->SetEase(engine::Ease::OutBack).SetUpdate(true);
    if (onScaledIn)
        tween->OnComplete(std::move(onScaledIn));
    return true;
}

void CurrencyShortageDialog::HideGUIPopup(Callback onHideComplete) {
    // A repeated hide is ignored and its callback is not run.
    if (!enabled() || m_closing)
        return;
    m_closing = true;
    ListenForWelcomePack(false);
    ScaleWindowOut(window.get(), HIDE_SECONDS, [this, callback = std::move(onHideComplete)]() mutable {
        WindowScaledOut(std::move(callback));
    });
}

void CurrencyShortageDialog::WindowScaledOut(Callback onHideComplete) {
    m_closing = false;
    FinishHide(std::move(onHideComplete));
}

void CurrencyShortageDialog::FinishHide(Callback onHideComplete) {
    // Calls the base by name; this class's own HideGUIPopup would start another scale-out.
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
}

void CurrencyShortageDialog::OnWelcomePackClick() {
    SetShown(mask, false);
    // A handle instead of a bare pointer, because the dialog may be gone when the offer closes.
    engine::Handle<CurrencyShortageDialog> self(this);
    CurrencyOffers::ShowWelcomePack([self] {
        if (CurrencyShortageDialog* d = self.get())
            SetShown(d->mask, true);
    });
}

void CurrencyShortageDialog::ListenForWelcomePack(bool on) {
    // Removing first keeps repeated calls from registering the listener twice.
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(this,
                                                           &CurrencyShortageDialog::OnWelcomePackPurchased);
    if (on)
        CurrencyOffers::on_welcome_pack_purchased_event.Add(this,
                                                            &CurrencyShortageDialog::OnWelcomePackPurchased);
}

void CurrencyShortageDialog::OnWelcomePackPurchased() {
    HideGUIPopup(nullptr);
}
