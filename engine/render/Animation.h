#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/AnimationClip.h"

namespace engine {

/// The play state of one clip inside an `Animation`.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return m_name; }
    const std::shared_ptr<const AnimationClip>& clip() const { return m_clip; }
    float length() const { return m_clip ? m_clip->length() : 0.0f; }
    /// Seconds into the clip (may pass the length for looping and clamped modes).
    float time = 0.0f;
    /// Playback speed; negative plays backwards from the end.
    float speed = 1.0f;
    /// Playing.
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    float normalizedTime() const;
    void set_normalizedTime(float t);

private:
    friend class Animation;
    std::string m_name;
    std::shared_ptr<const AnimationClip> m_clip;
    bool m_fresh = false;  // started this frame: events at its start time fire too
    bool m_end_raised = false;
};

/// Plays named clips on its object: `Play` stops the others and runs one, advancing each frame on game
/// time (or real time with `useUnscaledTime`). Events of the clip go to the object's
/// `AnimationEventReceiver` components and `on_event`; reaching the end of a clip raises `on_clip_end`
/// (once per pass) and the receivers' `OnAnimationEnd`. A clip that plays once samples its last frame,
/// stops and rewinds.
class Animation : public Component {
    DECLARE_COMPONENT(Animation)

public:
    /// The clip `Play()` without a name plays, and `playAutomatically` plays on enable.
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;
    /// Wrap mode of states whose clip leaves it at Default.
    WrapMode wrapMode = WrapMode::Once;
    bool useUnscaledTime = false;

    Event<const AnimationEvent&> on_event;
    Event<const std::string&> on_clip_end;

    /// Adds a clip under a name (its own name when empty); replaces a state of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_states.size()); }
    /// The state of a name, or null.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }
    const std::vector<AnimationState>& states() const { return m_states; }

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Stops every other state and plays this one from its current time (a playing state keeps going).
    /// False (logged) when no state has the name.
    bool Play(const std::string& name);
    /// Stops every state and rewinds it.
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    /// Applies every playing state at its current time now.
    void Sample();
    /// Applies a state at a normalized time (0 start, 1 end) without playing it.
    void Sample(const std::string& name, float normalizedTime);

    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Advances playback by `seconds` (the frame loop calls it with the frame's delta).
    void Advance(float seconds);

private:
    void EnsureDefaultState();
    WrapMode ModeOf(const AnimationState& s) const;
    void AdvanceState(size_t index, float seconds);
    void FireEvents(size_t index, float from, float to, bool include_from);
    void RaiseEnd(size_t index);

    std::vector<AnimationState> m_states;
};

}  // namespace engine
