#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIPage.h"
#include "data/progression/PlayerResourceChangeType.h"
#include "data/progression/PlayerResourceType.h"

namespace engine {
class Tween;
class UIButton;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
class UIWidget;
class ParticleSystem;
}  // namespace engine
class GUIDailyQuestButton;
class GUILevelProgressBar;
class UIFlowLightCtl;
class WidgetPlayerResource;

/// The HUD over the machine: coin and premium-currency counters, the level bar, the VIP icon, the
/// progress of the next free coin, the shake meter, an income label summing recent coin income, the
/// feature buttons that open the other pages, the level-gated left column and a drop-down option panel.
/// It also gives the screen positions that fly-offs, popups and tutorials aim at.
class MainPage : public GUIPage {
    DECLARE_COMPONENT(MainPage)
public:
    /// One shown button of the left column: lower priorities stand higher.
    struct ButtonLocation {
        int priority = 0;
        engine::Handle<engine::Transform> button;
    };
    /// Column priorities of the four level-gated buttons.
    static constexpr int kDailyQuestPriority = 1;
    static constexpr int kPrizePriority = 2;
    static constexpr int kBadgePriority = 3;
    static constexpr int kMachineThemePriority = 5;
    static constexpr int kColumnSlots = 5;
    /// Seconds the income label keeps summing after the last income.
    static constexpr float kIncomeSeconds = 3.0f;
    /// Seconds between a feature button's tap and its page opening (real time).
    static constexpr float kOpenPageDelay = 0.5f;
    static constexpr float kSlideInFromX = -200.0f;
    static constexpr float kSlideInSeconds = 0.3f;
    static constexpr float kPigBounceSeconds = 0.5f;
    static constexpr int kSlotMachineLevel = 6;
    static constexpr float kOptionSetUpY = 224.0f, kOptionOpenY = 29.0f, kOptionClosedY = 600.0f;

    // Anchors.
    engine::Handle<engine::Transform> primaryCurrencyIcon;  // where coin icons land
    engine::Handle<engine::Transform> primaryCurrencyLocation;
    engine::Handle<engine::Transform> premiumCurrencyIconLocation;
    engine::Handle<engine::Transform> shakeButtonLocation;
    engine::Handle<engine::Transform> giantCoinButtonLocation;
    engine::Handle<engine::Transform> coinWallButtonLocation;
    engine::Handle<engine::Transform> coinShowerButtonLocation;
    engine::Handle<engine::Transform> dailyQuestButtonLocation;
    engine::Handle<engine::Transform> piggyBankButtonLocation;
    engine::Handle<engine::Transform> prizeButtonLocation;
    engine::Handle<engine::Transform> badgeButtonLocation;
    engine::Handle<engine::Transform> levelProgressLocation;

    // Counters and displays.
    engine::Handle<GUILevelProgressBar> levelProgressBar;
    engine::Handle<WidgetPlayerResource> widgetPrimary;
    engine::Handle<WidgetPlayerResource> widgetPremium;
    engine::Handle<engine::UILabel> label_CoinIncrement;
    engine::Handle<engine::UIProgressBar> onlineRegenProgress;
    engine::Handle<engine::UISprite> sprite_shakePinterMeter;
    std::array<engine::Handle<engine::ParticleSystem>, 5> shakeParticles;
    engine::Handle<engine::GameObject> sprite_Full;
    engine::Handle<engine::UISprite> sprite_vipIcon;

