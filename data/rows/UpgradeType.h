/*
 * Defines the numbered upgrade kinds, a list for walking through them and their text names. The
 * enum, kAllUpgradeTypes and the EnumNames entries must stay in step: a new kind goes into all
 * three. Because the numbers have gaps, a kind's number is not always its position in the list, so
 * code that needs every kind should iterate over the list and not count upwards.
 */
#pragma once
#include <array>

/// The upgradeable quantities; the save file and the upgrade table store the number. There are no
/// values 22 and 24.
enum class UpgradeType : int {
    // Default of UpgradeData::type, so a row whose type was not set reads as None.
    None = 0,
    CoinDouble = 1,
    PrizesGiveMoreXP = 2,
    SpecialCoinExtraXP = 3,
    XPCoinExtraXP = 4,
    DailyQuestExtraCoin = 5,
    CoinsTurnIntoSilverCoins = 6,
    SpecialCoinAppearFrequency = 7,
    MegaCoinHitPower = 8,
    GiantCoinExtraPrize = 9,
    CoinShowerExtraCoin = 10,
    CoinWallsTimeLimit = 11,
    ShakePower = 12,
    OfflineCoinsRegenRate = 13,
    OnlineCoinsRegenRate = 14,
    CoinRegenLimit = 15,
    PremiumCoinAppearMoreOften = 16,
    MysteryBoxAppearMoreOften = 17,
    PrizeCountOnField = 18,
    SpecialCoinOnFieldExtra = 19,
    SpecialCoinExtraCoin = 20,
    SilverBurst = 21,
    // The numbers part from the list positions here: 23 sits at index 22 of kAllUpgradeTypes, 25
    // at index 23 and 26 at index 24.
    BuffCountLimit = 23,
    PlowMaxDistance = 25,
    // Highest number, so an array indexed by the number itself needs 27 slots although there are
    // 25 kinds. A kind added below also needs the size of kAllUpgradeTypes raised: an extra entry
    // does not compile while it says 25, and a larger size without the entry would end the list
    // with a second None.
    PrizeAppearFrequency = 26,
};

/// Every declared value, None included, in ascending order.
inline constexpr std::array<UpgradeType, 25> kAllUpgradeTypes = {
    UpgradeType::None,
    UpgradeType::CoinDouble,
    UpgradeType::PrizesGiveMoreXP,
    UpgradeType::SpecialCoinExtraXP,
    UpgradeType::XPCoinExtraXP,
    UpgradeType::DailyQuestExtraCoin,
    UpgradeType::CoinsTurnIntoSilverCoins,
    UpgradeType::SpecialCoinAppearFrequency,
    UpgradeType::MegaCoinHitPower,
    UpgradeType::GiantCoinExtraPrize,
    UpgradeType::CoinShowerExtraCoin,
    UpgradeType::CoinWallsTimeLimit,
    UpgradeType::ShakePower,
    UpgradeType::OfflineCoinsRegenRate,
    UpgradeType::OnlineCoinsRegenRate,
    UpgradeType::CoinRegenLimit,
    UpgradeType::PremiumCoinAppearMoreOften,
    UpgradeType::MysteryBoxAppearMoreOften,
    UpgradeType::PrizeCountOnField,
    UpgradeType::SpecialCoinOnFieldExtra,
    UpgradeType::SpecialCoinExtraCoin,
    UpgradeType::SilverBurst,
    UpgradeType::BuffCountLimit,
    UpgradeType::PlowMaxDistance,
    UpgradeType::PrizeAppearFrequency,
};

#include "data/config/EnumNames.h"

// Names match the enumerators letter for letter; the numbers 22 and 24 have none.
template <>
struct EnumNames<UpgradeType> {
    static constexpr EnumEntry<UpgradeType> entries[] = {
        {UpgradeType::None, "None"},
        {UpgradeType::CoinDouble, "CoinDouble"},
        {UpgradeType::PrizesGiveMoreXP, "PrizesGiveMoreXP"},
        {UpgradeType::SpecialCoinExtraXP, "SpecialCoinExtraXP"},
        {UpgradeType::XPCoinExtraXP, "XPCoinExtraXP"},
        {UpgradeType::DailyQuestExtraCoin, "DailyQuestExtraCoin"},
        {UpgradeType::CoinsTurnIntoSilverCoins, "CoinsTurnIntoSilverCoins"},
        {UpgradeType::SpecialCoinAppearFrequency, "SpecialCoinAppearFrequency"},
        {UpgradeType::MegaCoinHitPower, "MegaCoinHitPower"},
        {UpgradeType::GiantCoinExtraPrize, "GiantCoinExtraPrize"},
        {UpgradeType::CoinShowerExtraCoin, "CoinShowerExtraCoin"},
        {UpgradeType::CoinWallsTimeLimit, "CoinWallsTimeLimit"},
        {UpgradeType::ShakePower, "ShakePower"},
        {UpgradeType::OfflineCoinsRegenRate, "OfflineCoinsRegenRate"},
        {UpgradeType::OnlineCoinsRegenRate, "OnlineCoinsRegenRate"},
        {UpgradeType::CoinRegenLimit, "CoinRegenLimit"},
        {UpgradeType::PremiumCoinAppearMoreOften, "PremiumCoinAppearMoreOften"},
        {UpgradeType::MysteryBoxAppearMoreOften, "MysteryBoxAppearMoreOften"},
        {UpgradeType::PrizeCountOnField, "PrizeCountOnField"},
        {UpgradeType::SpecialCoinOnFieldExtra, "SpecialCoinOnFieldExtra"},
        {UpgradeType::SpecialCoinExtraCoin, "SpecialCoinExtraCoin"},
        {UpgradeType::SilverBurst, "SilverBurst"},
        {UpgradeType::BuffCountLimit, "BuffCountLimit"},
        {UpgradeType::PlowMaxDistance, "PlowMaxDistance"},
        {UpgradeType::PrizeAppearFrequency, "PrizeAppearFrequency"},
    };
};
