/*
 * Builds the object's text from its identifier and its formatted weight.
 */
#include "app/framework/values/WeightedObject.h"

#include "engine/platform/NumberFormat.h"

std::string WeightedObject::ToString() const {
    return Identifier + ": " + engine::NumberFormat::FormatFloat(m_weight);
}
