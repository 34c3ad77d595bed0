/*
 * Maps the column names of a rewarded-video placement to the fields of its row.
 */
#include "data/rows/IncentVideoData.h"

const RowSchema<IncentVideoData>& IncentVideoData::Schema() {
    // The strings are the column names, so renaming a field alone leaves the table format
    // unchanged.
    static const RowSchema<IncentVideoData> schema = RowSchema<IncentVideoData>()
                                                         .Add("type", &IncentVideoData::type)
                                                         .Add("cooldown", &IncentVideoData::cooldown)
                                                         .Add("frequencyCap", &IncentVideoData::frequencyCap)
                                                         .Add("resetTime", &IncentVideoData::resetTime);
    return schema;
}
