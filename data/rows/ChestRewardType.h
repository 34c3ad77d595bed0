/*
 * Fixes the number of each chest reward kind and pairs each kind with its name as text.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// What a chest reward row grants (no value 0).
enum class ChestRewardType : std::int32_t {
    PlayerResource = 1,
    Coin = 2,
    Prize = 3,
    Key = 4,
    Badge = 5,
};

// A kind added to the enum needs its own entry here, or it has no name in this table.
template <>
struct EnumNames<ChestRewardType> {
    static constexpr EnumEntry<ChestRewardType> entries[] = {
        {ChestRewardType::PlayerResource, "PlayerResource"},
        {ChestRewardType::Coin, "Coin"},
        {ChestRewardType::Prize, "Prize"},
        {ChestRewardType::Key, "Key"},
        {ChestRewardType::Badge, "Badge"},
    };
};
