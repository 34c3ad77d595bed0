/*
 * Maps the three columns of a prize quest row to their integer fields.
 */
#include "data/rows/PrizeQuestData.h"

const RowSchema<PrizeQuestData>& PrizeQuestData::Schema() {
    // Built on the first call to Schema, then reused.
    static const RowSchema<PrizeQuestData> schema = RowSchema<PrizeQuestData>()
                                                        .Add("id", &PrizeQuestData::id)
                                                        .Add("not_owned", &PrizeQuestData::not_owned)
                                                        .Add("owned", &PrizeQuestData::owned);
    return schema;
}
