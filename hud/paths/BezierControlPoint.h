#pragma once
#include "engine/core/Core.h"

class BezierPath;

/// Marks a child object as one control point of a path; the path keeps these in point order.
class BezierControlPoint : public engine::Component {
    DECLARE_COMPONENT(BezierControlPoint)

public:
    engine::Handle<BezierPath> m_bezier_path;

    BezierPath* get_BezierPath() const { return m_bezier_path.get(); }
    void set_BezierPath(BezierPath* path) { m_bezier_path = path; }
};
