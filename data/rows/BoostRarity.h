/*
 * Numbers the boost rarities and names them as text. Zero is the Invalid default of BoostData, so
 * an unset rarity differs from Common.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// Rarity of a boost row.
enum class BoostRarity : std::int32_t {
    Invalid = 0,
    Common = 1,
    Uncommon = 2,
    Rare = 3,
    SuperRare = 4,
};

template <>
struct EnumNames<BoostRarity> {
    static constexpr EnumEntry<BoostRarity> entries[] = {
        {BoostRarity::Invalid, "Invalid"},     {BoostRarity::Common, "Common"},
        {BoostRarity::Uncommon, "Uncommon"},   {BoostRarity::Rare, "Rare"},
        {BoostRarity::SuperRare, "SuperRare"},
    };
};
