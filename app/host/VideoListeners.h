#pragma once
#include "app/host/Platform.h"

/// The host bridge's three single-slot video listeners (success, fail, skip), set for one asking
/// object just before it requests a video. Each slot calls the owner's handler through a handle, so a
/// slot whose owner is gone does nothing; a later request overwrites all three.
struct VideoListeners {
    template <class T>
    static void Bind(T* owner, void (T::*onSuccess)(), void (T::*onFail)(), void (T::*onSkip)()) {
        const engine::Handle<T> self(owner);
        auto slot = [self](void (T::*handler)()) {
            return [self, handler] {
                if (T* o = self.get())
                    (o->*handler)();
            };
        };
        Platform::OnVideoAdsSuccessEventOnce = slot(onSuccess);
        Platform::OnVideoAdsFailEventOnce = slot(onFail);
        Platform::OnVideoAdsSkippedEventOnce = slot(onSkip);
    }

    /// Empties all three slots (each listener does so when it runs).
    static void Clear() {
        Platform::OnVideoAdsSuccessEventOnce = nullptr;
        Platform::OnVideoAdsFailEventOnce = nullptr;
        Platform::OnVideoAdsSkippedEventOnce = nullptr;
    }
};
