#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/rows/ChestRewardType.h"
#include "data/rows/SlotRewardFXType.h"

/// One slot machine result: its symbols, reward, weight and how many spins it needs.
/// Configuration row: the public fields are the table's columns.
class SlotResultData {
public:
    static constexpr std::string_view TypeName = "SlotResultData";
    static const RowSchema<SlotResultData>& Schema();

    int id = 0;
    std::string group;
    ChestRewardType reward_type = static_cast<ChestRewardType>(0);
    std::string reward_id;
    int reward_value = 0;
    int weight = 0;
    int rare = 0;
    int times = 0;
    SlotRewardFXType reward_fx_type = SlotRewardFXType::DisplaySpecialCoin;

    float Weight() const { return static_cast<float>(weight); }
};
