#include "root/startup/CurrencyOfferWiring.h"

#include "daily/regen/CurrencyOffers.h"
#include "hud/toasts/ToastHelper.h"

void InstallCurrencyOffers() {
    CurrencyOffers::notEnoughPremium = [] { ToastHelper::ShowToast(ToastHelper::Toast_NoCash); };
}
