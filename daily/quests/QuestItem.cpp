/*
 * Draws one row of the daily quest page from a QuestBase and turns a tap on its chest into a
 * claim. UpdateDisplay refreshes the whole row, UpdateChestAnimation only the chest part. Both
 * remember the quest in currentQuest and whether it can be claimed in chestButtonAvailable, which
 * OnChestButtonClick reads at the next tap. The chest models belong to the quest's chests and are
 * placed through QuestChestView. ShowQuestUpgradeEffect finishes its work in a delayed coroutine,
 * and Deactuate stops that and clears what the row has put on screen.
 */
#include "daily/quests/QuestItem.h"

#include <algorithm>

#include "app/framework/resources/SpawnPoolManager.h"
#include "app/gui/GUIManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/QuestBase.h"
#include "daily/quests/QuestChestView.h"
#include "data/progression/Progression.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"

namespace {

/// Particles per second along a full bar.
constexpr float kFullBarEmission = 20.0f;

// Widget references may be empty, so a missing widget is skipped and the rest of the row still
// updates.
void SetShown(engine::Component* component, bool shown) {
    if (component)
        component->gameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

// The numbers after the sprite name are a size factor and the x and y offset, all applied by
// UpdateDisplay. LogInGame has no entry because its row shows the VIP badge instead; it shares the
// final return with values outside the enum. Having no default case lets a compiler that checks
// enum switches report a newly added type.
QuestItem::Icon QuestItem::IconFor(int questType) {
    switch (static_cast<QuestType>(questType)) {
        case QuestType::CollectCoins:
        case QuestType::DropCoins:
            return {"bx_coin", 1.0f, 0, 2};
        case QuestType::CollectPrizes:
            return {"daily_prizes", 1.0f, 0, 2};
        case QuestType::CollectMysteryBoxes:
            return {"daily_q", 1.0f, 0, 2};
        case QuestType::ShakeAtFullPower:
            return {"daily_shake_max", 1.0f, 0, 0};
        case QuestType::Shake:
            return {"daily_shake", 1.0f, 0, 0};
        case QuestType::WatchVideos:
            return {"w_AD", 1.0f, 0, 0};
        case QuestType::UseBoosts:
            return {"daily_daoJu", 1.0f, 0, -4};
        case QuestType::UseCoinWallBoosts:
            return {"bx_coinWalls", 1.0f, 0, 2};
        case QuestType::UseCoinShowerBoosts:
            return {"bx_shower", 1.0f, 0, 3};
        case QuestType::UseGiantCoinBoosts:
            return {"bx_giantCoin", 1.0f, 0, 2};
        case QuestType::LevelUp:
            return {"bx_level", 1.0f, 0, 2};
        case QuestType::GameDuration:
            return {"daily_time", 1.0f, -2, 0};
        case QuestType::GetCoinAttack:
            return {"daily_coin attack", 1.0f, 0, 0};
        case QuestType::SpinSlot:
            return {"slot_7_icon", 1.0f, 0, 0};
        case QuestType::CollectRarePrize:
            return {"daily_prizes01", 1.0f, 0, 3};
        case QuestType::UseCash:
            return {"bx_cash", 0.7f, 0, 0};
        case QuestType::UpgradeBoosts:
            return {"daily_character", 1.0f, 0, 3};
        case QuestType::LogInGame:
            break;
    }
    return {"", 1.0f, 0, 0};
}

// A GameDuration quest at 5 of 20 reads "5/20 min"; other types show the bare "5/20".
std::string QuestItem::ProgressText(const QuestBase& quest) {
    std::string text = std::to_string(quest.CurrentValue()) + "/" + std::to_string(quest.CompleteValue());
    if (quest.Type() == QuestType::GameDuration)
        text += " min";
    return text;
}

// Ranks run from 0 for a claimable advance quest to 4 for a claimed one, and UpdateDisplay gives
// an empty slot 5. The claimed test comes first because a claimed quest still counts as complete
// and would otherwise rank 0 or 1.
int QuestItem::SortPriorityOf(const QuestBase& quest) {
    if (quest.IsClaimed())
        return 4;
    if (quest.IsComplete())
        return quest.IsAdvanceQuest() ? 0 : 1;
    return quest.IsAdvanceQuest() ? 2 : 3;
}

// Tells how far along the advance bar the normal target lies: 10 against 40 gives 0.25. An advance
// target of 0 or less returns 1 and avoids the division; a normal target above the advance one is
// cut to 1.
float QuestItem::NormalTargetFraction(const QuestBase& quest) {
    const int advance = quest.QuestData()->advance_quest_target;
    if (advance <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(quest.QuestData()->target) / static_cast<float>(advance), 0.0f,
                      1.0f);
}

// Removing this row's listeners before adding them keeps one of each when Initialize runs again.
// Without that, a single tap would run the click handler twice.
void QuestItem::Initialize() {
    if (engine::UIButton* button = button_Chest.get()) {
        button->onClick.RemoveAll(this);
        button->onClick.Add(this, [this] { OnChestButtonClick(); });
    }
    Progression::OnVipLevelChangeEvent.RemoveAll(this);
    Progression::OnVipLevelChangeEvent.Add(this, [this] { OnVipLevelChangeEvent(); });
}

// The event is static and outlives the row, while its listener captures this, so the listener must
// be gone before the row is.
void QuestItem::OnDestroy() {
    Progression::OnVipLevelChangeEvent.RemoveAll(this);
    engine::Component::OnDestroy();
}

// Without a progression or a VIP row the badge keeps the sprite it had.
void QuestItem::OnVipLevelChangeEvent() {
    const Progression* progression = Progression::Instance();
    const auto row = progression ? progression->CurrentVIPData() : nullptr;
    if (engine::UISprite* vip = sprite_VipIcon.get(); vip && row)
        vip->set_spriteName(row->icon);
}

void QuestItem::UpdateDisplay(QuestBase* quest) {
    currentQuest = quest;
    if (!quest) {
        // An empty slot (a table that offers too little): the row does not show.
        chestButtonAvailable = false;
        m_sort_priority = 5;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    m_sort_priority = SortPriorityOf(*quest);
    const bool advance = quest->IsAdvanceQuest();
    // Icon: the VIP badge for the log-in quest, else the type's sprite.
    if (quest->Type() == QuestType::LogInGame) {
        SetShown(sprite_QuestIcon.get(), false);
        SetShown(sprite_VipIcon.get(), true);
        // The event reports only changes, so a row that has just received the log-in quest must
        // fetch the current badge itself.
        OnVipLevelChangeEvent();
    } else if (engine::UISprite* icon = sprite_QuestIcon.get()) {
        SetShown(sprite_VipIcon.get(), false);
        SetShown(icon, true);
        const Icon look = IconFor(static_cast<int>(quest->Type()));
        icon->set_spriteName(look.sprite);
        // The size comes from the catalogue, not from the sprite shown before. A width of 55 at
        // factor 0.7 becomes 38, as the cast drops the fraction. A sprite the catalogue does not
        // know leaves the old size in place.
        if (const engine::UISpriteData* data = engine::UISpriteCatalogue::Default()->Find(look.sprite))
            icon->SetDimensions(static_cast<int>(static_cast<float>(data->width) * look.scale),
                                static_cast<int>(static_cast<float>(data->height) * look.scale));
        icon->transform()->set_localPosition({look.x, look.y, 0});
    }
    if (engine::UILabel* title = label_Description.get()) {
        title->set_text(quest->QuestData()->description);
        title->color = advance ? advanceQuestTitleColor : normalQuestTitleColor;
    }
    if (engine::UILabel* progress = label_QuestProgress.get())
        progress->set_text(ProgressText(*quest));
    UpdateQuestProgress(quest->FillValue());
    // Must be set before ShowChests at the end, which uses it to choose between the complete and
    // the in-progress animation.
    chestButtonAvailable = quest->IsComplete() && !quest->IsClaimed();
    SetShown(sprite_Mask.get(), quest->IsClaimed());
    SetShown(sceneObject_AvdanceDecoration.get(), advance);
    SetShown(claimableFX.get(), chestButtonAvailable);
    SetShown(normalQuestBG.get(), !advance);
    SetShown(advanceQuestBG.get(), advance);
    if (engine::UISprite* bar = sprite_QuestProgress.get())
        bar->set_spriteName(advance ? "D_jiDu01" : "D_jiDu");
    if (engine::Transform* marker = chestBackground.get()) {
        marker->gameObject()->SetActive(advance);
        const engine::UIProgressBar* bar = questProgress.get();
        const engine::UISprite* back =
            bar ? bar->gameObject()->GetComponentInChildren<engine::UISprite>() : nullptr;
        if (advance && back) {
            // Moves the marker to where the normal target falls on the advance bar, taking the
            // bar's local x as its middle. With the bar at x 0, a width of 200 and targets of 10
            // and 40, the left end is -100 and the marker lands at -100 + 0.25 * 200 = -50.
            const float width = static_cast<float>(back->width());
            const float left = bar->transform()->localPosition().x - width / 2.0f;
            engine::Vector3 p = marker->localPosition();
            p.x = left + NormalTargetFraction(*quest) * width;
            marker->set_localPosition(p);
        }
    }
    ShowChests(quest);
}

// The bar, the particle container's width and the emission all follow the same fraction: 0.5 gives
// a half-width container and 10 particles per second.
void QuestItem::UpdateQuestProgress(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (engine::UIProgressBar* bar = questProgress.get())
        bar->set_value(fraction);
    if (engine::Transform* container = p_xp_bar_container.get())
        container->set_localScale({fraction, 1.0f, 1.0f});
    if (engine::ParticleSystem* particles = p_xp_bar.get())
        particles->emissionRate = fraction * kFullBarEmission;
}

void QuestItem::ShowChests(QuestBase* quest) {
    const bool advance = quest->IsAdvanceQuest();
    // Cut to the list only while the page shows: a quest pushed to its row while the page is hidden
    // keeps its model's normal materials, which the chest dialog and the pop-out copy.
    const GUIPopup* page = GUIManager::DailyQuestPage();
    const bool clipped = page && page->enabled() && !page->IsHiding();
    // The current form's chest at the end of the bar, open once claimed; an advance quest also shows
    // its opened normal chest at the first anchor.
    QuestChestView::Show(quest->CurrentChest(), chestPoint_02.get(), quest->IsClaimed(), chestButtonAvailable,
                         clipped);
    // The normal chest of an advance quest has already been claimed, so it is drawn open with the
    // in-progress idle. A normal quest may already own an advance chest, made in Initialize, and
    // its model must not show yet.
    if (advance)
        QuestChestView::Show(quest->ChestNormal(), chestPoint_01.get(), true, false, clipped);
    else
        QuestChestView::Hide(quest->ChestAdvance());
}

// Covers the models ShowChests leaves visible: one for a normal quest, two for an advance one.
void QuestItem::HideChests() {
    if (!currentQuest)
        return;
    QuestChestView::Hide(currentQuest->CurrentChest());
    if (currentQuest->IsAdvanceQuest())
        QuestChestView::Hide(currentQuest->ChestNormal());
}

// Leaves the texts, the bar, the mask and the sort priority as they were. A null quest is only
// remembered here, whereas UpdateDisplay also hides the row.
void QuestItem::UpdateChestAnimation(QuestBase* quest) {
    currentQuest = quest;
    if (!quest)
        return;
    chestButtonAvailable = quest->IsComplete() && !quest->IsClaimed();
    SetShown(claimableFX.get(), chestButtonAvailable);
    ShowChests(quest);
}

void QuestItem::ShowQuestUpgradeEffect(std::function<void()> onComplete) {
    SetShown(sprite_Mask.get(), false);
    if (engine::Animation* animation = anim_QuestUpgrade.get())
        animation->Play();
    // A second call replaces an upgrade that is still waiting, and the callback of the replaced
    // one does not run.
    StopCoroutine(delayUpgrade);
    // The row and the callback are passed as parameters because a coroutine stores those in its
    // own frame. Captures would live in the temporary lambda, which is gone by the time the wait
    // ends.
    delayUpgrade = StartCoroutine([](QuestItem* self, std::function<void()> done) -> engine::Routine {
        co_await engine::WaitForSeconds{kUpgradeEffectSeconds};
        if (done)
            done();
        GUIManager::PlayGUISound(GUIManager::BonusQuestClip(), 1.0f, 1.0f);
        const engine::GameObject* effect = self->fx_QuestUpgrade.get();
        SpawnPoolManager* pools = SpawnPoolManager::Instance();
        if (effect && pools) {
            if (engine::GameObject* spawned = pools->Spawn(effect, false)) {
                spawned->transform()->SetParent(self->transform(), false);
                spawned->transform()->set_localPosition(engine::Vector3::zero());
                spawned->transform()->set_localScale(engine::Vector3::one());
                spawned->SetActive(true);
                // Kept so that Deactuate can remove the effect with the row.
                self->tempUpgradeFX = spawned;
            }
        }
    }(this, std::move(onComplete)));
}

void QuestItem::Deactuate() {
    if (engine::GameObject* effect = tempUpgradeFX.get())
        engine::Object::Destroy(effect);
    tempUpgradeFX = nullptr;
    // An upgrade still in its delay is dropped here, together with its callback, sound and effect.
    StopCoroutine(delayUpgrade);
    if (engine::Animation* animation = anim_QuestUpgrade.get())
        animation->Stop();
    // An animation stopped part way could leave the first child at an in-between scale, so full
    // size is set again.
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->set_localScale(engine::Vector3::one());
    HideChests();
    SetShown(claimableFX.get(), false);
}

void QuestItem::OnChestButtonClick() {
    // The local copy keeps the claim on the tapped quest even if closing the page changes
    // currentQuest.
    QuestBase* quest = currentQuest;
    if (!quest)
        return;
    if (chestButtonAvailable) {
        // The page is closed before the claim because the claim redraws the row. Once the page is
        // hidden or hiding, ShowChests leaves the normal materials on the model that the chest
        // dialog copies.
        if (GUIPopup* page = GUIManager::DailyQuestPage())
            page->HideGUIPopup(nullptr);
        quest->OnClaimRewardButtonClik();
    } else if (!quest->IsClaimed() && !quest->IsComplete()) {
        // Only a quest in progress answers with a toast; a tap on a claimed one does nothing.
        DailyQuestManager::ShowToast("7");
    }
}
