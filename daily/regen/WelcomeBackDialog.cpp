/*
 * Offers the coins regenerated while away, takes one way of paying them and leads on to what
 * follows the dialog. Show stores the amount in the save and UpdateRegenWhileOfflineInfo picks the
 * buttons. A finished video or a triple purchase calls MarkClaimed and then HideGUIPopup; a hide
 * that finds alreadyClaimedReward still false pays the plain amount itself, so the flag has to be
 * set before the hide. GUIHideComplete holds back the base class's completion until
 * CompensationSteps has run and FinishHide has scaled the window out.
 */
#include "daily/regen/WelcomeBackDialog.h"

#include <algorithm>
#include <cstdio>

#include "app/host/FlurryAnalysis.h"
#include "app/host/VideoListeners.h"
#include "daily/regen/CompensationSteps.h"
#include "daily/regen/CurrencyOffers.h"
#include "daily/regen/GainFlights.h"
#include "daily/regen/RegenManager.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SaveKeyType.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "machine/core/ServiceLocator.h"
#include "prizes/lines/PrizelineSpawnEffect.h"

namespace {

// Local y positions: the triple button and the amount make room for the double button when a video
// can be shown.
constexpr float kTripleHeightWithVideo = -195.0f;
constexpr float kTripleHeight = -140.0f;
constexpr float kAmountHeightWithVideo = 117.0f;
constexpr float kAmountHeight = 77.0f;

template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* p = part.get())
        p->gameObject()->SetActive(shown);
}

void SetShown(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* go = part.get())
        go->SetActive(shown);
}

void SetHeight(engine::Transform* t, float y) {
    if (!t)
        return;
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->set_localPosition(p);
}

void SetText(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get())
        l->set_text(text);
}

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& go) {
    return go.get() ? go.get()->transform() : nullptr;
}

template <class T>
engine::Transform* TransformOf(const engine::Handle<T>& part) {
    return part.get() ? part.get()->transform() : nullptr;
}

void Bind(const engine::Handle<engine::UIButton>& button, WelcomeBackDialog* dialog,
          void (WelcomeBackDialog::*handler)()) {
    if (engine::UIButton* b = button.get())
        b->onClick.Add(dialog, handler);
}

}  // namespace

std::string WelcomeBackDialog::OfflineRateText(int seconds) {
    // The limit is inclusive: 60 gives "60 Seconds", while 100 is divided to about 1.6666666 and
    // printed with seven digits as "1.666667 Minutes". Whole minutes lose their zeros, so 120
    // gives "2 Minutes".
    if (seconds <= 60)
        return std::to_string(seconds) + " Seconds";
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(seconds) / 60.0f));
    return std::string(text) + " Minutes";
}

std::string WelcomeBackDialog::LimitText(int limit) {
    return std::to_string(limit) + (limit == 1 ? " Coin" : " Coins");
}

int WelcomeBackDialog::UnclaimedCoins() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save ? std::max(0, save->get_int(UNCLAIMED_COINS_SAVE_KEY, 0)) : 0;
}

void WelcomeBackDialog::StoreUnclaimed(int coins) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return;
    // Nothing to keep means no key, not a stored 0; UnclaimedCoins reads both as 0.
    if (coins > 0)
        save->set_int(UNCLAIMED_COINS_SAVE_KEY, coins);
    else if (save->has_key(UNCLAIMED_COINS_SAVE_KEY, SaveKeyType::Other))
        save->delete_key(UNCLAIMED_COINS_SAVE_KEY, SaveKeyType::Other);
}

void WelcomeBackDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    Bind(button_Helper, this, &WelcomeBackDialog::OnHelperButtonClick);
    Bind(button_CloseHelperWindow, this, &WelcomeBackDialog::OnHelperBackButtonClick);
    Bind(button_FreeCoin, this, &WelcomeBackDialog::OnWatchVideoForFreeCoinButtonClick);
    Bind(button_DoubleCoin, this, &WelcomeBackDialog::OnWatchVideoForDoubleRewardButtonClick);
    Bind(button_TriplePurchase, this, &WelcomeBackDialog::OnPurchaseTripleReawrdButtonClick);
    Bind(button_Shop, this, &WelcomeBackDialog::OnShopButtonClick);
    Bind(button_WelcomePack, this, &WelcomeBackDialog::OnWelcomePackButtonClick);
}

void WelcomeBackDialog::Show(int regenAmount) {
    // An amount an earlier start showed and did not pay comes back, still within the limit: the wallet
    // has not changed since, so the two together fill it at most to the limit.
    const int unclaimed = UnclaimedCoins();
    // With 20 new coins, 30 unclaimed and room for 40, the sum of 50 is cut to 40. With room for
    // only 10 the cut is at 30, the unclaimed amount, so what was shown before does not shrink.
    // The outer max does the same for regenAmount: 50 new coins stay 50 with room for 40.
    const int amount =
        unclaimed > 0 ? std::max(regenAmount, std::min(regenAmount + unclaimed,
                                                       std::max(unclaimed, RegenManager::CoinsToMaxRegen())))
                      : regenAmount;
    ShowInternal(nullptr);
    offlineRegenAmount = std::max(0, amount);
    alreadyClaimedReward = false;
    // A scale-out left from an earlier hide finds this false and stops, so it cannot finish the
    // hide of the new showing.
    m_finishing_hide = false;
    // Replaces the saved value and does not add to it, since the amount already contains the
    // earlier unclaimed coins.
    StoreUnclaimed(offlineRegenAmount);
    if (engine::Transform* help = helperWindow.get()) {
        // Active but at scale 0, so the helper is invisible until OnHelperButtonClick grows it.
        help->gameObject()->SetActive(true);
        help->set_localScale(engine::Vector3::zero());
    }
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::one());
    }
    SetShown(mask, true);
    UpdateRegenWhileOfflineInfo(offlineRegenAmount);
    on_welcome_back_displayed_event.Raise("Welcomback", ActiveItem::Invalid);
    SetText(label_purchasePirce, std::to_string(tripleReawrdPurchasePrice));
    SetText(label_ExtraCoinReward, std::to_string(extraCoinReawrdAmount));
    // Removed before it is added, so a second Show without a hide in between leaves a single
    // registration.
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(
        this, &WelcomeBackDialog::OnWelcomePackPurchaseSuccessListener);
    CurrencyOffers::on_welcome_pack_purchased_event.Add(
        this, &WelcomeBackDialog::OnWelcomePackPurchaseSuccessListener);
}

void WelcomeBackDialog::UpdateRegenWhileOfflineInfo(int c) {
    SetText(label_offline_regen_rate, OfflineRateText(RegenManager::OfflineRegenRate()));
    SetText(label_online_regen_rate, std::to_string(RegenManager::OnlineRegenRate()) + " Seconds");
    SetText(label_regen_limit, LimitText(RegenManager::RegenLimit()));

    const bool below_limit =
        PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) < RegenManager::RegenLimit();
    // The full-wallet part appears only for 0 coins with the wallet at or above the limit; with 0
    // coins and room left the amount part shows "0".
    const bool show_amount = c != 0 || below_limit;
    SetShown(maxRegen, !show_amount);
    SetShown(coinRegenAmount, show_amount);
    if (show_amount)
        SetText(label_RegAmount, std::to_string(c));

    const bool placement = CurrencyOffers::PlacementAvailable(IncentVideoPlacement::FreePrimary);
    const bool video = CurrencyOffers::VideoReady();
    float amount_height = kAmountHeight;
    // 10 coins still count as small and 11 do not. Both branches set all five offer buttons, since
    // an earlier call may have left another choice on screen.
    if (c > SMALL_AMOUNT) {
        SetShown(button_FreeCoin, false);
        SetShown(button_Shop, false);
        SetShown(button_WelcomePack, false);
        SetShown(button_TriplePurchase, true);
        const bool with_video = placement && video;
        SetShown(button_DoubleCoin, with_video);
        SetHeight(TransformOf(button_TriplePurchase), with_video ? kTripleHeightWithVideo : kTripleHeight);
        amount_height = with_video ? kAmountHeightWithVideo : kAmountHeight;
    } else {
        SetShown(button_DoubleCoin, false);
        SetShown(button_TriplePurchase, false);
        if (video && placement) {
            SetShown(button_FreeCoin, true);
            SetShown(button_Shop, false);
            SetShown(button_WelcomePack, false);
        } else {
            SetShown(button_FreeCoin, false);
            const bool pack = CurrencyOffers::WelcomePackAvailable();
            SetShown(button_WelcomePack, pack);
            SetShown(button_Shop, !pack);
        }
    }
    SetHeight(TransformOf(coinRegenAmount), amount_height);
    SetHeight(TransformOf(maxRegen), amount_height);
}

