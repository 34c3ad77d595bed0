#include "root/startup/CurrencyOfferWiring.h"

#include "app/gui/GUIManager.h"
#include "daily/regen/CurrencyOffers.h"
#include "hud/toasts/ToastHelper.h"
#include "store/shop/NotEnoughCashDialog.h"

void InstallCurrencyOffers() {
    CurrencyOffers::toast = [](const std::string& id) { ToastHelper::ShowToast(id); };
    ToastHelper::ShowNotEnoughCashDialog = [](bool fromShop) {
        if (auto* dialog = dynamic_cast<NotEnoughCashDialog*>(GUIManager::NotEnoughCashDialog()))
            dialog->Show(fromShop);
    };
}
