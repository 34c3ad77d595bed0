/*
 * Fills the static hooks through which the offer dialogs reach videos, rewards, the shop, the
 * welcome pack and the HUD's fly-offs. Most hooks look up their manager or dialog when called, so
 * they follow whatever instance exists then. The welcome pack's purchase relay is the exception:
 * it needs the pack during installation, so the installer has to run once the scene's pack can be
 * found.
 */
#include "root/startup/CurrencyOfferWiring.h"

#include "app/gui/GUIManager.h"
#include "daily/regen/CurrencyOffers.h"
#include "daily/regen/GainFlights.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/core/Log.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/page/MainPage.h"
#include "hud/toasts/ToastHelper.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/NotEnoughCashDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"

namespace {

/// Depth of a collect burst's gain text, over the dialogs.
constexpr int kGainTextDepth = 31;

// No VideoRequester is passed, so IncentiveManager holds no item for this request. Success
// therefore shows up only as its on_video_complete_event, and a failed or skipped video calls no
// listener there.
void RequestVideo(IncentVideoPlacement placement, const std::string& tag) {
    if (IncentiveManager* videos = IncentiveManager::Instance()) {
        videos->show_incentivized(placement, nullptr, tag);
        return;
    }
    engine::Log::Warning("CurrencyOffers: no video manager for " + tag);
}

void ShowReward(PlayerResourceType type, int amount, bool doubled) {
    // The cast gives null both for an absent popup and for one of another type, so either case
    // falls through to the direct payment below.
    if (auto* popup = dynamic_cast<IncentiveRewardDialog*>(GUIManager::IncentiveRewardDialog())) {
        popup->Show(type, amount, doubled, nullptr);
        return;
    }
    // Without the popup the reward is still paid, at once.
    PlayerStats::AddAmount(type, amount, PlayerResourceChangeType::IncentiveAd);
}

void ScrollShopToCash() {
    // A shop that is already enabled handles this as a press of its cash button, instead of being
    // opened a second time.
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
    // The copy is taken before onHide is moved into ShowPack, since a moved-from function can no
    // longer be relied on. If ShowPack answers false, the copy runs, so a dialog waiting for the
    // pack to hide still continues.
    CurrencyOffers::Action fallback = onHide;
    if (!OfferPackManager::ShowPack(OfferPackManager::WelcomePack(), std::move(onHide)) && fallback)
        fallback();
}

/// The welcome pack's purchase reaches the dialogs that offered it (they close on it).
void RelayWelcomePackPurchase() {
    // The pack is looked up here once, during installation. A pack that replaces it later would
    // not be relayed.
    RechargePack* pack = OfferPackManager::WelcomePack();
    if (!pack) {
        engine::Log::Warning("CurrencyOffers: the scene has no welcome pack");
        return;
    }
    pack->OnPurchaseSuccessEvent.Add(pack, [] { CurrencyOffers::on_welcome_pack_purchased_event.Raise(); });
}

/// The collect burst to the main page's coin or premium counter, from `from` or the screen centre.
void CollectToHud(PlayerResourceType type, int amount, const engine::Transform* from) {
    CollectResourcesManager* collect = CollectResourcesManager::Instance();
    const MainPage* page = GUIManager::MainPage();
    const engine::Transform* container = collect ? collect->parentContainer.get() : nullptr;
    if (!page || !container)
        return;
    // Every type other than PremiumCurrency is sent to the primary counter, so a caller should
    // pass only the two currencies shown on the main page.
    const bool premium = type == PlayerResourceType::PremiumCurrency;
    const engine::Transform* icon =
        premium ? page->premiumCurrencyIconLocation.get() : page->primaryCurrencyIcon.get();
    if (!icon)
        return;
    const engine::Vector3 origin =
        from ? container->InverseTransformPoint(from->position()) : engine::Vector3::zero();
    collect->CollectResources(type, amount, origin, container->InverseTransformPoint(icon->position()),
                              premium ? page->WidgetPremium() : page->WidgetPrimary(), true, nullptr,
                              kGainTextDepth);
}

/// A dialog's own gain: the collect burst from `from` to `counter` (a counter of the dialog; the
/// machine's fly-offs hide while a dialog covers the HUD). Answers when the last icon lands.
float FlyToCounter(PlayerResourceType type, int amount, WidgetPlayerResource* counter,
                   engine::Transform* from, bool showText) {
    CollectResourcesManager* collect = CollectResourcesManager::Instance();
    const engine::Transform* container = collect ? collect->parentContainer.get() : nullptr;
    const engine::Transform* target = counter ? counter->FlyoffDestination() : nullptr;
    // The answer -1 tells the caller that no burst was started. A type without a burst
    // configuration is refused here too, before any flight or duration is worked out.
    if (!container || !target || !collect->ConfigOf(type))
        return -1.0f;
    const engine::Vector3 origin =
        from ? container->InverseTransformPoint(from->position()) : engine::Vector3::zero();
    collect->CollectResources(type, amount, origin, container->InverseTransformPoint(target->position()),
                              counter, showText, nullptr, kGainTextDepth);
    // The two delays count once per icon and the two durations once per burst. For example, 10
    // icons with delays of 0.05 and 0.05, a spread of 0.5 and a collect time of 0.4 give 0.5 + 0.1
    // * 10 + 0.4 = 1.9.
    const auto icons = static_cast<float>(collect->IconCount(type, amount));
    return collect->spreadOutDuration + (collect->spreadOutDelay + collect->collectDelay) * icons +
           collect->collectDuration;
}

}  // namespace

void InstallCurrencyOffers() {
    GainFlights::collectToHud = CollectToHud;
    GainFlights::flyToCounter = FlyToCounter;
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
    // This hook belongs to ToastHelper rather than CurrencyOffers. Without a dialog of the
    // expected type the call shows nothing.
    ToastHelper::ShowNotEnoughCashDialog = [](bool fromShop) {
        if (auto* dialog = dynamic_cast<NotEnoughCashDialog*>(GUIManager::NotEnoughCashDialog()))
            dialog->Show(fromShop);
    };
}
