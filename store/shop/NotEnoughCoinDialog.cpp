/*
 * Tells the player that the coins have run out, counts down to the next regenerated one and offers
 * ways to get more. `Show` opens the window and picks the offers, and the end of the scale-in runs
 * the tutorial step and attaches the listeners. The free coins are only marked as chosen on the
 * click and are paid in `FinishHide`, whereas a video pays from its success callback. The
 * retention row chosen in `UpdateButtonsDisplay` is shared by the labels and both payments, so
 * what is shown and what is paid come from the same data.
 */
#include "store/shop/NotEnoughCoinDialog.h"

#include <algorithm>
#include <cstdio>

#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/host/VideoListeners.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/regen/CurrencyOffers.h"
#include "daily/regen/GainFlights.h"
#include "daily/regen/RegenManager.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace {

bool IsShown(const engine::Handle<engine::UIButton>& button) {
    return button.get() && button.get()->gameObject()->activeSelf();
}

void LogFreeCoin(const char* value) {
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogFreeCoinButtonEvent(value);
}

}  // namespace

void NotEnoughCoinDialog::AttemptInitializeGUIPopup() {
    CurrencyShortageDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_Shop.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnShopClick);
    if (engine::UIButton* b = button_FreeCoin.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnFreeCoinClick);
    if (engine::UIButton* b = button_FreeCoinVideo.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnFreeCoinVideoClick);
}

void NotEnoughCoinDialog::Show() {
    ++m_show_count;
    // Cleared on each opening, so that a choice from an earlier showing cannot be paid when this
    // one closes.
    m_FreeCoinCollected = false;
    Open();
    GUIManager::PlayGUISound(GUIManager::OutOfCoinClip(), 1.0f, 1.0f);
    // The label gets a value at once instead of waiting for the first regeneration event, which is
    // only listened to after the scale-in. With no coins left to regenerate, or no manager, the
    // default value is passed instead.
    UpdateRegenTimer(RegenManager::CoinsToMaxRegen() > 0 && RegenManager::Instance()
                         ? RegenManager::Instance()->seconds_until_next_regen()
                         : RegenManager::HIDE_TIMER_TEXT_DEFAULT);
    // The callback holds a handle rather than `this`, since the dialog may be gone by the time the
    // animation ends.
    engine::Handle<NotEnoughCoinDialog> self(this);
    const bool scaling = ScaleInWindow([self] {
        if (NotEnoughCoinDialog* d = self.get())
            d->OnShowAnimationDone();
    });
    UpdateButtonsDisplay();
    // Without an animation the completion step has to be run here, or the tutorial and the
    // listeners would never start.
    if (!scaling)
        OnShowAnimationDone();
}

void NotEnoughCoinDialog::OnShowAnimationDone() {
    // Closed before its window had scaled in: nothing to listen for any more.
    if (!enabled() || Closing())
        return;
    RunTutorialStep();
    Listen(true);
}

// Runs only while the prompt has not been shown, which also limits the "first no coin" analytics
// to that time. The mask is hidden for the tutorial and comes back in its completion callback.
void NotEnoughCoinDialog::RunTutorialStep() {
    TutorialManager* tutorials = TutorialManager::Instance();
    TutorialPrompt* prompt = TutorialManager::NotEnoughCoinTutorial();
    if (!tutorials || !prompt || !TutorialManager::TutorialsEnabled || tutorials->get_has_been_shown(prompt))
        return;
    const int level = Progression::CurrentPlayerLevel();
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance(); analytics && level < 50) {
        analytics->LogPlayerEvent("Player_FirstNoCoin", level);
        if (level == 1) {
            const Progression* progression = Progression::Instance();
            // The missing XP is reported within 0 to 49: a gap of 73 is logged as 49, and a
            // missing progression as 0.
            const int missing =
                progression ? progression->NextLevelXPRequirement() - progression->CurrentXP() : 0;
            Platform::FlurryLogEventMap("Player", "Player_FirstNoCoin_XPRequiredForLevelup",
                                        std::to_string(std::clamp(missing, 0, 49)));
        }
    }
    SetShown(mask, false);
    engine::Handle<NotEnoughCoinDialog> self(this);
    tutorials->show_tutorial(prompt, [self] {
        if (NotEnoughCoinDialog* d = self.get())
            SetShown(d->mask, true);
    });
}

void NotEnoughCoinDialog::Listen(bool on) {
    // Removing first makes the call repeatable: `Listen(true)` twice still leaves one
    // subscription, and `Listen(false)` also works when the show animation never finished.
    RegenManager::on_regen_timer_update_event.Remove(this, &NotEnoughCoinDialog::UpdateRegenTimer);
    ListenForWelcomePack(on);
    m_listening = on;
    if (on)
        RegenManager::on_regen_timer_update_event.Add(this, &NotEnoughCoinDialog::UpdateRegenTimer);
}

