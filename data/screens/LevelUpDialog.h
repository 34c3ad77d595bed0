#pragma once
#include <functional>
#include <string>

#include "app/gui/GUIPopup.h"
#include "data/config/TableTypes.h"
#include "data/rows/ChestRewardData.h"
#include "data/rows/LevelData.h"
#include "data/rows/TextureDisplayConfig.h"
#include "data/screens/LevelUpDialogView.h"
#include "data/screens/MachineThemeDisplayView.h"

namespace engine {
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

/// The dialog that announces a new level and lists its rewards; the collect button grants them and
/// saves. Closing it drops the stored chest coins and, at levels 5, 10 and 25, hands over to the rate
/// prompt while the player has not rated yet. Binds itself to the progression as its level-up dialog.
class LevelUpDialog : public GUIPopup, public LevelUpDialogView {
    DECLARE_COMPONENT(LevelUpDialog)
public:
    /// Coin analytics are logged below this level.
    static constexpr int kCoinEventLevelLimit = 30;

    // Scene references and settings.
    engine::Handle<engine::UIButton> button_collect;
    engine::Handle<engine::UILabel> label_level;
    engine::Handle<engine::Transform> collectResourcesOriginalLcoation;
    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UILabel> label_CashAmount;
    engine::Handle<engine::UILabel> label_VipPointAmount;
    engine::Handle<engine::UILabel> label_CoinAmount;
    engine::Handle<engine::Transform> unuseContainer;
    /// The chest reward display, shown when the level's chest holds exactly one reward.
    engine::Handle<engine::GameObject> rewardItem;
    engine::Handle<engine::GameObject> machineThemeDisplayObject;
    TextureDisplayConfig bg_01_DisplayConfig_A, bg_01_DisplayConfig_B;
    TextureDisplayConfig bg_02_DisplayConfig_A, bg_02_DisplayConfig_B;
    float topYPos_A = 0.0f, topYPos_B = 0.0f;
    float bottomYPos_A = 0.0f, bottomYPos_B = 0.0f;
    float collectOriginYPosA = 0.0f, collectOriginYPosB = 0.0f;
    engine::Handle<engine::UITexture> bg01;
    engine::Handle<engine::UITexture> bg02;
    engine::Handle<engine::Transform> top;
    engine::Handle<engine::Transform> bottom;
    /// The collect was tapped: the coins and premium currency granted, and the world positions of their
    /// entries in the dialog (the HUD flies them from there to its counters).
    static inline engine::Event<int, int, engine::Vector3, engine::Vector3>
        on_level_up_rewards_collected_event;
    /// The dialog has closed (with the level it showed): the HUD unlocks the features of that level.
    static inline engine::Event<int> on_level_up_dialog_closed_event;
    /// Shows the rate prerequisite dialog; set by whoever owns that dialog. Unset: no prompt.
    std::function<void()> showRatePrerequisiteDialog;
    /// Builds the theme display under `machineThemeDisplayObject` on first use.
    MachineThemeDisplayFactory machineThemeDisplayFactory;

    void Show(const RowPtr<LevelData>& row, int level);
    /// Shows a row and level's rewards; nothing for no row.
    void UpdateDisplay(const RowPtr<LevelData>& row, int level);
    /// Grants the shown rewards once, closes the dialog and saves.
    void OnCollectButtonClick();
    void Debug_Show() { Show(nullptr, 1); }
    void GUIShowComplete_ForAnimation() { GUIShowComplete(); }
    void GUIHideComplete_ForAnimation() { GUIHideComplete(); }

    /// Unlocks the back key, closes, then drops the stored chest coins.
    void HideGUIPopup(Callback onHideComplete) override;
    void GUIHideComplete() override;

    // LevelUpDialogView
    bool IsLevelUpDialogActive() const override { return enabled(); }
    /// Opens only while a level-up reward waits for its collect: the progression's wait for a free
    /// screen can end after the reward was already collected, and must not reopen a paid row.
    void ShowLevelUpDialog(const RowPtr<LevelData>& row, int level) override;
    void RefreshLevelUpDialog(const RowPtr<LevelData>& row, int level) override { UpdateDisplay(row, level); }

    /// The analytics bucket of a coin balance: "Coin0_20" up to "Coin300+".
    static std::string CoinBucket(long long coins);
    /// Whether closing the level-up dialog of `level` hands over to the rate prompt.
    static bool ShowsRatePrompt(int level, bool rateClicked);

    const RowPtr<LevelData>& CurrentLevelData() const { return currentLevelData; }
    int CurrentLevel() const { return currentLevel; }
    /// The single reward of the level's chest on display, or null.
    const RowPtr<ChestRewardData>& DisplayedChestReward() const { return m_chest_reward; }
    /// The machine theme shown (0: none) and whether it shows as just unlocked.
    int DisplayedThemeId() const { return m_theme_id; }
    bool DisplayedThemeUnlocked() const { return m_theme_unlocked; }

    void OnDestroy() override;

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void ShowChestReward(const LevelData& row);
    void RefreshLayout(int level);
    void SetLayout(bool hasTheme);

    RowPtr<LevelData> currentLevelData;
    int currentLevel = 0;
    RowPtr<ChestRewardData> m_chest_reward;
    int m_theme_id = 0;
    bool m_theme_unlocked = false;
    std::shared_ptr<MachineThemeDisplayView> machineThemeDisplay;
};
