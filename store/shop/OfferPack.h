#pragma once
#include <string>
#include <vector>

#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"
#include "engine/platform/DateTime.h"

enum class OfferPackType { None = 0, SkillPack = 1, WelcomePack = 2 };

/// A bundle of player resources sold once per period: after a purchase it is unavailable until its
/// reset date, `resetTime` hours later. State in the save under "OfferPack::<type>::...".
class OfferPack : public engine::Component {
    DECLARE_COMPONENT(OfferPack)
public:
    struct OfferPackReward {
        PlayerResourceType rewardType = PlayerResourceType::Invalid;
        int amount = 0;
    };

    OfferPackType offerPackType = OfferPackType::None;
    int resetTime = 24;
    std::vector<OfferPackReward> rewards;

    /// Raised by `GiveReward` before the resources are added (dialogs showing the pack close on it).
    engine::Event<> OnPurchaseSuccessEvent;

    /// Loads the pack's state from the save.
    virtual void Init();
    /// Starts the purchase; a pack bought in its period is not sold again.
    virtual void LaunchPurchase() {}
    /// Marks the pack bought for its period, raises the purchase event, then adds the rewards.
    virtual void GiveReward();

    /// Never bought, or its period has ended.
    bool IsAvailable() const;
    OfferPackType Type() const { return offerPackType; }
    engine::DateTime ResetDate() const { return m_reset_date; }
    bool IsPurchasedToday() const { return isPurchasedToday; }
    /// Times this pack was granted in this run.
    int GrantCount() const { return m_grants; }

    static std::string TypeName(OfferPackType type);
    std::string KeyOf(const char* field) const;

protected:
    engine::DateTime m_reset_date;
    bool isPurchasedToday = false;
    int m_grants = 0;
};

/// The skill pack: paid with premium currency.
class NormalPack : public OfferPack {
    DECLARE_COMPONENT(NormalPack)
public:
    int price = 0;
    void LaunchPurchase() override;
};

/// The welcome pack: a store product.
class RechargePack : public OfferPack {
    DECLARE_COMPONENT(RechargePack)
public:
    std::string purchaseID = "welcomepack_999";
    void Init() override;
    void LaunchPurchase() override;

private:
    void OnPurchaseSuccess(const std::string& skuID);
    bool m_listening = false;
};
