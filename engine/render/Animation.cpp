/*
 * Keeps a list of named clip states and moves the enabled ones forward each frame. Update passes
 * the frame's delta to Advance, which calls AdvanceState for each enabled state; that samples the
 * clip onto the object, fires the events crossed by the step and reports the end of a pass. Events
 * and end notices call out to receivers and listeners that may change the list, so states are
 * addressed by index and checked again after such calls. Play only marks a state as running; the
 * pose changes on the next advance or Sample.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

// The clip's wrap mode is copied here, so changing it on the clip later does not affect an
// existing state.
AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : m_name(std::move(name)), m_clip(std::move(clip)) {
    if (m_clip)
        wrapMode = m_clip->wrapMode;
}

// Not wrapped to 0..1: a ping-pong state at 3 seconds of a 2-second clip gives 1.5. An empty or
// zero-length clip gives 0.
float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

void AnimationState::set_normalizedTime(float t) {
    time = t * length();
}

void Animation::Awake() {
    EnsureDefaultState();
}

void Animation::OnEnable() {
    EnsureDefaultState();
    if (playAutomatically && clip)
        Play();
}

void Animation::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// The lookup is by name only, so a state already registered under the default clip's name is kept
// even if it holds another clip.
void Animation::EnsureDefaultState() {
    if (clip && !GetState(clip->name()))
        AddClip(clip);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
    if (!c) {
        Log::Warning("Animation: AddClip with no clip ignored");
        return;
    }
    if (name.empty())
        name = c->name();
    for (auto& s : m_states) {
        if (s.name() == name) {
            // The replacement is a new state: time, speed and wrap mode are reset, and it is not
            // playing even if the old one was.
            s = AnimationState(name, std::move(c));
            return;
        }
    }
    // Growing the vector can move the states, so pointers from GetState must not be kept across
    // AddClip.
    m_states.emplace_back(std::move(name), std::move(c));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(m_states, [&](const AnimationState& s) { return s.name() == name; });
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : m_states)
        if (s.name() == name)
            return &s;
    return nullptr;
}

bool Animation::Play() {
    EnsureDefaultState();
    return clip ? Play(clip->name()) : false;
}

bool Animation::Play(const std::string& name) {
    // Must run before the lookup, since adding the default state could invalidate the target
    // pointer.
    EnsureDefaultState();
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation: the state '" + name + "' could not be played because it was not found");
        return false;
    }
    for (auto& s : m_states) {
        if (&s != target && s.enabled) {
            s.enabled = false;
            s.time = 0.0f;
        }
    }
    if (!target->enabled) {
        target->enabled = true;
        // Lets events at the starting time fire on the first advance, and lets a clamped state
        // report its end again. A state that was already playing skips this, so its events are not
        // repeated.
        target->m_fresh = true;
        target->m_end_raised = false;
        // Backwards playback of a rewound state starts from the end.
        if (target->speed < 0.0f && target->time <= 0.0f)
            target->time = target->length();
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : m_states) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

// Unlike Stop, this leaves playing states enabled, so they carry on from 0.
void Animation::Rewind() {
    for (auto& s : m_states)
        s.time = 0.0f;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name))
        s->time = 0.0f;
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : m_states)
        if (s.name() == name)
            return s.enabled;
    return false;
}

// Only poses the object: time does not move and no events fire. If several states drive the same
// property, the later one in the list wins.
void Animation::Sample() {
    for (const auto& s : m_states) {
        if (!s.enabled || !s.clip())
            continue;
        float len = s.length();
        float t = s.time;
        switch (ModeOf(s)) {
            case WrapMode::Loop:
                t = len > 0.0f ? Mathf::Repeat(t, len) : 0.0f;
                break;
            case WrapMode::PingPong:
                t = len > 0.0f ? Mathf::PingPong(t, len) : 0.0f;
                break;
            default:
                t = Mathf::Clamp(t, 0.0f, len);
                break;
        }
        s.clip()->SampleAnimation(gameObject(), t);
    }
}

void Animation::Sample(const std::string& name, float normalizedTime) {
    if (AnimationState* s = GetState(name); s && s->clip())
        s->clip()->SampleAnimation(gameObject(), normalizedTime * s->length());
}

// The state's own mode comes first, then the component's, and Once when both are Default.
WrapMode Animation::ModeOf(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default)
        return s.wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

void Animation::Advance(float seconds) {
    // The size is read on every pass because a listener called from AdvanceState may add or remove
    // states.
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].enabled)
            AdvanceState(i, seconds);
}

void Animation::AdvanceState(size_t index, float seconds) {
    // Listeners may play, stop or add clips: re-check the state by index after each call out.
    AnimationState& s = m_states[index];
    // A copy of the pointer keeps the clip alive if a listener removes or replaces the state.
    const std::shared_ptr<const AnimationClip> c = s.clip();
    if (!c)
        return;
    const float len = c->length();
    const WrapMode mode = ModeOf(s);
    const bool fresh = s.m_fresh;
    s.m_fresh = false;
    const float from = s.time;
    float to = from + seconds * s.speed;
    const bool forward = s.speed >= 0.0f;

    if (mode == WrapMode::Loop && len > 0.0f && forward) {
        float start = from;
        bool include = fresh;
        // One turn per completed pass. With length 2, a step from 1.5 to 2.5 samples at 2, fires
        // events in (1.5, 2], raises the end, then continues with events in [0, 0.5].
        while (to >= len) {
            c->SampleAnimation(gameObject(), len);
            FireEvents(index, start, len, include);
            RaiseEnd(index);
            // The state may have been stopped, removed or given another clip by a listener; the
            // rest of the step then no longer applies.
            if (index >= m_states.size() || !m_states[index].enabled || m_states[index].clip() != c)
                return;
            to -= len;
            start = 0.0f;
            // Later passes begin exactly at 0, and an event placed there has not fired yet for
            // that pass.
            include = true;
        }
        m_states[index].time = to;
        c->SampleAnimation(gameObject(), to);
        FireEvents(index, start, to, include);
        return;
    }
    // Time is stored unfolded, because the folded value alone would not tell which direction the
    // motion is going. This mode fires no events and raises no end.
    if (mode == WrapMode::PingPong) {
        s.time = to;
        c->SampleAnimation(gameObject(), len > 0.0f ? Mathf::PingPong(to, len) : 0.0f);
        return;
    }
    // Once and ClampForever (and backward loops, which behave as Once backwards).
    bool reached_end = forward ? to >= len : to <= 0.0f;
    float clamped = Mathf::Clamp(to, 0.0f, len);
    c->SampleAnimation(gameObject(), clamped);
    // FireEvents expects the lower time first, so a backward step passes its bounds swapped.
    if (forward)
        FireEvents(index, from, clamped, fresh);
    else
        FireEvents(index, clamped, from, fresh);
    if (index >= m_states.size() || !m_states[index].enabled || m_states[index].clip() != c)
        return;
    AnimationState& after = m_states[index];
    // A clamped state stays enabled and its time keeps running past the end while the pose holds;
    // m_end_raised limits the notice to one.
    after.time = mode == WrapMode::ClampForever ? to : clamped;
    if (!reached_end)
        return;
    if (mode == WrapMode::ClampForever) {
        if (!after.m_end_raised) {
            after.m_end_raised = true;
            RaiseEnd(index);
        }
        return;
    }
    // Disabled and rewound before the notice, so a listener that calls Play on the same name
    // restarts the clip instead of finding it still running.
    after.enabled = false;
    after.time = 0.0f;
    RaiseEnd(index);
}

// Fires events in (from, to], or [from, to] with include_from. Leaving out the lower bound keeps
// an event on the border of two forward steps from firing twice.
void Animation::FireEvents(size_t index, float from, float to, bool include_from) {
    if (index >= m_states.size())
        return;
    std::shared_ptr<const AnimationClip> c = m_states[index].clip();
    if (!c)
        return;
    for (const AnimationEvent& e : c->events()) {
        bool after_start = include_from ? e.time >= from : e.time > from;
        if (!after_start || e.time > to)
            continue;
        for (const auto& component : gameObject()->GetComponents<Component>())
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component))
                receiver->OnAnimationEvent(e);
        on_event.Raise(e);
    }
}

void Animation::RaiseEnd(size_t index) {
    if (index >= m_states.size())
        return;
    // Copied because a receiver may remove the state while the name is still needed.
    const std::string name = m_states[index].name();
    for (const auto& component : gameObject()->GetComponents<Component>())
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component))
            receiver->OnAnimationEnd(name);
    on_clip_end.Raise(name);
}

}  // namespace engine
