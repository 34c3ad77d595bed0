#pragma once
#include <array>
#include <string>

#include "app/gui/GUIPopup.h"
#include "daily/piggy/PiggyBankManager.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine
class WidgetPlayerResource;

/// One reward the bank pays besides its content: its icon and amount.
struct PigRewardSlot {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::UISprite> icon;
    engine::Handle<engine::UILabel> amount;
};

/// The piggy bank dialog: what the bank holds and everything its break pays, the break button with its
/// price ("Free" by VIP, "Break $" and the price, or "No Coins!"/"No Cash!" when empty) and the bank's
/// fill state. A break pays at once; its coins and premium currency fly from the pig to the dialog's
/// counters, and the dialog stays locked until they have landed.
class PiggyBankDialog : public GUIPopup {
    DECLARE_COMPONENT(PiggyBankDialog)
public:
    /// How long the dialog stays locked after the last fly-off has landed (or after a break without one).
    static constexpr float LOCK_SECONDS = 0.5f;

    engine::Handle<engine::UISprite> sprite_CoinIcon;
    engine::Handle<engine::UILabel> label_SavedCoinAmount;
    engine::Handle<engine::UILabel> label_Capacity;
    engine::Handle<engine::UIButton> button_Break;
    engine::Handle<engine::UILabel> label_Price;
    std::array<PigRewardSlot, 4> rewardItems;
    engine::Handle<engine::UIButton> button_PrimaryCurrency;
    engine::Handle<engine::UIButton> button_PremiumCurrency;
    engine::Handle<engine::GameObject> mediumAmountCoin, largeAmountCoin, mediumAmountCash, largeAmountCash;
    engine::Handle<engine::UILabel> label_Gain;
    /// Where the pay-out's fly-offs start, and the counters they land on.
    engine::Handle<engine::Transform> coinFlyoffStartLocation;
    engine::Handle<WidgetPlayerResource> widgetPrimary;
    engine::Handle<WidgetPlayerResource> widgetPremium;
    engine::Handle<engine::Transform> window;

    void Show(Callback onHide);
    void HideGUIPopup(Callback onHideComplete) override;
    void GUIShowComplete() override;
    void GUIHideComplete() override;
    void UpdatePiggyBankDisplay();
    void UpdateReward();
    void SetLockState(bool isLock);
    bool IsLocked() const { return m_locked; }

    /// " {0:N0}": a leading blank and thousands separators.
    static std::string AmountText(int amount);
    /// The break button's text for the current bank.
    static std::string PriceText();
    /// The icon of a resource in the dialog.
    static std::string IconOf(PlayerResourceType type);

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void OnBreakClick();
    void OnBroken(const PiggyBankManager::Payout& payout);
    /// Flies the pay-out's coins and premium currency; answers the seconds until the last lands.
    float FlyPayout(const PiggyBankManager::Payout& payout);
    void ActuateCounters(bool on);
    engine::Routine UnlockLater(float seconds);
    bool m_locked = false;
};
