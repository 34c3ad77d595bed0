#pragma once
#include "app/framework/resources/ResourceID.h"
#include "engine/core/Core.h"
#include "hud/paths/Choreography.h"

/// The layer panel a fly-off is shown on.
enum class FlyoffDepth { Invalid = 0, Screens = 1, Popups = 2 };

/// One flying gain: a choreography (icon, path to a counter, show and land tweens) that the fly-off
/// manager pools per resource. It keeps the completion listeners of the request it flies for, so a
/// fly-off restarted for another request first completes the earlier one.
class FlyoffBase : public Choreography {
    DECLARE_COMPONENT(FlyoffBase)
public:
    using Choreography::play;

    FlyoffDepth m_depth = FlyoffDepth::Screens;
    /// Raised when this fly-off finishes; the manager clears it before every play.
    engine::Event<> on_dismiss_event;
    ResourceID m_resource_id;

    static inline engine::Event<FlyoffBase*> s_on_show_event;
    static inline engine::Event<FlyoffBase*> s_on_dismiss_event;

    void play(Options options) override;
    void on_show() override;
    bool on_finished() override;
    /// One fly-off's time from play to finish, from its current options (the template's when idle).
    float Duration() const { return calculate_duration(m_options); }
    void clear_listeners() { on_dismiss_event.Clear(); }
    FlyoffDepth Depth() const { return m_depth; }
    const ResourceID& GetResourceID() const { return m_resource_id; }
    void set_ResourceID(const ResourceID& id) { m_resource_id = id; }
    /// Runs the path-arrival listeners of the request in flight when its path has not arrived yet (the
    /// fly-off is about to be restarted for another request); nothing otherwise.
    void complete_pending_request();
    /// True from a play until its path has arrived (or its request was completed early).
    bool RequestPending() const { return !m_request_listeners.empty(); }

    static void ResetStatics();

private:
    BezierCallbacks m_request_listeners;
};

/// A text fly-off that rises: it flies its template path, or the same path shifted to end where it
/// starts when its destination lies at or below its origin.
class FlyoffTextUp : public FlyoffBase {
    DECLARE_COMPONENT(FlyoffTextUp)
public:
    using FlyoffBase::play;
    void play(Options options) override;

    const std::vector<engine::Vector3>& DefaultPath() const { return m_path_default; }
    const std::vector<engine::Vector3>& ShiftedPath() const { return m_path_shifted; }

protected:
    /// Whether this kind flies the shifted path for a destination at `end_y` and an origin at
    /// `origin_y` (world heights).
    virtual bool UsesShiftedPath(float end_y, float origin_y) const { return end_y <= origin_y; }

private:
    std::vector<engine::Vector3> m_path_default;
    std::vector<engine::Vector3> m_path_shifted;
};

/// A text fly-off that falls: the shifted path when the destination lies at or above its origin.
class FlyoffTextDown : public FlyoffTextUp {
    DECLARE_COMPONENT(FlyoffTextDown)

protected:
    bool UsesShiftedPath(float end_y, float origin_y) const override { return end_y >= origin_y; }
};
