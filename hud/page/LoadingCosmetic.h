#pragma once
#include <memory>
#include <vector>

#include "app/startup/GameShell.h"
#include "engine/core/Core.h"

namespace engine {
class Tween;
class UILabel;
class UIPanel;
class UIProgressBar;
class UIRoot;
class UIWidget;
}  // namespace engine

/// Sizes background widgets designed for a `design_width` x `design_height` layout to a screen of `width`
/// x `height` UI units: the factor covers the screen when the screen reaches the design size in one
/// direction, else it fits it; each widget becomes round(c x design) + (4, 2) (halves to even).
struct LoadingBackgroundSize {
    int width = 0, height = 0;
    float factor = 1.0f;
};
LoadingBackgroundSize SizeLoadingBackground(float width, float height, int design_width, int design_height);

/// The percent a stored fraction resumes at (0..100): rounded, so 0.9 read back as a 32-bit float
/// resumes at 90 and not 89.
int ResumePercent(float stored_fraction);

/// The loading cover: counts its percent up by one a frame from where the boot screen stopped to 100,
/// then completes: for a new player at once; for a returning player it shows the welcome-back dialog
/// with the coins earned away and completes when it has faded out over it in 0.3 s. Completion hides
/// the cover, shows the banner, applies the music setting, unlocks the back key and raises
/// `onLoadingCompleteEvent`.
class LoadingCosmetic : public engine::Component {
    DECLARE_COMPONENT(LoadingCosmetic)
public:
    static constexpr const char* LOADING_PERCENT_KEY = "LoadingPercent";
    static constexpr float kFadeSeconds = 0.3f;
    int cDesignWidth = 720;
    int cDesignHeight = 1280;
    engine::Handle<engine::UIProgressBar> loadingBar;
    engine::Handle<engine::UILabel> loadingProgress;
    std::vector<engine::Handle<engine::UIWidget>> uniformScaleObject;
    engine::Handle<engine::UIRoot> uiroot;
    engine::Handle<engine::UIPanel> panel;
    float ScaleFactor = 1.0f;

    /// Raised once when the cover completes; the game-wide event, so the floors below listen too.
    static inline engine::Event<>& onLoadingCompleteEvent = GameShell::on_loading_complete_event;

    int Percent() const { return m_percent; }
    bool IsComplete() const { return m_complete; }
    /// True while a returning player's cover fades out.
    bool IsFading() const { return m_fading; }
    void SetProgress(int progress);
    void AdaptiveBackgroundSprite();
    void OnLoadingComplete();
    /// `OnLoadingComplete` (kept for the callers of the cover).
    void Complete() { OnLoadingComplete(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReachFull();

    int m_percent = 0;
    bool m_reached_full = false;
    bool m_complete = false;
    bool m_fading = false;
    std::shared_ptr<engine::Tween> m_fade;
};
