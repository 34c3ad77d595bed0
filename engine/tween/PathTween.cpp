/*
 * Moves a transform along waypoints at even speed. Begin puts the transform's current position
 * ahead of the targets, and Measure tabulates the cumulative length at evenly spaced curve
 * parameters. Apply then has PointAt look up a fraction of the total length in that table and turn
 * it back into a segment and parameter. The table fits only the points and resolution it was built
 * from, so a change to either needs a new Measure.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

PathTween::PathTween(Transform* transform, std::vector<Vector3> points, float duration, PathType type,
                     bool local, int resolution)
    : Tween(duration),
      m_transform(transform),
      m_targets(std::move(points)),
      m_type(type),
      m_local(local),
      m_resolution(std::max(1, resolution)) {
    SetTarget(transform);
}

// Rebuilds the path on each call, so a second one starts from wherever the transform is then;
// without a transform the path starts at the origin.
void PathTween::Begin() {
    Transform* t = m_transform.get();
    Vector3 start = t ? (m_local ? t->localPosition() : t->position()) : Vector3{};
    m_points.clear();
    m_points.push_back(start);
    m_points.insert(m_points.end(), m_targets.begin(), m_targets.end());
    Measure();
}

Vector3 PathTween::SegmentPoint(size_t segment, float s) const {
    const Vector3& p1 = m_points[segment];
    const Vector3& p2 = m_points[segment + 1];
    if (m_type == PathType::Linear)
        return Vector3::LerpUnclamped(p1, p2, s);
    // Catmull-Rom through p1..p2; the end points are mirrored to make the missing neighbours.
    Vector3 p0 = segment > 0 ? m_points[segment - 1] : p1 + (p1 - p2);
    Vector3 p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2 + (p2 - p1);
    float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

// For two or more points this leaves segments * m_resolution + 1 entries, the first being 0;
// PointAt depends on that layout to get from an index to a segment.
void PathTween::Measure() {
    m_lengths.assign(1, 0.0f);
    if (m_points.size() < 2)
        return;
    Vector3 previous = m_points.front();
    for (size_t seg = 0; seg + 1 < m_points.size(); ++seg) {
        for (int i = 1; i <= m_resolution; ++i) {
            Vector3 p = SegmentPoint(seg, static_cast<float>(i) / static_cast<float>(m_resolution));
            m_lengths.push_back(m_lengths.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

Vector3 PathTween::PointAt(float p) const {
    if (m_points.empty())
        return {};
    if (m_points.size() < 2 || m_lengths.size() < 2)
        return m_points.front();
    float total = m_lengths.back();
    size_t samples = m_lengths.size() - 1;
    float sample_pos;
    // With no length to divide by, p indexes the samples directly.
    if (total <= 0.0f) {
        sample_pos = p * static_cast<float>(samples);
    } else {
        float want = p * total;
        if (want <= 0.0f)
            return p < 0.0f ? SegmentPoint(0, 0.0f) : m_points.front();
        if (want >= total)
            return m_points.back();
        // Here 0 < want < total and the first entry is 0, so hi is at least 1 and lo is valid.
        // With lengths 0, 2, 6 and want 3, hi is 2 and sample_pos 1.25.
        auto it = std::lower_bound(m_lengths.begin(), m_lengths.end(), want);
        size_t hi = static_cast<size_t>(it - m_lengths.begin());
        size_t lo = hi - 1;
        float span = m_lengths[hi] - m_lengths[lo];
        sample_pos = static_cast<float>(lo) + (span > 0.0f ? (want - m_lengths[lo]) / span : 0.0f);
    }
    sample_pos = std::clamp(sample_pos, 0.0f, static_cast<float>(samples));
    // The cap matters at the very end: with 2 segments of 10 samples, position 20 would give
    // segment 2, so segment 1 is used with s = 1.
    size_t seg =
        std::min(static_cast<size_t>(sample_pos) / static_cast<size_t>(m_resolution), m_points.size() - 2);
    float s = (sample_pos - static_cast<float>(seg * static_cast<size_t>(m_resolution))) /
              static_cast<float>(m_resolution);
    return SegmentPoint(seg, s);
}

void PathTween::Apply(float p) {
    Transform* t = m_transform.get();
    if (!t)
        return;
    Vector3 point = PointAt(p);
    if (m_local)
        t->set_localPosition(point);
    else
        t->set_position(point);
}

}  // namespace engine
