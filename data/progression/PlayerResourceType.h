/*
 * Numbers the countable resources and pairs the values with their spellings, so that EnumName,
 * EnumText and ParseEnum can turn one into the other. A table cell may hold either form: "XP" and
 * "4" both read as XP. Because the numbers are stored, existing ones must keep their meaning, and
 * a new value needs its own entry in the name list.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// A counted player resource; the number is what the save, the tables and the reward rows store.
enum class PlayerResourceType : std::int32_t {
    Invalid = 0,
    DashPoint = 1,
    PrimaryCurrency = 2,
    PremiumCurrency = 3,
    // The wallet has no counter for XP, so PlayerStats::GetAmount answers -1 for it.
    XP = 4,
    RaiseWallCount = 5,
    CoinShowerCount = 6,
    DropGiantCount = 7,
    SpinWheelSpins = 8,
    VIPPoints = 9,
    UpgradePoint = 10,
    SlotMachineSpins = 11,
    BadgeStars = 12,
    // The wallet changes the four crafting kinds from here to 16 through AddToCraftingKey, not
    // AddAmount.
    CraftingItemCommon = 13,
    CraftingItemUncommon = 14,
    CraftingItemRare = 15,
    CraftingItemSuperRare = 16,
    ScratchOffTokens = 17,
    LotteryTokens = 18,
    SpinWheelPrizes = 19,
    QuestTokens = 20,
    SeasonalPoints = 21,
    CraftingItemSpecialEvent = 22,
};

// A value left out of this list would give an empty EnumName and could be parsed only by its
// number.
template <>
struct EnumNames<PlayerResourceType> {
    static constexpr EnumEntry<PlayerResourceType> entries[] = {
        {PlayerResourceType::Invalid, "Invalid"},
        {PlayerResourceType::DashPoint, "DashPoint"},
        {PlayerResourceType::PrimaryCurrency, "PrimaryCurrency"},
        {PlayerResourceType::PremiumCurrency, "PremiumCurrency"},
        {PlayerResourceType::XP, "XP"},
        {PlayerResourceType::RaiseWallCount, "RaiseWallCount"},
        {PlayerResourceType::CoinShowerCount, "CoinShowerCount"},
        {PlayerResourceType::DropGiantCount, "DropGiantCount"},
        {PlayerResourceType::SpinWheelSpins, "SpinWheelSpins"},
        {PlayerResourceType::VIPPoints, "VIPPoints"},
        {PlayerResourceType::UpgradePoint, "UpgradePoint"},
        {PlayerResourceType::SlotMachineSpins, "SlotMachineSpins"},
        {PlayerResourceType::BadgeStars, "BadgeStars"},
        {PlayerResourceType::CraftingItemCommon, "CraftingItemCommon"},
        {PlayerResourceType::CraftingItemUncommon, "CraftingItemUncommon"},
        {PlayerResourceType::CraftingItemRare, "CraftingItemRare"},
        {PlayerResourceType::CraftingItemSuperRare, "CraftingItemSuperRare"},
        {PlayerResourceType::ScratchOffTokens, "ScratchOffTokens"},
        {PlayerResourceType::LotteryTokens, "LotteryTokens"},
        {PlayerResourceType::SpinWheelPrizes, "SpinWheelPrizes"},
        {PlayerResourceType::QuestTokens, "QuestTokens"},
        {PlayerResourceType::SeasonalPoints, "SeasonalPoints"},
        {PlayerResourceType::CraftingItemSpecialEvent, "CraftingItemSpecialEvent"},
    };
};
