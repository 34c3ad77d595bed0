/*
 * Compares red with < and > alone, so equal reds or a NaN give 0.
 */
#include "app/framework/helpers/ComparableColor.h"

int ComparableColor::CompareTo(const ComparableColor* other) const {
    if (!other)
        return 1;
    if (m_color.r < other->m_color.r)
        return -1;
    if (m_color.r > other->m_color.r)
        return 1;
    return 0;
}
