#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// Group of a shop row; only Cash and Coin rows are used.
enum class ShopDataType : std::int32_t {
    Investment = 1,
    Cash = 2,
    Boosts = 3,
    Coin = 4,
    Free = 5,
};

template <>
struct EnumNames<ShopDataType> {
    static constexpr EnumEntry<ShopDataType> entries[] = {
        {ShopDataType::Investment, "Investment"},
        {ShopDataType::Cash, "Cash"},
        {ShopDataType::Boosts, "Boosts"},
        {ShopDataType::Coin, "Coin"},
        {ShopDataType::Free, "Free"},
    };
};
