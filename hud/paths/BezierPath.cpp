/*
 * Runs one play at a time: play passes the options to reset_to_beginning, which places both ends
 * and the target, then starts play_routine, which advances the curve parameter frame by frame
 * until finish_play hides the object and tells the listeners. Three point lists work together: the
 * curve reads m_points, jitter included, m_unjittered_points keeps values from before jitter, and
 * m_written_points tells the path's own writes from outside ones. Code here that changes m_points
 * must therefore update m_written_points too, or the next reset takes the changed values as the
 * new unjittered ones.
 */
#include "hud/paths/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/framework/helpers/MathHelper.h"
#include "engine/render/ParticleSystem.h"
#include "hud/paths/BezierControlPoint.h"

namespace {

// The comparison is exact: zero stands for "not set" in the jitter ranges and for "no direction"
// in face_direction, so even a tiny value counts as set.
bool IsZero(const engine::Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

engine::Vector3 Midpoint(const engine::Vector3& a, const engine::Vector3& b) {
    return (a + b) * 0.5f;
}

/// The range in force: the play's own when non-zero, else the path's.
engine::Vector3 RangeInForce(const engine::Vector3& from_options, const engine::Vector3& from_path) {
    // The choice is made for the whole vector, not per axis: a play range of (5, 0, 0) over a path
    // range of (0, 3, 0) gives (5, 0, 0). A zero play range cannot switch the path's own jitter
    // off.
    return IsZero(from_options) ? from_path : from_options;
}

engine::Vector3 DrawJitter(const engine::Vector3& range) {
    engine::Vector3 offset;
    if (!IsZero(range))
        MathHelper::jitter(offset, range);
    return offset;
}

/// The curve is defined on 0..1: a parameter outside it lands on the nearer end, and one that is not a
/// number takes `fallback` (it would otherwise reach the piece index as an undefined conversion).
float CurveParameter(float t, float fallback) {
    if (std::isnan(t))
        return fallback;
    return std::clamp(t, 0.0f, 1.0f);
}

std::string ControlPointName(int index) {
    // The 12 letters, the longest int (11 characters with its sign) and the terminator need 24
    // characters, so the name always fits.
    char name[32];
    std::snprintf(name, sizeof(name), "ControlPoint%02d", index);
    return name;
}

}  // namespace

void BezierPath::set_Points(std::vector<engine::Vector3> points) {
    m_points = std::move(points);
    m_num_points = static_cast<int>(m_points.size());
    adopt_written_points();
}

void BezierPath::adopt_written_points() {
    m_unjittered_points = m_points;
    m_written_points = m_points;
    // Only the control-point objects that exist follow; a run-time change never creates or destroys
    // children of the path (the target or the trail may live there).
    for (size_t i = 0; i < m_transforms.size() && i < m_points.size(); ++i)
        if (engine::Transform* point = m_transforms[i].get())
            point->set_localPosition(m_points[i]);
}

void BezierPath::play(Options bezier_params) {
    gameObject()->SetActive(true);
    // Stopping the old routine keeps two plays from moving the same target. It does not clear
    // m_playing, which is how reset_to_beginning recognises a restart.
    StopAllCoroutines();
    reset_to_beginning(std::move(bezier_params));
    StartCoroutine(play_routine(), "BezierPath.play_routine");
}

void BezierPath::reset_to_beginning(Options bezier_params) {
    m_options = std::move(bezier_params);
    // Points written from outside since the path last wrote them (same count or not) are the new
    // unjittered points: a play never undoes them.
    if (m_unjittered_points.size() != m_points.size() || m_points != m_written_points)
        adopt_written_points();
    if (m_playing) {
        // A restart while playing jitters both ends once more.
        m_start_jitter_offset = DrawJitter(RangeInForce(m_options.JitterStart, m_jitter_start));
        draw_end_jitter();
    } else {
        // Outside a play apply_anchor adds no jitter, so the ends are placed exactly; clearing the
        // flag lets the first re-read of the end during the coming play draw a new offset.
        m_end_jitter_drawn = false;
        m_end_jitter_offset = engine::Vector3();
    }
    refresh_start();
    refresh_end();
    // The target is put on the first point before the trail starts.
    evaluate(0.0f);
    set_trail(true);
}

engine::Routine BezierPath::play_routine() {
    m_playing = true;
    m_options.OnPlayEvent.Invoke();
    // Only the start is jittered here: the end keeps its place (a fly-off lands on its counter) unless
    // it is re-read while playing (a moving end), which jitters it once per play.
    m_start_jitter_offset = DrawJitter(RangeInForce(m_options.JitterStart, m_jitter_start));
    // m_playing is already true here, so this second placement of the start includes the jitter
    // just drawn.
    refresh_start();
    apply_waypoint_jitter();
    const float duration = m_options.Duration > 0.0f ? m_options.Duration
                           : m_duration > 0.0f       ? m_duration
                                                     : FALLBACK_DURATION;
    // The duration covers the full 0..1 range, not the part that is played: with a duration of 2
    // the rate is 0.5 per second, so a play from 0.5 to 1 takes one second.
    const float rate = 1.0f / duration;
    float t = CurveParameter(m_options.T_Start.value_or(0.0f), 0.0f);
    const float t_end = CurveParameter(m_options.T_End.value_or(1.0f), 1.0f);
    // When the start is at or past the end the loop is skipped, and finish_play still places the
    // target and calls the listeners.
    while (t < t_end) {
        evaluate(t);
        t += engine::Time::deltaTime() * rate;
        co_await engine::NextFrame{};
    }
    finish_play(t_end);
}

void BezierPath::finish_play(float t_end) {
    // The last step of the loop rarely lands on the end exactly, so the target is placed there
    // explicitly, while the options of this play are still in force.
    evaluate(t_end);
    gameObject()->SetActive(false);
    // Cleared before the listeners run, so a listener that plays the path again is treated as a
    // new play and not as a restart.
    m_playing = false;
    m_end_jitter_drawn = false;
    set_trail(false);
    // The options are cleared before the listeners run, so a listener that plays the path again keeps
    // the options of its new play.
    const BezierCallbacks finished = m_options.OnFinishedEvent;
    m_options = Options{};
    finished.Invoke();
}

void BezierPath::evaluate(float t) {
    engine::Transform* target = m_target.get();
    if (!target)
        return;
    engine::Vector3 position;
    engine::Vector3 direction;
    evaluate(t, position, direction);
    target->set_localPosition(position);
    face_direction(direction);
}

// Looking along the path takes precedence over mirroring. A zero direction, as from a path with
// fewer than two points, leaves the target as it is.
void BezierPath::face_direction(const engine::Vector3& local_direction) {
    engine::Transform* target = m_target.get();
    if (!target || IsZero(local_direction))
        return;
    if (m_look_at_path || m_options.LookAtPath) {
        // The direction is in the path's space; the rotation is a world one.
        target->set_rotation(
            engine::Quaternion::LookRotation(transform()->TransformDirection(local_direction)));
    } else if (m_options.FaceNextPoint && local_direction.x != 0.0f) {
        engine::Vector3 scale = target->localScale();
        // The magnitude is kept and only the sign is set, so repeated calls do not flip the target
        // back and forth: an x scale of -2 becomes 2 when travelling right and stays -2 when
        // travelling left. Purely vertical travel keeps the last facing.
        scale.x = std::fabs(scale.x) * (local_direction.x > 0.0f ? 1.0f : -1.0f);
        target->set_localScale(scale);
    }
}

void BezierPath::evaluate(float raw_t, engine::Vector3& position, engine::Vector3& direction) {
    raw_t = CurveParameter(raw_t, 0.0f);
    const int n = static_cast<int>(m_points.size());
    if (n < 2) {
        position = n == 1 ? m_points[0] : engine::Vector3();
        direction = engine::Vector3();
        return;
    }
    // The n points give n pieces, each with an equal share of the parameter whatever its length.
    // With 3 points, t = 0.5 gives a = 1.5, so piece 1 at f = 0.5, the middle of the curved piece.
    // At t = 1, a is 3 and the index is held at 2, which gives f = 1, the last point.
    const float a = static_cast<float>(n) * raw_t;
    const int i = std::clamp(static_cast<int>(std::floor(a)), 0, n - 1);
    const float f = a - static_cast<float>(i);
    // This branch uses the whole parameter instead of the fraction within a piece, and returns
    // before the end is re-read, so IsEndMoving has no effect on a straight play.
    if (m_options.justLinear) {
        position = engine::Vector3::LerpUnclamped(m_points[0], m_points[n - 1], raw_t);
        direction = m_points[n - 1] - m_points[0];
        return;
    }
    if (i == 0) {
        const engine::Vector3 mid = Midpoint(m_points[0], m_points[1]);
        position = engine::Vector3::LerpUnclamped(m_points[0], mid, f);
        direction = mid - m_points[0];
        return;
    }
    if (i == n - 1) {
        const engine::Vector3 mid = Midpoint(m_points[n - 2], m_points[n - 1]);
        position = engine::Vector3::LerpUnclamped(mid, m_points[n - 1], f);
        direction = m_points[n - 1] - mid;
        return;
    }
    // The end must be re-read before the midpoint below is taken from it. On the final straight
    // piece it is no longer read, so the target heads for a fixed point there. With 4 points the
    // re-reading covers t from 0.5 up to 0.75.
    if (m_options.IsEndMoving && i == n - 2)
        refresh_end();
    const engine::Vector3 start = Midpoint(m_points[i - 1], m_points[i]);
    const engine::Vector3 end = Midpoint(m_points[i + 1], m_points[i]);
    position = bezier_interpolate(start, end, m_points[i], f);
    direction = bezier_direction(start, end, m_points[i], f);
}

// Not a pure query: with IsEndMoving set, asking for a position on the last curved piece also
// updates the last point.
engine::Vector3 BezierPath::get_position(float t) {
    engine::Vector3 position;
    engine::Vector3 direction;
    evaluate(t, position, direction);
    return position;
}

void BezierPath::refresh_start() {
    if (m_points.empty())
        return;
    apply_anchor(m_options.Start, 0, m_start_jitter_offset);
}

void BezierPath::refresh_end() {
    if (m_points.empty())
        return;
    // The offset is drawn at the first re-read and then reused, so a moving end does not shake
    // from frame to frame.
    if (m_playing && !m_end_jitter_drawn)
        draw_end_jitter();
    apply_anchor(m_options.End, static_cast<int>(m_points.size()) - 1, m_end_jitter_offset);
}

// Rebuilds the point from its unjittered value or its anchor each time, and never from the current
// m_points entry when another source exists. An anchor transform that is gone leaves the
// unjittered point in use.
void BezierPath::apply_anchor(const Anchor& anchor, int index, const engine::Vector3& jitter) {
    engine::Vector3 point = unjittered_point(index);
    if (const auto* anchor_transform = std::get_if<engine::Handle<engine::Transform>>(&anchor)) {
        if (const engine::Transform* world = anchor_transform->get())
            point = transform()->InverseTransformPoint(world->position());
    } else if (const auto* world_point = std::get_if<engine::Vector3>(&anchor)) {
        point = transform()->InverseTransformPoint(*world_point);
    }
    // The jitter of this play is drawn once, so re-reading a point never adds to an earlier jitter.
    if (m_playing)
        point += jitter;
    m_points[static_cast<size_t>(index)] = point;
    m_written_points = m_points;
}

void BezierPath::draw_end_jitter() {
    m_end_jitter_offset = DrawJitter(RangeInForce(m_options.JitterEnd, m_jitter_end));
    m_end_jitter_drawn = true;
}

void BezierPath::apply_waypoint_jitter() {
    // With no range set, the waypoints are left exactly as they stand.
    if (IsZero(m_options.JitterWaypoints) && IsZero(m_jitter_waypoints))
        return;
    const engine::Vector3 range = RangeInForce(m_options.JitterWaypoints, m_jitter_waypoints);
    const int n = static_cast<int>(m_points.size());
    // The first and last points are left out because apply_anchor handles them; with 4 points only
    // 1 and 2 are changed. Each starts from its unjittered value, so offsets do not add up over
    // plays.
    for (int i = 1; i < n - 1; ++i) {
        engine::Vector3 point = unjittered_point(i);
        MathHelper::jitter(point, range);
        m_points[static_cast<size_t>(i)] = point;
    }
    m_written_points = m_points;
}

// A live control-point object wins over the stored value, so moving that object moves the base of
// the next play.
engine::Vector3 BezierPath::unjittered_point(int index) const {
    const auto i = static_cast<size_t>(index);
    if (i < m_transforms.size())
        if (const engine::Transform* point = m_transforms[i].get())
            return point->localPosition();
    if (i < m_unjittered_points.size())
        return m_unjittered_points[i];
    return i < m_points.size() ? m_points[i] : engine::Vector3();
}

void BezierPath::remember_unjittered_points() {
    m_unjittered_points = m_points;
}

void BezierPath::refresh_points() {
    std::vector<engine::Vector3> points;
    for (const auto& handle : m_transforms) {
        engine::Transform* point = handle.get();
        // Objects that are gone are skipped, so the path may end up with fewer points than
        // handles; m_num_points follows the points found.
        if (!point)
            continue;
        point->set_localScale(engine::Vector3(1, 1, 1));
        point->set_localRotation(engine::Quaternion::identity());
        points.push_back(point->localPosition());
    }
    m_points = std::move(points);
    m_num_points = static_cast<int>(m_points.size());
    remember_unjittered_points();
    m_written_points = m_points;
    set_trail(false);
}

void BezierPath::refresh_transforms() {
    // The objects have to exist before they can be moved, and new ones are created at the local
    // origin.
    validate_transforms(false);
    for (size_t i = 0; i < m_transforms.size() && i < m_points.size(); ++i)
        if (engine::Transform* point = m_transforms[i].get())
            point->set_localPosition(m_points[i]);
}

void BezierPath::validate_jitter() {
    MathHelper::abs(m_jitter_start);
    MathHelper::abs(m_jitter_waypoints);
}

// The wanted count comes from m_num_points, with a negative value taken as 0. Nothing is touched
// when points exist, the number of handles matches and all are alive. Otherwise the children are
// rebuilt, and each direct child that is not a control point is destroyed, so nothing else may be
// kept under the path when this runs.
void BezierPath::validate_transforms(bool /*use_transforms*/) {
    const auto wanted = static_cast<size_t>(std::max(m_num_points, 0));
    const bool all_alive = std::all_of(m_transforms.begin(), m_transforms.end(),
                                       [](const auto& handle) { return static_cast<bool>(handle); });
    if (!m_points.empty() && m_transforms.size() == wanted && all_alive)
        return;
    std::vector<engine::Transform*> survivors;
    // Children are gathered here and destroyed after the loop, so the child list does not change
    // while it is being walked.
    std::vector<engine::GameObject*> doomed;
    for (const auto& child : gameObject()->children()) {
        const bool is_point =
            child->name().rfind("ControlPoint", 0) == 0 && child->GetComponent<BezierControlPoint>();
        if (is_point)
            survivors.push_back(child->transform());
        else
            doomed.push_back(child.get());
    }
    // The two-digit padding makes name order match point order up to 99: "ControlPoint02" sorts
    // before "ControlPoint10". Surplus objects are then dropped from the high end.
    std::sort(survivors.begin(), survivors.end(), [](const engine::Transform* a, const engine::Transform* b) {
        return a->gameObject()->name() < b->gameObject()->name();
    });
    while (survivors.size() > wanted) {
        doomed.push_back(survivors.back()->gameObject());
        survivors.pop_back();
    }
    for (engine::GameObject* object : doomed)
        engine::Object::DestroyImmediate(object);
    m_transforms.clear();
    for (engine::Transform* point : survivors)
        m_transforms.emplace_back(point);
    for (size_t k = m_transforms.size(); k < wanted; ++k) {
        engine::GameObject* child = gameObject()->CreateChild(ControlPointName(static_cast<int>(k)));
        engine::Transform* point = child->transform();
        point->set_localPosition(engine::Vector3());
        point->set_localRotation(engine::Quaternion::identity());
        point->set_localScale(engine::Vector3(1, 1, 1));
        child->AddComponent<BezierControlPoint>()->set_BezierPath(this);
        m_transforms.emplace_back(point);
    }
}

// The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so start 0, control 10 and end
// 10 give 7.5.
engine::Vector3 BezierPath::bezier_interpolate(const engine::Vector3& start, const engine::Vector3& end,
                                               const engine::Vector3& control, float t) {
    const float u = 1.0f - t;
    return start * (u * u) + control * (2.0f * u * t) + end * (t * t);
}

// The derivative of bezier_interpolate: twice (control - start) at t = 0 and twice (end - control)
// at t = 1. It is not normalised; face_direction needs only where it points.
engine::Vector3 BezierPath::bezier_direction(const engine::Vector3& start, const engine::Vector3& end,
                                             const engine::Vector3& control, float t) {
    return (start * 2.0f - control * 4.0f + end * 2.0f) * t + control * 2.0f - start * 2.0f;
}

void BezierPath::set_trail(bool on) {
    engine::ParticleSystem* trail = trailFX.get();
    if (!trail)
        return;
    if (on)
        trail->Play();
    else
        trail->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}
