/*
 * Offers one claimable chest at a time in a small entry that slides out and back. Requests and
 * low-coin wallet changes go through ShowAvailableChest, which picks the chest, and Offer, which
 * displays it and starts the hide timer. A click passes the claim to the quest or dash track that
 * owns the chest; the claim event that comes back, matched by identifier, is what hides the entry.
 * Initialize sets up the listeners and OnDestroy has to remove the same ones.
 */
#include "daily/quests/GUIDailyQuestButton.h"

#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/QuestBase.h"
#include "daily/quests/QuestChestView.h"
#include "data/progression/PlayerStats.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace {

// Null when there is no page, when the page is of another type, or when it has no dash track, so
// callers test one pointer for all three cases.
DashPointItem* Dash() {
    const auto* page = dynamic_cast<const DailyQuestPage*>(GUIManager::DailyQuestPage());
    return page ? page->DashPointItem() : nullptr;
}

bool ChestDialogActive() {
    const GUIPopup* dialog = GUIManager::ChestRewardDialog();
    return dialog && dialog->enabled();
}

}  // namespace

void GUIDailyQuestButton::Initialize() {
    s_current = this;
    PlayerStats::on_player_resource_changed_event.Add(this, &GUIDailyQuestButton::OnWalletListener);
    QuestBase::OnClaimButtonClickEvent.Add(this, &GUIDailyQuestButton::OnClaimListener);
    DashPointItem::OnClaimButtonClickEvent.Add(this, &GUIDailyQuestButton::OnClaimListener);
    DailyQuestManager::OnGenerateRandomQuestEvent.Add(this, &GUIDailyQuestButton::HideChest);
    GUIPopup::OnPopupChangeEvent.Add(this, &GUIDailyQuestButton::ApplyCopyLayer);
    if (engine::UIButton* button = button_Chest.get()) {
        // Starts disabled and hidden; Offer is what enables the entry.
        button->set_isEnabled(false);
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnClick(); });
    }
    if (engine::GameObject* fx = claimableFX.get())
        fx->SetActive(false);
    if (engine::GameObject* entry = chestButtonObject.get())
        entry->SetActive(false);
    if (engine::GameObject* picture = chestPicture.get())
        picture->SetActive(false);
}

void GUIDailyQuestButton::OnDestroy() {
    // The timer's callback uses this object, so it is cancelled before the component goes away.
    GameTimers::CancelAndClear(m_hide_timer);
    PlayerStats::on_player_resource_changed_event.Remove(this, &GUIDailyQuestButton::OnWalletListener);
    QuestBase::OnClaimButtonClickEvent.Remove(this, &GUIDailyQuestButton::OnClaimListener);
    DashPointItem::OnClaimButtonClickEvent.Remove(this, &GUIDailyQuestButton::OnClaimListener);
    DailyQuestManager::OnGenerateRandomQuestEvent.Remove(this, &GUIDailyQuestButton::HideChest);
    GUIPopup::OnPopupChangeEvent.Remove(this, &GUIDailyQuestButton::ApplyCopyLayer);
    engine::Component::OnDestroy();
}

// With random set, specificQuest is ignored and a claimable quest is preferred to a dash stage.
// Without it, a null quest means that firstStageDash selects the stage. A request made while a
// chest is already offered is dropped, not queued.
void GUIDailyQuestButton::ShowAvailableChest(bool random, QuestBase* specificQuest, bool firstStageDash) {
    if (m_showing || ChestDialogActive())
        return;
    QuestBase* quest = specificQuest;
    if (random) {
        const DailyQuestManager* quests = DailyQuestManager::Instance();
        quest = quests ? quests->GetClaimableQuest() : nullptr;
        if (!quest) {
            const DashPointItem* dash = Dash();
            // Set by GetClaimableChest and true for the first stage, which is how the offer's type
            // is matched to the chest returned.
            bool mid = false;
            if (Chest* stage = dash ? dash->GetClaimableChest(mid) : nullptr)
                Offer(stage, mid ? DummyChestType::DashFirst : DummyChestType::DashSecond, nullptr);
            return;
        }
    } else if (!quest) {
        const DashPointItem* dash = Dash();
        if (!dash)
            return;
        const bool claimable =
            firstStageDash ? dash->IsFirstStageClaimable() : dash->IsSecondStageClaimable();
        if (claimable)
            Offer(firstStageDash ? dash->ChestMid() : dash->ChestEnd(),
                  firstStageDash ? DummyChestType::DashFirst : DummyChestType::DashSecond, nullptr);
        return;
    }
    // Checked for a quest from either source, so a caller may pass one that is unfinished or
    // already claimed and nothing is shown.
    if (!quest->IsComplete() || quest->IsClaimed())
        return;
    Offer(quest->CurrentChest(), DummyChestType::Quest, quest);
}

