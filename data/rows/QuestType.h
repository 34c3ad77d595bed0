/*
 * Gives each daily quest kind a fixed number and pairs it with its name as text. The numbers run
 * from 1 to 19 without gaps.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// Kind of a daily quest (no value 0).
enum class QuestType : std::int32_t {
    // Counting starts at 1, so the 0 that a new QuestData row holds matches no kind until its
    // quest_type column is filled.
    LogInGame = 1,
    CollectCoins = 2,
    DropCoins = 3,
    CollectPrizes = 4,
    CollectMysteryBoxes = 5,
    ShakeAtFullPower = 6,
    Shake = 7,
    WatchVideos = 8,
    UseBoosts = 9,
    UseCoinWallBoosts = 10,
    UseCoinShowerBoosts = 11,
    UseGiantCoinBoosts = 12,
    LevelUp = 13,
    GameDuration = 14,
    GetCoinAttack = 15,
    SpinSlot = 16,
    CollectRarePrize = 17,
    UseCash = 18,
    UpgradeBoosts = 19,
};

// Carries the names in a table of their own, so adding or renaming a kind means changing both the
// enum and this list.
template <>
struct EnumNames<QuestType> {
    // Each entry repeats the constant's own spelling, in enum order.
    static constexpr EnumEntry<QuestType> entries[] = {
        {QuestType::LogInGame, "LogInGame"},
        {QuestType::CollectCoins, "CollectCoins"},
        {QuestType::DropCoins, "DropCoins"},
        {QuestType::CollectPrizes, "CollectPrizes"},
        {QuestType::CollectMysteryBoxes, "CollectMysteryBoxes"},
        {QuestType::ShakeAtFullPower, "ShakeAtFullPower"},
        {QuestType::Shake, "Shake"},
        {QuestType::WatchVideos, "WatchVideos"},
        {QuestType::UseBoosts, "UseBoosts"},
        {QuestType::UseCoinWallBoosts, "UseCoinWallBoosts"},
        {QuestType::UseCoinShowerBoosts, "UseCoinShowerBoosts"},
        {QuestType::UseGiantCoinBoosts, "UseGiantCoinBoosts"},
        {QuestType::LevelUp, "LevelUp"},
        {QuestType::GameDuration, "GameDuration"},
        {QuestType::GetCoinAttack, "GetCoinAttack"},
        {QuestType::SpinSlot, "SpinSlot"},
        {QuestType::CollectRarePrize, "CollectRarePrize"},
        {QuestType::UseCash, "UseCash"},
        {QuestType::UpgradeBoosts, "UpgradeBoosts"},
    };
};
