/*
 * Binds the boost columns in a schema built once on first use. The numeric duration and the
 * display_duration text are separate columns and neither is derived from the other, so a change to
 * one usually calls for the other.
 */
#include "data/rows/BoostData.h"

const RowSchema<BoostData>& BoostData::Schema() {
    static const RowSchema<BoostData> schema = RowSchema<BoostData>()
                                                   .Add("id", &BoostData::id)
                                                   .Add("display_name", &BoostData::display_name)
                                                   .Add("info", &BoostData::info)
                                                   .Add("rarity", &BoostData::rarity)
                                                   .Add("cost", &BoostData::cost)
                                                   .Add("duration", &BoostData::duration)
                                                   .Add("display_duration", &BoostData::display_duration);
    return schema;
}
