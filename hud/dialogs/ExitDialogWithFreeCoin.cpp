#include "hud/dialogs/ExitDialogWithFreeCoin.h"

#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"

void ExitDialogWithFreeCoin::Show(bool showVideo, int coinReward) {
    m_coin_reward = coinReward;
    m_collected = false;
    ShowInternal(nullptr);
    Platform::ShowAdsBanner();
    m_show_video = showVideo;
    FlurryAnalysis::Instance()->LogFreeCoinButtonEvent(showVideo ? "FreeCoinVideo_ExitDialog_Show"
                                                                 : "FreeCoin_ExitDialog_Show");
}
