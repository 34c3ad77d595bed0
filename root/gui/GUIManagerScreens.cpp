// The GUI manager's game-aware part: the slots typed with the game's own pages and dialogs, and the
// shop the currency buttons open. The registry itself sits on the framework floor
// (app/gui/GUIManager.cpp); reading a typed slot needs the screen's class, so these definitions sit
// with the composition root, above the subsystems that write the screens.
#include "app/gui/GUIManager.h"

#include "daily/regen/WelcomeBackDialog.h"
#include "data/screens/LevelPage.h"
#include "data/screens/LevelUpDialog.h"
#include "data/screens/VIPDialog.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/dialogs/RateDialogs.h"
#include "hud/page/LoadingCosmetic.h"
#include "hud/page/MainPage.h"
#include "store/shop/ShopDialog.h"

// clang-format off
LoadingCosmetic* GUIManager::LoadingCosmetic() { return Field(&GUIManager::loadingCosmetic); }
MainPage* GUIManager::MainPage() { return Field(&GUIManager::mainPage); }
WelcomeBackDialog* GUIManager::WelcomeBackDialog() { return Field(&GUIManager::welcomeBackDialog); }
ExitDialog* GUIManager::ExitDialog() { return Field(&GUIManager::exitDialog); }
ExitDialogWithFreeCoin* GUIManager::ExitDialogWithFreeCoin() { return Field(&GUIManager::exitDialogWithFreeCoin); }
OptionDialog* GUIManager::OptionDialog() { return Field(&GUIManager::optionDialog); }
RateDialog* GUIManager::RateDialog() { return Field(&GUIManager::rateDialog); }
RatePrerequisiteDialog* GUIManager::RatePrerequisiteDialog() { return Field(&GUIManager::ratePrerequisiteDialog); }
LevelUpDialog* GUIManager::LevelUpDialog() { return Field(&GUIManager::levelUpDialog); }
VIPDialog* GUIManager::VIPDialog() { return Field(&GUIManager::vipDialog); }
LevelPage* GUIManager::LevelPage() { return Field(&GUIManager::levelPage); }
// clang-format on

void GUIManager::OnPrimaryCurrencyClick() {
    if (auto* shop = dynamic_cast<::ShopDialog*>(shopDialog.get()))
        shop->Show(ShopDataType::Coin);
}

void GUIManager::OnPremiumCurrencyClick() {
    if (auto* shop = dynamic_cast<::ShopDialog*>(shopDialog.get()))
        shop->Show(ShopDataType::Cash);
}
