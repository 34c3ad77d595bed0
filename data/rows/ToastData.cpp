/*
 * Ties the two toast columns, id and description, to ToastData's fields.
 */
#include "data/rows/ToastData.h"

const RowSchema<ToastData>& ToastData::Schema() {
    static const RowSchema<ToastData> schema =
        RowSchema<ToastData>().Add("id", &ToastData::id).Add("description", &ToastData::description);
    return schema;
}
