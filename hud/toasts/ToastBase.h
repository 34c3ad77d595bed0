#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "hud/toasts/ToastManager.h"

namespace engine {
class UISprite;
class UITweener;
}  // namespace engine

/// The animated toast element: plays its show tweens, waits (counting down in quarter seconds of game
/// time, standing still while paused), then plays its dismiss tweens and hides; each step is reported
/// through events. Pause requests nest: a counter that never goes below 0.
class ToastBase : public engine::Component {
    DECLARE_COMPONENT(ToastBase)

public:
    using Tweeners = std::vector<engine::Handle<engine::UITweener>>;

    static constexpr float WAIT_INTERVAL = 0.25f;

    std::string m_identifier = "Unknown";
    ToastManager::Side m_side = ToastManager::Side::Invalid;
    int m_priority = 0;
    bool m_dismiss_by_popup = true;
    bool m_dismiss_on_click = true;
    bool m_ignore_cooldown = false;
    /// The show tweens; played backwards to dismiss when there are no outro tweens.
    Tweeners m_tweens;
    Tweeners m_outro_tweens;
    engine::Handle<engine::UISprite> m_flash_timer;
    engine::Handle<engine::Transform> m_transform;
    float m_remaining_wait = 0.0f;

    /// One-shot: the callbacks run at the end of the next dismiss and are then dropped.
    engine::Event<> onHideTweenFinishedEvent;

    static inline engine::Event<ToastBase*> on_show_tweens_finished_event;
    static inline engine::Event<ToastBase*> on_dismiss_tweens_finished_event;
    static inline engine::Event<ToastBase*> on_toast_click_event;

    void Awake() override;
    void OnEnable() override;
    void OnCloned() override;

    virtual void setup();
    virtual int fetch_priority() const { return m_priority; }
    virtual bool is_relevant() const { return false; }
    virtual void dismiss();
    void hide() { dismiss(); }
    virtual void on_click();
    virtual void on_show_tweens_finished();
    /// Shows the toast from the beginning whatever its state; a wait of 0 or less dismisses as soon as
    /// the show tweens end (unless paused).
    virtual void show(float wait_duration);
    virtual void on_dismiss_tweens_finished();
    virtual void on_wait() {}
    virtual void refresh_tweens() {}

    void pause() { ++m_pause_requests; }
    void unpause() {
        if (m_pause_requests > 0)
            --m_pause_requests;
    }
    int PauseRequests() const { return m_pause_requests; }

    const std::string& Identifier() const { return m_identifier; }
    bool DismissByPopup() const { return m_dismiss_by_popup; }
    bool IgnoreCooldown() const { return m_ignore_cooldown; }
    ToastManager::Side Side() const { return m_side; }
    int Priority() const { return m_current_priority; }
    bool IsTweening() const { return m_is_tweening; }
    /// The countdown (or its paused wait) is running.
    bool IsWaiting() const { return m_waiting.IsRunning(); }

    static void ResetStatics();

private:
    /// A finish callback put on one tweener, so that it can be taken off again.
    struct PendingFinish {
        engine::Handle<engine::UITweener> tweener;
        engine::ListenerKey key;
    };

    void play_show_tweens();
    void start_waiting();
    engine::Routine waiting_routine();
    /// Puts `callback` on the finish list of `tweener` in the slot `pending`; it runs once.
    void await_finish(engine::UITweener* tweener, PendingFinish ToastBase::*slot,
                      void (ToastBase::*callback)());
    static void drop(PendingFinish& pending);

    int m_pause_requests = 0;
    int m_current_priority = 0;
    bool m_is_tweening = false;
    engine::RoutineHandle m_waiting;
    PendingFinish m_pending_show;
    PendingFinish m_pending_dismiss;
};