    // Buttons and their markers.
    engine::Handle<engine::UIButton> button_PrimaryCurrency, button_PremiumCurrency;
    engine::Handle<engine::UIButton> button_Level, button_LevelSecond;
    engine::Handle<engine::UIButton> button_Shake;
    engine::Handle<engine::UIButton> button_PiggyBank;
    engine::Handle<UIFlowLightCtl> piggyBankFlowLightCtrl;
    engine::Handle<engine::UIButton> button_DailyQuest;
    engine::Handle<engine::UILabel> label_ChestCount;
    engine::Handle<engine::GameObject> sceneObject_availabelChest;
    engine::Handle<engine::UILabel> label_DailyQuestTimeRemaining;
    engine::Handle<engine::GameObject> sceneObject_DailyQuestTimer;
    /// The pop-out chest beside the quest button.
    engine::Handle<GUIDailyQuestButton> dailyQuestButton;
    engine::Handle<engine::UIButton> button_Prize;
    engine::Handle<engine::UILabel> label_PrizeQuestCount;
    engine::Handle<engine::GameObject> sceneObject_PrizeQuestCount;
    engine::Handle<engine::UIButton> button_Badge;
    engine::Handle<engine::GameObject> sceneObject_availabelChestBadge;
    engine::Handle<engine::UILabel> label_ChestCountBadge;
    engine::Handle<engine::UIButton> button_MachineTheme;
    engine::Handle<engine::UILabel> label_CachedThemeCount;
    engine::Handle<engine::UIButton> button_Slot;
    engine::Handle<engine::GameObject> sprite_SlotLock;
    engine::Handle<engine::UILabel> label_slotSpinsCount;
    engine::Handle<engine::GameObject> sceneObject_SlotAvailable;
    engine::Handle<engine::UIButton> button_VIP;
    engine::Handle<engine::UIButton> button_RateUs, button_Setting, button_Shop;

    // Option panel.
    engine::Handle<engine::UIButton> button_OpenOption;
    engine::Handle<engine::GameObject> sprite_SlotHint;
    engine::Handle<engine::UIButton> button_CloseOption;
    engine::Handle<engine::GameObject> sprite_Close;
    engine::Handle<engine::UIWidget> sprite_CloseBG;
    engine::Handle<engine::Transform> transform_Option;
    engine::Handle<engine::UIPanel> optionPanel;
    engine::Handle<engine::UIButton> button_Anywhere;

    /// The slide-in promotion group of the left column; it stands on the slot after the last button.
    engine::Handle<engine::Transform> leftBonusButtons;
    std::vector<engine::Handle<engine::Transform>> animationButtonsRight, animationButtonsLeft;
    engine::Handle<engine::ParticleSystem> fx_PrizeButton, fx_BadgeButton, fx_PiggyBank;

    /// Opens the settings dialog; installed by the owner of that dialog (unset: the button only closes
    /// the option panel).
    std::function<void()> openSettings;

    /// The meter's sprite per shake level (index = level).
    std::array<std::string, 4> shake_bar_sprite{"shake_b", "shake_g", "shake_y", "shake_r"};
    float showDuration = 0.5f, showDelay = 0.04f, hideDuration = 0.5f, hideDelay = 0.04f;

    bool IsMainPage() const override { return true; }
    /// Shows the HUD as the current page and refreshes everything on it; the banner ad only when asked.
    void Show(bool showBanner);
    /// `Show(true)`: the on-hide action of every page opened from here.
    void ShowMainPage() { Show(true); }
    /// True once the page's show animation has finished, false again from the start of its hide.
    bool IsShowingAnimationComplete() const { return m_showing_animation_complete; }

    // Anchor positions (local positions of the anchors).
    engine::Vector3 PrimaryCurrencyIconLocation() const;
    engine::Vector3 PremiumCurrencyIconLocation() const;
    engine::Vector3 PrimaryCurrencyLocation() const;
    engine::Vector3 LevelProgressLocation() const;
    engine::Vector3 ShakeButtonLocation() const;
    engine::Vector3 DailyQuestButtonLcoation() const;
    engine::Vector3 PiggyBankButtonLocation() const;
    engine::Transform* PrizeButtonLocation() const { return prizeButtonLocation.get(); }
    engine::Transform* BadgeButtonLocation() const { return badgeButtonLocation.get(); }
    WidgetPlayerResource* WidgetPrimary() const;
    WidgetPlayerResource* WidgetPremium() const;
    /// The counter of `type` on the HUD, or null.
    WidgetPlayerResource* WidgetOf(PlayerResourceType type) const;

