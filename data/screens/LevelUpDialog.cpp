/*
 * Shows the rewards of a reached level, pays them on collect and runs the steps that follow
 * closing. `UpdateDisplay` stores the row and level that the collect later pays and the closed
 * event reports, so a refresh while the dialog is open changes both. A collect grants first, then
 * announces the gains, hides the dialog and saves; the closed event and the rate prompt follow
 * once the hide has completed.
 */
#include "data/screens/LevelUpDialog.h"

#include "data/screens/RewardDisplayView.h"

#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

namespace {

/// The second background sits in front of the first.
constexpr float kSecondBackgroundZ = 200.0f;

void SetText(const engine::Handle<engine::UILabel>& label, int value) {
    if (engine::UILabel* l = label.get())
        l->set_text(std::to_string(value));
}

void PlaceAtY(const engine::Handle<engine::Transform>& transform, float y) {
    if (engine::Transform* t = transform.get())
        t->set_localPosition({0.0f, y, 0.0f});
}

// The height and y come from the layout's configuration, while z keeps the order of the two
// backgrounds. x is set to 0.
void ApplyBackground(const engine::Handle<engine::UITexture>& texture, const TextureDisplayConfig& config,
                     float z) {
    if (engine::UITexture* t = texture.get()) {
        t->set_height(config.height);
        t->transform()->set_localPosition({0.0f, config.yPos, z});
    }
}

}  // namespace

void LevelUpDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = button_collect.get())
        button->onClick.Add(this, &LevelUpDialog::OnCollectButtonClick);
    if (Progression* progression = Progression::Instance())
        progression->SetLevelUpDialog(this);
}

void LevelUpDialog::OnDestroy() {
    // The progression was handed a plain pointer to this dialog, so it is cleared before the
    // dialog goes away.
    if (Progression* progression = Progression::Instance())
        progression->SetLevelUpDialog(nullptr);
    GUIPopup::OnDestroy();
}

void LevelUpDialog::Show(const RowPtr<LevelData>& row, int level) {
    // Stays locked until `HideGUIPopup` releases it, so each path that closes the dialog has to go
    // through there.
    GUIManager::LockEscapeButton = true;
    Platform::ShowAdsBanner();
    UpdateDisplay(row, level);
    ShowInternal(nullptr);
    GUIManager::PlayGUISound(GUIManager::LevelUpClip(), 1.0f, 1.0f);
}

void LevelUpDialog::ShowLevelUpDialog(const RowPtr<LevelData>& row, int level) {
    const Progression* progression = Progression::Instance();
    // Without a progression there is no waiting state to ask for, and the dialog opens.
    if (progression && !progression->isCachingLevelUpReward())
        return;
    Show(row, level);
}

void LevelUpDialog::UpdateDisplay(const RowPtr<LevelData>& row, int level) {
    if (!row)
        return;
    currentLevelData = row;
    currentLevel = level;
    const int vip = Progression::Instance() ? Progression::Instance()->VipLevel() : 0;
    SetText(label_level, level);
    // Base reward and VIP extra appear as one sum: 100 plus an extra of 20 reads 120.
    // `OnCollectButtonClick` adds up the same parts for its event, so the two must change
    // together.
    SetText(label_CashAmount, row->reward_cash + row->ExtraCash(vip));
    SetText(label_VipPointAmount, row->reward_vippoint);
    SetText(label_CoinAmount, row->reward_gold + row->ExtraCoin(vip));
    ShowChestReward(*row);
    // Runs after the chest item has joined or left the grid, or the entries would be placed for
    // the old set.
    if (engine::UIGrid* g = grid.get())
        g->Reposition();
    RefreshLayout(level);
}

void LevelUpDialog::ShowChestReward(const LevelData& row) {
    // Cleared first, so a level without a chest, or with several rewards in it, does not keep the
    // previous level's reward.
    m_chest_reward = nullptr;
    if (const auto chest = DataManager::GetChestDataByID(row.reward_chest)) {
        const auto rewards = DataManager::GetChestRewardDataListByChestGroupID(chest->rewards_group_id);
        if (rewards.size() == 1)
            m_chest_reward = rewards.front();
    }
    engine::GameObject* item = rewardItem.get();
    if (!item)
        return;
    item->SetActive(m_chest_reward != nullptr);
    // An unused item is parked outside the grid. If the wanted container is missing, the item
    // stays under its current parent.
    engine::Transform* parent = nullptr;
    if (m_chest_reward)
        parent = grid.get() ? grid.get()->transform() : nullptr;
    else
        parent = unuseContainer.get();
    if (parent)
        item->transform()->SetParent(parent, false);
    // The reward's own model (or icon) and count, shown anew for this level.
    if (auto* view = item->GetComponent<RewardDisplayView>()) {
        view->Deactuate();
        if (m_chest_reward)
            view->ActuateRow(m_chest_reward);
    }
}

