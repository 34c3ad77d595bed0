#include "root/startup/CurrencyOfferWiring.h"

#include "app/gui/GUIManager.h"
#include "daily/regen/CurrencyOffers.h"
#include "data/progression/PlayerStats.h"
#include "engine/core/Log.h"
#include "hud/toasts/ToastHelper.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/NotEnoughCashDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"

namespace {

void RequestVideo(IncentVideoPlacement placement, const std::string& tag) {
    if (IncentiveManager* videos = IncentiveManager::Instance()) {
        videos->show_incentivized(placement, nullptr, tag);
        return;
    }
    engine::Log::Warning("CurrencyOffers: no video manager for " + tag);
}

void ShowReward(PlayerResourceType type, int amount, bool doubled) {
    if (auto* popup = dynamic_cast<IncentiveRewardDialog*>(GUIManager::IncentiveRewardDialog())) {
        popup->Show(type, amount, doubled, nullptr);
        return;
    }
    // Without the popup the reward is still paid, at once.
    PlayerStats::AddAmount(type, amount, PlayerResourceChangeType::IncentiveAd);
}

void ScrollShopToCash() {
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    if (shop && shop->enabled())
        shop->OnCashButtonClick();
    else
        ShopDialog::Open(ShopDataType::Cash);
}

bool WelcomePackAvailable() {
    const RechargePack* pack = OfferPackManager::WelcomePack();
    return pack && pack->IsAvailable();
}

void ShowWelcomePack(CurrencyOffers::Action onHide) {
    CurrencyOffers::Action fallback = onHide;
    if (!OfferPackManager::ShowPack(OfferPackManager::WelcomePack(), std::move(onHide)) && fallback)
        fallback();
}

/// The welcome pack's purchase reaches the dialogs that offered it (they close on it).
void RelayWelcomePackPurchase() {
    RechargePack* pack = OfferPackManager::WelcomePack();
    if (!pack) {
        engine::Log::Warning("CurrencyOffers: the scene has no welcome pack");
        return;
    }
    pack->OnPurchaseSuccessEvent.Add(pack, [] { CurrencyOffers::on_welcome_pack_purchased_event.Raise(); });
}

}  // namespace

void InstallCurrencyOffers() {
    CurrencyOffers::placementAvailable = [](IncentVideoPlacement placement) {
        return IncentivizedInfo::placement_available(placement);
    };
    CurrencyOffers::videoReady = [] { return IncentiveManager::IsCachedVideoAvailable(); };
    CurrencyOffers::requestVideo = RequestVideo;
    CurrencyOffers::showReward = ShowReward;
    CurrencyOffers::openShop = [](ShopDataType tab) { ShopDialog::Open(tab); };
    CurrencyOffers::scrollShopToCash = ScrollShopToCash;
    CurrencyOffers::welcomePackAvailable = WelcomePackAvailable;
    CurrencyOffers::showWelcomePack = ShowWelcomePack;
    CurrencyOffers::toast = [](const std::string& id) { ToastHelper::ShowToast(id); };
    RelayWelcomePackPurchase();
    ToastHelper::ShowNotEnoughCashDialog = [](bool fromShop) {
        if (auto* dialog = dynamic_cast<NotEnoughCashDialog*>(GUIManager::NotEnoughCashDialog()))
            dialog->Show(fromShop);
    };
}
