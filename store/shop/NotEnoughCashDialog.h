#pragma once
#include "store/shop/CurrencyShortageDialog.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

/// The out-of-premium-currency dialog: free premium currency for a rewarded video, the shop's premium
/// rows, or the welcome pack. Opened by the shop when a row costs more than the player holds (over the
/// shop, whose premium rows its shop button then shows) and by the no-premium toast.
class NotEnoughCashDialog : public CurrencyShortageDialog {
    DECLARE_COMPONENT(NotEnoughCashDialog)
public:
    /// Premium currency of the free video.
    static constexpr int FREE_CASH_A = 4;
    static constexpr int DEPTH_OVER_SHOP = 29;
    static constexpr int DEPTH = 26;
    static constexpr float SHOP_Y_WITH_OFFER = -149.0f;
    static constexpr float SHOP_Y_ALONE = -77.0f;

    engine::Handle<engine::UILabel> label_FreeCashAmount;
    engine::Handle<engine::UIButton> button_FreeCash;

    void Show(bool callFromShopDialog);
    void UpdateButtonsDisplay();

    void OnFreeCashClick();
    void OnShopClick();
    void OnVideoSuccessListener();
    void OnVideoFailedListener();
    void OnVideoSkipListener();

    bool CalledFromShop() const { return callFromShopDialog; }
    int ShowCount() const { return m_show_count; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    bool callFromShopDialog = false;
    int m_show_count = 0;
};
