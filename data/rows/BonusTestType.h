/*
 * Numbers the promotion kinds and pairs each with its text name. The enum and the name table are
 * separate lists, so adding or renaming a kind means changing both.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// A promotion toast kind; key of the promotion table.
enum class BonusTestType : std::int32_t {
    // Zero is a real kind here, not an empty marker, and it is also the default of BonusTestData,
    // so a row whose type was never set reads as this one.
    CoinShower = 0,
    CoinShower_Video = 1,
    CoinWall = 2,
    CoinWall_Video = 3,
    DailyQuests = 4,
    FreeCoins_Video = 5,
    FreePremiumCurrency_Video = 6,
    GiantCoin = 7,
    GiantCoin_Video = 8,
    PrizeBox_Cash = 9,
    PrizeBox_Video = 10,
    PrizelineUnlocked = 11,
    SeasonalContentClaimPrize = 12,
    SpecialOffer = 13,
    SpinWheel = 14,
    // Related kinds are not adjacent: the FreeCoins variants are 5, 15 and 17, so test for them by
    // name and not by a numeric range.
    FreeCoins_Integral = 15,
    FreePremiumCurrency_Integral = 16,
    FreeCoins_Shop = 17,
    Upgrade = 18,
    Piggy_Bank = 19,
    WelcomePack = 20,
    BadgeSpawn = 21,
    FreeKeysVideo = 22,
    FreeToysVideo = 23,
};

template <>
struct EnumNames<BonusTestType> {
    // The entries follow the enum's order from 0 to 23, which makes a forgotten one easy to spot.
    // Underscores are part of the names.
    static constexpr EnumEntry<BonusTestType> entries[] = {
        {BonusTestType::CoinShower, "CoinShower"},
        {BonusTestType::CoinShower_Video, "CoinShower_Video"},
        {BonusTestType::CoinWall, "CoinWall"},
        {BonusTestType::CoinWall_Video, "CoinWall_Video"},
        {BonusTestType::DailyQuests, "DailyQuests"},
        {BonusTestType::FreeCoins_Video, "FreeCoins_Video"},
        {BonusTestType::FreePremiumCurrency_Video, "FreePremiumCurrency_Video"},
        {BonusTestType::GiantCoin, "GiantCoin"},
        {BonusTestType::GiantCoin_Video, "GiantCoin_Video"},
        {BonusTestType::PrizeBox_Cash, "PrizeBox_Cash"},
        {BonusTestType::PrizeBox_Video, "PrizeBox_Video"},
        {BonusTestType::PrizelineUnlocked, "PrizelineUnlocked"},
        {BonusTestType::SeasonalContentClaimPrize, "SeasonalContentClaimPrize"},
        {BonusTestType::SpecialOffer, "SpecialOffer"},
        {BonusTestType::SpinWheel, "SpinWheel"},
        {BonusTestType::FreeCoins_Integral, "FreeCoins_Integral"},
        {BonusTestType::FreePremiumCurrency_Integral, "FreePremiumCurrency_Integral"},
        {BonusTestType::FreeCoins_Shop, "FreeCoins_Shop"},
        {BonusTestType::Upgrade, "Upgrade"},
        {BonusTestType::Piggy_Bank, "Piggy_Bank"},
        {BonusTestType::WelcomePack, "WelcomePack"},
        {BonusTestType::BadgeSpawn, "BadgeSpawn"},
        {BonusTestType::FreeKeysVideo, "FreeKeysVideo"},
        {BonusTestType::FreeToysVideo, "FreeToysVideo"},
    };
};
