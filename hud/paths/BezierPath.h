#pragma once
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Core.h"
#include "hud/paths/BezierCallbacks.h"

namespace engine {
class ParticleSystem;
}

/// Moves a target transform along a smooth curve through a few control points over a duration. The
/// curve runs straight from the first point to the midpoint of the first two, then along quadratic
/// pieces from midpoint to midpoint (each interior point is the control of its piece), then straight
/// to the last point: it passes the first point, every midpoint and the last point, tangent-continuous.
/// Points live in the local space of the path's transform, which the target shares.
class BezierPath : public engine::Component {
    DECLARE_COMPONENT(BezierPath)

public:
    /// A world position given as a transform (read when used) or a fixed point; empty keeps the
    /// template's point.
    using Anchor = std::variant<std::monostate, engine::Handle<engine::Transform>, engine::Vector3>;

    /// Settings of one play; zero, false or empty means "use the path's own value".
    struct Options {
        Anchor Start;
        Anchor End;
        engine::Vector3 JitterStart;
        engine::Vector3 JitterWaypoints;
        engine::Vector3 JitterEnd;
        std::optional<float> T_Start;
        std::optional<float> T_End;
        float Duration = 0.0f;
        /// Re-read `End` whenever the target is on the last curved piece.
        bool IsEndMoving = false;
        /// Mirror the target's local x scale by the direction of travel (no look-at set).
        bool FaceNextPoint = false;
        bool LookAtPath = false;
        BezierCallbacks OnPlayEvent;
        BezierCallbacks OnFinishedEvent;
        /// Straight line from the first to the last point, at constant speed.
        bool justLinear = false;
    };

    static constexpr int DEFAULT_NUM_POINTS = 3;
    static constexpr float FALLBACK_DURATION = 1.0f;

    std::vector<engine::Vector3> m_points;
    std::vector<engine::Handle<engine::Transform>> m_transforms;
    int m_num_points = DEFAULT_NUM_POINTS;
    engine::Handle<engine::Transform> m_target;
    bool m_look_at_path = false;
    float m_duration = 0.0f;
    engine::Vector3 m_jitter_start;
    engine::Vector3 m_jitter_waypoints;
    engine::Vector3 m_jitter_end;
    engine::Handle<engine::ParticleSystem> trailFX;
    Options m_options;

    bool Playing() const { return m_playing; }
    engine::Transform* Target() const { return m_target.get(); }
    void set_Target(engine::Transform* target) { m_target = target; }
    /// The travel time of the current play: the options' when above 0, else the path's own.
    float Duration() const { return m_options.Duration > 0.0f ? m_options.Duration : m_duration; }
    const std::vector<engine::Vector3>& Points() const { return m_points; }
    /// Replaces the points (and their unjittered values) and moves the control-point objects to them.
    void set_Points(std::vector<engine::Vector3> points);

    /// Shows the path, stops its running play and travels from the beginning.
    void play(Options bezier_params);
    /// Takes the options, places the first and last points and puts the target on the first point.
    void reset_to_beginning(Options bezier_params);
    /// Places the target at curve parameter `t` (nothing without a target).
    void evaluate(float t);
    /// The curve point and direction at `raw_t`, in the path's local space.
    void evaluate(float raw_t, engine::Vector3& position, engine::Vector3& direction);
    engine::Vector3 get_position(float t);

    void refresh_start();
    void refresh_end();
    void apply_waypoint_jitter();
    /// Takes the points from the control-point objects' local positions (their rotation and scale are
    /// reset).
    void refresh_points();
    /// Moves the control-point objects to the points.
    void refresh_transforms();
    void validate_jitter();
    /// Rebuilds the control-point children ("ControlPoint00", ...) when they do not match the points.
    void validate_transforms(bool use_transforms);

    static engine::Vector3 bezier_interpolate(const engine::Vector3& start, const engine::Vector3& end,
                                              const engine::Vector3& control, float t);
    static engine::Vector3 bezier_direction(const engine::Vector3& start, const engine::Vector3& end,
                                            const engine::Vector3& control, float t);

private:
    engine::Routine play_routine();
    void finish_play(float t_end);
    /// The point's value before jitter: its control-point object, else the value last written.
    engine::Vector3 unjittered_point(int index) const;
    void remember_unjittered_points();
    /// Draws this play's jitter of the last point (kept for every re-read of it while playing).
    void draw_end_jitter();
    /// Takes the points as they stand as the unjittered ones and moves the control-point objects there.
    void adopt_written_points();
    void apply_anchor(const Anchor& anchor, int index, const engine::Vector3& jitter);
    void set_trail(bool on);
    void face_direction(const engine::Vector3& local_direction);

    std::vector<engine::Vector3> m_unjittered_points;
    engine::Vector3 m_start_jitter_offset;
    engine::Vector3 m_end_jitter_offset;
    bool m_end_jitter_drawn = false;
    /// The points as the path itself last wrote them; anything else in `m_points` came from outside.
    std::vector<engine::Vector3> m_written_points;
    bool m_playing = false;
};
