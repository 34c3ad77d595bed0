#pragma once
#include <functional>
#include <string>

#include "engine/core/Log.h"

/// The toasts the store shows ("6" purchase failed, "8" no video, "2" no premium currency). The toasts
/// sit on the HUD's floor above the store, so the composition root installs the way to them at start.
class StoreToasts {
public:
    static inline std::function<void(const std::string&)> show;
    /// Opens the out-of-premium-currency dialog (argument: opened from the shop).
    static inline std::function<void(bool)> showNotEnoughCash;

    static void Show(const std::string& id) {
        if (show)
            show(id);
        else
            engine::Log::Warning("StoreToasts: no toasts installed for \"" + id + "\"");
    }
    static void ShowNotEnoughCash(bool fromShop) {
        if (showNotEnoughCash)
            showNotEnoughCash(fromShop);
        else
            Show("2");
    }
    static void ResetStatics() {
        show = nullptr;
        showNotEnoughCash = nullptr;
    }
};
