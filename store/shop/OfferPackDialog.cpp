/*
 * Presents one offer pack in the layout for its type, with a running countdown and a close button
 * that appears only after a delay. `Show` binds the dialog to the pack's purchase event; the buy
 * button just starts the pack's purchase, and that event closes the dialog once the pack is
 * granted. The delay also holds the application-wide back-key lock, which every way out has to
 * release. Hiding ends with a scale-out before the base class completes it.
 */
#include "store/shop/OfferPackDialog.h"

#include <algorithm>
#include <cstdio>

#include "app/framework/routines/ComponentExtensions.h"
#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "store/shop/OfferPack.h"

// ---- layout ----

std::string GUIOfferPackTemplate::FormatCountdown(int seconds) {
    // Negative values count as zero. 3725 gives "01:02:05": 3725 / 3600 is 1, 62 minutes modulo 60
    // is 2, and 5 seconds remain. Hours are not wrapped, so 360000 gives "100:00:00".
    seconds = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Both layouts share the dialog's buttons, so the active one moves them to its own marker
// positions. It then starts its countdown from a random value; the pack's reset date plays no part
// in it.
void GUIOfferPackTemplate::Actuate(engine::UIWidget* purchaseButton, engine::UIButton* closeButton) {
    if (const engine::UIWidget* location = purchaseButtonLocation.get(); location && purchaseButton) {
        purchaseButton->SetDimensions(location->width(), location->height());
        purchaseButton->transform()->set_position(location->transform()->position());
    }
    if (const engine::Transform* location = closeButtonLocation.get(); location && closeButton)
        closeButton->transform()->set_position(location->position());
    // The previous loop has to end first, or two loops would both count `m_value` down.
    StopCoroutine(m_routine);
    // At least 61 keeps the upper bound above the lower one of 60, even for a short `duration`.
    const int loop = std::max(duration, 61);
    m_value = engine::Random::Default().Range(60, loop);
    // The dialog data goes in as parameters, not captures: a coroutine keeps its parameters in its
    // frame, while this temporary lambda is gone after the statement.
    m_routine = StartCoroutine([](GUIOfferPackTemplate* self, int loop_seconds) -> engine::Routine {
        while (true) {
            if (engine::UILabel* label = self->countdown.get())
                label->set_text(FormatCountdown(self->m_value));
            co_await engine::WaitForSecondsRealtime{1.0f};
            // After zero the count starts over at `loop_seconds - 1`, so with a loop of 61 it goes
            // from 0 to 60.
            self->m_value = self->m_value > 0 ? self->m_value - 1 : loop_seconds - 1;
        }
    }(this, loop));
}

// ---- dialog ----

void OfferPackDialog::AttemptInitializeGUIPopup() {
    if (engine::UIButton* button = purchaseButton.get())
        button->onClick.Add(this, &OfferPackDialog::OnPurchaseClick);
    GUIPopup::AttemptInitializeGUIPopup();
    SetLayoutsOff();
}

void OfferPackDialog::SetLayoutsOff() {
    for (const auto& layout : {skillPack, welcomePack})
        if (GUIOfferPackTemplate* l = layout.get())
            l->gameObject()->SetActive(false);
}

void OfferPackDialog::Show(OfferPack* offerPack, Callback onHide) {
    if (!offerPack)
        return;
    if (engine::UIPanel* p = panel.get())
        p->depth = dynamic_cast<RechargePack*>(offerPack) ? 30 : 25;
    Platform::HideAdsBanner();
    ShowInternal(std::move(onHide));
    // The old subscription goes before `m_purchase_key` is overwritten; showing the same pack
    // again therefore leaves a single handler.
    if (OfferPack* previous = currentOfferPack.get())
        previous->OnPurchaseSuccessEvent.Remove(m_purchase_key);
    currentOfferPack = offerPack;
    SetLayoutsOff();
    // A pack of type None gets no layout, but the window still opens.
    GUIOfferPackTemplate* layout = offerPack->Type() == OfferPackType::WelcomePack ? welcomePack.get()
                                   : offerPack->Type() == OfferPackType::SkillPack ? skillPack.get()
                                                                                   : nullptr;
    if (layout) {
        layout->gameObject()->SetActive(true);
        layout->Actuate(purchaseButton ? purchaseButton.get()->GetComponent<engine::UIWidget>() : nullptr,
                        backButton.get());
    }
    m_hide_tweening = false;
    if (engine::Transform* w = window.get()) {
        // A hide tween may still be shrinking this window, so it is stopped and its flag cleared
        // before the new scale-in.
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack);
    }
    m_purchase_key = offerPack->OnPurchaseSuccessEvent.Add(this, [this] { OnPackPurchased(); });
    // The close lock: no close button and no back key for the first seconds of the offer.
    GUIManager::LockEscapeButton = true;
    m_close_locked = true;
    if (engine::UIButton* close = backButton.get())
        close->gameObject()->SetActive(false);
    // Showing the dialog again restarts the full delay; an old timer would bring the close button
    // back too early.
    StopCoroutine(m_close_lock_routine);
    m_close_lock_routine = ComponentExtensions::ExecuteAfterDelay_Extend(this, CLOSE_LOCK_SECONDS, [this] {
        EndCloseLock();
        if (engine::UIButton* close = backButton.get())
            close->gameObject()->SetActive(true);
        if (engine::UISprite* sprite = closeButtonSprite.get()) {
            engine::Transform* t = sprite->transform();
            t->set_localScale(engine::Vector3::zero());
            engine::Tweens::Scale(t, 1.0f, 0.5f)->SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
    });
}

// The back-key lock is global, so it is released only while this dialog holds it. The timer, a
// purchase and a hide all come here, and later calls do nothing.
void OfferPackDialog::EndCloseLock() {
    if (!m_close_locked)
        return;
    m_close_locked = false;
    GUIManager::LockEscapeButton = false;
}

// The dialog does not close here: a skill pack the player cannot afford opens the shop, and a
// store pack is granted later.
void OfferPackDialog::OnPurchaseClick() {
    if (OfferPack* pack = currentOfferPack.get())
        pack->LaunchPurchase();
}

void OfferPackDialog::OnPackPurchased() {
    // A purchase ends the offer at once, lock or not.
    EndCloseLock();
    HideGUIPopup(nullptr);
}

void OfferPackDialog::HideGUIPopup(Callback onHideComplete) {
    // A repeated hide is ignored together with its callback, which is then not called.
    if (!enabled() || IsHiding())
        return;
    // A dialog that goes before its lock ends must not leave the back key locked.
    StopCoroutine(m_close_lock_routine);
    EndCloseLock();
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    // The banner hidden by `Show` returns only if the current page is a main page.
    if (const GUIPage* page = GUIPage::CurrentPage(); page && page->IsMainPage())
        Platform::ShowAdsBanner();
    if (OfferPack* pack = currentOfferPack.get())
        pack->OnPurchaseSuccessEvent.Remove(m_purchase_key);
}

// The first call starts the scale-out and leaves the base completion to the tween's end. A call
// during the tween, or without a window, completes at once instead of starting another. Afterwards
// the window is back at full scale with its layouts off.
void OfferPackDialog::GUIHideComplete() {
    engine::Transform* w = window.get();
    if (!w || m_hide_tweening) {
        GUIPopup::GUIHideComplete();
        return;
    }
    m_hide_tweening = true;
    engine::Tweens::Kill(w);
    engine::Tweens::Scale(w, 0.0f, HIDE_SECONDS)->SetEase(engine::Ease::InBack).OnComplete([this] {
        GUIPopup::GUIHideComplete();
        if (engine::Transform* win = window.get())
            win->set_localScale(engine::Vector3::one());
        m_hide_tweening = false;
        SetLayoutsOff();
    });
}
