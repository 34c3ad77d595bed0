#pragma once

/// Installs the store's answers to what the welcome-back and out-of-currency dialogs offer (videos,
/// the reward popup, the shop, the welcome pack, the out-of-premium message), and the HUD's fly-offs
/// that show the dialogs' gains.
void InstallCurrencyOffers();
