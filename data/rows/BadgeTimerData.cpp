/*
 * Binds the three price columns to their fields; the schema is built on the first call and shared
 * by later ones.
 */
#include "data/rows/BadgeTimerData.h"

const RowSchema<BadgeTimerData>& BadgeTimerData::Schema() {
    static const RowSchema<BadgeTimerData> schema = RowSchema<BadgeTimerData>()
                                                        .Add("id", &BadgeTimerData::id)
                                                        .Add("timer", &BadgeTimerData::timer)
                                                        .Add("cash_price", &BadgeTimerData::cash_price);
    return schema;
}
