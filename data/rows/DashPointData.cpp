/*
 * Maps the column names of a dash-point day to the fields of its row, with one target and one
 * chest column for each of the two stages.
 */
#include "data/rows/DashPointData.h"

const RowSchema<DashPointData>& DashPointData::Schema() {
    // Built on the first call and shared by later ones.
    static const RowSchema<DashPointData> schema = RowSchema<DashPointData>()
                                                       .Add("id", &DashPointData::id)
                                                       .Add("target_1", &DashPointData::target_1)
                                                       .Add("chest_id_1", &DashPointData::chest_id_1)
                                                       .Add("target_2", &DashPointData::target_2)
                                                       .Add("chest_id_2", &DashPointData::chest_id_2);
    return schema;
}
