#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// A reel symbol of the slot machine; `none` is a wildcard in table rows.
enum class SlotSymbol : std::int32_t {
    none = 0,
    coin = 1,
    cash = 2,
    slot = 3,
    guard = 4,
    huge = 5,
    blast = 6,
    jackpot = 7,
};

template <>
struct EnumNames<SlotSymbol> {
    static constexpr EnumEntry<SlotSymbol> entries[] = {
        {SlotSymbol::none, "none"},   {SlotSymbol::coin, "coin"},       {SlotSymbol::cash, "cash"},
        {SlotSymbol::slot, "slot"},   {SlotSymbol::guard, "guard"},     {SlotSymbol::huge, "huge"},
        {SlotSymbol::blast, "blast"}, {SlotSymbol::jackpot, "jackpot"},
    };
};
