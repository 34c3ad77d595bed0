#pragma once
#include "app/gui/GUIPopup.h"

/// The exit dialog that offers free coins to a player who is nearly out of them.
class ExitDialogWithFreeCoin : public GUIPopup {
    DECLARE_COMPONENT(ExitDialogWithFreeCoin)
public:
    void Show(bool showVideo, int coinReward);
    bool ShowsVideo() const { return m_show_video; }
    int CoinReward() const { return m_coin_reward; }

private:
    bool m_show_video = false;
    int m_coin_reward = 0;
    bool m_collected = false;
};
