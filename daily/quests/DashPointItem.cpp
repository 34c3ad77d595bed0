/*
 * Tracks two reward stages against the wallet's dash points and pays each stage's chest once.
 * Initialize must supply the day's row first; until then neither stage counts as complete. The
 * targets come from that row, while the claimed flags live in the player's saved core data. A
 * claim from the page's own buttons or from the pop-out takes the same path through ClaimStage,
 * which sets the flag, refreshes the display, announces the chest and opens it.
 */
#include "daily/quests/DashPointItem.h"

#include "app/gui/GUIManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/QuestChestView.h"
#include "data/progression/PlayerStats.h"
#include "data/save/SavedDataManager.h"
#include "engine/ui/UIButton.h"

namespace {

// With no core data loaded a stage reads as unclaimed.
bool Claimed(bool first) {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (!core)
        return false;
    return first ? core->isDashPointFirstStageClaimed : core->isDashPointSecondStageClaimed;
}

void SetClaimed(bool first) {
    if (SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData())
        (first ? core->isDashPointFirstStageClaimed : core->isDashPointSecondStageClaimed) = true;
}

}  // namespace

void DashPointItem::Initialize(RowPtr<DashPointData> data) {
    dashPointData = std::move(data);
    // The old chests are torn down while the pointers still hold them, and before new ones are
    // made under the same two parent names. If the row is null both chests stay empty and
    // UpdateDisplay disables the buttons.
    DailyQuestManager::TeardownChest(chestMid);
    DailyQuestManager::TeardownChest(chestEnd);
    chestMid.reset();
    chestEnd.reset();
    if (dashPointData) {
        chestMid = DailyQuestManager::MakeChest(dashPointData->chest_id_1, kFirstStageParent);
        chestEnd = DailyQuestManager::MakeChest(dashPointData->chest_id_2, kSecondStageParent);
    }
    if (engine::UIButton* button = button_ChestMid.get()) {
        // Initialize runs again for each new set, so the old handler is cleared first to keep one
        // claim per click.
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnChestButtonFirstStageClick(); });
    }
    if (engine::UIButton* button = button_ChestEnd.get()) {
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnChestButtonSecondStageClick(); });
    }
    UpdateDisplay();
}

void DashPointItem::OnDestroy() {
    // The chests' saved rows stay: the set reloads them at the next start.
    chestMid.reset();
    chestEnd.reset();
    engine::Component::OnDestroy();
}

// Reaching the target exactly is enough: with a target of 50, 50 points complete the stage and 49
// do not. Both stages compare the same balance, so the second does not depend on the first having
// been claimed.
bool DashPointItem::isFirstStageComplete() const {
    return dashPointData && PlayerStats::GetAmount(PlayerResourceType::DashPoint) >= dashPointData->target_1;
}

bool DashPointItem::isSecondStageComplete() const {
    return dashPointData && PlayerStats::GetAmount(PlayerResourceType::DashPoint) >= dashPointData->target_2;
}

bool DashPointItem::IsFirstStageClaimable() const {
    return isFirstStageComplete() && !Claimed(true);
}
bool DashPointItem::IsSecondStageClaimable() const {
    return isSecondStageComplete() && !Claimed(false);
}

// Button, chest view and effect take the same two results, so they agree with each other. Nothing
// here listens to the wallet; the display changes when a caller asks for it.
void DashPointItem::UpdateDisplay() {
    const bool mid = IsFirstStageClaimable();
    const bool end = IsSecondStageClaimable();
    if (engine::UIButton* button = button_ChestMid.get())
        button->set_isEnabled(mid);
    if (engine::UIButton* button = button_ChestEnd.get())
        button->set_isEnabled(end);
    QuestChestView::ShowNormal(chestMid.get(), location_ChestMid.get(), Claimed(true), mid);
    QuestChestView::ShowNormal(chestEnd.get(), location_ChestEnd.get(), Claimed(false), end);
    if (engine::GameObject* fx = claimableFX_Mid.get())
        fx->SetActive(mid);
    if (engine::GameObject* fx = claimableFX_End.get())
        fx->SetActive(end);
}

// Writes isMidChest only when a stage is claimable, so a caller should give it a value beforehand.
Chest* DashPointItem::GetClaimableChest(bool& isMidChest) const {
    if (IsFirstStageClaimable()) {
        isMidChest = true;
        return chestMid.get();
    }
    if (IsSecondStageClaimable()) {
        isMidChest = false;
        return chestEnd.get();
    }
    return nullptr;
}

void DashPointItem::OnChestButtonFirstStageClick() {
    ClaimStage(true);
}
void DashPointItem::OnChestButtonSecondStageClick() {
    ClaimStage(false);
}

void DashPointItem::ClaimStage(bool first) {
    // The pop-out may still offer a stage the page has claimed: a stage pays once.
    if (first ? !IsFirstStageClaimable() : !IsSecondStageClaimable())
        return;
    // The flag is set before the event is raised and the chest opened, so a second claim arriving
    // during either one fails the check above.
    SetClaimed(first);
    UpdateDisplay();
    const std::shared_ptr<Chest>& chest = first ? chestMid : chestEnd;
    OnClaimButtonClickEvent.Raise(DailyQuestManager::ChestIdentifier(chest.get()));
    if (GUIPopup* page = GUIManager::DailyQuestPage())
        page->HideGUIPopup(nullptr);
    DailyQuestManager::OpenChest(chest, nullptr);
}

// Hides the visuals without touching claim state or chest ownership; the next UpdateDisplay brings
// them back.
void DashPointItem::Deactuate() {
    QuestChestView::Hide(chestMid.get());
    QuestChestView::Hide(chestEnd.get());
    if (engine::GameObject* fx = claimableFX_Mid.get())
        fx->SetActive(false);
    if (engine::GameObject* fx = claimableFX_End.get())
        fx->SetActive(false);
}

void DashPointItem::ResetChestAnimation() {
    QuestChestView::Reset(chestMid.get());
    QuestChestView::Reset(chestEnd.get());
}