void LevelUpDialog::RefreshLayout(int level) {
    m_theme_id = 0;
    m_theme_unlocked = false;
    for (const auto& theme : DataManager::machineThemeDataList) {
        // Unlike on the level page, a theme unlocking at exactly this level counts. With rows at
        // 5, 12 and 20, level 12 shows the 12 as unlocked, and level 13 shows the 20 as locked.
        // The first match in table order wins.
        if (theme && theme->unlock_level >= level) {
            m_theme_id = theme->id;
            m_theme_unlocked = theme->unlock_level == level;
            ShowThemeOnDisplay(machineThemeDisplay, machineThemeDisplayFactory,
                               machineThemeDisplayObject.get(), *theme, !m_theme_unlocked);
            break;
        }
    }
    const bool hasTheme = m_theme_id != 0;
    if (engine::GameObject* display = machineThemeDisplayObject.get())
        display->SetActive(hasTheme);
    SetLayout(hasTheme);
}

// Set B makes room for the theme display and set A is the layout without one. Both are applied in
// full, so a refresh can switch either way.
void LevelUpDialog::SetLayout(bool hasTheme) {
    ApplyBackground(bg01, hasTheme ? bg_01_DisplayConfig_B : bg_01_DisplayConfig_A, 0.0f);
    ApplyBackground(bg02, hasTheme ? bg_02_DisplayConfig_B : bg_02_DisplayConfig_A, kSecondBackgroundZ);
    PlaceAtY(top, hasTheme ? topYPos_B : topYPos_A);
    PlaceAtY(bottom, hasTheme ? bottomYPos_B : bottomYPos_A);
    PlaceAtY(collectResourcesOriginalLcoation, hasTheme ? collectOriginYPosB : collectOriginYPosA);
}

void LevelUpDialog::OnCollectButtonClick() {
    // A second tap while the dialog closes would grant the rewards again.
    if (!enabled())
        return;
    Progression* progression = Progression::Instance();
    if (progression) {
        // These sums feed only the event below; the grant works from the row itself. Without a row
        // they stay 0.
        int coins = 0, cash = 0;
        if (const LevelData* row = currentLevelData.get()) {
            coins = row->reward_gold + row->ExtraCoin(progression->VipLevel());
            cash = row->reward_cash + row->ExtraCash(progression->VipLevel());
        }
        progression->GiveLevelUpReward(currentLevelData);
        // Each gain starts from its own entry in the reward row, else from the dialog's collect origin.
        const engine::Transform* origin = collectResourcesOriginalLcoation.get();
        // Positions are taken before the hide, while the entries are still in place.
        const engine::Vector3 fallback = origin ? origin->position() : transform()->position();
        auto entry_of = [&fallback](const engine::Handle<engine::UILabel>& label) {
            const engine::UILabel* l = label.get();
            const engine::Transform* entry = l ? l->transform()->parent() : nullptr;
            return entry ? entry->position() : fallback;
        };
        on_level_up_rewards_collected_event.Raise(coins, cash, entry_of(label_CoinAmount),
                                                  entry_of(label_CashAmount));
    }
    // Comes after the grant, because hiding also makes the progression finish with its stored
    // reward.
    HideGUIPopup(nullptr);
    // Level 29 is still logged, level 30 is not. The balance is read after the grant call.
    if (currentLevel < kCoinEventLevelLimit)
        if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
            analytics->LogCoinEvent(CoinBucket(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency)),
                                    currentLevel);
    // Saving last puts both the grant and the changes made by the hide before the save.
    if (GameShell* game = GameShell::Current())
        game->SaveGame();
}

void LevelUpDialog::HideGUIPopup(Callback onHideComplete) {
    // Keeps a repeated call from having the progression handle the reward a second time.
    if (!enabled())
        return;
    GUIManager::LockEscapeButton = false;
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    if (Progression* progression = Progression::Instance())
        progression->HandleLevelUpReward();
}

void LevelUpDialog::GUIHideComplete() {
    // Read before the base call, which may end the hiding state. A completion without a hide under
    // way raises no closed event and no prompt.
    const bool hiding = IsHiding();
    GUIPopup::GUIHideComplete();
    if (!hiding)
        return;
    if (engine::GameObject* item = rewardItem.get())
        if (auto* view = item->GetComponent<RewardDisplayView>())
            view->Deactuate();
    on_level_up_dialog_closed_event.Raise(currentLevel);
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // A missing save counts as not rated.
    const bool rated = save && save->record().rateclicked();
    if (ShowsRatePrompt(currentLevel, rated) && showRatePrerequisiteDialog)
        showRatePrerequisiteDialog();
}

// Upper bounds are inclusive: 20 falls in the first bucket, 21 in the second, 300 in "Coin101_300"
// and 301 in the last. A negative balance would land in the first.
std::string LevelUpDialog::CoinBucket(long long coins) {
    if (coins <= 20)
        return "Coin0_20";
    if (coins <= 50)
        return "Coin21_50";
    if (coins <= 100)
        return "Coin51_100";
    if (coins <= 300)
        return "Coin101_300";
    return "Coin300+";
}

// Levels must match exactly, so closing at 10 can prompt and at 11 cannot.
bool LevelUpDialog::ShowsRatePrompt(int level, bool rateClicked) {
    return !rateClicked && (level == 5 || level == 10 || level == 25);
}
