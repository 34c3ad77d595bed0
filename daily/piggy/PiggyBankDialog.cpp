/*
 * Draws the current bank from PiggyBankManager's static queries and plays the show of a break. A
 * click only asks the manager to break the bank; the result comes back through the broken event,
 * after the money has been paid, so OnBroken just redraws, starts the fly-offs and locks the
 * dialog. A coroutine unlocks it again once the longest flight and a short pause are over. The
 * counters and the main camera are switched with the dialog: counters on and camera off once it is
 * shown, and the reverse when it hides.
 */
#include "daily/piggy/PiggyBankDialog.h"

#include <algorithm>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/host/Platform.h"
#include "daily/regen/CurrencyOffers.h"
#include "daily/regen/GainFlights.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rewards/delivery/PendingRewardManager.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* go = part.get())
        go->SetActive(shown);
}

void SetMainCamera(bool on) {
    if (engine::Camera* camera = GUIManager::MainCamera())
        camera->set_enabled(on);
}

}  // namespace

// Commas are set into the magnitude and the sign goes in front afterwards, so a minus is not
// counted as a digit: -1234567 gives " -1,234,567".
std::string PiggyBankDialog::AmountText(int amount) {
    // Widened before negation, because the smallest int has no positive counterpart in int.
    std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
    // Works from the right, so earlier insertions don't shift later positions: seven digits get
    // commas at 4 and then 1. Three digits start at 0 and get none.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return std::string(" ") + (amount < 0 ? "-" : "") + digits;
}

// Emptiness is tested before the free break, so an empty bank doesn't offer "Free"; the manager
// ignores a click on an empty bank as well.
std::string PiggyBankDialog::PriceText() {
    if (PiggyBankManager::CurrentSavedAmount() <= 0)
        return PiggyBankManager::isCoinPiggy() ? "No Coins!" : "No Cash!";
    if (PiggyBankManager::IsFreeBreak())
        return "Free";
    const RowPtr<PigData> pig = PiggyBankManager::CurrentPigData();
    return "Break $" + (pig ? pig->dollor_price : std::string());
}

std::string PiggyBankDialog::IconOf(PlayerResourceType type) {
    switch (type) {
        case PlayerResourceType::PrimaryCurrency:
            return "icon_coin";
        case PlayerResourceType::PremiumCurrency:
            return "icon_cash";
        case PlayerResourceType::VIPPoints:
            return "icon_vippoint";
        case PlayerResourceType::XP:
            return "icon_xp";
        default:
            return "icon_chest";
    }
}

void PiggyBankDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_Break.get())
        b->onClick.Add(this, &PiggyBankDialog::OnBreakClick);
    if (engine::UIButton* b = button_PrimaryCurrency.get())
        b->onClick.Add(this, [] { CurrencyOffers::OpenShop(ShopDataType::Coin); });
    if (engine::UIButton* b = button_PremiumCurrency.get())
        b->onClick.Add(this, [] { CurrencyOffers::OpenShop(ShopDataType::Cash); });
    // Subscribed once here and not per Show, so the event also arrives while the dialog is closed;
    // OnBroken filters that case with enabled().
    PiggyBankManager::OnPiggyBankBrokenEvent.Add(this, &PiggyBankDialog::OnBroken);
}

void PiggyBankDialog::Show(Callback onHide) {
    Platform::HideAdsBanner();
    ShowInternal(std::move(onHide));
    if (engine::Transform* w = window.get())
        w->set_localScale(engine::Vector3::one());
    // The label may still carry the amount of an earlier break, so each show starts with it
    // hidden.
    if (engine::GameObject* gain = label_Gain.get() ? label_Gain.get()->gameObject() : nullptr)
        gain->SetActive(false);
    UpdatePiggyBankDisplay();
}

void PiggyBankDialog::GUIShowComplete() {
    GUIPopup::GUIShowComplete();
    ActuateCounters(true);
    SetMainCamera(false);  // the dialog covers the machine
}

// A request made while locked is dropped: nothing hides and onHideComplete is not passed on.
void PiggyBankDialog::HideGUIPopup(Callback onHideComplete) {
    if (!enabled() || m_locked)
        return;
    if (const GUIPage* page = GUIPage::CurrentPage(); page && page->IsMainPage())
        Platform::ShowAdsBanner();
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    // Done here and not in GUIHideComplete, so the machine is drawn again without waiting for the
    // hide to complete.
    SetMainCamera(true);
}

// Acts only on a hide in progress; a call at another time neither switches the counters off nor
// starts the pending delivery.
void PiggyBankDialog::GUIHideComplete() {
    if (!IsHiding())
        return;
    GUIPopup::GUIHideComplete();
    ActuateCounters(false);
    // The bank's coins, prizes and badges go into the machine.
    if (PendingRewardManager* pending = PendingRewardManager::Instance())
        pending->HandlePendingRewards();
}

