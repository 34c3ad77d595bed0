#pragma once
#include <string>
#include <vector>

#include "data/config/TableTypes.h"
#include "data/rows/VIPData.h"
#include "engine/core/Core.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

class VIPContent;

/// One VIP level of the VIP dialog's list: the level's name and icon and its benefit rows. The first
/// benefit row is the item's own content template; the others are clones of it under `grid`.
class VIPListItem : public engine::Component {
    DECLARE_COMPONENT(VIPListItem)
public:
    static constexpr const char* Name_DailyBonus = "Regular Coins Reward";
    static constexpr const char* Name_PiggyBank = "${0} Piggy Bank";
    static constexpr const char* Name_CoinPackages = "Coin Package";
    static constexpr const char* Name_UpgradeReward = "Upgrade Reward";
    static constexpr const char* Name_DailyQuest = "Daily Dash";
    static constexpr const char* Name_BonusCoin = "Jackpot Coin";
    static constexpr const char* Name_MegaPushCoin = "Mega Push Coin";
    static constexpr const char* Name_WheelBonus = "Wheel Bonus";
    static constexpr const char* Name_SpeedExpress = "Speed Express";
    /// Piggy bank rows are padded with empty rows up to this many.
    static constexpr int kMinPiggyRows = 3;

    engine::Handle<engine::UILabel> label_name;
    engine::Handle<engine::Transform> vipItem;
    engine::Handle<engine::UISprite> sprite_icon;
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<VIPContent> vipContentTemplate;

    /// Fills the header and the benefit rows from one VIP row; nothing for no row.
    void SetDisplay(const RowPtr<VIPData>& row);
    /// The benefit rows shown, the template first.
    const std::vector<engine::Handle<VIPContent>>& Contents() const { return m_contents; }

private:
    void LayOutHeader(const VIPData& row);
    VIPContent* NextContent();

    std::vector<engine::Handle<VIPContent>> m_contents;
    size_t m_used = 0;
};