// Replaces all state of the previous offer. Raising the generation first tells a slide-back still
// in progress that its clean-up no longer applies.
void GUIDailyQuestButton::Offer(Chest* offered, DummyChestType type, QuestBase* quest) {
    ++m_offer_generation;
    chest = offered;
    m_chest_id = DailyQuestManager::ChestIdentifier(offered);
    chestType = type;
    currentQuest = quest;
    if (engine::UIButton* button = button_Chest.get())
        button->set_isEnabled(true);
    if (engine::GameObject* fx = claimableFX.get())
        fx->SetActive(true);
    if (engine::GameObject* entry = chestButtonObject.get())
        entry->SetActive(true);
    // A copy can remain from an entry that is still sliding back, since HideChest keeps it until
    // the slide ends.
    if (engine::GameObject* old = chestDisplay.get())
        engine::Object::Destroy(old);
    chestDisplay = QuestChestView::MakeCopy(offered, chestLocation.get(), CopyLayer());
    // The flat picture stands in only when no model copy could be made.
    if (engine::GameObject* picture = chestPicture.get())
        picture->SetActive(!chestDisplay);
    m_showing = true;
    GameTimers::CancelAndClear(m_hide_timer);
    m_hide_timer = GameTimers::After(this, chestDiaplayDuration, [this] {
        // The timer has already fired, so its id is dropped before DelayedHide; HideChest would
        // otherwise cancel a timer that is no longer pending.
        m_hide_timer = GameTimers::None;
        DelayedHide();
    });
    SlideTo(kShownX, kShownBackgroundWidth, false);
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogEventButtonEvent(FlurryAnalysis::Value_PushEventQuestPushReady);
}

// With 6 coins the entry hides, with 5 it stays. The timer fires once and is not started again
// here, so an entry that stays then waits for a claim, a new set or another call to HideChest.
void GUIDailyQuestButton::DelayedHide() {
    if (PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) > kFewCoins)
        HideChest();
}

void GUIDailyQuestButton::HideChest() {
    if (!m_showing)
        return;
    // Cleared first, so a repeated call returns early and a new offer is accepted even while the
    // entry slides back.
    m_showing = false;
    GameTimers::CancelAndClear(m_hide_timer);
    if (engine::UIButton* button = button_Chest.get())
        button->set_isEnabled(false);
    if (engine::GameObject* fx = claimableFX.get())
        fx->SetActive(false);
    chest = nullptr;
    m_chest_id.clear();
    currentQuest = nullptr;
    // The slide-back remembers which offer it belongs to. If offer 3 is being hidden and offer 4
    // arrives, the completion finds 3 against 4 and leaves the new copy alone.
    const int generation = m_offer_generation;
    engine::Transform* button = button_Chest ? button_Chest->transform() : nullptr;
    if (button) {
        engine::Tweens::Kill(button);
        // The copy stays alive during the slide so the chest moves out of view with its button.
        // This slide runs on unscaled time, whereas Offer's slide-in follows game time.
        engine::Tweens::LocalMoveX(button, kHiddenX, kSlideSeconds)
            ->SetUpdate(true)
            .OnComplete([this, generation] {
                // An offer made while sliding back keeps its copy and its entry.
                if (generation != m_offer_generation || m_showing)
                    return;
                if (engine::GameObject* copy = chestDisplay.get())
                    engine::Object::Destroy(copy);
                chestDisplay = nullptr;
                if (engine::GameObject* picture = chestPicture.get())
                    picture->SetActive(false);
                if (engine::GameObject* entry = chestButtonObject.get())
                    entry->SetActive(false);
            });
    }
    if (engine::UISprite* background = sprite_ChestBackground.get()) {
        engine::Tweens::Kill(background);
        engine::Tweens::To<float>([background] { return static_cast<float>(background->width()); },
                                  [background](float w) { background->set_width(static_cast<int>(w)); }, 0.0f,
                                  kSlideSeconds)
            ->SetTarget(background);
    }
}

