/*
 * Evaluates a logistic curve from four fixed parameters, which the map constructor looks up and
 * passes on.
 */
#include "app/framework/helpers/Sigmoid.h"

#include <cmath>

Sigmoid::Sigmoid(float y_min, float y_range, float slope, float x_offset)
    : m_y_min(y_min), m_y_range(y_range), m_slope(slope), m_x_offset(x_offset) {}

Sigmoid::Sigmoid(const std::map<std::string, float>& values)
    : Sigmoid(values.at(Y_MIN_KEY), values.at(Y_RANGE_KEY), values.at(SLOPE_KEY), values.at(X_OFFSET_KEY)) {}

float Sigmoid::value(float x) const {
    // At x_offset the divisor is 2, halfway up the range; a positive slope makes it grow with x.
    return m_y_min + m_y_range / (std::exp(m_slope * (x - m_x_offset)) + 1.0f);
}
