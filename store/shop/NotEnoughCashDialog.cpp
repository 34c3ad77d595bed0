#include "store/shop/NotEnoughCashDialog.h"

#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/host/VideoListeners.h"
#include "daily/regen/CurrencyOffers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

namespace {

template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* p = part.get())
        p->gameObject()->SetActive(shown);
}

void SetShown(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* go = part.get())
        go->SetActive(shown);
}

}  // namespace

void NotEnoughCashDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_FreeCash.get())
        b->onClick.Add(this, &NotEnoughCashDialog::OnFreeCashClick);
    if (engine::UIButton* b = button_Shop.get())
        b->onClick.Add(this, &NotEnoughCashDialog::OnShopClick);
    if (engine::UIButton* b = button_WelcomePack.get())
        b->onClick.Add(this, &NotEnoughCashDialog::OnWelcomePackClick);
}

void NotEnoughCashDialog::Show(bool fromShop) {
    ++m_show_count;
    if (engine::UIPanel* p = panel.get())
        p->depth = fromShop ? DEPTH_OVER_SHOP : DEPTH;
    callFromShopDialog = fromShop;
    m_closing = false;
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
    SetShown(mask, true);
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (engine::UILabel* l = label_FreeCashAmount.get())
        l->set_text(std::to_string(FREE_CASH_A));
    UpdateButtonsDisplay();
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(this,
                                                           &NotEnoughCashDialog::OnWelcomePackPurchased);
    CurrencyOffers::on_welcome_pack_purchased_event.Add(this, &NotEnoughCashDialog::OnWelcomePackPurchased);
}

void NotEnoughCashDialog::UpdateButtonsDisplay() {
    const bool pack = CurrencyOffers::WelcomePackAvailable();
    bool offer = false;
    if (CurrencyOffers::PlacementAvailable(IncentVideoPlacement::FreePremium)) {
        const bool video = CurrencyOffers::VideoReady();
        SetShown(button_FreeCash, video);
        // A welcome pack already bought is not offered again.
        SetShown(button_WelcomePack, !video && pack);
        offer = video || pack;
    } else {
        SetShown(button_FreeCash, false);
        SetShown(button_WelcomePack, pack);
        offer = pack;
    }
    if (engine::UIButton* shop = button_Shop.get()) {
        engine::Vector3 p = shop->transform()->localPosition();
        p.y = offer ? SHOP_Y_WITH_OFFER : SHOP_Y_ALONE;
        shop->transform()->set_localPosition(p);
    }
}

void NotEnoughCashDialog::OnFreeCashClick() {
    if (!enabled() || m_closing)
        return;
    VideoListeners::Bind(this, &NotEnoughCashDialog::OnVideoSuccessListener,
                         &NotEnoughCashDialog::OnVideoFailedListener,
                         &NotEnoughCashDialog::OnVideoSkipListener);
    CurrencyOffers::RequestVideo(IncentVideoPlacement::FreePremium, "Ads_Reward_NoCash");
}

void NotEnoughCashDialog::OnVideoSuccessListener() {
    VideoListeners::Clear();
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogADsIncentiveSuccessEvent("Ads_Reward_NoCashSuccess");
    HideGUIPopup(nullptr);
    CurrencyOffers::ShowReward(PlayerResourceType::PremiumCurrency, FREE_CASH_A, false);
}

void NotEnoughCashDialog::OnVideoFailedListener() {
    VideoListeners::Clear();
}

void NotEnoughCashDialog::OnVideoSkipListener() {
    VideoListeners::Clear();
}

void NotEnoughCashDialog::OnShopClick() {
    if (!callFromShopDialog) {
        CurrencyOffers::OpenShop(ShopDataType::Cash);
        return;
    }
    CurrencyOffers::ScrollShopToCash();
    HideGUIPopup(nullptr);
}

void NotEnoughCashDialog::OnWelcomePackClick() {
    SetShown(mask, false);
    engine::Handle<NotEnoughCashDialog> self(this);
    CurrencyOffers::ShowWelcomePack([self] {
        if (NotEnoughCashDialog* d = self.get())
            SetShown(d->mask, true);
    });
}

void NotEnoughCashDialog::OnWelcomePackPurchased() {
    HideGUIPopup(nullptr);
}

void NotEnoughCashDialog::HideGUIPopup(Callback onHideComplete) {
    if (!enabled() || m_closing)
        return;
    m_closing = true;
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(this,
                                                           &NotEnoughCashDialog::OnWelcomePackPurchased);
    engine::Transform* w = window.get();
    if (!w) {
        m_closing = false;
        GUIPopup::HideGUIPopup(std::move(onHideComplete));
        return;
    }
    engine::Handle<NotEnoughCashDialog> self(this);
    engine::Tweens::Kill(w);
    engine::Tweens::Scale(w, 0.0f, HIDE_SECONDS)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self, callback = std::move(onHideComplete)]() mutable {
            if (NotEnoughCashDialog* d = self.get()) {
                d->m_closing = false;
                d->GUIPopup::HideGUIPopup(std::move(callback));
            }
        });
}
