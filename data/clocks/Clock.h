#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/framework/time/IClock.h"

/// A hierarchical game clock: advancing a clock advances its children by its own scaled delta, so
/// scales multiply down the tree and a paused clock stops its whole subtree. Its state can be
/// saved in the save record's typed store under a key base. Timers can count its time (IClock).
///
/// Parent and child links do not own: a clock that is destroyed leaves its parent and releases its
/// children, so no clock is left pointing at it. Clocks are not copyable for the same reason.
class Clock : public IClock {
public:
    static constexpr const char* TIME_SAVE_KEY_SUFFIX = "_TIME";
    static constexpr const char* MIN_CLAMP_SAVE_KEY_SUFFIX = "_MIN";
    static constexpr const char* MAX_CLAMP_SAVE_KEY_SUFFIX = "_MAX";
    static constexpr const char* TIME_SCALE_SAVE_KEY_SUFFIX = "_SCALE";
    static constexpr const char* PAUSED_SAVE_KEY_SUFFIX = "_PAUSED";

    Clock() = default;
    ~Clock() override;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    /// Resets the state, stores the key base and, with a parent, becomes its child. Links from an
    /// earlier `init` are dropped first.
    void init(std::string save_key_base, Clock* parent = nullptr);
    /// Moves `child` under this clock. Nothing for none, for this clock, for a child already here,
    /// or for an ancestor of this clock (that would make a loop).
    void add_child(Clock* child);
    /// Takes `child` out of this clock's children and clears its parent.
    void remove_child(Clock* child);
    /// With a parent: hands every child to it in order, then leaves it. Without one: keeps the children.
    void shutdown();

    /// Counts a tick and adds the scaled delta, then advances every child by that scaled delta.
    /// A paused clock neither ticks nor adds time, and its subtree reports a delta of 0 so timers on
    /// it stand still. The clamp values are kept but do not limit the delta.
    void advance_time(float delta_seconds);

    /// Writes the state under the key base (nothing without a key base or a loaded save record).
    void save() const;
    /// Reads the state back; missing keys give 0, 0, 1, 1 and not paused.
    void load();

    float DeltaTime() const override { return m_delta_time; }
    void set_DeltaTime(float value) { m_delta_time = value; }
    std::uint32_t Ticks() const { return m_ticks; }
    void set_Ticks(std::uint32_t value) { m_ticks = value; }
    float TimeInSeconds() const { return m_time_in_seconds; }
    void set_TimeInSeconds(float value) { m_time_in_seconds = value; }
    float DeltaTimeMinClamp() const { return m_delta_time_min_clamp; }
    void set_DeltaTimeMinClamp(float value) { m_delta_time_min_clamp = value; }
    float DeltaTimeMaxClamp() const { return m_delta_time_max_clamp; }
    void set_DeltaTimeMaxClamp(float value) { m_delta_time_max_clamp = value; }
    float TimeScale() const { return m_time_scale; }
    void set_TimeScale(float value) { m_time_scale = value; }
    bool IsPaused() const { return m_is_paused; }
    void set_IsPaused(bool value) { m_is_paused = value; }

    Clock* parent() const { return m_parent; }
    const std::vector<Clock*>& children() const { return m_children; }
    const std::string& save_key_base() const { return m_save_key_base; }
    bool initialized() const { return m_initialized; }

private:
    bool is_ancestor_or_self(const Clock* clock) const;
    void detach_links();
    void stop_subtree_delta();

    Clock* m_parent = nullptr;
    std::vector<Clock*> m_children;
    std::string m_save_key_base;
    bool m_initialized = false;
    std::uint32_t m_ticks = 0;
    float m_time_in_seconds = 0.0f;
    float m_delta_time = 0.0f;
    float m_delta_time_min_clamp = 0.0f;
    float m_delta_time_max_clamp = 0.0f;
    float m_time_scale = 1.0f;
    bool m_is_paused = false;
};
