/*
 * Shows a one-off payment of coins and cash and pays it when the dialog closes. Show stores the
 * amounts and callbacks and clears the two flags that guard paying and closing. The collect button
 * only asks for a hide; HideGUIPopup pays through Grant and then scales the window out, after
 * which the base class hides the popup. GUIHideComplete then finishes the hide and runs the stored
 * action last.
 */
#include "daily/regen/UpdateCompensationDialog.h"

#include <algorithm>

#include "daily/regen/GainFlights.h"
#include "data/progression/PlayerStats.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace {

// Switches the parent of the origin, or the label itself when there is no origin or it has no
// parent. With Show(50, 0) the coin part is shown at x 0 and the cash part is hidden.
void PlacePart(engine::UILabel* label, engine::Transform* origin, bool shown, bool centred) {
    engine::Transform* part = origin ? origin->parent() : nullptr;
    if (!part && label)
        part = label->transform();
    if (!part)
        return;
    part->gameObject()->SetActive(shown);
    if (centred) {
        engine::Vector3 p = part->localPosition();
        p.x = 0.0f;
        part->set_localPosition(p);
    }
}

}  // namespace

void UpdateCompensationDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* collect = button_Collect.get())
        collect->onClick.Add(this, &UpdateCompensationDialog::OnCollectClick);
}

void UpdateCompensationDialog::Show(int coins, int cash, std::optional<std::string> description,
                                    Callback onHide, Callback onHideComplete, Callback onGranted) {
    ShowInternal(std::move(onHide));
    // Negative amounts become 0, so Grant can add to the wallet but not take from it.
    coinAmount = std::max(coins, 0);
    cashAmount = std::max(cash, 0);
    m_granted = false;
    m_closing = false;
    onHideCompleteAction = std::move(onHideComplete);
    onGrantedAction = std::move(onGranted);
    PlacePart(label_Cash.get(), location_CashOrigin.get(), cashAmount != 0, coinAmount == 0);
    PlacePart(label_Coin.get(), location_CoinOrigin.get(), coinAmount != 0, cashAmount == 0);
    if (engine::UILabel* desc = label_Desc.get()) {
        // The scene's own text is kept before the first overwrite; a later Show without a
        // description would otherwise repeat the text of the one before.
        if (!m_scene_description_kept) {
            m_scene_description = desc->text();
            m_scene_description_kept = true;
        }
        desc->set_text(description ? *description : m_scene_description);
    }
    if (engine::UILabel* l = label_Coin.get())
        l->set_text(std::to_string(coinAmount));
    if (engine::UILabel* l = label_Cash.get())
        l->set_text(std::to_string(cashAmount));
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void UpdateCompensationDialog::OnCollectClick() {
    HideGUIPopup(nullptr);
}

void UpdateCompensationDialog::Grant() {
    if (m_granted)
        return;
    // Set before any call out, so a hide that comes back in from the grant callback cannot pay
    // twice.
    m_granted = true;
    ++s_grants;
    if (coinAmount != 0)
        PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, coinAmount,
                               PlayerResourceChangeType::Compensation);
    if (cashAmount != 0)
        PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, cashAmount,
                               PlayerResourceChangeType::Compensation);
    GainFlights::CollectToHud(PlayerResourceType::PrimaryCurrency, coinAmount, location_CoinOrigin.get());
    GainFlights::CollectToHud(PlayerResourceType::PremiumCurrency, cashAmount, location_CashOrigin.get());
    if (Callback granted = std::move(onGrantedAction)) {
        onGrantedAction = nullptr;
        granted();
    }
}

void UpdateCompensationDialog::HideGUIPopup(Callback onHideComplete) {
    if (!enabled() || m_closing)
        return;
    m_closing = true;
    // Whatever closes the dialog pays it, once.
    Grant();
    ScaleWindowOut(window.get(), HIDE_SECONDS, [this, callback = std::move(onHideComplete)]() mutable {
        GUIPopup::HideGUIPopup(std::move(callback));
    });
}

void UpdateCompensationDialog::GUIHideComplete() {
    if (!IsHiding())
        return;
    // Taken out of the field first, because the action may call Show, which stores a new action
    // there.
    Callback next = std::move(onHideCompleteAction);
    onHideCompleteAction = nullptr;
    m_closing = false;
    // The dialog is gone before the next step runs, so that step may show it again.
    GUIPopup::GUIHideComplete();
    if (next)
        next();
}
