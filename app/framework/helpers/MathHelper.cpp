/*
 * Changes vectors in place and wraps angle differences.
 */
#include "app/framework/helpers/MathHelper.h"

#include <cmath>

#include "app/framework/values/RandomHelper.h"

void MathHelper::abs(engine::Vector3& v) {
    v.x = std::fabs(v.x);
    v.y = std::fabs(v.y);
    v.z = std::fabs(v.z);
}

void MathHelper::jitter(engine::Vector3& v, engine::Vector3 range, const std::string& stream) {
    // The range is a copy, made positive so that each draw's lower bound stays below its upper
    // one.
    abs(range);
    v.x += RandomHelper::random(-range.x, range.x, stream);
    v.y += RandomHelper::random(-range.y, range.y, stream);
    v.z += RandomHelper::random(-range.z, range.z, stream);
}

float MathHelper::get_difference_between_angles(float a1, float a2) {
    float d = std::fmod(a2 - a1 + 180.0f, 360.0f) - 180.0f;  // fmod keeps the dividend's sign
    // From 350 to 10, d is -160 - 180 = -340, and adding 360 gives 20.
    if (d < -180.0f)
        d += 360.0f;
    return d;
}