void PiggyBankDialog::UpdatePiggyBankDisplay() {
    const bool coin_bank = PiggyBankManager::isCoinPiggy();
    const int saved = PiggyBankManager::CurrentSavedAmount();
    // Must come before the icon is placed, because printedSize below measures this text.
    if (engine::UILabel* l = label_SavedCoinAmount.get())
        l->set_text(AmountText(saved));
    if (engine::UISprite* icon = sprite_CoinIcon.get()) {
        icon->set_spriteName(coin_bank ? "piggy_coin" : "piggy_cash");
        // The icon left of the amount, the pair centred.
        const float label_width =
            label_SavedCoinAmount.get() ? label_SavedCoinAmount.get()->printedSize().x : 0.0f;
        // With a label 100 wide and an icon 40 wide, the icon goes to x = -55 and the label to x =
        // 20, which balances the pair around the centre. Both keep their own y.
        icon->transform()->set_localPosition(
            {-(label_width * 0.5f) - 5.0f, icon->transform()->localPosition().y, 0});
        if (engine::UILabel* l = label_SavedCoinAmount.get())
            l->transform()->set_localPosition(
                {static_cast<float>(icon->width()) * 0.5f, l->transform()->localPosition().y, 0});
    }
    if (engine::UILabel* l = label_Capacity.get())
        l->set_text("of" + AmountText(PiggyBankManager::CurrentUpperBound()));
    UpdateReward();
    if (engine::UILabel* l = label_Price.get())
        l->set_text(PriceText());
    const bool full = PiggyBankManager::IsFull(), half = PiggyBankManager::IsHalf();
    // A full bank normally passes the half test too, so the medium pictures also require !full.
    // Below half, all four stay hidden.
    SetShown(largeAmountCoin, coin_bank && full);
    SetShown(mediumAmountCoin, coin_bank && half && !full);
    SetShown(largeAmountCash, !coin_bank && full);
    SetShown(mediumAmountCash, !coin_bank && half && !full);
}

// Slots beyond the reward list are hidden, as their content may be from a previous bank. Rewards
// beyond the last slot are not drawn, though the manager still pays them.
void PiggyBankDialog::UpdateReward() {
    const auto& rewards = PiggyBankManager::CurrentRewards();
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        PigRewardSlot& slot = rewardItems[i];
        const bool shown = i < rewards.size();
        SetShown(slot.root, shown);
        if (!shown)
            continue;
        const PiggyBankManager::PigReward& reward = rewards[i];
        if (engine::UISprite* icon = slot.icon.get())
            icon->set_spriteName(reward.resource ? IconOf(*reward.resource) : "icon_chest");
        if (engine::UILabel* amount = slot.amount.get())
            amount->set_text("+" + std::to_string(reward.amount));
    }
}

void PiggyBankDialog::OnBreakClick() {
    if (m_locked)
        return;
    if (PiggyBankManager* manager = PiggyBankManager::Instance())
        manager->OnBreakSavingPigButtonClick();
}

void PiggyBankDialog::OnBroken(const PiggyBankManager::Payout& payout) {
    if (!enabled())
        return;  // broken by a purchase that completed after the dialog closed: paid without show
    if (engine::UILabel* gain = label_Gain.get()) {
        std::string text;
        for (const auto& [type, amount] : payout.resources)
            if (type == PlayerResourceType::PrimaryCurrency || type == PlayerResourceType::PremiumCurrency)
                text = "+" + std::to_string(amount) +
                       (type == PlayerResourceType::PrimaryCurrency ? " coins" : " gems");
        gain->set_text(text);
        // A pay-out without coins or premium currency leaves the text empty, and the label is then
        // hidden.
        gain->gameObject()->SetActive(!text.empty());
    }
    // The manager raises the level before the event, so this already draws the next bank, or the
    // emptied last one.
    UpdatePiggyBankDisplay();
    SetLockState(true);
    // FlyPayout's -1 for "nothing flew" is raised to 0, giving a lock of 0.5 s; a longest flight
    // of 1.2 s gives 1.7 s.
    StartCoroutine(UnlockLater(std::max(FlyPayout(payout), 0.0f) + LOCK_SECONDS));
}

// Only the two currencies with a counter in this dialog fly; other resource types, or a missing
// counter, are skipped. The flights overlap, so the longest one counts and not their sum. Answers
// -1 when none started.
float PiggyBankDialog::FlyPayout(const PiggyBankManager::Payout& payout) {
    float longest = -1.0f;
    for (const auto& [type, amount] : payout.resources) {
        WidgetPlayerResource* counter = type == PlayerResourceType::PrimaryCurrency   ? widgetPrimary.get()
                                        : type == PlayerResourceType::PremiumCurrency ? widgetPremium.get()
                                                                                      : nullptr;
        if (counter)
            longest = std::max(longest, GainFlights::FlyToCounter(type, amount, counter,
                                                                  coinFlyoffStartLocation.get(), true));
    }
    return longest;
}

void PiggyBankDialog::ActuateCounters(bool on) {
    for (const engine::Handle<WidgetPlayerResource>& w : {widgetPrimary, widgetPremium})
        if (WidgetPlayerResource* counter = w.get()) {
            // Activated before Actuate, so the counter starts up on an active object.
            counter->gameObject()->SetActive(on);
            if (on)
                counter->Actuate();
            else
                counter->Deactuate();
        }
}

engine::Routine PiggyBankDialog::UnlockLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    SetLockState(false);
}

// Besides the dialog's own flag and buttons this sets GUIManager's shared escape lock, so each
// lock needs its matching unlock, or the escape button stays locked beyond this dialog.
void PiggyBankDialog::SetLockState(bool isLock) {
    m_locked = isLock;
    GUIManager::LockEscapeButton = isLock;
    for (const engine::Handle<engine::UIButton>& b :
         {button_Break, backButton, button_PrimaryCurrency, button_PremiumCurrency})
        if (engine::UIButton* button = b.get())
            button->set_isEnabled(!isLock);
}
