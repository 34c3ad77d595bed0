/*
 * Maps the column names of a piggy bank level to the fields of its row.
 */
#include "data/rows/PigData.h"

const RowSchema<PigData>& PigData::Schema() {
    // Each string must match the table's heading exactly, which includes the spelling
    // dollor_price.
    static const RowSchema<PigData> schema = RowSchema<PigData>()
                                                 .Add("id", &PigData::id)
                                                 .Add("dollor_price", &PigData::dollor_price)
                                                 .Add("product_id", &PigData::product_id)
                                                 .Add("chest_id", &PigData::chest_id)
                                                 .Add("gold", &PigData::gold)
                                                 .Add("cash", &PigData::cash);
    return schema;
}
