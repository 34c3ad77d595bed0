/*
 * Binds the chest columns, with rewards_group_id kept as plain text; the static schema is built
 * once and returned by reference.
 */
#include "data/rows/ChestData.h"

const RowSchema<ChestData>& ChestData::Schema() {
    static const RowSchema<ChestData> schema =
        RowSchema<ChestData>()
            .Add("id", &ChestData::id)
            .Add("rewards_group_id", &ChestData::rewards_group_id)
            .Add("num_rewards", &ChestData::num_rewards)
            .Add("display_template_id", &ChestData::display_template_id)
            .Add("dash_point_amount", &ChestData::dash_point_amount);
    return schema;
}
