/*
 * Gives each rewarded-video placement a fixed number and pairs it with its name as text. The
 * numbers are explicit and have gaps, so a placement can be added without shifting the others.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// A rewarded-video placement; column `type` of the incentive video table.
enum class IncentVideoPlacement : std::int32_t {
    Invalid = -1,
    // IncentVideoData starts with this value, so a row whose type was not filled in reads as
    // Debug.
    Debug = 0,
    SlotSpins = 1,
    SkillToast = 2,
    FreePremium = 3,
    FreePrimary = 4,
    PrizelineSpawn = 5,
    // The numbering jumps from 5 to 99 here; code must not treat the values as a continuous range
    // or use them as array indexes.
    Global = 99,
    WelcomeBack = 100,
    FTUE = 101,
    NotEnoughCurrency = 102,
    CraftingScreen = 103,
    MysteryBox = 104,
    BonusDialog = 105,
    SpinWheel = 106,
    Toast = 107,
    CraftingScreenEvent = 108,
    WelcomeBackCraftingEvent = 109,
    SweepstakesDoubleEntry = 110,
};

template <>
struct EnumNames<IncentVideoPlacement> {
    // Holds one entry per placement, Invalid included, in the order of the enum.
    static constexpr EnumEntry<IncentVideoPlacement> entries[] = {
        {IncentVideoPlacement::Invalid, "Invalid"},
        {IncentVideoPlacement::Debug, "Debug"},
        {IncentVideoPlacement::SlotSpins, "SlotSpins"},
        {IncentVideoPlacement::SkillToast, "SkillToast"},
        {IncentVideoPlacement::FreePremium, "FreePremium"},
        {IncentVideoPlacement::FreePrimary, "FreePrimary"},
        {IncentVideoPlacement::PrizelineSpawn, "PrizelineSpawn"},
        {IncentVideoPlacement::Global, "Global"},
        {IncentVideoPlacement::WelcomeBack, "WelcomeBack"},
        {IncentVideoPlacement::FTUE, "FTUE"},
        {IncentVideoPlacement::NotEnoughCurrency, "NotEnoughCurrency"},
        {IncentVideoPlacement::CraftingScreen, "CraftingScreen"},
        {IncentVideoPlacement::MysteryBox, "MysteryBox"},
        {IncentVideoPlacement::BonusDialog, "BonusDialog"},
        {IncentVideoPlacement::SpinWheel, "SpinWheel"},
        {IncentVideoPlacement::Toast, "Toast"},
        {IncentVideoPlacement::CraftingScreenEvent, "CraftingScreenEvent"},
        {IncentVideoPlacement::WelcomeBackCraftingEvent, "WelcomeBackCraftingEvent"},
        {IncentVideoPlacement::SweepstakesDoubleEntry, "SweepstakesDoubleEntry"},
    };
};
