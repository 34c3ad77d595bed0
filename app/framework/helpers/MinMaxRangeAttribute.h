#pragma once

/// Limits of a two-ended float range field, as the editor showed them.
struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float min_limit, float max_limit) : minLimit(min_limit), maxLimit(max_limit) {}
    float minLimit;
    float maxLimit;
};
