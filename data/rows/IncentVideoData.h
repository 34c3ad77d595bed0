#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/rows/IncentVideoPlacement.h"

/// One rewarded-video placement: cooldown (s), frequency cap and reset period (h).
/// Configuration row: the public fields are the table's columns.
class IncentVideoData {
public:
    static constexpr std::string_view TypeName = "IncentVideoData";
    static const RowSchema<IncentVideoData>& Schema();

    IncentVideoPlacement type = IncentVideoPlacement::Debug;
    int cooldown = 0;
    int frequencyCap = 0;
    int resetTime = 0;

    std::string ToString() const { return RowText::Dashed(type, cooldown, frequencyCap, resetTime); }
};
