#pragma once
#include <cmath>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

/// Base of the tweener components: animate one property of their object from `from` to `to` over
/// `duration` seconds after `delay`, forwards or in reverse, once, looping or ping-ponging. A tweener
/// plays while enabled; a Once tweener disables itself at the end and raises `onFinished`. By default it
/// runs on unscaled time (`ignoreTimeScale`), as UI animation keeps playing while the game is paused.
class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    Ease method = Ease::Linear;
    /// Applied after the ease when it has keys.
    AnimationCurve animationCurve;
    Style style = Style::Once;
    float delay = 0.0f;
    float duration = 1.0f;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    Event<> onFinished;

    void Update() override;

    /// Plays forwards (true) or in reverse from where it stands; enables the tweener.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Reverses the direction of play.
    void Toggle();
    /// Back to the start of the current direction (factor 0 forwards, 1 in reverse), shown at once.
    void ResetToBeginning();
    /// Shows the tween at `factor` (0..1) now; `finished` tells subclasses it is the end.
    void Sample(float factor, bool finished);

    float tweenFactor() const { return m_factor; }
    void set_tweenFactor(float f);
    Direction direction() const {
        return m_amount_per_delta < 0.0f ? Direction::Reverse : Direction::Forward;
    }
    float amountPerDelta() const;

    /// The tweener raising `onFinished`, else null.
    static UITweener* current() { return s_current; }

    /// Finds or adds a T on `go`, set to play from its current value over `duration` (the caller sets `to`).
    template <class T>
    static T* Begin(GameObject* go, float duration, float delay = 0.0f) {
        static_assert(std::is_base_of_v<UITweener, T>);
        if (!go)
            return nullptr;
        T* comp = go->GetComponent<T>();
        if (!comp)
            comp = go->AddComponent<T>();
        comp->m_started = false;
        comp->duration = duration;
        comp->delay = delay;
        comp->m_factor = 0.0f;
        comp->m_amount_per_delta = std::fabs(comp->amountPerDelta());
        comp->style = Style::Once;
        comp->animationCurve = AnimationCurve();
        comp->SetStartToCurrentValue();
        comp->set_enabled(true);
        return comp;
    }

    /// Sets `from` (or `to`) to the property's present value.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

protected:
    /// Shows the property at eased factor `factor`.
    virtual void OnUpdate(float factor, bool finished) = 0;

private:
    float m_factor = 0.0f;
    // Rate of the factor per second, signed by direction; refreshed lazily when `duration` changes.
    mutable float m_amount_per_delta = 1000.0f;
    mutable float m_duration_used = 0.0f;
    double m_start_time = 0.0;
    bool m_started = false;
    static UITweener* s_current;
};

}  // namespace engine
