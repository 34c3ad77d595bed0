/*
 * Runs the shop window from opening to purchase. Opening hides the ad banner, refreshes the VIP
 * parts and counters, picks the look of the free-coin button and scrolls to the requested tab once
 * the window has grown in. The free-coin button follows `m_countdown_state`, while the video
 * button follows the ad placement and polls for it when it is unavailable. Row clicks come back as
 * an index, which is looked up in IAPManager again before any money or currency moves. Balances
 * change through PlayerStats or IAPManager, so each such handler calls RefreshCounters afterwards.
 */
#include "store/shop/ShopDialog.h"

#include <cmath>

#include "app/framework/time/TimeManager.h"
#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/host/VideoListeners.h"
#include "app/widgets/UIFlowLightCtl.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/IAPManager.h"
#include "store/shop/ShopItems.h"
#include "store/shop/StoreToasts.h"

using engine::Log;

namespace {

void SetText(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get())
        l->set_text(text);
}

void SetSprite(const engine::Handle<engine::UISprite>& sprite, const char* name) {
    if (engine::UISprite* s = sprite.get())
        s->set_spriteName(name);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void SetButtonEnabled(const engine::Handle<engine::UIButton>& button, bool on) {
    if (engine::UIButton* b = button.get())
        b->set_isEnabled(on);
}

/// The coins of a package at the current VIP level: base × `coin_packages`, halves to even.
int PackageCoins(int base) {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> vip = progression ? progression->CurrentVIPData() : nullptr;
    // Without a VIP row the factor is 1, so a package still gives its base coins.
    const float factor = vip ? vip->coin_packages : 1.0f;
    // With a factor of 1.5, a base of 3 gives 4.5 and rounds to 4, while a base of 5 gives 7.5 and
    // rounds to 8. The halves depend on the default floating-point rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(factor) * base));
}

}  // namespace

void ShopDialog::Open(ShopDataType type) {
    if (auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog()))
        shop->Show(type);
    else
        Log::Warning("ShopDialog: the scene has no shop");
}

// Wires the buttons, subscribes to the VIP and video events and binds each row widget to the shop
// row at its position. A widget without a shop row is hidden. Without an IAPManager the widgets
// are neither filled nor hidden.
void ShopDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_FreeCoin.get())
        b->onClick.Add(this, &ShopDialog::OnFreeCoinButtonClick);
    if (engine::UIButton* b = button_Cash.get())
        b->onClick.Add(this, &ShopDialog::OnCashButtonClick);
    if (engine::UIButton* b = button_Coin.get())
        b->onClick.Add(this, &ShopDialog::OnCoinButtonClick);
    if (engine::UIButton* b = button_FreeCash.get())
        b->onClick.Add(this, &ShopDialog::OnFreeCashButtonClickVideo);
    Progression::OnVipLevelChangeEvent.Add(this, &ShopDialog::RefreshVip);
    Platform::OnVideoAdsReadyEvent.Add(this, &ShopDialog::UpdateFreeCashButtonDisplay);
    if (const IAPManager* iap = IAPManager::Instance()) {
        for (std::size_t i = 0; i < cashItem.size(); ++i)
            if (ShopCashItem* item = cashItem[i].get()) {
                // The widget is filled from position `i`, but its click passes back the row's
                // `iconIndex`, and the handler calls CashRow with that. Both numbers must lead to
                // the same row, or a click would buy something other than what is shown. The coin
                // rows below follow the same rule.
                if (const ShopRow* row = iap->CashRow(static_cast<int>(i)))
                    item->Initialzie(*row, [this](int index) { OnCashItemButtonClick(index); });
                else
                    item->gameObject()->SetActive(false);
            }
        for (std::size_t i = 0; i < coinItems.size(); ++i)
            if (ShopCoinItem* item = coinItems[i].get()) {
                if (const ShopRow* row = iap->CoinRow(static_cast<int>(i)))
                    item->Initialize(*row, [this](int index) { OnCoinItemButtonClick(index); });
                else
                    item->gameObject()->SetActive(false);
            }
        // The loops above stop at the last widget, so surplus shop rows would go unnoticed without
        // this check.
        if (iap->CashGroup().size() > cashItem.size() || iap->CoinGroup().size() > coinItems.size())
            Log::Error("ShopDialog: more shop rows than row widgets; the rest are not shown");
    }
}

// ---- opening and closing ----

