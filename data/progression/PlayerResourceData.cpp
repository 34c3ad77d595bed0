/*
 * Builds the column list once, on first use; a header name must equal one of these strings exactly
 * to be read.
 */
#include "data/progression/PlayerResourceData.h"

const RowSchema<PlayerResourceData>& PlayerResourceData::Schema() {
    static const RowSchema<PlayerResourceData> schema =
        RowSchema<PlayerResourceData>()
            .Add("id", &PlayerResourceData::id)
            .Add("name_singular", &PlayerResourceData::name_singular)
            .Add("name_plural", &PlayerResourceData::name_plural);
    return schema;
}
