#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

/// Source of the current wall-clock time, in 100-ns ticks since 0001-01-01 00:00:00 UTC.
/// `DateTime::Now` and friends read it, so tests can fix the date.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t UtcNowTicks() const = 0;
};

/// The machine's clock (std::chrono::system_clock).
class SystemWallClock final : public WallClock {
public:
    std::int64_t UtcNowTicks() const override;
};

/// A clock that stands still until told otherwise (tests, the game harness). Thread-safe.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t utcTicks = 0) : m_ticks(utcTicks) {}
    std::int64_t UtcNowTicks() const override { return m_ticks.load(); }
    void SetUtcTicks(std::int64_t utcTicks) { m_ticks.store(utcTicks); }
    void AdvanceTicks(std::int64_t ticks) { m_ticks.fetch_add(ticks); }

private:
    std::atomic<std::int64_t> m_ticks;
};

}  // namespace engine
