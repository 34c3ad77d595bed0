// The tutorial queue's game-aware part: the main page a prompt may wait for and the game's popups a
// prompt holds back. The queue itself sits on the framework floor (app/tutorials/TutorialManager.cpp).
#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "hud/page/MainPage.h"
#include "hud/page/PopupManager.h"

bool TutorialManager::IsMainPageShowingAnimationComplete() {
    const MainPage* page = GUIManager::MainPage();
    return page && page->IsShowingAnimationComplete();
}

void TutorialManager::HoldGamePopups() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->disable_popups();
}

void TutorialManager::ReleaseGamePopups() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->enable_popups(false);
}
