/*
 * Opens the page, then the optional banner, and last has any reward manager handle pending
 * rewards.
 */
#include "hud/MainPage.h"

#include "app/Platform.h"
#include "rewards/PendingRewardManager.h"

void MainPage::Show(bool showBanner) {
    ShowInternal(nullptr);
    if (showBanner)
        Platform::ShowAdsBanner();
    if (auto* pending = PendingRewardManager::Instance())
        pending->HandlePendingRewards();
}
