#include "rewards/chests/ChestRewardDialog.h"

#include <algorithm>

#include "app/framework/time/GameTimers.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/host/Platform.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "data/save/SavedDataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/RewardItem.h"
#include "rewards/delivery/PendingRewardManager.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get())
        go->SetActive(shown);
}

template <class T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (T* c = component.get())
        c->gameObject()->SetActive(shown);
}

void PopIn(engine::Transform* t, float delay) {
    if (!t)
        return;
    engine::Tweens::Kill(t);
    t->set_localScale(engine::Vector3::zero());
    engine::Tweens::Scale(t, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack).SetDelay(delay).SetUpdate(true);
}

}  // namespace

void ChestRewardDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* anywhere = button_Anywhere.get())
        anywhere->onClick.Add(this, [this] { OnScreenTapped(); });
    for (const RewardView& view : finalRewardItems)
        SetShown(view.root, false);
    SetShown(rewardItem.root, false);
    SetShown(label_YouGot, false);
    InstallAsChestDialog();
}

void ChestRewardDialog::InstallAsChestDialog() {
    engine::Handle<ChestRewardDialog> self(this);
    ChestManager::showRewardDialog = [self](const std::shared_ptr<Chest>& chest, std::function<void()> onHide,
                                            bool process) {
        if (ChestRewardDialog* dialog = self.get()) {
            dialog->Show(chest, std::move(onHide), process);
            return;
        }
        // The dialog is gone (the scene closes): deliver at once, as without a dialog.
        if (PendingRewardManager* pending = PendingRewardManager::Instance(); pending && process)
            pending->HandlePendingRewards();
        if (onHide)
            onHide();
    };
}

void ChestRewardDialog::OnDestroy() {
    GUIPopup::OnDestroy();
}

std::vector<ChestReward> ChestRewardDialog::ResourcesFirst(std::vector<ChestReward> rows) {
    std::stable_partition(rows.begin(), rows.end(), [](const ChestReward& row) {
        return row.Type() == ChestRewardType::PlayerResource;
    });
    return rows;
}

void ChestRewardDialog::Show(std::shared_ptr<Chest> chest, Callback onHide, bool processWhenHide) {
    const int serial = ++m_show_serial;
    m_chest = std::move(chest);
    processRewardWhenHide = processWhenHide;
    rewards = m_chest ? ResourcesFirst(m_chest->Rewards()) : std::vector<ChestReward>{};
    currentRewardIndex = 0;
    finalListShowed = false;
    tapCollectAvaliable = false;
    Platform::HideAdsBanner();
    ShowInternal(std::move(onHide));
    GUIManager::LockEscapeButton = true;
    SetShown(label_RemainRewardsCount, false);
    SetShown(label_Hint_Safe, false);
    SetShown(label_YouGot, false);
    Clear(rewardItem);
    // The chest's own model when it has one (a copy: the owner keeps showing its own), else a picture.
    ChestDisplay* model = m_chest ? m_chest->ChestObject() : nullptr;
    engine::Scene* scene = model ? model->gameObject()->scene() : nullptr;
    if (scene && chestLocation_Safe) {
        engine::GameObject* copy = scene->Instantiate(model->gameObject(), chestLocation_Safe.get());
        copy->transform()->set_localPosition(engine::Vector3::zero());
        copy->SetLayerRecursively(GUIManager::MODEL_LAYER);
        copy->SetActive(true);
        if (ChestDisplay* display = copy->GetComponent<ChestDisplay>()) {
            display->SetChestState(ChestState::NormalClose);
            display->PlayChestAppearAnimation();
        }
        tempChest = copy;
        SetShown(chestPicture, false);
    } else {
        SetShown(chestPicture, true);
        if (engine::GameObject* picture = chestPicture.get())
            PopIn(picture->transform(), 0.0f);
    }
    // The hint shows once the chest has come into view; taps count from then.
    GameTimers::After(
        this, kHintDelay,
        [this, serial] {
            if (serial != m_show_serial || !enabled())
                return;
            if (engine::UILabel* hint = label_Hint_Safe.get()) {
                hint->set_text("Tap to Continue");
                hint->gameObject()->SetActive(true);
            }
            if (engine::UILabel* count = label_RemainRewardsCount.get()) {
                count->set_text(std::to_string(rewards.size()));
                count->gameObject()->SetActive(!rewards.empty());
                PopIn(count->transform(), 0.0f);
            }
            tapCollectAvaliable = true;
        },
        engine::TimerClock::Real);
}

void ChestRewardDialog::OnScreenTapped() {
    if (!tapCollectAvaliable || !enabled() || IsHiding())
        return;
    tapCollectAvaliable = false;
    if (currentRewardIndex < static_cast<int>(rewards.size())) {
        GiveReward(currentRewardIndex);
        GUIManager::PlayGUISound(GUIManager::OpenChestClip(), 1.0f, 1.0f);
        return;
    }
    if (!finalListShowed) {
        SetShown(chestPicture, false);
        if (engine::GameObject* model = tempChest.get())
            model->SetActive(false);
        if (engine::UILabel* hint = label_Hint_Safe.get())
            hint->set_text("Tap to Finish!");
        SetShown(rewardItem.root, false);
        SetShown(label_YouGot, true);
        ShowFinalList();
        return;
    }
    HideGUIPopup(nullptr);
}

