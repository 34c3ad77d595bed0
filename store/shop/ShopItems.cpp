/*
 * Fills the shop's row widgets from a ShopRow and passes their clicks on. Both kinds of row write
 * their labels, then wire the button to report the row's `iconIndex`. A coin row also keeps its
 * VIP badge current by listening for level changes. Each call adds another click listener, so a
 * widget is meant to be initialised once.
 */
#include "store/shop/ShopItems.h"

#include <cmath>

#include "data/config/EnumNames.h"
#include "data/progression/Progression.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "store/shop/IAPManager.h"

namespace {

void SetText(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get())
        l->set_text(text);
}

}  // namespace

void ShopCashItem::Initialzie(const ShopRow& row, std::function<void(int)> onClick) {
    if (!row.data || row.data->type != ShopDataType::Cash || !row.cash) {
        engine::Log::Error("IAP type is not valid CurrentType: " +
                           (row.data ? EnumText(row.data->type) : std::string("none")) +
                           " TargetType: " + EnumText(ShopDataType::Cash));
        return;
    }
    SetText(label_Amount, std::to_string(row.cash->cashAmount));
    SetText(label_VipPoints, "+" + std::to_string(row.cash->vipPointsAmount));
    SetText(label_Price, "$ " + engine::NumberFormat::FormatFloat(row.data->dollor_price));
    // Copied out because the lambda outlives this call and must not hold on to `row`.
    const int index = row.cash->iconIndex;
    if (engine::UIButton* b = button.get())
        b->onClick.Add(this, [onClick = std::move(onClick), index] {
            if (onClick)
                onClick(index);
        });
}

void ShopCoinItem::Initialize(const ShopRow& row, std::function<void(int)> onClick) {
    if (!row.coin)
        return;
    SetText(label_Amount, std::to_string(row.coin->coinAmount));
    SetText(label_Price, std::to_string(row.coin->price));
    // The price and its icon centred together as one pair.
    engine::UILabel* price = label_Price.get();
    engine::UISprite* icon = sprite_PremiumIcon.get();
    if (price && icon) {
        const engine::Vector3 p = price->transform()->localPosition();
        const engine::Vector3 i = icon->transform()->localPosition();
        // Each part moves by half the other's width plus 5. With an icon 40 wide and a price 60
        // wide, the price goes to 25 and the icon to -35; for centred pivots they span -55 to 55
        // with a gap of 10.
        price->transform()->set_localPosition({icon->width() * 0.5f + 5.0f, p.y, p.z});
        icon->transform()->set_localPosition({-(price->width() * 0.5f) - 5.0f, i.y, i.z});
    }
    const int index = row.coin->iconIndex;
    if (engine::UIButton* b = button.get())
        b->onClick.Add(this, [onClick = std::move(onClick), index] {
            if (onClick)
                onClick(index);
        });
    // Called once directly, since the event below only reports later changes.
    UpdateVipBenefit();
    Progression::OnVipLevelChangeEvent.Add(this, &ShopCoinItem::UpdateVipBenefit);
}

void ShopCoinItem::UpdateVipBenefit() {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> vip = progression ? progression->CurrentVIPData() : nullptr;
    if (!vip)
        return;
    if (engine::UISprite* s = sprite_Vip.get())
        s->set_spriteName(vip->icon);
    // Rounded and not cut off, because a float product can land just below the whole percent.
    SetText(label_VipPercent,
            std::to_string(static_cast<int>(std::lround(vip->coin_packages * 100.0f))) + "%");
}
