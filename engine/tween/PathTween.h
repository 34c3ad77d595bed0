#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// How a path joins its points.
enum class PathType { Linear, CatmullRom };

/// Moves a transform along a list of points, starting from where the transform stands when the tween
/// begins. Speed is even along the path's length (measured on `resolution` samples per segment).
class PathTween : public Tween {
public:
    PathTween(Transform* transform, std::vector<Vector3> points, float duration, PathType type, bool local,
              int resolution = 10);

    /// The point at normalised path position `p` (0 start, 1 end) of the path as begun.
    Vector3 PointAt(float p) const;
    const std::vector<Vector3>& waypoints() const { return m_points; }

protected:
    void Begin() override;
    void Apply(float p) override;

private:
    Vector3 SegmentPoint(size_t segment, float s) const;
    void Measure();

    Handle<Transform> m_transform;
    std::vector<Vector3> m_targets;  // as given, without the start point
    std::vector<Vector3> m_points;   // start point + targets
    std::vector<float> m_lengths;    // cumulative length at each sample
    PathType m_type;
    bool m_local;
    int m_resolution;
};

}  // namespace engine
