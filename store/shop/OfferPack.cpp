/*
 * Sells a reward bundle once per period and keeps its state in the save. `Init` loads that state,
 * `LaunchPurchase` checks it, and `GiveReward` starts a new period and pays. A premium-currency
 * pack is paid for and granted within the click, while a store pack waits for the platform's
 * purchase listener to report its product id.
 */
#include "store/shop/OfferPack.h"

#include "app/host/Platform.h"
#include "data/progression/PlayerStats.h"
#include "data/save/SavedDataManager.h"
#include "store/shop/ShopDialog.h"
#include "store/shop/StoreToasts.h"

using engine::DateTime;
using engine::Log;

// These names are part of the save keys, as in "OfferPack::SkillPack::ResetDate"; changing one
// loses the stored state.
std::string OfferPack::TypeName(OfferPackType type) {
    switch (type) {
        case OfferPackType::SkillPack:
            return "SkillPack";
        case OfferPackType::WelcomePack:
            return "WelcomePack";
        case OfferPackType::None:
            break;
    }
    return "None";
}

std::string OfferPack::KeyOf(const char* field) const {
    return "OfferPack::" + TypeName(offerPackType) + "::" + field;
}

void OfferPack::Init() {
    const auto* save = SavedDataManager::playerSave();
    m_reset_date = save ? save->get_date(KeyOf("ResetDate"), DateTime::MinValue()) : DateTime::MinValue();
    isPurchasedToday = save && save->get_bool(KeyOf("IsPurchasedToday"), false);
}

// The flag stays true after the period, and the date reopens the pack: bought at 10:00 with
// `resetTime` 24, it sells again from 10:00 the next day.
bool OfferPack::IsAvailable() const {
    return !isPurchasedToday || DateTime::Now() >= m_reset_date;
}

void OfferPack::GiveReward() {
    // State is set before the event and the rewards, so a handler asking `IsAvailable` sees the
    // new period.
    m_reset_date = DateTime::Now().AddHours(resetTime);
    isPurchasedToday = true;
    if (auto* save = SavedDataManager::playerSave()) {
        save->set_date(KeyOf("ResetDate"), m_reset_date);
        save->set_bool(KeyOf("IsPurchasedToday"), true);
    }
    ++m_grants;
    OnPurchaseSuccessEvent.Raise();
    for (const OfferPackReward& reward : rewards)
        PlayerStats::AddAmount(reward.rewardType, reward.amount, PlayerResourceChangeType::OfferPack);
}

void NormalPack::LaunchPurchase() {
    if (!IsAvailable()) {
        Log::Warning("OfferPack: the skill pack is already bought for this period");
        return;
    }
    if (PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) < price) {
        ShopDialog::Open(ShopDataType::Cash);
        return;
    }
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, -price, PlayerResourceChangeType::Debug);
    GiveReward();
}

void RechargePack::Init() {
    OfferPack::Init();
    // Repeated `Init` calls reload the state but register once; without a platform the flag stays
    // false, so a later call can register.
    if (m_listening)
        return;
    if (Platform* bridge = Platform::Instance()) {
        bridge->RegisterOnPurchaseListener(this, [this](const std::string& sku) { OnPurchaseSuccess(sku); });
        m_listening = true;
    }
}

void RechargePack::LaunchPurchase() {
    if (!IsAvailable()) {
        Log::Warning("OfferPack: the welcome pack is already bought for this period");
        return;
    }
    if (!Platform::CheckNetworkAccess() && !Platform::IsTestMode()) {
        StoreToasts::Show("6");
        return;
    }
    Platform::Purchase(purchaseID);
}

void RechargePack::OnPurchaseSuccess(const std::string& skuID) {
    if (skuID == purchaseID)
        GiveReward();
}
