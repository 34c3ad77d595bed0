#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/gui/GUIPopup.h"
#include "data/progression/PlayerResourceType.h"
#include "rewards/chests/ChestReward.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

class Chest;
class ChestDisplay;
class GUILevelProgressBar;
class RewardItem;
class WidgetPlayerResource;

/// The chest opening dialog: the chest comes into view and each tap on the screen reveals its next
/// reward, player resources first; each resource is granted as it shows (and taken out of the pending
/// rewards the chest wrote), its counter slides in and the gain flies to it; the other rewards stay
/// pending and are delivered when the dialog hides. Two presentations: a chest model in the dialog
/// (the safe), whose full list shows after the last reward before one more tap closes the dialog, and
/// a suitcase in the perspective view of `PerspectiveChestManager`, which the coins burst out of and
/// which drops away after its last reward.
class ChestRewardDialog : public GUIPopup {
    DECLARE_COMPONENT(ChestRewardDialog)
public:
    /// One reward widget: a reward item (a resource's icon or the model of a coin, prize or badge
    /// piece, with its description) on a backdrop; without one, an icon and a description.
    struct RewardView {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::UISprite> icon;
        engine::Handle<engine::UILabel> label;
        engine::Handle<RewardItem> item;
    };

    static constexpr float kHintDelay = 1.25f;
    static constexpr float kSuitcaseHintDelay = 0.8f;
    static constexpr float kListStagger = 0.3f;
    static constexpr float kSafeDecorationDelay = 1.2f;
    static constexpr float kSuitcaseFirstOpenEffectDelay = 1.0f;
    static constexpr float kSuitcaseTapPause = 2.0f;
    /// Where a counter rests out of view, as a local offset from where it shows.
    static constexpr float kTopCounterOutY = 158.0f;
    static constexpr float kSideCounterOutX = 200.0f;
    static constexpr float kDashCounterOutY = -250.0f;

    // Scene references and settings.
    engine::Handle<engine::UIButton> button_Anywhere;
    engine::Handle<engine::UILabel> label_YouGot, label_Hint_Safe, label_Hint_Suitcase,
        label_RemainRewardsCount;
    engine::Handle<engine::Transform> chestLocation_Safe, rewardStartPoint, rewardLocation;
    engine::Handle<engine::Transform> rewardCountLocationForSuitcase;
    engine::Handle<engine::GameObject> fx_ChestAppear_Safe, fx_ChestOepn_Safe, fx_ChestDecoration_Safe;
    /// The counters the dialog grants into; each slides in for its gain and out again.
    engine::Handle<WidgetPlayerResource> widgetPrimary, widgetPremium, widgetGiantCoin, widgetCoinWall,
        widgetCoinShower, widgetDashPoint, widgetSpin;
    engine::Handle<GUILevelProgressBar> levelProgressBar;
    /// The dash counter's holder: it slides rather than the counter.
    engine::Handle<engine::Transform> dashPointTarget;
    /// The depth of the gain texts at the counters (over the dialog).
    int flyoffTextDepth = 31;
    /// The chest drawn when its display model is not available.
    engine::Handle<engine::GameObject> chestPicture;
    /// The single widget that shows the reward being revealed.
    RewardView rewardItem;
    /// The final list, one widget per reward (rewards beyond them are not listed).
    std::vector<RewardView> finalRewardItems;
    float giveRewardDelay = 0.3f;
    float preparDuration = 0.5f;
    float fadeoutWidgetPlayerResourcesDelay = 2.0f;

    /// Opens the dialog on an opened chest (its rewards already written to the pending rewards).
    void Show(std::shared_ptr<Chest> chest, Callback onHide, bool processRewardWhenHide);
    /// A tap anywhere: the next reward, the final list, or the close.
    void OnScreenTapped();

    bool TapsAllowed() const { return tapCollectAvaliable; }
    int CurrentRewardIndex() const { return currentRewardIndex; }
    bool FinalListShowed() const { return finalListShowed; }
    bool IsCurrentChestSuitcase() const { return isCurrentChestSuitcase; }
    /// The copy of the chest's model the dialog shows, or null.
    ChestDisplay* ShownChest() const;
    /// The counter a resource slides in, and the transform that slides (null: no counter).
    WidgetPlayerResource* CounterOf(PlayerResourceType type) const;
    engine::Transform* SlidingPartOf(PlayerResourceType type) const;
    /// The rewards in the order the dialog reveals them (player resources first).
    const std::vector<ChestReward>& Rewards() const { return rewards; }

    /// Installs the dialog as the one that shows opened chests.
    void InstallAsChestDialog();

    void GUIShowComplete() override;
    void HideGUIPopup(Callback onHideComplete) override;
    void GUIHideComplete() override;
    void OnDestroy() override;

    /// Player resources first, the rest after them in their order.
    static std::vector<ChestReward> ResourcesFirst(std::vector<ChestReward> rows);
    /// Takes up to `amount` out of the pending player resources and answers how much it took (an
    /// absent entry stays absent and gives 0).
    static int TakeOutOfPending(PlayerResourceType type, int amount);

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void ShowModel(ChestDisplay* model);
    void ShowHint(int serial);
    void ShowRemainingCount();
    void DismissSuitcaseHint();
    void PlayOpenEffect(bool first);
    void GiveReward(int index);
    void PlayOpenAnimation(ChestDisplay* display, bool first, bool last);
    void Grant(const ChestReward& reward, float delay, float duration);
    void SlideCounter(PlayerResourceType type, float delay, float duration);
    void FlyToCounter(PlayerResourceType type, int amount);
    void PlaceCountersOut();
    void SetCountersActuated(bool on);
    void ShowFinalList();
    void AllowTapsAfter(float seconds);
    /// Runs `action` after `seconds` of real time unless the dialog has shown again meanwhile.
    void AfterInThisShow(float seconds, std::function<void()> action);
    static void Fill(const RewardView& view, const ChestReward& reward);
    static void Clear(const RewardView& view);

    std::shared_ptr<Chest> m_chest;
    engine::Handle<engine::GameObject> tempChest;
    std::vector<ChestReward> rewards;
    int currentRewardIndex = 0;
    bool tapCollectAvaliable = false;
    bool finalListShowed = false;
    bool processRewardWhenHide = false;
    bool isCurrentChestSuitcase = false;
    engine::Handle<engine::GameObject> fx_ChestAppear_Suitcase, fx_ChestOepn_Suitcase,
        fx_ChestDecoration_Suitcase;
    /// Counts shows, so that delayed steps of an earlier show do nothing in a later one.
    int m_show_serial = 0;
};
