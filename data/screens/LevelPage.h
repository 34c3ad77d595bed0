#pragma once
#include <vector>

#include "app/gui/GUIPage.h"
#include "data/screens/MachineThemeDisplayView.h"

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

class WidgetPlayerResource;

/// The full-screen level page: the current level, the XP towards the next one, the VIP icon, the
/// rewards of completing the current level and the next machine theme to unlock.
class LevelPage : public GUIPage {
    DECLARE_COMPONENT(LevelPage)
public:
    /// Distance between two visible reward entries of a row.
    static constexpr float REWARD_SPACING = 138.0f;
    static constexpr float BACK_BUTTON_SECONDS = 0.5f;

    // Scene references and settings.
    engine::Handle<engine::UIButton> button_PrimaryCurrency;
    engine::Handle<engine::UIButton> button_PremiumCurrency;
    engine::Handle<engine::UILabel> label_Level;
    engine::Handle<engine::UISprite> sprite_IconLevel;
    engine::Handle<engine::UISprite> sprite_TitleLevel;
    engine::Handle<engine::UILabel> label_NextLevelXP;
    engine::Handle<engine::UIProgressBar> levelProgress;
    engine::Handle<engine::UISprite> sprite_vipIcon;
    engine::Handle<engine::UILabel> label_CoinAmount;
    engine::Handle<engine::UILabel> label_Cash;
    engine::Handle<engine::UILabel> label_VipPointAmount;
    engine::Handle<engine::UILabel> label_ExtraCoinAmount;
    engine::Handle<engine::UILabel> label_ExtraCash;
    engine::Handle<WidgetPlayerResource> widgetCoin;
    engine::Handle<WidgetPlayerResource> widgetCash;
    engine::Handle<engine::GameObject> themeDisplayObject;
    engine::Handle<engine::Transform> rewardContainer;
    engine::Vector3 rewardPositionNoNewMachine{0, 0, 0};
    engine::Vector3 rewardPositionHasNewMachine{0, 0, 0};
    /// Builds the theme display under `themeDisplayObject` on first use.
    MachineThemeDisplayFactory machineThemeDisplayFactory;

    void Show(Callback onHide);
    void UpdateTitle();
    void UpdateVipIcon();
    void OnLevelChangeListener(int current, int previous);
    void OnLevelProgressChangeListener(float progress);
    /// Shows an amount; its parent shows only for an amount above 0 and then joins `list`.
    void CheckDisplayState(engine::UILabel* label, int amount, std::vector<engine::Transform*>& list);
    /// Centres the entries of one reward row `REWARD_SPACING` apart.
    static void SortHorizontalList(const std::vector<engine::Transform*>& list);
    void OnPlayerResourceChangeListener() {}
    void GUIShowComplete_ForAnimation() { GUIShowComplete(); }
    void GUIHideComplete_ForAnimation() { GUIHideComplete(); }

    /// The machine theme shown as next to unlock (0: none).
    int DisplayedThemeId() const { return m_theme_id; }

    void HideGUIPopup(Callback onHideComplete) override;
    void GUIShowComplete() override;
    void GUIHideComplete() override;
    void OnDestroy() override;

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void CentreTitle();
    void ShowNextTheme();
    void FollowProgress(bool follow);

    int m_theme_id = 0;
    bool m_following_progress = false;
    std::shared_ptr<MachineThemeDisplayView> machineThemeDisplay;
};
