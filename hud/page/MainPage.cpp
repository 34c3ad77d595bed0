#include "hud/page/MainPage.h"

#include "app/host/Platform.h"
#include "data/screens/GUILevelProgressBar.h"
#include "rewards/delivery/PendingRewardManager.h"

void MainPage::Show(bool showBanner) {
    ShowInternal(nullptr);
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
    GUIPage::HideGUIPopup(std::move(onHideComplete));
}
