#pragma once
#include <vector>

#include "app/gui/GUIPopup.h"
#include "data/rows/ShopDataType.h"
#include "store/shop/FreeCoinCountdownState.h"

namespace engine {
class UIButton;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine
class ShopCashItem;
class ShopCoinItem;
class UIFlowLightCtl;
class WidgetPlayerResource;

/// The shop: one scrolling list with the free coins every 12 hours and the free premium currency for
/// a video at the top, premium currency for money in the middle and coin packages for premium
/// currency at the bottom. It opens on a tab and scrolls to it.
class ShopDialog : public GUIPopup {
    DECLARE_COMPONENT(ShopDialog)
public:
    static constexpr float SHOW_SECONDS = 0.3f;
    static constexpr float JUMP_SECONDS = 0.4f;
    static constexpr float CASH_DRAG_AMOUNT = 0.4f;
    /// The premium currency a free-premium video gives.
    static constexpr int FREE_CASH_A = 4;
    static constexpr const char* SPRITE_READY = "button_g02";
    static constexpr const char* SPRITE_WAITING = "button_g03";

    // Scene parts.
    engine::Handle<engine::Transform> window;
    engine::Handle<engine::UIScrollView> scrollView;
    engine::Handle<WidgetPlayerResource> widgetPrimary;
    engine::Handle<WidgetPlayerResource> widgetPremium;
    engine::Handle<engine::UIButton> button_Cash;
    engine::Handle<engine::UIButton> button_Coin;
    engine::Handle<engine::UIButton> button_FreeCoin;
    engine::Handle<engine::UISprite> sprite_FreeCoinBackground;
    /// The shine across the free-coin button while its coins wait to be claimed.
    engine::Handle<UIFlowLightCtl> freeCoinShine;
    engine::Handle<engine::UILabel> label_FreeCoinTime;
    engine::Handle<engine::GameObject> sceneObject_Claimable;
    engine::Handle<engine::UILabel> label_FreeCoinAmount;
    engine::Handle<engine::UILabel> label_FreeCashAmount;
    engine::Handle<engine::UIButton> button_FreeCash;
    engine::Handle<engine::UISprite> sprite_FreeCashBackground;
    engine::Handle<engine::UISprite> sprite_VideoIcon;
    engine::Handle<engine::UILabel> label_AdNotAvailableSign;
    engine::Handle<engine::UISprite> sprite_VipIcon;
    std::vector<engine::Handle<ShopCashItem>> cashItem;
    std::vector<engine::Handle<ShopCoinItem>> coinItems;
    float duration = 0.5f;
    float delay = 0.04f;

    /// Opens the shop on the tab of `type` (Free stays at the top).
    void Show(ShopDataType type);
    /// Opens the scene's shop, when there is one.
    static void Open(ShopDataType type);
    void HideGUIPopup(Callback onHideComplete) override;

    void SetFreeCoinCountdownState(FreeCoinCountdownState state);
    FreeCoinCountdownState CountdownState() const { return m_countdown_state; }
    void UpdateFreeCoinTimeRemaining(const std::string& text);
    void UpdateFreeCashButtonDisplay();

    void OnCashButtonClick();
    void OnCoinButtonClick();
    void OnCashItemButtonClick(int index);
    void OnCoinItemButtonClick(int index);
    void OnFreeCoinButtonClick();
    void OnFreeCashButtonClickVideo();

    float DragAmount() const { return dragAmount; }
    void set_DragAmount(float value);
    ShopDataType CurrentTab() const { return m_current_tab; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void JumpTo(float target, bool cashRows);
    void PulseRows(bool cashRows);
    void RefreshCounters();
    void RefreshVip();
    void OnFreeCashVideoSuccess();
    static void ClearVideoSlots();

    ShopDataType m_current_tab = ShopDataType::Coin;
    FreeCoinCountdownState m_countdown_state = FreeCoinCountdownState::Offline;
    float dragAmount = 0.0f;
    engine::RoutineHandle m_free_cash_check;
};
