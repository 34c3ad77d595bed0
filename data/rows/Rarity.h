#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// Rarity of an item, used as bit flags (Rare or better is Rare | SuperRare).
enum class Rarity : std::int32_t {
    Common = 1,
    Uncommon = 2,
    Rare = 4,
    SuperRare = 8,
};

template <>
struct EnumNames<Rarity> {
    static constexpr EnumEntry<Rarity> entries[] = {
        {Rarity::Common, "Common"},
        {Rarity::Uncommon, "Uncommon"},
        {Rarity::Rare, "Rare"},
        {Rarity::SuperRare, "SuperRare"},
    };
};
