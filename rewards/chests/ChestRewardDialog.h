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
class RewardItem;

/// The chest opening dialog: the chest comes into view and each tap on the screen reveals its next
/// reward, player resources first; each resource is granted as it shows (and taken out of the pending
/// rewards the chest wrote), the other rewards stay pending and are delivered when the dialog hides.
/// After the last reward the full list shows, and one more tap closes the dialog.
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
    static constexpr float kListStagger = 0.3f;

    // Scene references and settings.
    engine::Handle<engine::UIButton> button_Anywhere;
    engine::Handle<engine::UILabel> label_YouGot, label_Hint_Safe, label_RemainRewardsCount;
    engine::Handle<engine::Transform> chestLocation_Safe, rewardStartPoint, rewardLocation;
    /// The chest drawn when its display model is not available.
    engine::Handle<engine::GameObject> chestPicture;
    /// The single widget that shows the reward being revealed.
    RewardView rewardItem;
    /// The final list, one widget per reward (rewards beyond them are not listed).
    std::vector<RewardView> finalRewardItems;
    float giveRewardDelay = 0.3f;
    float preparDuration = 0.5f;

    /// Opens the dialog on an opened chest (its rewards already written to the pending rewards).
    void Show(std::shared_ptr<Chest> chest, Callback onHide, bool processRewardWhenHide);
    /// A tap anywhere: the next reward, the final list, or the close.
    void OnScreenTapped();

    bool TapsAllowed() const { return tapCollectAvaliable; }
    int CurrentRewardIndex() const { return currentRewardIndex; }
    bool FinalListShowed() const { return finalListShowed; }
    /// The rewards in the order the dialog reveals them (player resources first).
    const std::vector<ChestReward>& Rewards() const { return rewards; }

    /// Installs the dialog as the one that shows opened chests.
    void InstallAsChestDialog();

    void GUIHideComplete() override;
    void OnDestroy() override;

    /// Player resources first, the rest after them in their order.
    static std::vector<ChestReward> ResourcesFirst(std::vector<ChestReward> rows);
    /// Takes a granted amount out of the pending player resources (an absent entry stays absent).
    static void TakeOutOfPending(PlayerResourceType type, int amount);

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void GiveReward(int index);
    void Grant(const ChestReward& reward);
    void ShowFinalList();
    void AllowTapsAfter(float seconds);
    static void Fill(const RewardView& view, const ChestReward& reward);
    static void Clear(const RewardView& view);

    std::shared_ptr<Chest> m_chest;
    engine::Handle<engine::GameObject> tempChest;
    std::vector<ChestReward> rewards;
    int currentRewardIndex = 0;
    bool tapCollectAvaliable = false;
    bool finalListShowed = false;
    bool processRewardWhenHide = false;
    /// Counts shows, so that delayed steps of an earlier show do nothing in a later one.
    int m_show_serial = 0;
};
