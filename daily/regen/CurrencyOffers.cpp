/*
 * Routes each store request to its installed hook, or to a fallback when that hook is empty. The
 * hooks are static and shared by all callers, so they must be installed before the first request
 * that needs them, and Reset returns every request to its fallback.
 */
#include "daily/regen/CurrencyOffers.h"

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "engine/core/Log.h"

bool CurrencyOffers::PlacementAvailable(IncentVideoPlacement placement) {
    if (placementAvailable)
        return placementAvailable(placement);
    return DataManager::GetIncentVideoDataByType(placement) != nullptr;
}

bool CurrencyOffers::VideoReady() {
    return videoReady ? videoReady() : Platform::IsVideoAdsReady();
}

void CurrencyOffers::RequestVideo(IncentVideoPlacement placement, const std::string& tag) {
    if (requestVideo) {
        requestVideo(placement, tag);
        return;
    }
    // The bridge takes only the tag, so the placement is lost on this path.
    Platform::ShowVideoAdsWithReadyCheck(tag);
}

void CurrencyOffers::ShowReward(PlayerResourceType type, int amount, bool doubled) {
    if (showReward) {
        showReward(type, amount, doubled);
        return;
    }
    // The fallback grants straight away and adds the amount exactly as passed; the doubled flag
    // reaches only the hook.
    PlayerStats::AddAmount(type, amount, PlayerResourceChangeType::IncentiveAd);
}

void CurrencyOffers::OpenShop(ShopDataType tab) {
    if (openShop) {
        openShop(tab);
        return;
    }
    GUIManager* gui = GUIManager::Instance();
    if (!gui)
        return;
    // Tabs other than Cash all lead to the primary currency page.
    if (tab == ShopDataType::Cash)
        gui->OnPremiumCurrencyClick();
    else
        gui->OnPrimaryCurrencyClick();
}

void CurrencyOffers::ScrollShopToCash() {
    // With no scroll hook this goes through OpenShop, so an installed openShop hook still gets the
    // request.
    if (scrollShopToCash)
        scrollShopToCash();
    else
        OpenShop(ShopDataType::Cash);
}

void CurrencyOffers::ShowToast(const std::string& id) {
    if (toast)
        toast(id);
    else
        engine::Log::Info("Toast " + id);
}

bool CurrencyOffers::WelcomePackAvailable() {
    return welcomePackAvailable ? welcomePackAvailable() : false;
}

bool CurrencyOffers::ShowWelcomePack(Action onHide) {
    if (!showWelcomePack) {
        // The action runs before the return, so a caller that gets false must not run it again. An
        // empty action is allowed.
        if (onHide)
            onHide();
        return false;
    }
    showWelcomePack(std::move(onHide));
    return true;
}

void CurrencyOffers::Reset() {
    placementAvailable = nullptr;
    videoReady = nullptr;
    requestVideo = nullptr;
    showReward = nullptr;
    openShop = nullptr;
    scrollShopToCash = nullptr;
    toast = nullptr;
    welcomePackAvailable = nullptr;
    showWelcomePack = nullptr;
    on_welcome_pack_purchased_event.Clear();
}
