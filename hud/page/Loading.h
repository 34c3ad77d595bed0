#pragma once
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UIRoot;
class UIWidget;
}  // namespace engine

/// The boot screen's loader: after two frames it asks the host to drop its own start cover and asks for
/// the main scene, while its bar counts up by one a frame to a random target between 60 and 90 (the bar
/// is a picture, not the loading's real progress). When the boot scene goes, the percent it reached is
/// stored under "LoadingPercent" for the main scene's cover to go on from.
class Loading : public engine::Component {
    DECLARE_COMPONENT(Loading)
public:
    static constexpr int kMinTarget = 60;
    static constexpr int kMaxTarget = 90;
    static constexpr const char* MAIN_SCENE = "Main";

    int cDesignWidth = 720;
    int cDesignHeight = 1280;
    engine::Handle<engine::UIProgressBar> loadingBar;
    engine::Handle<engine::UILabel> loadingProgress;
    std::vector<engine::Handle<engine::UIWidget>> uniformScaleObject;
    engine::Handle<engine::UIRoot> uiroot;
    int displayProgress = 0;

    void SetProgress(int progress);
    void AdaptiveBackgroundSprite();
    /// True once the main scene has been asked for and the bar has reached its target: the runner may
    /// switch scenes.
    bool ReadyToSwitch() const { return m_scene_requested && displayProgress >= m_target; }
    const char* RequestedScene() const { return m_scene_requested ? MAIN_SCENE : nullptr; }
    int Target() const { return m_target; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadNormalScene(float startPercent);

    int m_target = kMaxTarget;
    bool m_scene_requested = false;
};
