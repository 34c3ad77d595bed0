/*
 * Converts the system clock's time since 1970 into 100-ns ticks, dropping any finer fraction, and
 * adds the offset that moves the origin to year 1.
 */
#include "engine/platform/WallClock.h"

#include <chrono>

namespace engine {
namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

std::int64_t SystemWallClock::UtcNowTicks() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

}  // namespace engine
