#pragma once
#include <string>

#include "engine/core/Math.h"

/// Zero and range tests, absolute value, jitter and angle difference.
class MathHelper {
public:
    static bool is_zero(float value, float epsilon) { return -epsilon <= value && value <= epsilon; }
    static bool within_inclusive(float value, float min, float max) { return min <= value && value <= max; }
    static void abs(engine::Vector3& v);
    /// Adds to x, y and z (in that order) a draw from [-range, +range] of the stream.
    static void jitter(engine::Vector3& v, engine::Vector3 range, const std::string& stream = {});
    /// The signed difference a2 - a1 in [-180, 180).
    static float get_difference_between_angles(float a1, float a2);
};