void WelcomeBackDialog::OnHelperButtonClick() {
    if (engine::Transform* help = helperWindow.get()) {
        engine::Tweens::Kill(help);
        engine::Tweens::Scale(help, 1.0f, HELP_SECONDS)->SetEase(engine::Ease::OutBack);
    }
}

void WelcomeBackDialog::OnHelperBackButtonClick() {
    if (engine::Transform* help = helperWindow.get()) {
        engine::Tweens::Kill(help);
        engine::Tweens::Scale(help, 0.0f, HELP_SECONDS)->SetEase(engine::Ease::InBack);
    }
}

void WelcomeBackDialog::OnWatchVideoForFreeCoinButtonClick() {
    RequestVideo(false, "Ads_Reward_WelcomeBack_Free");
}

void WelcomeBackDialog::OnWatchVideoForDoubleRewardButtonClick() {
    RequestVideo(true, "Ads_Reward_WelcomeBack_X2");
}

void WelcomeBackDialog::RequestVideo(bool doubleMode, const char* tag) {
    if (!enabled() || alreadyClaimedReward)
        return;
    // The video listeners take no arguments, so the chosen mode is kept here for
    // OnVideoSuccessListener. The listeners are bound before the request, so an early answer finds
    // them.
    doubleCoinMode = doubleMode;
    VideoListeners::Bind(this, &WelcomeBackDialog::OnVideoSuccessListener,
                         &WelcomeBackDialog::OnVideoFailedListener, &WelcomeBackDialog::OnVideoSkipListener);
    CurrencyOffers::RequestVideo(IncentVideoPlacement::FreePrimary, tag);
}

void WelcomeBackDialog::OnVideoSuccessListener() {
    VideoListeners::Clear();
    if (alreadyClaimedReward)
        return;
    // Has to come before the hide, which would otherwise pay the plain amount as well.
    MarkClaimed();
    HideGUIPopup(nullptr);
    // Totals that include the plain amount: 40 coins doubled give 80, and 8 coins with the default
    // extra of 20 give 28.
    const int coins = doubleCoinMode ? 2 * offlineRegenAmount : offlineRegenAmount + extraCoinReawrdAmount;
    CurrencyOffers::ShowReward(PlayerResourceType::PrimaryCurrency, coins, doubleCoinMode);
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogADsIncentiveSuccessEvent(doubleCoinMode ? "Ads_Reward_WelcomeBack_X2Success"
                                                              : "Ads_Reward_WelcomeBack_FreeSuccess");
}

void WelcomeBackDialog::OnVideoFailedListener() {
    // The reward stays unclaimed and the dialog open, so the player can still choose again or
    // close for the plain amount.
    VideoListeners::Clear();
}

void WelcomeBackDialog::OnVideoSkipListener() {
    VideoListeners::Clear();
}

