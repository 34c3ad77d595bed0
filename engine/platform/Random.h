#pragma once
#include <array>
#include <cstdint>

namespace engine {

/// The engine's seedable random generator: Marsaglia's xorshift128 seeded through the 32-bit
/// multiplier 1812433253, with the ranges the game expects. The mapping from raw numbers to
/// ranges is our own, so a seed gives the same sequence on every build and standard library.
class Random {
public:
    /// Seeded with `seed`; the same seed always gives the same sequence.
    explicit Random(std::uint32_t seed = 0) { InitState(seed); }

    /// The shared instance; main seeds it from --seed, otherwise it starts from a random seed.
    static Random& Default();

    void InitState(std::uint32_t seed);

    /// The next raw 32-bit number.
    std::uint32_t NextUInt();
    /// A float in [0, 1], both ends included.
    float Value();
    /// A float between min and max, both included (min > max is allowed: the order is swapped).
    float Range(float min, float max);
    /// An int in [min, max); min when max <= min.
    int Range(int min, int max);

    /// A point inside or on the unit circle / unit sphere, and a point on the unit sphere.
    std::array<float, 2> InsideUnitCircle();
    std::array<float, 3> InsideUnitSphere();
    std::array<float, 3> OnUnitSphere();

private:
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
    std::uint32_t m_z = 0;
    std::uint32_t m_w = 0;
};

}  // namespace engine
