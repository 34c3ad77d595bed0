/*
 * Produces repeatable pseudo-random numbers from four 32-bit words of state. InitState fills the
 * words from one seed, NextUInt advances them, and the floats, ints and points are all derived
 * from it. They share one sequence, so adding, removing or reordering a draw changes the later
 * results for a given seed.
 */
#include "engine/platform/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
constexpr std::uint32_t kSeedMultiplier = 1812433253u;
constexpr std::uint32_t kMantissaMask = 0x7FFFFFu;  // 23 bits: exactly representable in a float
}  // namespace

Random& Random::Default() {
    static Random instance(std::random_device{}());
    return instance;
}

void Random::InitState(std::uint32_t seed) {
    // Each word follows from the previous one; the +1 keeps the state from ever being all zero.
    m_x = seed;
    // Unsigned arithmetic wraps modulo 2^32, so no seed can overflow. Seed 0 gives 0, 1 and
    // 1812433254 as the first three words.
    m_y = m_x * kSeedMultiplier + 1u;
    m_z = m_y * kSeedMultiplier + 1u;
    m_w = m_z * kSeedMultiplier + 1u;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t t = m_x ^ (m_x << 11);
    m_x = m_y;
    m_y = m_z;
    m_z = m_w;
    m_w = m_w ^ (m_w >> 19) ^ (t ^ (t >> 8));
    return m_w;
}

float Random::Value() {
    // Dividing by the mask itself, not by 2^23, makes 1.0 reachable: it comes out when all 23 bits
    // are set.
    return static_cast<float>(NextUInt() & kMantissaMask) / static_cast<float>(kMantissaMask);
}

float Random::Range(float min, float max) {
    const double t = Value();
    // In double the width cannot overflow: -3e38 to 3e38 spans 6e38, more than a float holds.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    const float result = static_cast<float>(value);
    // Rounding to float must not step outside the closed range.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    if (result < low)
        return low;
    if (result > high)
        return high;
    return result;
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min)
        return min;
    // Widening comes first because the span can exceed an int. For Range(10, 16) the span is 6,
    // and a raw number of 0x80000000 gives offset 3, so 13.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto [0, span) without a division.
    const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

std::array<float, 2> Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        // Corner points of the square are redrawn rather than scaled inwards, which keeps the
        // spread even but makes the number of draws vary.
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

std::array<float, 3> Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f)
            return {x, y, z};
    }
}

std::array<float, 3> Random::OnUnitSphere() {
    for (;;) {
        const auto [x, y, z] = InsideUnitSphere();
        const float length = std::sqrt(x * x + y * y + z * z);
        // A vector this short has no dependable direction, and a zero length would divide by zero.
        if (length > 1e-4f)
            return {x / length, y / length, z / length};
    }
}

}  // namespace engine
