#include "hud/toasts/ToastBase.h"

#include <utility>

#include "app/widgets/TweenHelper.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "hud/paths/TweenerHandles.h"

void ToastBase::Awake() {
    m_transform = transform();
}

void ToastBase::OnEnable() {
    // A paused toast that comes back keeps waiting for its unpause. Not while its show tweens play:
    // the countdown begins only when they have ended.
    if (m_pause_requests > 0 && !m_is_tweening)
        start_waiting();
}

void ToastBase::OnCloned() {
    // A copy shares no routine or finish callback with its original.
    m_waiting = {};
    m_pending_show = {};
    m_pending_dismiss = {};
}

void ToastBase::ResetStatics() {
    on_show_tweens_finished_event.Clear();
    on_dismiss_tweens_finished_event.Clear();
    on_toast_click_event.Clear();
}

void ToastBase::setup() {
    m_current_priority = fetch_priority();
}

void ToastBase::show(float wait_duration) {
    m_remaining_wait = wait_duration;
    StopAllCoroutines();
    // A dismiss still under way must not hide the toast shown now.
    drop(m_pending_dismiss);
    TweenHelper::set_tweens_enabled(TweenerHandles::Live(m_outro_tweens), false);
    play_show_tweens();
}

void ToastBase::play_show_tweens() {
    m_is_tweening = true;  // before the activation, so that it starts no countdown
    gameObject()->SetActive(true);
    if (engine::UISprite* flash = m_flash_timer.get())
        flash->set_alpha(0.0f);
    engine::UITweener* longest = TweenHelper::play_tweens(TweenerHandles::Live(m_tweens), true, true);
    if (!longest)
        return;  // no show tweens: the toast stays shown and no countdown starts
    await_finish(longest, &ToastBase::m_pending_show, &ToastBase::on_show_tweens_finished);
}

void ToastBase::on_show_tweens_finished() {
    start_waiting();
    on_show_tweens_finished_event.Raise(this);
    m_is_tweening = false;
}

void ToastBase::start_waiting() {
    // One countdown at a time, or the wait would run out twice as fast and dismiss twice.
    if (m_waiting.IsRunning() || !gameObject()->activeInHierarchy())
        return;
    m_waiting = StartCoroutine(waiting_routine(), "ToastBase.waiting_routine");
}

engine::Routine ToastBase::waiting_routine() {
    bool counting = false;
    while (true) {
        while (m_pause_requests > 0)
            co_await engine::NextFrame{};
        if (counting) {
            m_remaining_wait -= WAIT_INTERVAL;
            on_wait();
        }
        if (m_remaining_wait <= 0.0f) {
            dismiss();
            co_return;
        }
        co_await engine::WaitForSeconds{WAIT_INTERVAL};
        counting = true;
    }
}

void ToastBase::dismiss() {
    m_pause_requests = 0;
    m_waiting.Stop();
    refresh_tweens();
    drop(m_pending_show);
    const UIHelper::Tweeners outro = TweenerHandles::Live(m_outro_tweens);
    engine::UITweener* longest = outro.empty()
                                     ? TweenHelper::play_tweens(TweenerHandles::Live(m_tweens), false, false)
                                     : TweenHelper::play_tweens(outro, true, false);
    if (!longest)
        return;  // nothing to play: the toast stays shown
    await_finish(longest, &ToastBase::m_pending_dismiss, &ToastBase::on_dismiss_tweens_finished);
}

void ToastBase::on_dismiss_tweens_finished() {
    gameObject()->SetActive(false);
    const UIHelper::Tweeners outro = TweenerHandles::Live(m_outro_tweens);
    if (!outro.empty()) {
        TweenHelper::reset_tweens(outro);
        TweenHelper::reset_tweens(TweenerHandles::Live(m_tweens));
        TweenHelper::set_tweens_enabled(outro, false);
    }
    on_dismiss_tweens_finished_event.Raise(this);
    if (onHideTweenFinishedEvent.empty())
        return;
    engine::Event<> callbacks = std::move(onHideTweenFinishedEvent);
    onHideTweenFinishedEvent.Clear();
    callbacks.Raise();
}

void ToastBase::on_click() {
    on_toast_click_event.Raise(this);
    if (m_dismiss_on_click)
        dismiss();
}

void ToastBase::await_finish(engine::UITweener* tweener, PendingFinish ToastBase::*slot,
                             void (ToastBase::*callback)()) {
    drop(this->*slot);
    if (!tweener->enabled()) {
        // It ended inside its play call (no duration): its finish has already been raised.
        (this->*callback)();
        return;
    }
    engine::Handle<ToastBase> self(this);
    PendingFinish& pending = this->*slot;
    pending.tweener = tweener;
    pending.key = tweener->onFinished.Add([self, slot, callback] {
        ToastBase* toast = self.get();
        if (!toast)
            return;
        drop(toast->*slot);
        (toast->*callback)();
    });
}

void ToastBase::drop(PendingFinish& pending) {
    if (engine::UITweener* tweener = pending.tweener.get())
        tweener->onFinished.Remove(pending.key);
    pending = {};
}
