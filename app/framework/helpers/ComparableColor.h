#pragma once
#include "engine/core/Math.h"

/// A colour ordered by its red component alone.
class ComparableColor {
public:
    explicit ComparableColor(engine::Color color) : m_color(color) {}
    const engine::Color& Color() const { return m_color; }
    /// 1 for a missing other; else -1, 0 or 1 by red.
    int CompareTo(const ComparableColor* other) const;

private:
    engine::Color m_color;
};
