/*
 * Measures from the last stamped time, which a plain `set_Value` doesn't move.
 */
#include "app/framework/values/NamedValueBase.h"

#include "engine/core/Time.h"

float NamedValueBase::SecondsSinceLastChange() const {
    return engine::Time::time() - m_last_change_time;
}
