#pragma once
#include "engine/core/Math.h"

namespace engine {

class Transform;

/// Geometry helpers of the UI kit.
class UIMath {
public:
    /// Bounds of every active widget at or below `content`, in the local space of `relative_to`
    /// (empty bounds at the origin when there is none).
    static Bounds CalculateRelativeWidgetBounds(const Transform* relative_to, const Transform* content,
                                                bool include_inactive = false);
};

}  // namespace engine
