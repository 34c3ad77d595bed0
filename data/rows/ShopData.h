#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/rows/ShopDataType.h"

/// One shop row: group, prices, product id and the chest whose reward group holds its amounts.
/// Configuration row: the public fields are the table's columns.
class ShopData {
public:
    static constexpr std::string_view TypeName = "ShopData";
    static const RowSchema<ShopData>& Schema();

    std::string id;
    ShopDataType type = static_cast<ShopDataType>(0);
    float dollor_price = 0.0f;
    std::string product_id;
    int cash_price = 0;
    int reset_cycle = 0;
    bool ad_free = false;
    std::string chest_id;
    int level_min = 0;
    int level_max = 0;
    int vip_min = 0;
    int vip_max = 0;

    std::string ToString() const { return RowText::Dashed(id, type, product_id, chest_id); }
};
