#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"

/// One piggy bank level: its break product, reward chest and capacity.
/// Configuration row: the public fields are the table's columns.
class PigData {
public:
    static constexpr std::string_view TypeName = "PigData";
    static const RowSchema<PigData>& Schema();

    std::string id;
    std::string dollor_price;
    std::string product_id;
    std::string chest_id;
    float gold = 0.0f;
    int cash = 0;

    std::string ToString() const { return RowText::Dashed(id, dollor_price, product_id, chest_id, gold); }
};
