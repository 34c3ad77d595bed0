#include "hud/page/LoadingCosmetic.h"

#include <algorithm>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "daily/regen/RegenManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/PlayerPrefs.h"

void LoadingCosmetic::Start() {
    GUIManager::LockEscapeButton = true;
    m_percent = static_cast<int>(engine::PlayerPrefs::GetFloat(LOADING_PERCENT_KEY, 0.0f) * 100.0f);
}

void LoadingCosmetic::Update() {
    if (m_reached_full)
        return;
    m_percent = std::min(m_percent + 1, 100);
    if (m_percent < 100)
        return;
    m_reached_full = true;
    if (const GameShell* game = GameShell::Current(); game && game->IsNewPlayer()) {
        Complete();
        return;
    }
    RegenManager* regen = RegenManager::Instance();
    const int coins = regen ? regen->handle_offline_item_regen() : 0;
    if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog())
        dialog->Show(coins);
    Complete();
}

void LoadingCosmetic::Complete() {
    if (m_complete)
        return;
    m_complete = true;
    gameObject()->SetActive(false);
    Platform::ShowAdsBanner();
    if (GameShell* game = GameShell::Current()) {
        auto* save = SavedDataManager::playerSave();
        game->SetBGMState(save ? save->record().musicon() : true);
    }
    GUIManager::LockEscapeButton = false;
    onLoadingCompleteEvent.Raise();
}
