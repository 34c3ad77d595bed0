#pragma once
#include "hud/dialogs/SystemDialog.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

/// The exit dialog offered to a player who is nearly out of coins: besides quitting it offers free
/// coins, either directly or for a rewarded video.
class ExitDialogWithFreeCoin : public SystemDialog {
    DECLARE_COMPONENT(ExitDialogWithFreeCoin)
public:
    /// The placement and analytics tag of the dialog's video.
    static constexpr int VIDEO_PLACEMENT = 4;
    static constexpr const char* VIDEO_TAG = "Ads_Reward_Free_Coin_Exit";

    ExitDialogWithFreeCoin() : SystemDialog(HideOrder::ScaleThenHide) {}

    engine::Handle<engine::UIButton> affirmativeButton;
    engine::Handle<engine::UIButton> negativeButton;
    engine::Handle<engine::UILabel> label_freeCoinVideoAmount;
    engine::Handle<engine::UIButton> btn_FreeCoinVideo;
    engine::Handle<engine::UILabel> label_freeCoinAmount;
    engine::Handle<engine::UIButton> btn_FreeCoin;

    /// Offers `coinReward` coins: by video when `showVideo`, else directly.
    void Show(bool showVideo, int coinReward);
    void Hide() { HideGUIPopup(nullptr); }
    void AffirmativeButtonCliked();
    /// Closes the dialog; once the window has scaled out the coins are granted, once.
    void OnFreeCoinButtonClick();
    /// Asks for the rewarded video, answering the bridge's single-slot listeners itself.
    void OnFreeCoinVideoButtonClick();
    void RegisterVideoListener();
    void ClearVideoListener();
    void OnVideoSuccessListener();
    void OnVideoFailedListener();
    void OnVideoSkipListener();

    bool ShowsVideo() const { return m_show_video; }
    int CoinReward() const { return m_CoinReward; }

protected:
    void AttemptInitializeGUIPopup() override;
    void OnWindowScaledOut() override;

private:
    int m_CoinReward = 0;
    bool m_FreeCoinCollected = false;
    bool m_show_video = false;
};