void ShopDialog::Show(ShopDataType type) {
    m_current_tab = type;
    Platform::HideAdsBanner();
    ShowInternal(nullptr);
    RefreshVip();
    // The list starts at the top, then scrolls to the tab once the window has grown in.
    StartCoroutine([](ShopDialog* self) -> engine::Routine {
        // The reset happens one frame into the opening, ahead of the jump that normally starts
        // after the 0.3 s scale-in, so that jump begins from 0.
        co_await engine::NextFrame{};
        self->set_DragAmount(0.0f);
    }(this));
    if (engine::Transform* w = window.get()) {
        // A scale tween left from an earlier opening has to go first, or two tweens would drive
        // the same scale.
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        // The jump to the tab hangs on the end of this tween, so without a `window` the list stays
        // at the top whatever the type.
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).OnComplete([this, type] {
            if (type == ShopDataType::Coin)
                OnCoinButtonClick();
            else if (type == ShopDataType::Cash)
                OnCashButtonClick();
        });
    }
    const IAPManager* iap = IAPManager::Instance();
    const TimeManager* clock = TimeManager::Instance();
    // Claimable coins win even without network time. Only when there is nothing to claim does the
    // clock decide between a running countdown and the offline look.
    if (iap && iap->IsFreeCoinClaimable())
        SetFreeCoinCountdownState(FreeCoinCountdownState::TimeEnd);
    else if (clock && clock->IsGetNetworkTimeSuccessfully())
        SetFreeCoinCountdownState(FreeCoinCountdownState::Timing);
    else
        SetFreeCoinCountdownState(FreeCoinCountdownState::Offline);
    // Entering Timing has just written "..." to the label, so a time that is already known
    // replaces it at once. This has to follow the state change, because
    // UpdateFreeCoinTimeRemaining ignores text in the other states.
    if (iap && m_countdown_state == FreeCoinCountdownState::Timing && !iap->FreeCoinTimeRemaining().empty())
        UpdateFreeCoinTimeRemaining(iap->FreeCoinTimeRemaining());
    RefreshCounters();
    UpdateFreeCashButtonDisplay();
}

void ShopDialog::HideGUIPopup(Callback onHideComplete) {
    // A second call while the window is hiding does nothing, and its `onHideComplete` is dropped
    // uncalled.
    if (!enabled() || IsHiding())
        return;
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    // Show hides the banner on whatever page the shop opens over, but it comes back only when the
    // current page is the main one.
    if (const GUIPage* page = GUIPage::CurrentPage(); page && page->IsMainPage())
        Platform::ShowAdsBanner();
    RefreshCounters();
}

void ShopDialog::RefreshCounters() {
    if (WidgetPlayerResource* w = widgetPrimary.get())
        w->Actuate();
    if (WidgetPlayerResource* w = widgetPremium.get())
        w->Actuate();
}

void ShopDialog::RefreshVip() {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> vip = progression ? progression->CurrentVIPData() : nullptr;
    if (vip)
        if (engine::UISprite* s = sprite_VipIcon.get())
            s->set_spriteName(vip->icon);
    SetText(label_FreeCoinAmount, "+" + std::to_string(IAPManager::FreeCoinAmount()));
}

// ---- scrolling ----

void ShopDialog::set_DragAmount(float value) {
    // This is the dialog's own copy of the scroll position. The tween in JumpTo reads its start
    // from here and not from the scroll view, so both are set together.
    dragAmount = value;
    if (engine::UIScrollView* view = scrollView.get())
        view->SetDragAmount(0.0f, value);
}

void ShopDialog::OnCashButtonClick() {
    JumpTo(CASH_DRAG_AMOUNT, true);
}

void ShopDialog::OnCoinButtonClick() {
    JumpTo(1.0f, false);
}

// Scrolls from the current `dragAmount` to `target` in 0.4 s, writing each step through
// set_DragAmount, and pulses the rows of that tab on arrival. Coins use 1, the bottom end of the
// list, and premium currency uses 0.4.
void ShopDialog::JumpTo(float target, bool cashRows) {
    engine::Tweens::To<float>([this] { return dragAmount; }, [this](float v) { set_DragAmount(v); }, target,
                              JUMP_SECONDS)
        ->SetTarget(this)
        .OnComplete([this, cashRows] { PulseRows(cashRows); });
}

