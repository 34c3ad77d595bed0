/*
 * Offers a player short of premium currency a rewarded video, the welcome pack or the shop. `Show`
 * opens the dialog, then picks the buttons from the current video and pack state. A click on the
 * video button only binds callbacks and requests the video; the reward follows in the success
 * callback. Where the dialog was opened from is remembered, because the shop button acts on it.
 */
#include "store/shop/NotEnoughCashDialog.h"

#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/host/VideoListeners.h"
#include "daily/regen/CurrencyOffers.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

void NotEnoughCashDialog::AttemptInitializeGUIPopup() {
    CurrencyShortageDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_FreeCash.get())
        b->onClick.Add(this, &NotEnoughCashDialog::OnFreeCashClick);
    if (engine::UIButton* b = button_Shop.get())
        b->onClick.Add(this, &NotEnoughCashDialog::OnShopClick);
}

void NotEnoughCashDialog::Show(bool fromShop) {
    ++m_show_count;
    if (engine::UIPanel* p = panel.get())
        p->depth = fromShop ? DEPTH_OVER_SHOP : DEPTH;
    callFromShopDialog = fromShop;
    Open();
    ScaleInWindow();
    if (engine::UILabel* l = label_FreeCashAmount.get())
        l->set_text(std::to_string(FREE_CASH_A));
    UpdateButtonsDisplay();
    ListenForWelcomePack(true);
}

// A ready video wins over the welcome pack, so at most one of the two shows: with both on hand
// only the video button appears. `offer` then moves the shop button to y -149 when one of them
// shows, or to -77 when neither does.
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
    if (!enabled() || Closing())
        return;
    // Bound before the request, so that an answer arriving at once finds its listeners.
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
    // Opened from elsewhere, the dialog stays up while the shop opens; over the shop, it scrolls
    // that shop and closes.
    if (!callFromShopDialog) {
        CurrencyOffers::OpenShop(ShopDataType::Cash);
        return;
    }
    CurrencyOffers::ScrollShopToCash();
    HideGUIPopup(nullptr);
}
