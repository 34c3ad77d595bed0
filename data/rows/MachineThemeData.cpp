/*
 * Maps the two columns of a machine theme, its id and unlock level, to their fields.
 */
#include "data/rows/MachineThemeData.h"

const RowSchema<MachineThemeData>& MachineThemeData::Schema() {
    static const RowSchema<MachineThemeData> schema =
        RowSchema<MachineThemeData>()
            .Add("id", &MachineThemeData::id)
            .Add("unlock_level", &MachineThemeData::unlock_level);
    return schema;
}
