#pragma once
#include <functional>

#include "engine/core/Core.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine
struct ShopRow;

/// A premium-currency row of the shop: amount, VIP points and the price in money.
class ShopCashItem : public engine::Component {
    DECLARE_COMPONENT(ShopCashItem)
public:
    engine::Handle<engine::UILabel> label_Amount;
    engine::Handle<engine::UISprite> sprite_Vip;
    engine::Handle<engine::UILabel> label_VipPoints;
    engine::Handle<engine::UISprite> sprite_Icon;
    engine::Handle<engine::UILabel> label_Price;
    engine::Handle<engine::UIButton> button;

    /// Shows a Cash row and wires the click to `onClick(iconIndex)`; any other row is logged and the
    /// widget stays unwired.
    void Initialzie(const ShopRow& row, std::function<void(int)> onClick);
};

/// A coin package of the shop: the base coin amount, the premium price and the VIP level's bonus.
class ShopCoinItem : public engine::Component {
    DECLARE_COMPONENT(ShopCoinItem)
public:
    engine::Handle<engine::UILabel> label_Amount;
    engine::Handle<engine::UISprite> sprite_Icon;
    engine::Handle<engine::UILabel> label_Price;
    engine::Handle<engine::UISprite> sprite_PremiumIcon;
    engine::Handle<engine::UIButton> button;
    engine::Handle<engine::UISprite> sprite_Vip;
    engine::Handle<engine::UILabel> label_VipPercent;

    void Initialize(const ShopRow& row, std::function<void(int)> onClick);
    /// The VIP icon and the coin bonus of the current VIP level, as a whole percent ("110%").
    void UpdateVipBenefit();
};