// With the placement available, exactly one case applies: a ready video shows the video button; no
// video but a retention row shows the free coins; neither leaves the welcome pack, if it can still
// be sold. Without the placement only the welcome pack is considered.
void NotEnoughCoinDialog::UpdateButtonsDisplay() {
    const bool pack = CurrencyOffers::WelcomePackAvailable();
    if (!CurrencyOffers::PlacementAvailable(IncentVideoPlacement::FreePrimary)) {
        SetShown(button_WelcomePack, pack);
        SetShown(button_FreeCoinVideo, false);
        SetShown(button_FreeCoin, false);
    } else {
        const bool video = CurrencyOffers::VideoReady();
        // Looked up even when a video is ready, because the row also sets the video's amount.
        m_DetainmentData = DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::NotEnoughCoin,
                                                                        Progression::CurrentPlayerLevel());
        const bool row = m_DetainmentData != nullptr;
        SetShown(button_FreeCoin, row && !video);
        // Without a video or free coins the welcome pack is the offer, but never one already bought.
        SetShown(button_WelcomePack, !row && !video && pack);
        SetShown(button_FreeCoinVideo, video);
        // Logged on each refresh that leaves the button shown, not just once per opening.
        if (IsShown(button_FreeCoin))
            LogFreeCoin(FlurryAnalysis::Value_FreeCoinNotEnoughCoinDialogShow);
        if (IsShown(button_FreeCoinVideo))
            LogFreeCoin(FlurryAnalysis::Value_FreeCoinVideoNotEnoughCoinDialogShow);
        // The same choice as in `OnVideoSuccessListener`; change both together, or the label and
        // the payment will differ. Without a row both use 20.
        if (engine::UILabel* l = label_FreeCoinVideoAmount.get())
            l->set_text(std::to_string(row ? m_DetainmentData->video_reward : CoinReward));
        if (engine::UILabel* l = label_FreeCoinAmount.get(); l && row)
            l->set_text(std::to_string(m_DetainmentData->free_reward));
    }
    // Reads the buttons back instead of repeating the conditions, so a button missing from the
    // layout does not count as an offer. The shop button then sits at y -106 with an offer and at
    // -43.5 alone.
    const bool offer =
        IsShown(button_WelcomePack) || IsShown(button_FreeCoin) || IsShown(button_FreeCoinVideo);
    if (engine::UIButton* shop = button_Shop.get()) {
        engine::Vector3 p = shop->transform()->localPosition();
        p.y = offer ? SHOP_Y_WITH_OFFER : SHOP_Y_ALONE;
        shop->transform()->set_localPosition(p);
    }
}

void NotEnoughCoinDialog::UpdateRegenTimer(int seconds) {
    engine::UILabel* label = label_OnlineRegenSecondsRemaining.get();
    if (!label)
        return;
    // Zero is still a time to show, as "00"; only negative values hide the label. Five seconds
    // appear as "05".
    label->gameObject()->SetActive(seconds >= 0);
    if (seconds < 0)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "[b7deff]Next in :[-] [FF0000]%02d", seconds);
    label->set_text(text);
}

void NotEnoughCoinDialog::OnFreeCoinClick() {
    if (!enabled() || Closing() || !m_DetainmentData)
        return;
    LogFreeCoin(FlurryAnalysis::Value_FreeCoinNotEnoughCoinDialogClick);
    // Only the choice is recorded here. A second click while the dialog closes is stopped by the
    // check above, so it cannot be counted again.
    m_FreeCoinCollected = true;
    HideGUIPopup(nullptr);
}

void NotEnoughCoinDialog::OnFreeCoinVideoClick() {
    if (!enabled() || Closing())
        return;
    LogFreeCoin(FlurryAnalysis::Value_FreeCoinVideoNotEnoughCoinDialogClick);
    VideoListeners::Bind(this, &NotEnoughCoinDialog::OnVideoSuccessListener,
                         &NotEnoughCoinDialog::OnVideoFailedListener,
                         &NotEnoughCoinDialog::OnVideoSkipListener);
    CurrencyOffers::RequestVideo(IncentVideoPlacement::FreePrimary, "Ads_Reward_NoCoin");
}

void NotEnoughCoinDialog::OnVideoSuccessListener() {
    VideoListeners::Clear();
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogADsIncentiveSuccessEvent("Ads_Reward_NoCoinSuccess");
    // `m_FreeCoinCollected` is still false on this path, so closing does not add the free coins to
    // the video's reward. The row outlives the hide and can be read after it.
    HideGUIPopup(nullptr);
    CurrencyOffers::ShowReward(PlayerResourceType::PrimaryCurrency,
                               m_DetainmentData ? m_DetainmentData->video_reward : CoinReward, false);
}

void NotEnoughCoinDialog::OnVideoFailedListener() {
    VideoListeners::Clear();
}

void NotEnoughCoinDialog::OnVideoSkipListener() {
    VideoListeners::Clear();
}

void NotEnoughCoinDialog::OnShopClick() {
    CurrencyOffers::OpenShop(ShopDataType::Coin);
}

// Listeners are dropped on every close, whatever the player chose. The payment needs both the
// recorded choice and a row with a positive amount.
void NotEnoughCoinDialog::FinishHide(Callback onHideComplete) {
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    Listen(false);
    if (!m_FreeCoinCollected)
        return;
    m_FreeCoinCollected = false;  // paid once
    if (!m_DetainmentData || m_DetainmentData->free_reward <= 0)
        return;
    GainFlights::CollectToHud(PlayerResourceType::PrimaryCurrency, m_DetainmentData->free_reward);
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, m_DetainmentData->free_reward,
                           PlayerResourceChangeType::FreeCoinFromNotEnoughCoinDialog);
}
