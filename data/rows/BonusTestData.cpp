/*
 * Binds the promotion columns in a schema built once on first use. The cooldown column appears as
 * displayCooldown in the row's ToString, which leaves value out.
 */
#include "data/rows/BonusTestData.h"

const RowSchema<BonusTestData>& BonusTestData::Schema() {
    static const RowSchema<BonusTestData> schema = RowSchema<BonusTestData>()
                                                       .Add("type", &BonusTestData::type)
                                                       .Add("duration", &BonusTestData::duration)
                                                       .Add("cooldown", &BonusTestData::cooldown)
                                                       .Add("priority", &BonusTestData::priority)
                                                       .Add("value", &BonusTestData::value);
    return schema;
}