// Kills the running tweens on both targets before starting new ones, so a slide-out that
// interrupts a slide-back continues from the current position. For an offer the button goes to 93,
// 100 units from its hidden position at -7, while the background widens to 160.
void GUIDailyQuestButton::SlideTo(float x, int width, bool unscaled) {
    if (engine::UIButton* button = button_Chest.get()) {
        engine::Tweens::Kill(button->transform());
        engine::Tweens::LocalMoveX(button->transform(), x, kSlideSeconds)->SetUpdate(unscaled);
    }
    if (engine::UISprite* background = sprite_ChestBackground.get()) {
        engine::Tweens::Kill(background);
        engine::Tweens::To<float>([background] { return static_cast<float>(background->width()); },
                                  [background](float w) { background->set_width(static_cast<int>(w)); },
                                  static_cast<float>(width), kSlideSeconds)
            ->SetTarget(background);
    }
}

// Claims of other chests are ignored. The identifier was stored at the offer, so the comparison
// does not need the chest object.
void GUIDailyQuestButton::OnClaimListener(std::string id) {
    if (m_showing && id == m_chest_id)
        HideChest();
}

// Looks at the balance, not the change: going from 2 to 4 coins triggers an offer just as spending
// down to 5 does. While one is showing, the request is dropped by ShowAvailableChest.
void GUIDailyQuestButton::OnWalletListener(PlayerResourceType type, int, PlayerResourceChangeType) {
    if (type == PlayerResourceType::PrimaryCurrency &&
        PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) <= kFewCoins)
        ShowAvailableChest(true, nullptr, false);
}

void GUIDailyQuestButton::OnClick() {
    if (!m_showing)
        return;
    switch (chestType) {
        case DummyChestType::DashSecond:
            if (DashPointItem* dash = Dash())
                dash->OnChestButtonSecondStageClick();
            break;
        case DummyChestType::DashFirst:
            if (DashPointItem* dash = Dash())
                dash->OnChestButtonFirstStageClick();
            break;
        case DummyChestType::Quest:
            // The pointer is copied to a local because the claim event can lead to HideChest,
            // which clears currentQuest while the quest's own call is still running.
            if (QuestBase* quest = currentQuest)
                quest->OnClaimRewardButtonClik();
            break;
    }
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogEventButtonEvent(FlurryAnalysis::Value_PushEventQuestPushClick);
}

// The visible layer needs both an active main page and no activated popup; in any other state the
// copy is parked. Each change of either condition calls ApplyCopyLayer, which moves an existing
// copy and does nothing without one.
int GUIDailyQuestButton::CopyLayer() const {
    return m_page_active && GUIPopup::ActivatedPopupCount() == 0 ? QuestChestView::kUiModelLayer
                                                                 : QuestChestView::kParkedModelLayer;
}

void GUIDailyQuestButton::ApplyCopyLayer() {
    if (engine::GameObject* copy = chestDisplay.get())
        copy->SetLayerRecursively(CopyLayer());
}

void GUIDailyQuestButton::OnActivate() {
    m_page_active = true;
    ApplyCopyLayer();
}

void GUIDailyQuestButton::OnDeactivate() {
    m_page_active = false;
    ApplyCopyLayer();
}
