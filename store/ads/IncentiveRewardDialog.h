#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/gui/GUIPopup.h"
#include "data/config/TableTypes.h"
#include "data/progression/PlayerResourceType.h"
#include "data/rows/ChestRewardData.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

/// One reward slot of the popup: an icon and its amount, under one of the two grids.
struct RewardPopupSlot {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::UISprite> icon;
    engine::Handle<engine::UILabel> amount;
};

/// The common reward popup of videos and offers. The resource variant grants its amount when the
/// popup hides (exactly once, whatever hides it); the chest-row and mystery-box variants only show
/// what the caller grants itself. A doubled reward shows as two slots whose amounts add up to what is
/// granted.
class IncentiveRewardDialog : public GUIPopup {
    DECLARE_COMPONENT(IncentiveRewardDialog)
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;

    engine::Handle<engine::Transform> window;
    engine::Handle<engine::UIButton> button_Collect;
    engine::Handle<engine::UIGrid> grid_Resources;
    engine::Handle<engine::UIGrid> grid_Chest;
    std::array<RewardPopupSlot, 2> resourceItems;
    std::array<RewardPopupSlot, 2> chestItems;

    /// A resource amount, granted on hide unless `skipReward`.
    void Show(PlayerResourceType resourcesTyep, int amount, bool isDoubleReward, Callback onHide,
              bool skipReward = false);
    /// A chest-reward row (the prize video); grants nothing.
    void Show(const RowPtr<ChestRewardData>& chestRewardData, bool isDoubleReward, Callback onHide);
    /// The mystery box's current reward row; grants nothing.
    void ShowMysteryBoxReward(const RowPtr<ChestRewardData>& currentReward, bool isDoubleReward,
                              Callback onHide);
    void HideGUIPopup(Callback onHideComplete) override;

    bool IsChestReward() const { return isChestReward; }
    PlayerResourceType ResourceType() const { return resourcesTyep; }
    int Amount() const { return amount; }

    /// The icon of a resource in the popup and the shop.
    static std::string IconOf(PlayerResourceType type);
    /// The icon of a chest-reward row: its resource's icon, or the chest icon.
    static std::string IconOf(const ChestRewardData& row);

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void ShowChestRow(const RowPtr<ChestRewardData>& row, bool isDoubleReward, Callback onHide);
    void ShowBase(Callback onHide);
    void GrantOnce();
    void OnCollectClick() { HideGUIPopup(nullptr); }

    bool isChestReward = false;
    PlayerResourceType resourcesTyep = PlayerResourceType::Invalid;
    int amount = 0;
    bool skipReward = false;
    /// Set once this showing's reward is granted (or has nothing to grant).
    bool m_granted = true;
    bool m_closing = false;
};
