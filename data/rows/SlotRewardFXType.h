/*
 * Numbers the ways a slot win can be shown and gives each one its text name through EnumNames;
 * both lists must be extended together.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// How a slot win is presented; the two large kinds wait for the player's collect.
enum class SlotRewardFXType : std::int32_t {
    // Also the value SlotResultData::reward_fx_type holds until something else is assigned.
    DisplaySpecialCoin = 0,
    SmallAmountCoin = 1,
    MediumAmountCoin = 2,
    LargeAmountCoin = 3,
    SmallAmountCash = 4,
    LargeAmountCash = 5,
};

template <>
struct EnumNames<SlotRewardFXType> {
    static constexpr EnumEntry<SlotRewardFXType> entries[] = {
        {SlotRewardFXType::DisplaySpecialCoin, "DisplaySpecialCoin"},
        {SlotRewardFXType::SmallAmountCoin, "SmallAmountCoin"},
        {SlotRewardFXType::MediumAmountCoin, "MediumAmountCoin"},
        {SlotRewardFXType::LargeAmountCoin, "LargeAmountCoin"},
        {SlotRewardFXType::SmallAmountCash, "SmallAmountCash"},
        {SlotRewardFXType::LargeAmountCash, "LargeAmountCash"},
    };
};
