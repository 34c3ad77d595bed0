#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "data/config/TableTypes.h"
#include "data/rows/ShopData.h"
#include "engine/platform/DateTime.h"
#include "store/shop/FreeCoinCountdownState.h"

/// What a premium-currency row sells: its amounts come from its chest's reward group.
struct ShopCashData {
    int iconIndex = 0;
    int cashAmount = 0;
    int vipPointsAmount = 0;
    float price = 0.0f;
    bool isAdFree = false;
};

/// What a coin package sells for premium currency (the base amount, before the VIP factor).
struct ShopCoinData {
    int iconIndex = 0;
    int coinAmount = 0;
    int price = 0;
};

/// One shop row with the view derived from its reward group.
struct ShopRow {
    RowPtr<ShopData> data;
    std::optional<ShopCashData> cash;
    std::optional<ShopCoinData> coin;

    /// Derives the view of a Cash or Coin row at position `index` of its group; other rows, a missing
    /// chest or an empty reward group give no view (logged).
    void Initialize(int index);
};

/// The shop module: the two groups of shop rows (premium currency for money, coin packages for
/// premium currency) sorted by id in natural order, the grant of a store purchase of premium
/// currency, and the free coins every 12 hours, counted against the clock and kept across restarts
/// in the save (`freeCoinStartTime`, `isFreeCoinClaimed`).
class IAPManager : public Module<IAPManager> {
    DECLARE_COMPONENT(IAPManager)
public:
    static constexpr double FREE_COIN_HOURS = 12.0;

    /// The end of the running free-coin countdown (the host's "free coins ready" notification).
    engine::DateTime ExpiryDate() const { return m_start_date.AddHours(FREE_COIN_HOURS); }
    /// Whether the countdown is over (true before the first time-source answer).
    bool IsFreeCoinCountdownOver() const;
    /// The free coins can be claimed now.
    bool IsFreeCoinClaimable() const;
    /// The remaining time shown on the shop's free-coin button.
    const std::string& FreeCoinTimeRemaining() const { return freeCoinTimeRemaining; }
    void set_FreeCoinTimeRemaining(const std::string& text);
    /// Claims the free coins: the VIP level's daily bonus, once per 12 hours. False when they are not
    /// claimable now (nothing changes).
    bool OnFreeCoinClaimedClick();
    /// The VIP level's free-coin amount.
    static int FreeCoinAmount();
    /// Free-coin claims in this run (the run's statistics).
    int FreeCoinsTaken() const { return m_free_coins_taken; }

    const std::vector<ShopRow>& CashGroup() const { return shopData_CashGroup; }
    const std::vector<ShopRow>& CoinGroup() const { return shopData_CoinGroup; }
    /// The cash row at `index` of the sorted group, or null.
    const ShopRow* CashRow(int index) const;
    const ShopRow* CoinRow(int index) const;

    /// Natural order of row ids: digit runs compare as numbers ("cash_2" before "cash_10").
    static bool NaturalLess(const std::string& a, const std::string& b);

    void OnGetNetworkSuccessfullyListener();
    void OnTimeUpdateListener();
    void OnPurchaseSuccessListener_PurchaseCash(const std::string& skuID);

protected:
    void AttemptToInitialize() override;

private:
    static std::vector<ShopRow> BuildGroup(ShopDataType type);
    void SetShopCountdownState(FreeCoinCountdownState state) const;
    void SubscribeTimeUpdates();

    engine::DateTime m_start_date;
    std::optional<engine::DateTime> currentTime;
    std::string freeCoinTimeRemaining;
    std::vector<ShopRow> shopData_CashGroup;
    std::vector<ShopRow> shopData_CoinGroup;
    bool m_time_subscribed = false;
    int m_free_coins_taken = 0;
};
