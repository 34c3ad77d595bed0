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
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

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

bool IsShown(const engine::Handle<engine::UIButton>& button) {
    return button.get() && button.get()->gameObject()->activeSelf();
}

void LogFreeCoin(const char* value) {
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogFreeCoinButtonEvent(value);
}

}  // namespace

void NotEnoughCoinDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* b = button_Shop.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnShopClick);
    if (engine::UIButton* b = button_FreeCoin.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnFreeCoinClick);
    if (engine::UIButton* b = button_FreeCoinVideo.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnFreeCoinVideoClick);
    if (engine::UIButton* b = button_WelcomePack.get())
        b->onClick.Add(this, &NotEnoughCoinDialog::OnWelcomePackClick);
}

void NotEnoughCoinDialog::Show() {
    ++m_show_count;
    m_FreeCoinCollected = false;
    m_closing = false;
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
    SetShown(mask, true);
    GUIManager::PlayGUISound(GUIManager::OutOfCoinClip(), 1.0f, 1.0f);
    UpdateRegenTimer(RegenManager::CoinsToMaxRegen() > 0 && RegenManager::Instance()
                         ? RegenManager::Instance()->seconds_until_next_regen()
                         : RegenManager::HIDE_TIMER_TEXT_DEFAULT);
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Handle<NotEnoughCoinDialog> self(this);
        // Unscaled: the first showing's tutorial prompt stops the game clock over the dialog.
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)
            ->SetEase(engine::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([self] {
                if (NotEnoughCoinDialog* d = self.get())
                    d->OnShowAnimationDone();
            });
    }
    UpdateButtonsDisplay();
    if (!window.get())
        OnShowAnimationDone();
}

void NotEnoughCoinDialog::OnShowAnimationDone() {
    // Closed before its window had scaled in: nothing to listen for any more.
    if (!enabled() || m_closing)
        return;
    RunTutorialStep();
    Listen(true);
}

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
    RegenManager::on_regen_timer_update_event.Remove(this, &NotEnoughCoinDialog::UpdateRegenTimer);
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(this,
                                                           &NotEnoughCoinDialog::OnWelcomePackPurchased);
    m_listening = on;
    if (!on)
        return;
    RegenManager::on_regen_timer_update_event.Add(this, &NotEnoughCoinDialog::UpdateRegenTimer);
    CurrencyOffers::on_welcome_pack_purchased_event.Add(this, &NotEnoughCoinDialog::OnWelcomePackPurchased);
}

void NotEnoughCoinDialog::UpdateButtonsDisplay() {
    const bool pack = CurrencyOffers::WelcomePackAvailable();
    if (!CurrencyOffers::PlacementAvailable(IncentVideoPlacement::FreePrimary)) {
        SetShown(button_WelcomePack, pack);
        SetShown(button_FreeCoinVideo, false);
        SetShown(button_FreeCoin, false);
    } else {
        const bool video = CurrencyOffers::VideoReady();
        m_DetainmentData = DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::NotEnoughCoin,
                                                                        Progression::CurrentPlayerLevel());
        const bool row = m_DetainmentData != nullptr;
        SetShown(button_FreeCoin, row && !video);
        // Without a video or free coins the welcome pack is the offer, but never one already bought.
        SetShown(button_WelcomePack, !row && !video && pack);
        SetShown(button_FreeCoinVideo, video);
        if (IsShown(button_FreeCoin))
            LogFreeCoin(FlurryAnalysis::Value_FreeCoinNotEnoughCoinDialogShow);
        if (IsShown(button_FreeCoinVideo))
            LogFreeCoin(FlurryAnalysis::Value_FreeCoinVideoNotEnoughCoinDialogShow);
        if (engine::UILabel* l = label_FreeCoinVideoAmount.get())
            l->set_text(std::to_string(row ? m_DetainmentData->video_reward : CoinReward));
        if (engine::UILabel* l = label_FreeCoinAmount.get(); l && row)
            l->set_text(std::to_string(m_DetainmentData->free_reward));
    }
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
    label->gameObject()->SetActive(seconds >= 0);
    if (seconds < 0)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "[b7deff]Next in :[-] [FF0000]%02d", seconds);
    label->set_text(text);
}

void NotEnoughCoinDialog::OnFreeCoinClick() {
    if (!enabled() || m_closing || !m_DetainmentData)
        return;
    LogFreeCoin(FlurryAnalysis::Value_FreeCoinNotEnoughCoinDialogClick);
    m_FreeCoinCollected = true;
    HideGUIPopup(nullptr);
}

void NotEnoughCoinDialog::OnFreeCoinVideoClick() {
    if (!enabled() || m_closing)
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

void NotEnoughCoinDialog::OnWelcomePackClick() {
    SetShown(mask, false);
    engine::Handle<NotEnoughCoinDialog> self(this);
    CurrencyOffers::ShowWelcomePack([self] {
        if (NotEnoughCoinDialog* d = self.get())
            SetShown(d->mask, true);
    });
}

void NotEnoughCoinDialog::OnWelcomePackPurchased() {
    HideGUIPopup(nullptr);
}

void NotEnoughCoinDialog::HideGUIPopup(Callback onHideComplete) {
    // One hide at a time: a second tap or the back key during the scale-out changes nothing.
    if (!enabled() || m_closing)
        return;
    m_closing = true;
    CurrencyOffers::on_welcome_pack_purchased_event.Remove(this,
                                                           &NotEnoughCoinDialog::OnWelcomePackPurchased);
    engine::Transform* w = window.get();
    if (!w) {
        FinishHide(std::move(onHideComplete));
        return;
    }
    engine::Handle<NotEnoughCoinDialog> self(this);
    engine::Tweens::Kill(w);
    engine::Tweens::Scale(w, 0.0f, HIDE_SECONDS)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self, callback = std::move(onHideComplete)]() mutable {
            if (NotEnoughCoinDialog* d = self.get())
                d->FinishHide(std::move(callback));
        });
}

void NotEnoughCoinDialog::FinishHide(Callback onHideComplete) {
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    Listen(false);
    m_closing = false;
    if (!m_FreeCoinCollected)
        return;
    m_FreeCoinCollected = false;  // paid once
    if (!m_DetainmentData || m_DetainmentData->free_reward <= 0)
        return;
    GainFlights::CollectToHud(PlayerResourceType::PrimaryCurrency, m_DetainmentData->free_reward);
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, m_DetainmentData->free_reward,
                           PlayerResourceChangeType::FreeCoinFromNotEnoughCoinDialog);
}