    // Level-gated feature buttons (the column ones join the left column when shown).
    void SetDailyQuestButtonState(bool show, bool doAnimation);
    void SetPrizeButtonState(bool show, bool doAnimation);
    void SetBadgeButtonState(bool show, bool doAnimation);
    void SetMachineThemeButtonState(bool show, bool doAnimation);
    void SetPiggyBankButtonState(bool show, bool doAnimation);
    /// Applies the unlock states of the player's progress (level, first prize, badge lock).
    void ApplyUnlockStates(bool doAnimation);
    const std::vector<ButtonLocation>& LeftActivateButtons() const { return leftActivateButtons; }
    const std::vector<float>& LeftButtonYAxis() const { return leftButtonYAxis; }

    // Displays other systems refresh.
    void UpdateQuestTimeRemaining(const std::string& text);
    /// The quest button's count of claimable chests and its timer (once every quest is complete);
    /// the button's first showing introduces it with its tutorial.
    void UpdateDailyQuestButtonState();
    void RefreshCachedThemeCount(int themeCount);
    void UpdatePigDisplayState(bool useFlowLight);
    void UpdateSlotButtonSate();
    void UpdateSlotHint();
    /// The next free coin's progress: 0 at or above the limit (`seconds` -1) or for no rate.
    void UpdateRegenTimer(int seconds, int onlineRegenRate);
    void ShowCollectPrizeFX();
    void ShowCollectBadgeFX();
    void SetPrizeQuestCountdownState(bool isExpired);

    /// Adds a coin income to the label, which clears `kIncomeSeconds` after the last one.
    void pop_up_coin_income(int amount);
    int CoinIncrementAmount() const { return coinIncrementAmount; }

    // Option panel.
    void ShowOption();
    void HideOption();
    bool IsOptionShowing() const { return isOptionShowing; }

    /// The shake level display: meter sprite, effects and the full sprite.
    void SetShakeLevelDisplay(int level);

    void GUIShowComplete() override;
    void GUIHideComplete() override;
    void HideGUIPopup(Callback onHideComplete) override;
    void OnDestroy() override;

    /// The layer of the shown page, and of the hidden one: hidden, the page stays active (its
    /// counters and routines go on) but no camera draws it and no touch reaches it.
    static constexpr int kShownLayer = 5;
    static constexpr int kHiddenLayer = 17;

protected:
    void AttemptInitializeGUIPopup() override;
    /// Activates the page if it is inactive and puts it with everything under it on `kShownLayer`.
    void ActivePopup() override;
    /// Puts the page with everything under it on `kHiddenLayer`; the page stays active.
    void DeactuatePopup() override;

private:
    void SubscribeGameEvents();
    void BindButtons();
    void CaptureLeftSlots();
    void SortLeftButton(engine::Transform* button, int priority);
    void SetColumnButtonState(engine::UIButton* button, int priority, bool show, bool doAnimation);
    void SlideIn(engine::Transform* button);
    void UpdateVipIcon();
    void on_player_resource_changed_listener(PlayerResourceType type, int delta,
                                             PlayerResourceChangeType reason);
    void on_shake_points_changed_listener(float fraction);
    void SubscribeWallet();
    void UnsubscribeWallet();
    /// Hides the page and opens a page after `kOpenPageDelay` seconds of real time; a second tap
    /// before that opens nothing more.
    void OpenPageAfterHide(const char* analytics, std::function<void()> open);
    void OnSlotButton();
    void CloseOptionPanelAtOnce();

    bool m_showing_animation_complete = false;
    std::vector<float> leftButtonYAxis;
    /// The left column's x: a button slides in from kSlideInFromX to the left of it.
    float leftButtonXAxis = 0.0f;
    std::vector<ButtonLocation> leftActivateButtons;
    int coinIncrementAmount = 0;
    /// Counts incomes; the label clears only when the income that started the wait is still the last.
    unsigned m_income_serial = 0;
    bool isPiggyBankAddedFXShowing = false;
    bool isOptionShowing = false;
    bool m_wallet_listening = false;
    bool m_page_opening = false;
    bool m_shown_once = false;
    engine::ListenerKey m_wallet_key;
    std::shared_ptr<engine::Tween> m_income_timer;
    std::shared_ptr<engine::Tween> m_open_timer;
};
