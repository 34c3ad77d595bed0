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
    if (GUILevelProgressBar* bar = levelProgressBar.get()) {
        if (!bar->IsInitialized)
            bar->Initialize();
        bar->Actuate();
        bar->Show();
    }
}

void MainPage::HideGUIPopup(Callback onHideComplete) {
    if (GUILevelProgressBar* bar = levelProgressBar.get(); bar && enabled())
        bar->Deactuate();
    GUIPage::HideGUIPopup(std::move(onHideComplete));
}
