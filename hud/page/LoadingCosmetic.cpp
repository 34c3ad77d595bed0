/*
 * Carries the loading percent on to 100, then runs the one-time completion that hands the screen
 * to the game. Start reads the stored fraction and locks the back key; Update counts and calls
 * ReachFull once. ReachFull goes to OnLoadingComplete either directly or through a fade tween, and
 * the flags for full, fading and complete keep these stages from running twice.
 */
#include "hud/page/LoadingCosmetic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "daily/regen/RegenManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"

LoadingBackgroundSize SizeLoadingBackground(float width, float height, int design_width, int design_height) {
    LoadingBackgroundSize size;
    if (design_width <= 0 || design_height <= 0 || width <= 0.0f || height <= 0.0f)
        return size;
    const float rw = width / static_cast<float>(design_width);
    const float rh = height / static_cast<float>(design_height);
    const bool reaches =
        width >= static_cast<float>(design_width) || height >= static_cast<float>(design_height);
    // A screen of 1440 x 1280 on a 720 x 1280 design has ratios 2 and 1 and reaches the design, so
    // the factor is 2 and the size 1444 x 2562. At 360 x 960 the ratios are 0.5 and 0.75, neither
    // side reaches it, and the smaller one gives 364 x 642.
    size.factor = reaches ? std::max(rw, rh) : std::min(rw, rh);
    // Rounded to the nearest integer, halves to even.
    size.width = static_cast<int>(std::nearbyint(size.factor * static_cast<float>(design_width))) + 4;
    size.height = static_cast<int>(std::nearbyint(size.factor * static_cast<float>(design_height))) + 2;
    return size;
}

int ResumePercent(float stored_fraction) {
    // Tested first because lround has no defined result for NaN or infinity, which the clamp could
    // not repair.
    if (!std::isfinite(stored_fraction))
        return 0;
    return std::clamp(static_cast<int>(std::lround(static_cast<double>(stored_fraction) * 100.0)), 0, 100);
}

void LoadingCosmetic::Start() {
    GUIManager::LockEscapeButton = true;
    if (!panel)
        panel = gameObject()->GetComponent<engine::UIPanel>();
    AdaptiveBackgroundSprite();
    m_percent = ResumePercent(engine::PlayerPrefs::GetFloat(LOADING_PERCENT_KEY, 0.0f));
    SetProgress(m_percent);
}

void LoadingCosmetic::SetProgress(int progress) {
    if (engine::UIProgressBar* bar = loadingBar.get())
        bar->set_value(static_cast<float>(progress) * 0.01f);
    if (engine::UILabel* label = loadingProgress.get())
        label->set_text(std::to_string(progress) + " %");
}

void LoadingCosmetic::AdaptiveBackgroundSprite() {
    const engine::UIRoot* root = uiroot.get();
    const float adjustment = root ? root->pixelSizeAdjustment() : 1.0f;
    const LoadingBackgroundSize size = SizeLoadingBackground(
        static_cast<float>(engine::Screen::width()) * adjustment,
        static_cast<float>(engine::Screen::height()) * adjustment, cDesignWidth, cDesignHeight);
    if (size.width <= 0)
        return;
    const bool reaches = engine::Screen::width() * adjustment >= static_cast<float>(cDesignWidth) ||
                         engine::Screen::height() * adjustment >= static_cast<float>(cDesignHeight);
    // On a screen below the design in both directions ScaleFactor stays 1, although the widgets
    // below still take the smaller size.
    ScaleFactor = reaches ? size.factor : 1.0f;
    for (const auto& handle : uniformScaleObject)
        if (engine::UIWidget* widget = handle.get())
            widget->SetDimensions(size.width, size.height);
}

void LoadingCosmetic::Update() {
    // The fade lasts many frames with the percent still at 100; without this latch each of them
    // would show the dialog and start a fade again.
    if (m_reached_full)
        return;
    m_percent = std::min(m_percent + 1, 100);
    SetProgress(m_percent);
    if (m_percent >= 100)
        ReachFull();
}

void LoadingCosmetic::ReachFull() {
    m_reached_full = true;
    // A missing GameShell takes the new player's path: no offline coins and no dialog.
    if (const GameShell* game = GameShell::Current(); !game || game->IsNewPlayer()) {
        OnLoadingComplete();
        return;
    }
    // A returning player: the welcome-back dialog comes up behind the fading cover.
    RegenManager* regen = RegenManager::Instance();
    const int coins = regen ? regen->handle_offline_item_regen() : 0;
    if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog())
        dialog->Show(coins);
    // The cover fades out over the dialog and completes once it has gone: the back key stays locked
    // and the loading-complete listeners wait until then.
    engine::UIPanel* cover = panel.get();
    if (!cover) {
        OnLoadingComplete();
        return;
    }
    m_fading = true;
    engine::Handle<engine::UIPanel> handle(cover);
    // The getter and setter look the panel up through the handle at each step, so a panel that
    // goes away mid-fade is not written to.
    m_fade = engine::Tweens::To<float>([handle] { return handle.get() ? handle.get()->alpha : 0.0f; },
                                       [handle](float a) {
                                           if (engine::UIPanel* p = handle.get())
                                               p->alpha = a;
                                       },
                                       0.0f, kFadeSeconds)
                 ->SetUpdate(true)
                 .SetTarget(this)
                 .OnComplete([this] {
                     m_fading = false;
                     OnLoadingComplete();
                 })
                 .shared_from_this();
}

void LoadingCosmetic::OnLoadingComplete() {
    // The end of the fade and an outside call to Complete can both arrive here; the second one
    // returns without raising the event again.
    if (m_complete)
        return;
    m_complete = true;
    m_fading = false;
    gameObject()->SetActive(false);
    Platform::ShowAdsBanner();
    if (GameShell* game = GameShell::Current()) {
        auto* save = SavedDataManager::playerSave();
        game->SetBGMState(save ? save->record().musicon() : true);
    }
    // Unlocked before the event is raised, so listeners already find the back key free.
    GUIManager::LockEscapeButton = false;
    onLoadingCompleteEvent.Raise();
}

void LoadingCosmetic::OnDestroy() {
    // The fade's completion callback holds a raw pointer to this component, so it is killed before
    // the component goes.
    if (m_fade)
        m_fade->Kill();
    m_fade.reset();
}
