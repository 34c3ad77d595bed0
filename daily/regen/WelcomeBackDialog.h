#pragma once
#include <string>

#include "app/gui/GUIPopup.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

/// The dialog that greets a returning player with the coins regenerated while away: it shows the amount
/// and the regeneration rates, and offers the coins doubled by a video or tripled for premium currency
/// (more than 10 coins), or 20 extra coins by a video, the welcome pack or the shop (10 or fewer). It
/// pays exactly once: a completed video (through the reward popup), the triple purchase, or the plain
/// amount when it closes without either. An amount shown and not yet paid is kept in the save, so a
/// pause and a kill before the dialog closes do not lose it.
class WelcomeBackDialog : public GUIPopup {
    DECLARE_COMPONENT(WelcomeBackDialog)
public:
    enum class ActiveItem {
        Invalid = 0,
        SeasonalContent = 1,
        NewPrizelineContent = 2,
        SpecialPacks = 3,
        FortuneWheelVideo = 4,
        PrimaryCurrencyVideo = 5,
        PrimaryCurrencyOfferwall = 7,
        PremiumCurrencyOfferwall = 8,
        CraftingEvent = 11,
        SweepstakesOffer = 12,
    };

    /// Coins above which the dialog offers doubling and tripling.
    static constexpr int SMALL_AMOUNT = 10;
    static constexpr float HELP_SECONDS = 0.3f;
    static constexpr float HIDE_SECONDS = 0.4f;
    /// Coins shown and not yet paid (save int).
    static constexpr const char* UNCLAIMED_COINS_SAVE_KEY = "WelcomeBackDialog::UnclaimedCoins";
    static constexpr const char* KEY_COMPENSATION_TEXT =
        "Sorry, after a period of testing we removed the key system, this is to compensate you.";

    /// Raised with ("Welcomback", Invalid) each time the dialog shows.
    static inline engine::Event<std::string, ActiveItem> on_welcome_back_displayed_event;

    // Scene parts.
    engine::Handle<engine::Transform> window;
    engine::Handle<engine::GameObject> maxRegen;
    engine::Handle<engine::GameObject> coinRegenAmount;
    engine::Handle<engine::UILabel> label_RegAmount;
    engine::Handle<engine::UIButton> button_FreeCoin;
    engine::Handle<engine::UIButton> button_Shop;
    engine::Handle<engine::UIButton> button_WelcomePack;
    engine::Handle<engine::UIButton> button_DoubleCoin;
    engine::Handle<engine::UIButton> button_TriplePurchase;
    engine::Handle<engine::UILabel> label_ExtraCoinReward;
    engine::Handle<engine::UILabel> label_purchasePirce;
    engine::Handle<engine::GameObject> mask;
    engine::Handle<engine::Transform> helperWindow;
    engine::Handle<engine::UIButton> button_Helper;
    engine::Handle<engine::UIButton> button_CloseHelperWindow;
    engine::Handle<engine::UILabel> label_offline_regen_rate;
    engine::Handle<engine::UILabel> label_online_regen_rate;
    engine::Handle<engine::UILabel> label_regen_limit;

    int extraCoinReawrdAmount = 20;
    int tripleReawrdPurchasePrice = 10;

    /// Shows the coins earned away (not yet in the wallet) together with any amount an earlier start
    /// showed and did not pay, within the regeneration limit.
    void Show(int regenAmount);
    /// Fills the texts and chooses the offers for `regenedCoins`.
    void UpdateRegenWhileOfflineInfo(int regenedCoins);
    /// Closes the dialog; the plain amount is paid unless a video or the purchase paid already.
    void HideGUIPopup(Callback onHideComplete) override;
    /// The hide has ended: the compensations follow, then the window scales out, and then the saved
    /// celebration commands resume (once per showing).
    void GUIHideComplete() override;

    int RegenAmount() const { return offlineRegenAmount; }
    bool AlreadyClaimedReward() const { return alreadyClaimedReward; }

    // The player's choices (bound to the buttons).
    void OnHelperButtonClick();
    void OnHelperBackButtonClick();
    void OnWatchVideoForFreeCoinButtonClick();
    void OnWatchVideoForDoubleRewardButtonClick();
    void OnPurchaseTripleReawrdButtonClick();
    void OnShopButtonClick();
    void OnWelcomePackButtonClick();
    void OnVideoSuccessListener();
    void OnVideoFailedListener();
    void OnVideoSkipListener();

    /// The coins an earlier start showed and did not pay (0 when none).
    static int UnclaimedCoins();

    /// Text of a rate in seconds: up to 60 as seconds, above as minutes ("1.5 Minutes").
    static std::string OfflineRateText(int seconds);
    static std::string LimitText(int limit);

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void RequestVideo(bool doubleMode, const char* tag);
    void MarkClaimed();
    static void StoreUnclaimed(int coins);
    void FinishHide();
    void OnWelcomePackPurchaseSuccessListener();
    static void RunKeyCompensation(Callback onComplete);

    bool doubleCoinMode = false;
    int offlineRegenAmount = 0;
    bool alreadyClaimedReward = false;
    /// Set from the end of the hide until the window has scaled out.
    bool m_finishing_hide = false;
};
