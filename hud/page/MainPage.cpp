#include "hud/page/MainPage.h"

#include "app/gui/GUIManager.h"

#include "app/host/Platform.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/GUILevelProgressBar.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/delivery/PendingRewardManager.h"

void MainPage::AttemptInitializeGUIPopup() {
    GUIPage::AttemptInitializeGUIPopup();
    ShakeSystem::on_shake_points_changed_event.Add(
        this, [this](float fraction, ShakeSystem::ShakePointsTransactionType) {
            on_shake_points_changed_listener(fraction);
        });
    ShakeSystem::on_shake_level_changed_event.Add(
        this, [this](int level) { on_shake_level_changed_listener(level); });
    if (engine::UIButton* shake = button_Shake.get())
        shake->onClick.Add(this, [] {
            if (ShakeSystem* system = ShakeSystem::Instance())
                system->shake_points_button_pressed_receiver();
        });
    if (const ShakeSystem* system = ShakeSystem::Instance()) {
        on_shake_points_changed_listener(system->GetShakeMeterPercent());
        on_shake_level_changed_listener(static_cast<int>(system->CurrentShakeLevel()));
    }
    if (engine::UIButton* quests = button_DailyQuest.get())
        quests->onClick.Add(this, [this] { OnDailyQuestButtonClick(); });
    Progression::on_level_change_event.Add(this, [this](int, int) { UpdateDailyQuestButtonState(); });
    if (GUIDailyQuestButton* popout = dailyQuestButton.get())
        popout->Initialize();
}

engine::Vector3 MainPage::DailyQuestButtonLcoation() const {
    const engine::UIButton* button = button_DailyQuest.get();
    return button ? button->transform()->localPosition() : engine::Vector3::zero();
}

void MainPage::UpdateDailyQuestButtonState() {
    engine::UIButton* button = button_DailyQuest.get();
    const DailyQuestManager* quests = DailyQuestManager::Instance();
    if (!button || !quests)
        return;
    const bool unlocked = Progression::CurrentPlayerLevel() >= kDailyQuestLevel;
    button->gameObject()->SetActive(unlocked);
    const int chests = quests->AvailableChest();
    if (engine::GameObject* badge = dailyQuestCountBadge.get())
        badge->SetActive(unlocked && chests > 0);
    if (engine::UILabel* count = label_DailyQuestCount.get())
        count->set_text(std::to_string(chests));
    if (engine::UILabel* time = label_DailyQuestTime.get())
        time->gameObject()->SetActive(unlocked && quests->AreQuestsCompleted());
    // The button's introduction: the log-in quest counts the day it first shows.
    TutorialManager* tutorials = TutorialManager::Instance();
    TutorialPrompt* prompt = TutorialManager::DailyQuestTutorial();
    if (unlocked && !m_quest_button_introduced && tutorials && prompt &&
        !tutorials->get_has_been_shown(prompt)) {
        m_quest_button_introduced = true;
        if (DailyQuestManager* manager = DailyQuestManager::Instance())
            manager->SetLoginQuestCompleted();
        tutorials->show_tutorial(prompt);
    }
}

void MainPage::UpdateQuestTimeRemaining(const std::string& text) {
    if (engine::UILabel* time = label_DailyQuestTime.get())
        time->set_text(text);
}

void MainPage::OnDailyQuestButtonClick() {
    if (DailyQuestManager* quests = DailyQuestManager::Instance())
        quests->OnShowDailyQuestPageReciever([] {
            if (MainPage* page = GUIManager::MainPage())
                page->Show(true);
        });
}

engine::Vector3 MainPage::PrimaryCurrencyIconLocation() const {
    const engine::Transform* icon = primaryCurrencyIcon.get();
    return icon ? icon->localPosition() : engine::Vector3::zero();
}

engine::Vector3 MainPage::ShakeButtonLocation() const {
    const engine::Transform* anchor = shakeButtonLocation.get();
    return anchor ? anchor->localPosition() : engine::Vector3::zero();
}

void MainPage::on_shake_points_changed_listener(float fraction) {
    if (engine::UISprite* meter = sprite_shakePinterMeter.get())
        meter->set_fillAmount(fraction);
}

void MainPage::on_shake_level_changed_listener(int level) {
    if (level < 0 || level >= static_cast<int>(shake_bar_sprite.size()))
        level = 0;
    if (engine::UISprite* meter = sprite_shakePinterMeter.get())
        meter->set_spriteName(shake_bar_sprite[static_cast<size_t>(level)]);
}

void MainPage::Show(bool showBanner) {
    ShowInternal(nullptr);
    // The coin counter shows the wallet at once and follows it while the page is up.
    if (WidgetPlayerResource* coins = widgetPrimary.get())
        coins->Actuate();
    if (showBanner)
        Platform::ShowAdsBanner();
    if (auto* pending = PendingRewardManager::Instance())
        pending->HandlePendingRewards();
    UpdateDailyQuestButtonState();
    if (GUIDailyQuestButton* popout = dailyQuestButton.get())
        popout->OnActivate();
}

void MainPage::GUIShowComplete() {
    GUIPage::GUIShowComplete();
    // A show animation that ends after the hide began completes nothing.
    m_showing_animation_complete = enabled();
    if (GUILevelProgressBar* bar = levelProgressBar.get()) {
        if (!bar->IsInitialized)
            bar->Initialize();
        bar->Actuate();
        bar->Show();
    }
}

void MainPage::HideGUIPopup(Callback onHideComplete) {
    if (enabled())
        m_showing_animation_complete = false;
    if (GUILevelProgressBar* bar = levelProgressBar.get(); bar && enabled())
        bar->Deactuate();
    if (WidgetPlayerResource* coins = widgetPrimary.get(); coins && enabled())
        coins->Deactuate();
    if (GUIDailyQuestButton* popout = dailyQuestButton.get(); popout && enabled())
        popout->OnDeactivate();
    GUIPage::HideGUIPopup(std::move(onHideComplete));
}