void ShopDialog::PulseRows(bool cashRows) {
    // Missing widgets are skipped while collecting, so the delays below count only the rows found
    // and the wave has no gap.
    std::vector<engine::Transform*> rows;
    if (cashRows) {
        for (const auto& item : cashItem)
            if (ShopCashItem* i = item.get())
                rows.push_back(i->transform());
    } else {
        for (const auto& item : coinItems)
            if (ShopCoinItem* i = item.get())
                rows.push_back(i->transform());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Transform* row = rows[i];
        engine::Tweens::Kill(row);
        // A pulse cut off halfway would leave the row enlarged, so it returns to its normal size
        // before the next one starts.
        row->set_localScale(engine::Vector3::one());
        auto sequence = engine::Tweens::MakeSequence();
        sequence->Append(engine::Tweens::Scale(row, 1.1f, duration * 0.5f));
        sequence->Append(engine::Tweens::Scale(row, 1.0f, duration * 0.5f));
        // With the default `delay` of 0.04 and `duration` of 0.5, the fourth row starts 0.12 s
        // after the first, grows for 0.25 s and shrinks for 0.25 s.
        sequence->SetDelay(delay * static_cast<float>(i));
    }
}

// ---- free coins ----

void ShopDialog::SetFreeCoinCountdownState(FreeCoinCountdownState state) {
    // Stored before the widgets change, since the click handler and UpdateFreeCoinTimeRemaining
    // both decide by this field.
    m_countdown_state = state;
    UIFlowLightCtl* shine = freeCoinShine.get();
    if (shine)
        shine->Initialize();
    engine::GameObject* claimable = sceneObject_Claimable.get();
    engine::GameObject* time = label_FreeCoinTime ? label_FreeCoinTime.get()->gameObject() : nullptr;
    switch (state) {
        case FreeCoinCountdownState::TimeEnd:
            SetSprite(sprite_FreeCoinBackground, SPRITE_READY);
            SetShown(time, false);
            SetShown(claimable, true);
            SetButtonEnabled(button_FreeCoin, true);
            if (shine)
                shine->PlayFlow();
            break;
        case FreeCoinCountdownState::Timing:
            SetSprite(sprite_FreeCoinBackground, SPRITE_WAITING);
            SetShown(time, true);
            // A placeholder until UpdateFreeCoinTimeRemaining brings the first real time.
            SetText(label_FreeCoinTime, "...");
            SetShown(claimable, false);
            SetButtonEnabled(button_FreeCoin, false);
            if (shine)
                shine->StopFlow();
            break;
        case FreeCoinCountdownState::Offline:
            SetSprite(sprite_FreeCoinBackground, SPRITE_WAITING);
            SetText(label_FreeCoinTime, "Offline");
            SetButtonEnabled(button_FreeCoin, false);
            if (shine)
                shine->StopFlow();
            break;
    }
    SetText(label_FreeCoinAmount, "+" + std::to_string(IAPManager::FreeCoinAmount()));
    SetText(label_FreeCashAmount, "+" + std::to_string(FREE_CASH_A));
}

void ShopDialog::UpdateFreeCoinTimeRemaining(const std::string& text) {
    // A time that arrives in another state is ignored, so it can't overwrite "Offline".
    if (m_countdown_state == FreeCoinCountdownState::Timing)
        SetText(label_FreeCoinTime, text);
}

void ShopDialog::OnFreeCoinButtonClick() {
    IAPManager* iap = IAPManager::Instance();
    // The button's look and the manager can disagree for a moment, so both must say the coins are
    // ready before they are claimed.
    if (m_countdown_state != FreeCoinCountdownState::TimeEnd || !iap || !iap->IsFreeCoinClaimable())
        return;
    iap->OnFreeCoinClaimedClick();
    GUIManager::PlayGUISound(GUIManager::PurchaseSuccessClip(), 1.0f, 1.0f);
    RefreshCounters();
}

// ---- free premium currency for a video ----

void ShopDialog::UpdateFreeCashButtonDisplay() {
    const bool available = IncentivizedInfo::placement_available(IncentVideoPlacement::FreePremium);
    if (engine::UISprite* icon = sprite_VideoIcon.get())
        icon->gameObject()->SetActive(available);
    if (engine::UILabel* sign = label_AdNotAvailableSign.get())
        sign->gameObject()->SetActive(!available);
    if (available) {
        const bool ready = Platform::IsVideoAdsReady();
        SetSprite(sprite_FreeCashBackground, ready ? SPRITE_READY : SPRITE_WAITING);
        if (engine::UISprite* icon = sprite_VideoIcon.get())
            icon->color = ready ? engine::Color::white() : engine::Color::gray();
        // The placement is there, so a poll still waiting for it has no more work.
        StopCoroutine(m_free_cash_check);
        m_free_cash_check = {};
        return;
    }
    SetSprite(sprite_FreeCashBackground, SPRITE_WAITING);
    // One poll at a time is enough, and none is started on an inactive object. Show calls this
    // method again, so the next opening makes up for it.
    if (m_free_cash_check.IsRunning() || !gameObject()->activeInHierarchy())
        return;
    m_free_cash_check = StartCoroutine(
        [](ShopDialog* self) -> engine::Routine {
            // Checks once a second of real time, then redraws the button through the same method
            // that started the poll.
            while (!IncentivizedInfo::placement_available(IncentVideoPlacement::FreePremium))
                co_await engine::WaitForSecondsRealtime{1.0f};
            // Cleared before the call below, which stops whatever routine this handle holds;
            // otherwise the routine would stop itself in the middle of its own work.
            self->m_free_cash_check = {};
            self->UpdateFreeCashButtonDisplay();
        }(this),
        "CheckFreeCashIncentVideoAvailable");
}