void ChestRewardDialog::GiveReward(int index) {
    const ChestReward& reward = rewards[static_cast<size_t>(index)];
    if (ChestDisplay* display = tempChest ? tempChest->GetComponent<ChestDisplay>() : nullptr) {
        if (index == 0 && display->IsFirstOpenAnimationSpecial())
            display->PlayOpenChestAnimation_Special();
        else
            display->PlayOpenChestAnimation_Normal();
    }
    // The single widget shows this reward (emptied first, so each tap shows its own row), rising from
    // the chest to its place.
    Clear(rewardItem);
    Fill(rewardItem, reward);
    if (engine::GameObject* root = rewardItem.root.get()) {
        engine::Transform* t = root->transform();
        engine::Tweens::Kill(t);
        if (const engine::Transform* start = rewardStartPoint.get())
            t->set_localPosition(start->localPosition());
        t->set_localScale(engine::Vector3::zero());
        const engine::Vector3 target =
            rewardLocation ? rewardLocation->localPosition() : engine::Vector3::zero();
        engine::Tweens::LocalMove(t, target, preparDuration)->SetDelay(giveRewardDelay).SetUpdate(true);
        engine::Tweens::Scale(t, 1.0f, preparDuration)->SetDelay(giveRewardDelay).SetUpdate(true);
    }
    Grant(reward);
    ++currentRewardIndex;
    const int left = static_cast<int>(rewards.size()) - currentRewardIndex;
    if (engine::UILabel* count = label_RemainRewardsCount.get()) {
        count->set_text(std::to_string(left));
        count->gameObject()->SetActive(left > 0);
    }
    AllowTapsAfter(giveRewardDelay + preparDuration);
}

void ChestRewardDialog::Grant(const ChestReward& reward) {
    if (reward.Type() != ChestRewardType::PlayerResource)
        return;  // stays pending: delivered into the machine when the dialog hides
    const auto type = ParseEnum<PlayerResourceType>(reward.RewardID());
    if (!type || *type == PlayerResourceType::Invalid || reward.SpawnNum() <= 0)
        return;
    // Exactly what the widget shows, once: the amount leaves the pending rewards as it is granted.
    TakeOutOfPending(*type, reward.SpawnNum());
    PlayerStats::AddAmount(*type, reward.SpawnNum(), PlayerResourceChangeType::DailyQuest);
}

void ChestRewardDialog::TakeOutOfPending(PlayerResourceType type, int amount) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return;
    auto& pending = *save->record().mutable_pendingrewardplayerresource();
    auto entry = pending.find(static_cast<int32_t>(type));
    if (entry == pending.end())
        return;
    if (entry->second > amount)
        entry->second -= amount;
    else
        pending.erase(entry);
}

void ChestRewardDialog::ShowFinalList() {
    finalListShowed = true;
    const size_t shown = std::min(rewards.size(), finalRewardItems.size());
    for (size_t i = 0; i < finalRewardItems.size(); ++i) {
        const RewardView& view = finalRewardItems[i];
        if (i >= shown) {
            SetShown(view.root, false);
            continue;
        }
        Clear(view);
        Fill(view, rewards[i]);
        SetShown(view.root, true);
        if (engine::GameObject* root = view.root.get())
            PopIn(root->transform(), kListStagger * static_cast<float>(i) + 0.1f);
    }
    AllowTapsAfter(kListStagger * static_cast<float>(shown) + 0.3f);
}

void ChestRewardDialog::AllowTapsAfter(float seconds) {
    const int serial = m_show_serial;
    GameTimers::After(
        this, seconds,
        [this, serial] {
            if (serial == m_show_serial && enabled())
                tapCollectAvaliable = true;
        },
        engine::TimerClock::Real);
}

void ChestRewardDialog::Fill(const RewardView& view, const ChestReward& reward) {
    if (RewardItem* item = view.item.get()) {
        SetShown(view.icon, false);
        SetShown(view.label, false);
        item->Deactuate();  // an item keeps its first reward until emptied
        item->Actuate(reward);
        SetShown(view.root, true);
        return;
    }
    if (engine::UISprite* icon = view.icon.get()) {
        const std::string sprite = reward.Icon().empty() ? "quest_chest" : reward.Icon();
        icon->set_spriteName(sprite);
    }
    if (engine::UILabel* label = view.label.get())
        label->set_text(reward.Description().empty() ? reward.ToString() : reward.Description());
    SetShown(view.root, true);
}

void ChestRewardDialog::Clear(const RewardView& view) {
    if (RewardItem* item = view.item.get())
        item->Deactuate();
    if (engine::UILabel* label = view.label.get())
        label->set_text("");
    SetShown(view.root, false);
}

void ChestRewardDialog::GUIHideComplete() {
    GUIPopup::GUIHideComplete();
    GUIManager::LockEscapeButton = false;
    tapCollectAvaliable = false;
    if (engine::GameObject* model = tempChest.get())
        engine::Object::Destroy(model);
    tempChest = nullptr;
    SetShown(label_YouGot, false);
    for (const RewardView& view : finalRewardItems)
        Clear(view);
    Clear(rewardItem);
    const GUIPage* page = GUIPage::CurrentPage();
    if (page && page->IsMainPage())
        Platform::ShowAdsBanner();
    m_chest.reset();
    if (processRewardWhenHide)
        if (PendingRewardManager* pending = PendingRewardManager::Instance())
            pending->HandlePendingRewards();
}
