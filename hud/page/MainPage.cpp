#include "hud/page/MainPage.h"

#include "app/host/Platform.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/GUILevelProgressBar.h"
#include "engine/ui/UIButton.h"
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
    GUIPage::HideGUIPopup(std::move(onHideComplete));
}
