#pragma once
#include <string>

#include "engine/core/Core.h"

namespace engine {
class ParticleSystem;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

/// The XP bar of the main page (and of the chest reward dialog): "LV n", a fill, and for a short while
/// after an XP gain the percentage in place of the level. Its owner drives it: `Initialize` once,
/// `Actuate` while shown, `Deactuate` when hidden. Every scene reference may be absent.
class GUILevelProgressBar : public engine::Component {
    DECLARE_COMPONENT(GUILevelProgressBar)
public:
    static constexpr const char* LEVEL_PREFIX = "LV ";
    static constexpr float PARTICLES_PER_FILL = 20.0f;

    // Scene references and settings.
    engine::Handle<engine::UILabel> label_CurrentLevel;
    engine::Handle<engine::Transform> p_xp_bar_container;
    engine::Handle<engine::ParticleSystem> p_xp_bar;
    engine::Handle<engine::UIProgressBar> levelProgress;
    engine::Handle<engine::UILabel> label_XP;
    float xpDisplayDuration = 2.0f;
    engine::Handle<engine::UISprite> icon;

    void Initialize() { IsInitialized = true; }
    /// Follows the progression's level, progress and level-up events.
    void Actuate();
    void Deactuate();
    /// Shows the current level and fill, with the level label in front.
    void Show();
    void UpdateXPFill(float progress);
    /// Back to the level label at once, particles cleared.
    void HideXP();
    /// Shows the percentage for `xpDisplayDuration` seconds of game time.
    void ShowXP();
    /// Where XP fly-offs land.
    engine::Transform* IconLocation() const;

    bool IsInitialized = false;
    /// Game time until which the percentage shows in place of the level.
    float switchTimer = 0.0f;

    void Update() override;
    void OnDestroy() override { Deactuate(); }

private:
    void OnCurrentLevelChange(int level);
    void OnLevelProgressChange(float progress);
    void OnLevelUpChange(bool leveled);
    void ShowPercentage(bool percentage);

    bool m_actuated = false;
};
