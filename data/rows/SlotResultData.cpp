/*
 * Builds the table mapping for slot machine results: each of the nine Add calls pairs a column
 * name with a field. The schema is built on the first call and shared afterwards.
 */
#include "data/rows/SlotResultData.h"

const RowSchema<SlotResultData>& SlotResultData::Schema() {
    static const RowSchema<SlotResultData> schema =
        RowSchema<SlotResultData>()
            .Add("id", &SlotResultData::id)
            .Add("group", &SlotResultData::group)
            .Add("reward_type", &SlotResultData::reward_type)
            .Add("reward_id", &SlotResultData::reward_id)
            .Add("reward_value", &SlotResultData::reward_value)
            .Add("weight", &SlotResultData::weight)
            .Add("rare", &SlotResultData::rare)
            .Add("times", &SlotResultData::times)
            .Add("reward_fx_type", &SlotResultData::reward_fx_type);
    return schema;
}