void WelcomeBackDialog::OnPurchaseTripleReawrdButtonClick() {
    if (!enabled() || alreadyClaimedReward)
        return;
    // Checked before MarkClaimed, so a refused purchase leaves the plain amount still to be paid.
    if (PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) < tripleReawrdPurchasePrice) {
        CurrencyOffers::ShowNotEnoughPremium();
        return;
    }
    MarkClaimed();
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, -tripleReawrdPurchasePrice,
                           PlayerResourceChangeType::TradeIn);
    // The triple is the whole payment, not an addition to the plain amount: 40 coins give 120. The
    // regeneration limit does not cut it.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, 3 * offlineRegenAmount,
                           PlayerResourceChangeType::RegenOffline);
    GainFlights::CollectToHud(PlayerResourceType::PrimaryCurrency, 3 * offlineRegenAmount,
                              TransformOf(button_TriplePurchase));
    HideGUIPopup(nullptr);
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogCashEvent(FlurryAnalysis::Value_CashWelcomebackX3);
}

void WelcomeBackDialog::OnShopButtonClick() {
    CurrencyOffers::OpenShop(ShopDataType::Coin);
}

void WelcomeBackDialog::OnWelcomePackButtonClick() {
    SetShown(mask, false);
    // The callback may run after the dialog is destroyed, so it holds a handle and not a bare
    // pointer.
    engine::Handle<WelcomeBackDialog> self(this);
    CurrencyOffers::ShowWelcomePack([self] {
        if (WelcomeBackDialog* d = self.get())
            SetShown(d->mask, true);
    });
}

void WelcomeBackDialog::OnWelcomePackPurchaseSuccessListener() {
    // The pack does not count as the claim, so this hide also pays the plain amount if it is still
    // open.
    HideGUIPopup(nullptr);
}

void WelcomeBackDialog::MarkClaimed() {
    // The flag stops a second payment in this showing; clearing the key stops the coins from
    // coming back at the next start.
    alreadyClaimedReward = true;
    StoreUnclaimed(0);
}

void WelcomeBackDialog::HideGUIPopup(Callback onHideComplete) {
    if (!enabled())
        return;
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(
        this, &WelcomeBackDialog::OnWelcomePackPurchaseSuccessListener);
    if (!alreadyClaimedReward) {
        MarkClaimed();
        // The plain amount, paid only up to the limit: coins regenerated online while the dialog was
        // open already count toward it.
        const int coins = std::min(offlineRegenAmount, std::max(RegenManager::CoinsToMaxRegen(), 0));
        // With 40 coins shown and room for 25, 25 are paid; with the wallet at the limit or above,
        // none.
        if (coins > 0) {
            PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, coins,
                                   PlayerResourceChangeType::RegenOffline);
            GainFlights::CollectToHud(PlayerResourceType::PrimaryCurrency, coins);
        }
    }
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
}

void WelcomeBackDialog::GUIHideComplete() {
    if (!IsHiding() || m_finishing_hide)
        return;
    // Set before Run, so another call during the compensations does not start them again.
    m_finishing_hide = true;
    engine::Handle<WelcomeBackDialog> self(this);
    CompensationSteps::Run([self] {
        if (WelcomeBackDialog* d = self.get())
            d->FinishHide();
    });
}

void WelcomeBackDialog::FinishHide() {
    engine::Handle<WelcomeBackDialog> self(this);
    auto done = [self] {
        WelcomeBackDialog* d = self.get();
        if (!d || !d->m_finishing_hide)
            return;
        d->m_finishing_hide = false;
        // The qualified name calls the base version; a virtual call would enter this class's
        // GUIHideComplete again. The popup finishes its hide before the pending commands are
        // loaded.
        d->GUIPopup::GUIHideComplete();
        if (SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker())
            invoker->LoadPendingCommand();
        if (PrizelineSpawnEffect* drops = PrizelineSpawnEffect::Instance())
            drops->on_welcome_back_dimissed_listener();
    };
    ScaleWindowOut(window.get(), HIDE_SECONDS, done);
}
