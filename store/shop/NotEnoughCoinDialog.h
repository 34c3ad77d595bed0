#pragma once
#include "data/config/TableTypes.h"
#include "data/rows/DetainmentData.h"
#include "store/shop/CurrencyShortageDialog.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

/// The out-of-coins dialog, opened by the coin drop when the wallet cannot pay for a coin. It shows the
/// seconds to the next regenerated coin and offers a way back: the retention table's free coins (paid
/// once, after the window has scaled out), coins for a rewarded video, the welcome pack, or the shop's
/// coin tab. Its regeneration and welcome-pack listeners live from the end of its show animation to its
/// hide; a hide before the show animation ends leaves none behind.
class NotEnoughCoinDialog : public CurrencyShortageDialog {
    DECLARE_COMPONENT(NotEnoughCoinDialog)
public:
    /// The video's coins when no retention row applies.
    static constexpr int CoinReward = 20;
    static constexpr float SHOP_Y_WITH_OFFER = -106.0f;
    static constexpr float SHOP_Y_ALONE = -43.5f;

    engine::Handle<engine::UILabel> label_OnlineRegenSecondsRemaining;
    engine::Handle<engine::UILabel> label_FreeCoinVideoAmount;
    engine::Handle<engine::UIButton> button_FreeCoinVideo;
    engine::Handle<engine::UILabel> label_FreeCoinAmount;
    engine::Handle<engine::UIButton> button_FreeCoin;

    /// Opens the dialog: its window scales in over `SHOW_SECONDS` with the out-of-coins sound.
    void Show();
    /// Chooses the offers (placement, video readiness, retention row, welcome pack).
    void UpdateButtonsDisplay();
    /// The regeneration countdown label: hidden for -1.
    void UpdateRegenTimer(int seconds);

    // The player's choices (bound to the buttons).
    void OnFreeCoinClick();
    void OnFreeCoinVideoClick();
    void OnShopClick();
    void OnVideoSuccessListener();
    void OnVideoFailedListener();
    void OnVideoSkipListener();

    /// How many times the dialog has opened in this run.
    int ShowCount() const { return m_show_count; }
    const RowPtr<DetainmentData>& Detainment() const { return m_DetainmentData; }
    bool ListensToRegeneration() const { return m_listening; }

protected:
    void AttemptInitializeGUIPopup() override;
    /// Closes, then pays the free coins chosen: once the dialog has gone.
    void FinishHide(Callback onHideComplete) override;

private:
    void OnShowAnimationDone();
    void RunTutorialStep();
    void Listen(bool on);

    bool m_FreeCoinCollected = false;
    RowPtr<DetainmentData> m_DetainmentData;
    bool m_listening = false;
    int m_show_count = 0;
};
