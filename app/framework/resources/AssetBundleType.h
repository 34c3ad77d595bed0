#pragma once

/// Bundle a resource would come from; carried with an id, it changes no load.
enum class AssetBundleType {
    Invalid = -1,
    SeasonalNewYear = 1,
    SeasonalValentine = 2,
    SeasonalStPatrick = 3,
    SeasonalEaster = 4,
    SeasonalMothersDay = 5,
    SeasonalFathersDay = 6,
    SeasonalFourthOfJuly = 7,
    SeasonalSummerSale = 8,
    SeasonalLaborDay = 9,
    SeasonalHalloween = 10,
    SeasonalThanksgiving = 11,
    SeasonalChristmas = 12,
    LifeCycleEvent = 13,
    CraftingEventFrostCoin = 101,
};
