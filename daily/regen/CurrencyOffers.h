#pragma once
#include <functional>
#include <string>

#include "data/progression/PlayerResourceType.h"
#include "data/rows/IncentVideoPlacement.h"
#include "data/rows/ShopDataType.h"
#include "engine/core/Event.h"

/// What the welcome-back and out-of-currency dialogs offer that the store fulfils: rewarded videos, the
/// reward popup, the shop's tabs and the welcome pack. The composition root installs the store's
/// answers at start-up; every hook left unset falls back to what the game can do without a store (no
/// welcome pack, the video table for placements, the host bridge for videos, a direct grant for a
/// reward). The callers set the bridge's single-slot video listeners themselves.
struct CurrencyOffers {
    using Action = std::function<void()>;

    /// Whether the video table has the placement.
    static inline std::function<bool(IncentVideoPlacement)> placementAvailable;
    /// Whether the host has a video ready.
    static inline std::function<bool()> videoReady;
    /// Requests a video for the placement with an analytics tag.
    static inline std::function<void(IncentVideoPlacement, const std::string&)> requestVideo;
    /// Shows the reward popup for a resource; the popup grants it when it hides.
    static inline std::function<void(PlayerResourceType, int, bool)> showReward;
    /// Opens the shop on a tab.
    static inline std::function<void(ShopDataType)> openShop;
    /// Scrolls an open shop to its premium rows.
    static inline std::function<void()> scrollShopToCash;
    /// Whether the welcome pack can be bought now.
    static inline std::function<bool()> welcomePackAvailable;
    /// Opens the welcome pack's offer dialog; the action runs when it hides.
    static inline std::function<void(Action)> showWelcomePack;
    /// Shows a system message by its toast id ("2": the premium currency is short, "6": no network).
    static inline std::function<void(const std::string&)> toast;
    /// Raised when the welcome pack has been bought.
    static inline engine::Event<> on_welcome_pack_purchased_event;

    static bool PlacementAvailable(IncentVideoPlacement placement);
    static bool VideoReady();
    static void RequestVideo(IncentVideoPlacement placement, const std::string& tag);
    static void ShowReward(PlayerResourceType type, int amount, bool doubled);
    static void OpenShop(ShopDataType tab);
    static void ScrollShopToCash();
    static void ShowToast(const std::string& id);
    static void ShowNotEnoughPremium() { ShowToast("2"); }
    static bool WelcomePackAvailable();
    /// False when no welcome pack dialog is installed (the action then runs at once).
    static bool ShowWelcomePack(Action onHide);

    /// Drops every installed hook and listener (a new run in the same process).
    static void Reset();
};
