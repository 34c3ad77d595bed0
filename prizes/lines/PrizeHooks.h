#pragma once
#include <functional>
#include <string>

/// What the prize lines ask of the floors above them (toasts, rewarded videos), installed by the
/// composition root at start-up. Without an installed hook a request does nothing.
struct PrizeHooks {
    /// Shows a toast by id ("2": not enough premium currency, "8": no video).
    static inline std::function<void(const std::string&)> show_toast;
    /// Requests a rewarded video for a placement with an analytics tag; the host's single-slot
    /// listeners answer.
    static inline std::function<void(int, const std::string&)> show_video;

    static void Toast(const std::string& id) {
        if (show_toast)
            show_toast(id);
    }
    static void Video(int placement, const std::string& tag) {
        if (show_video)
            show_video(placement, tag);
    }
};
