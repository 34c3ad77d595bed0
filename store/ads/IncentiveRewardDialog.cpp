/*
 * Shows a reward in a popup and pays out resource rewards itself as the popup starts to hide. Each
 * way of showing fills the slots of one grid, switches the other grid off, opens through ShowBase
 * and then sets m_granted, which decides whether the coming hide pays. HideGUIPopup calls
 * GrantOnce first, scales the window out and closes the base popup after the same delay. Chest
 * rows are displayed with m_granted already set, so their caller has to do the granting.
 */
#include "store/ads/IncentiveRewardDialog.h"

#include "app/framework/routines/ComponentExtensions.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

// Each part of a slot is optional: a handle that resolves to nothing is skipped and the others are
// still set.
void Fill(const RewardPopupSlot& slot, const std::string& icon, const std::string& text) {
    if (engine::GameObject* root = slot.root.get())
        root->SetActive(true);
    if (engine::UISprite* sprite = slot.icon.get())
        sprite->set_spriteName(icon);
    if (engine::UILabel* label = slot.amount.get())
        label->set_text(text);
}

// The icon and text keep their old values; the next Fill overwrites them when it switches the slot
// back on.
void Park(const RewardPopupSlot& slot) {
    if (engine::GameObject* root = slot.root.get())
        root->SetActive(false);
}

void ShowGrid(const engine::Handle<engine::UIGrid>& grid, bool shown) {
    if (engine::UIGrid* g = grid.get())
        g->gameObject()->SetActive(shown);
}

void Relayout(const engine::Handle<engine::UIGrid>& grid) {
    if (engine::UIGrid* g = grid.get())
        g->Reposition();
}

// A row of 2 to 5 reads "2-5" and a row of 3 to 3 reads "+3". A maximum below the minimum also
// shows the minimum alone.
std::string RowAmountText(const ChestRewardData& row) {
    if (row.max_spawn_num > row.min_spawn_num)
        return std::to_string(row.min_spawn_num) + "-" + std::to_string(row.max_spawn_num);
    return "+" + std::to_string(row.min_spawn_num);
}

}  // namespace

std::string IncentiveRewardDialog::IconOf(PlayerResourceType type) {
    switch (type) {
        case PlayerResourceType::PrimaryCurrency:
            return "icon_coin";
        case PlayerResourceType::PremiumCurrency:
            return "icon_cash";
        case PlayerResourceType::VIPPoints:
            return "icon_vippoint";
        case PlayerResourceType::XP:
            return "icon_xp";
        default:
            return "icon_chest";
    }
}

// A resource row whose reward_id does not parse ends with the chest icon too, so a bad id still
// shows a picture.
std::string IncentiveRewardDialog::IconOf(const ChestRewardData& row) {
    if (row.reward_type == ChestRewardType::PlayerResource)
        if (std::optional<PlayerResourceType> type = ParseEnum<PlayerResourceType>(row.reward_id))
            return IconOf(*type);
    return "icon_chest";
}

void IncentiveRewardDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* collect = button_Collect.get())
        collect->onClick.Add(this, &IncentiveRewardDialog::OnCollectClick);
}

void IncentiveRewardDialog::Show(PlayerResourceType type, int value, bool isDoubleReward, Callback onHide,
                                 bool skip) {
    isChestReward = false;
    resourcesTyep = type;
    amount = value;
    skipReward = skip;
    ShowGrid(grid_Resources, true);
    ShowGrid(grid_Chest, false);
    // A doubled reward shows as two halves that add up to the whole: an odd amount puts the extra
    // unit in the first slot.
    const int second = isDoubleReward ? value / 2 : 0;
    // With 7 doubled, second is 3 and the slots read "+4" and "+3". Undoubled, second is 0 and
    // this slot carries the full value.
    Fill(resourceItems[0], IconOf(type), "+" + std::to_string(value - second));
    if (isDoubleReward)
        Fill(resourceItems[1], IconOf(type), "+" + std::to_string(second));
    else
        Park(resourceItems[1]);
    Relayout(grid_Resources);
    ShowBase(std::move(onHide));
    // False leaves the payment to GrantOnce at hide time; with skipReward the hide pays nothing.
    m_granted = skipReward;
}

void IncentiveRewardDialog::Show(const RowPtr<ChestRewardData>& row, bool isDoubleReward, Callback onHide) {
    ShowChestRow(row, isDoubleReward, std::move(onHide));
}

void IncentiveRewardDialog::ShowMysteryBoxReward(const RowPtr<ChestRewardData>& currentReward,
                                                 bool isDoubleReward, Callback onHide) {
    ShowChestRow(currentReward, isDoubleReward, std::move(onHide));
}

// Shared by the prize and mystery-box variants. The amount is zeroed so that Amount() does not
// report the previous resource reward.
void IncentiveRewardDialog::ShowChestRow(const RowPtr<ChestRewardData>& row, bool isDoubleReward,
                                         Callback onHide) {
    isChestReward = true;
    amount = 0;
    skipReward = false;
    ShowGrid(grid_Resources, false);
    ShowGrid(grid_Chest, true);
    // Both slots are switched off first, so a missing row or an undoubled one does not leave the
    // last showing's slots visible.
    Park(chestItems[0]);
    Park(chestItems[1]);
    if (row) {
        Fill(chestItems[0], IconOf(*row), RowAmountText(*row));
        // Unlike a resource amount, a doubled row is not halved: "2-5" appears in both slots.
        if (isDoubleReward)
            Fill(chestItems[1], IconOf(*row), RowAmountText(*row));
    } else {
        engine::Log::Warning("IncentiveRewardDialog: shown without a reward row");
    }
    Relayout(grid_Chest);
    ShowBase(std::move(onHide));
    m_granted = true;
}

void IncentiveRewardDialog::ShowBase(Callback onHide) {
    m_closing = false;
    ShowInternal(std::move(onHide));
    if (engine::Transform* w = window.get()) {
        // Stops a scale still running on this window, which would otherwise work against the new
        // one.
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void IncentiveRewardDialog::HideGUIPopup(Callback onHideComplete) {
    // A call that arrives during the scale-out is dropped together with its callback; the first
    // caller's callback is the one that runs.
    if (!enabled() || m_closing || IsHiding())
        return;
    m_closing = true;
    // Paid before the animation, so the reward does not depend on the delayed step below being
    // reached.
    GrantOnce();
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        engine::Tweens::Scale(w, 0.0f, HIDE_SECONDS)->SetEase(engine::Ease::InBack).SetUpdate(true);
    }
    // The wait matches the scale-out time, and it runs even without a window, so the popup closes
    // either way.
    ComponentExtensions::ExecuteAfterDelay_Extend(this, HIDE_SECONDS,
                                                  [this, done = std::move(onHideComplete)] {
                                                      m_closing = false;
                                                      GUIPopup::HideGUIPopup(done);
                                                  });
}

void IncentiveRewardDialog::GrantOnce() {
    if (m_granted)
        return;
    // Set before the amount is added, so a hide triggered by that change cannot pay a second time.
    m_granted = true;
    // The whole amount, also when it was shown as two halves.
    PlayerStats::AddAmount(resourcesTyep, amount, PlayerResourceChangeType::IncentiveAd);
}
