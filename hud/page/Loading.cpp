/*
 * Steps a counter in a coroutine that feeds the bar and label, and sizes the background widgets to
 * the screen. Start sizes the widgets first, then starts the coroutine, which draws the target and
 * raises displayProgress towards it. ReadyToSwitch compares those two fields, and OnDestroy leaves
 * the last count for LoadingCosmetic.
 */
#include "hud/page/Loading.h"

#include <string>

#include "app/host/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Screen.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "hud/page/LoadingCosmetic.h"

void Loading::Start() {
    AdaptiveBackgroundSprite();
    StartCoroutine(LoadNormalScene(0.0f), "Loading.LoadNormalScene");
}

engine::Routine Loading::LoadNormalScene(float startPercent) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Platform::HideFakeLoading();
    m_scene_requested = true;
    displayProgress = static_cast<int>(startPercent * 100.0f);
    m_target = engine::Random::Default().Range(kMinTarget, kMaxTarget + 1);
    while (displayProgress < m_target) {
        ++displayProgress;
        SetProgress(displayProgress);
        co_await engine::NextFrame{};
    }
}

void Loading::SetProgress(int progress) {
    if (engine::UIProgressBar* bar = loadingBar.get())
        bar->set_value(static_cast<float>(progress) * 0.01f);
    if (engine::UILabel* label = loadingProgress.get())
        label->set_text(std::to_string(progress) + " %");
}

void Loading::AdaptiveBackgroundSprite() {
    const engine::UIRoot* root = uiroot.get();
    const float adjustment = root ? root->pixelSizeAdjustment() : 1.0f;
    const LoadingBackgroundSize size = SizeLoadingBackground(
        static_cast<float>(engine::Screen::width()) * adjustment,
        static_cast<float>(engine::Screen::height()) * adjustment, cDesignWidth, cDesignHeight);
    // A width of 0 means SizeLoadingBackground rejected a size that was not positive; the widgets
    // then keep their own dimensions.
    if (size.width <= 0)
        return;
    for (const auto& handle : uniformScaleObject)
        if (engine::UIWidget* widget = handle.get())
            widget->SetDimensions(size.width, size.height);
}

void Loading::OnDestroy() {
    // Stored as a fraction, so 75 is written as 0.75, which ResumePercent turns back into 75.
    engine::PlayerPrefs::SetFloat(LoadingCosmetic::LOADING_PERCENT_KEY,
                                  static_cast<float>(displayProgress) / 100.0f);
}