void ShopDialog::ClearVideoSlots() {
    VideoListeners::Clear();
}

void ShopDialog::OnFreeCashButtonClickVideo() {
    IncentiveManager* videos = IncentiveManager::Instance();
    if (!videos || !Platform::IsVideoAdsReady() ||
        !IncentivizedInfo::placement_available(IncentVideoPlacement::FreePremium)) {
        StoreToasts::Show("8");
        return;
    }
    // The callbacks can run long after this click, so they hold a handle and not `this`. If the
    // dialog is gone by then, the reward step is skipped.
    const engine::Handle<ShopDialog> self(this);
    // The three outcomes are set before the video is requested, so an answer finds its listener in
    // place. Each one clears the slots, and only success goes on to pay out.
    Platform::OnVideoAdsFailEventOnce = [] { ClearVideoSlots(); };
    Platform::OnVideoAdsSkippedEventOnce = [] { ClearVideoSlots(); };
    Platform::OnVideoAdsSuccessEventOnce = [self] {
        ClearVideoSlots();
        if (ShopDialog* shop = self.get())
            shop->OnFreeCashVideoSuccess();
    };
    videos->show_incentivized(IncentVideoPlacement::FreePremium, "Ads_Reward_ShopCash");
}

void ShopDialog::OnFreeCashVideoSuccess() {
    FlurryAnalysis::Instance()->LogADsIncentiveSuccessEvent("Ads_Reward_ShopCashSuccess");
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, FREE_CASH_A,
                           PlayerResourceChangeType::IncentiveAd);
    RefreshCounters();
    UpdateFreeCashButtonDisplay();
}

// ---- purchases ----

void ShopDialog::OnCashItemButtonClick(int index) {
    const IAPManager* iap = IAPManager::Instance();
    const ShopRow* row = iap ? iap->CashRow(index) : nullptr;
    if (!row || !row->data) {
        Log::Warning("ShopDialog: no cash row at " + std::to_string(index));
        return;
    }
    // Test mode may go on without a network. Nothing is added to the balance in this handler; it
    // only starts the purchase.
    if (!Platform::CheckNetworkAccess() && !Platform::IsTestMode()) {
        StoreToasts::Show("6");
        return;
    }
    // The pressed row's own product is billed, so what is paid for is what the row grants.
    Platform::Purchase(row->data->product_id);
}

void ShopDialog::OnCoinItemButtonClick(int index) {
    const IAPManager* iap = IAPManager::Instance();
    const ShopRow* row = iap ? iap->CoinRow(index) : nullptr;
    if (!row || !row->coin)
        return;
    const int price = row->coin->price;
    // A balance equal to the price is enough: 50 buys a package priced 50 and leaves 0.
    if (PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) < price) {
        // The out-of-premium-currency dialog, opened over the shop; nothing is spent.
        StoreToasts::ShowNotEnoughCash(true);
        return;
    }
    // The VIP factor applies to the coins only; the price stays the same at every level.
    const int coins = PackageCoins(row->coin->coinAmount);
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, -price, PlayerResourceChangeType::TradeIn);
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, coins, PlayerResourceChangeType::TradeIn);
    GUIManager::PlayGUISound(GUIManager::PurchaseSuccessClip(), 1.0f, 1.0f);
    RefreshCounters();
    // The event is chosen by price alone, so a package whose price changes in the data to anything
    // but 10, 50 or 200 is still sold but no longer logged.
    if (price == 10)
        FlurryAnalysis::Instance()->LogCashEvent("Cash_Shop_50");
    else if (price == 50)
        FlurryAnalysis::Instance()->LogCashEvent("Cash_Shop_300");
    else if (price == 200)
        FlurryAnalysis::Instance()->LogCashEvent("Cash_Shop_1500");
}
