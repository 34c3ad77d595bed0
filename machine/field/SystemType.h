#pragma once

/// The item systems of the field. An item names its system by text; `ItemInterface` maps the text to
/// this type. Only Coin, Prize, Badge and MysteryBox have a hub; the others are known but unhandled.
enum class SystemType {
    Default = 0,
    Coin = 1,
    Prize = 2,
    Badge = 3,
    MysteryBox = 4,
    Die = 5,
    JackpotLetters = 6,
    SeasonalPrize = 7,
    CraftingKey = 8,
};
