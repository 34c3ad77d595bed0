#pragma once

/// A time source a timer can count instead of the engine's scaled frame time (the game clocks).
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds this clock advanced in its last tick.
    virtual float DeltaTime() const = 0;
};
