/*
 * Offers a set amount of coins on the way out, by one of two routes. The direct button only marks
 * the coins as claimed and starts the hide; they are paid once the window has scaled out. The
 * video button binds this dialog to the video listeners, and a success pays at once and then
 * hides. Show fixes the amount and picks the route, and quitting is left to ExitDialog.
 */
#include "hud/dialogs/ExitDialogWithFreeCoin.h"

#include <string>

#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/host/VideoListeners.h"
#include "data/progression/PlayerStats.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "hud/dialogs/ExitDialog.h"
#include "store/ads/IncentiveManager.h"

namespace {

void LogFreeCoin(const char* value) {
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogFreeCoinButtonEvent(value);
}

}  // namespace

void ExitDialogWithFreeCoin::AttemptInitializeGUIPopup() {
    SystemDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = affirmativeButton.get())
        button->onClick.Add(this, &ExitDialogWithFreeCoin::AffirmativeButtonCliked);
    if (engine::UIButton* button = negativeButton.get())
        button->onClick.Add(this, &ExitDialogWithFreeCoin::Hide);
    if (engine::UIButton* button = btn_FreeCoin.get())
        button->onClick.Add(this, &ExitDialogWithFreeCoin::OnFreeCoinButtonClick);
    if (engine::UIButton* button = btn_FreeCoinVideo.get())
        button->onClick.Add(this, &ExitDialogWithFreeCoin::OnFreeCoinVideoButtonClick);
}

void ExitDialogWithFreeCoin::Show(bool showVideo, int coinReward) {
    m_CoinReward = coinReward;
    m_FreeCoinCollected = false;
    m_show_video = showVideo;
    ShowScaled(nullptr, true);
    // The two coin buttons are switched oppositely, so just one route is on offer at a time, while
    // both amount labels are filled in either case.
    if (engine::UIButton* button = btn_FreeCoinVideo.get())
        button->gameObject()->SetActive(showVideo);
    if (engine::UIButton* button = btn_FreeCoin.get())
        button->gameObject()->SetActive(!showVideo);
    for (engine::UILabel* label : {label_freeCoinVideoAmount.get(), label_freeCoinAmount.get()})
        if (label)
            label->set_text(std::to_string(coinReward));
    LogFreeCoin(showVideo ? FlurryAnalysis::Value_FreeCoinVideoExitDialogShow
                          : FlurryAnalysis::Value_FreeCoinExitDialogShow);
}

void ExitDialogWithFreeCoin::AffirmativeButtonCliked() {
    if (!AcceptsButtonTap())
        return;
    ExitDialog::QuitGame();
}

void ExitDialogWithFreeCoin::OnFreeCoinButtonClick() {
    // A second tap, or the back key, while the window scales out finds the dialog closing: the coins
    // are asked for once.
    if (!AcceptsButtonTap() || m_FreeCoinCollected)
        return;
    LogFreeCoin(FlurryAnalysis::Value_FreeCoinExitDialogClick);
    // Must be set before Hide: without a window the scale-out ends inside that call, and
    // OnWindowScaledOut has to find the claim already made.
    m_FreeCoinCollected = true;
    Hide();
}

void ExitDialogWithFreeCoin::OnWindowScaledOut() {
    // The close button and the video route end up here too; only a claim from the direct button
    // pays.
    if (!m_FreeCoinCollected)
        return;
    m_FreeCoinCollected = false;
    // The coins fly to the HUD's coin counter once collect animations exist; the wallet gains them now.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, m_CoinReward,
                           PlayerResourceChangeType::FreeCoinFromExitDialog);
}

void ExitDialogWithFreeCoin::OnFreeCoinVideoButtonClick() {
    if (!AcceptsButtonTap())
        return;
    // Bound before the video is requested, so that an answer arriving during the request finds its
    // listener.
    RegisterVideoListener();
    LogFreeCoin(FlurryAnalysis::Value_FreeCoinVideoExitDialogClick);
    // Without a manager nothing would ever answer, so the failure path is run by hand to release
    // the listeners.
    if (IncentiveManager* videos = IncentiveManager::Instance())
        videos->show_incentivized(VIDEO_PLACEMENT, VIDEO_TAG);
    else
        OnVideoFailedListener();
}

void ExitDialogWithFreeCoin::RegisterVideoListener() {
    VideoListeners::Bind(this, &ExitDialogWithFreeCoin::OnVideoSuccessListener,
                         &ExitDialogWithFreeCoin::OnVideoFailedListener,
                         &ExitDialogWithFreeCoin::OnVideoSkipListener);
}

void ExitDialogWithFreeCoin::ClearVideoListener() {
    VideoListeners::Clear();
}

void ExitDialogWithFreeCoin::OnVideoSuccessListener() {
    ClearVideoListener();
    // The common reward popup grants a video's coins when it closes; until it stands the coins are
    // granted here, with the video reward's change type, not doubled.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, m_CoinReward,
                           PlayerResourceChangeType::IncentiveAd);
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogADsIncentiveSuccessEvent(FlurryAnalysis::Value_ADsFreeCoinExitSuccess);
    // The claim flag stays false on this route, so the scale-out adds nothing more: an offer of 50
    // pays 50.
    Hide();
}

// Failure and skip pay nothing and leave the dialog open, so the player can still try again or
// quit.
void ExitDialogWithFreeCoin::OnVideoFailedListener() {
    ClearVideoListener();
}

void ExitDialogWithFreeCoin::OnVideoSkipListener() {
    ClearVideoListener();
}
