/*
 * Builds the quest list by cloning one template row and runs the page from opening to hiding.
 * Initialisation has to fill the row slots first, since the later updates by index reach a row
 * through them. Opening switches the counters on, asks the quest manager to refresh the quests,
 * and leaves model clipping and upgrade effects to a coroutine one frame later. Hiding has two
 * steps: the rows and the dash track are deactivated when it starts, the counters and chest
 * animations when it has finished.
 */
#include "daily/quests/DailyQuestPage.h"

#include <cmath>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/QuestItem.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

void DailyQuestPage::AttemptInitializeGUIPopup() {
    QuestItem* first = questItemTemplate.get();
    if (first) {
        questItems[0] = first;
        engine::Transform* parent = grid ? grid->transform() : first->transform()->parent();
        engine::Scene* scene = first->gameObject()->scene();
        // Slot 0 holds the template itself, so copying starts at 1 and makes nine rows. The copies
        // are taken before any row is initialised, so none inherits state that Initialize sets up.
        // Without a scene the loop does not run and slots 1 to 9 stay empty, which Row reports as
        // null.
        for (int i = 1; i < kRows && scene; ++i) {
            engine::GameObject* copy = scene->Instantiate(first->gameObject(), parent);
            copy->set_name(std::to_string(i));
            questItems[static_cast<size_t>(i)] = copy->GetComponent<QuestItem>();
        }
        first->gameObject()->set_name("0");
        for (auto& row : questItems)
            if (QuestItem* item = row.get())
                item->Initialize();
    }
    if (engine::UIGrid* rows = grid.get()) {
        rows->sorting = engine::UIGrid::Sorting::Custom;
        // Orders by priority, lowest first; an entry without a QuestItem counts as 9. With
        // priorities 2, 0, 2 in sibling slots 0, 1, 2 the order becomes slots 1, 0, 2. The sibling
        // index breaks ties, so two different rows never compare as equal.
        rows->onCustomSort = [](engine::Transform* a, engine::Transform* b) {
            const QuestItem* qa = a->GetComponent<QuestItem>();
            const QuestItem* qb = b->GetComponent<QuestItem>();
            const int pa = qa ? qa->SortPriority() : 9, pb = qb ? qb->SortPriority() : 9;
            if (pa != pb)
                return pa < pb;
            return a->GetSiblingIndex() < b->GetSiblingIndex();  // same priority: slot order
        };
        rows->Reposition();
    }
    if (engine::UIScrollView* view = scrollView.get())
        view->ResetPosition();
    if (engine::UIButton* coins = button_PrimaryCurrency.get())
        coins->onClick.Add(this, [] {
            if (GUIManager* gui = GUIManager::Instance())
                gui->OnPrimaryCurrencyClick();
        });
    if (engine::UIButton* cash = button_PremiumCurrency.get())
        cash->onClick.Add(this, [] {
            if (GUIManager* gui = GUIManager::Instance())
                gui->OnPremiumCurrencyClick();
        });
    // Scaled to nothing here and grown back in GUIShowComplete, so the button appears only once
    // the page has finished opening.
    if (engine::UIButton* back = backButton.get())
        back->transform()->set_localScale(engine::Vector3::zero());
    GUIPage::AttemptInitializeGUIPopup();
}

// Gives Show and GUIHideComplete the same six counters, so whatever one actuates the other
// deactuates. Entries can be null and callers test each.
std::array<WidgetPlayerResource*, 6> DailyQuestPage::Counters() const {
    return {widgetPrimary.get(),  widgetPremium.get(),    widgetGiantCoin.get(),
            widgetCoinWall.get(), widgetCoinShower.get(), widgetDashPoint.get()};
}

// The range is tested before the cast to an unsigned index: -1 would otherwise become a huge
// value. Both -1 and 10 give null, as does a slot that was never filled.
QuestItem* DailyQuestPage::Row(int index) const {
    return index >= 0 && index < kRows ? questItems[static_cast<size_t>(index)].get() : nullptr;
}

void DailyQuestPage::Show(Callback onHide) {
    Platform::HideAdsBanner();
    for (WidgetPlayerResource* counter : Counters())
        if (counter)
            counter->Actuate();
    // The page is opened before the quests are refreshed, so the rows are updated on a page that
    // is already showing.
    ShowInternal(std::move(onHide));
    if (engine::UIPanel* p = panel.get())
        p->alpha = 1.0f;
    if (DailyQuestManager* quests = DailyQuestManager::Instance()) {
        quests->UpdateAllQuest();
        quests->UpdateAllQuestChestAnimation();
    }
    if (::DashPointItem* dash = dashPointItem.get())
        dash->UpdateDisplay();
    ResortRows();
    // A frame later, once the rows stand where the grid put them: cut the chest models to the list,
    // scroll to the top and play the turns into advance quests the player has not seen yet.
    StartCoroutine([](DailyQuestPage* self) -> engine::Routine {
        // The page comes in as a parameter and not as a capture: a parameter is copied into the
        // coroutine's frame, while a captured value would live in the temporary lambda, which is
        // gone by the time the coroutine resumes.
        co_await engine::NextFrame{};
        self->ClipModels();
        if (engine::UIScrollView* view = self->scrollView.get())
            view->SetDragAmount(0.0f, 0.0f);
        if (DailyQuestManager* quests = DailyQuestManager::Instance())
            quests->ShowAllPendingUpgradeEffect();
    }(this));
}

// Stores the screen size together with the clip, because LateUpdate compares against it to notice
// a change. Without a ModelClip the method leaves m_clipped false, so no later resize asks for a
// new clip.
void DailyQuestPage::ClipModels() {
    ModelClip* clip = modleClip.get();
    if (!clip)
        return;
    clip->Clip(ModelClipType::DialyQuestPage);
    m_clipped = true;
    m_reclip = false;
    m_clip_width = engine::Screen::width();
    m_clip_height = engine::Screen::height();
}

void DailyQuestPage::LateUpdate() {
    // The UI root and camera follow a new screen size during this frame; the list's rectangle is
    // taken again at the next one.
    if (m_clipped && (engine::Screen::width() != m_clip_width || engine::Screen::height() != m_clip_height))
        m_reclip = true;
}

// Completes what LateUpdate started: a resize seen in one frame is clipped in the next Update, and
// ClipModels then clears the request.
void DailyQuestPage::Update() {
    if (m_reclip)
        ClipModels();
}

// Only raises a flag on the grid, so several quests updated in a row ask for one re-sort instead
// of moving the rows each time.
void DailyQuestPage::ResortRows() {
    if (engine::UIGrid* rows = grid.get())
        rows->repositionNow = true;
}

void DailyQuestPage::UpdateTimeRemaining(const std::string& text) {
    if (engine::UILabel* label = label_CountDown.get())
        label->set_text(text + " Left");
}

// A new quest state can change the row's sort priority, so the order is refreshed after the row.
// UpdateChestAnimation leaves the order alone.
void DailyQuestPage::UpdateQuest(int index, QuestBase* quest) {
    if (QuestItem* row = Row(index)) {
        row->UpdateDisplay(quest);
        ResortRows();
    }
}

void DailyQuestPage::UpdateChestAnimation(int index, QuestBase* quest) {
    if (QuestItem* row = Row(index))
        row->UpdateChestAnimation(quest);
}

// The callback has to run even when the index has no row; otherwise a caller waiting for the
// effect to end would wait forever.
void DailyQuestPage::ShowQuestUpgradeEffect(int index, std::function<void()> onComplete) {
    if (QuestItem* row = Row(index))
        row->ShowQuestUpgradeEffect(std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// The upgrade value is cut towards zero to whole coins: 7.9 pays 7, and 0.9 becomes 0, which
// leaves the wallet untouched.
void DailyQuestPage::GiveExtraReward() {
    const Progression* progression = Progression::Instance();
    if (!progression)
        return;
    const int coins =
        static_cast<int>(std::trunc(progression->GetUpgradePropertyByType(UpgradeType::DailyQuestExtraCoin)));
    if (coins != 0)
        PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, coins,
                               PlayerResourceChangeType::DailyQuest);
}

void DailyQuestPage::DebugAddDashPoint() {
    PlayerStats::AddAmount(PlayerResourceType::DashPoint, debugDashPointAmount,
                           PlayerResourceChangeType::Debug);
}

// A call while the page is disabled or already hiding returns at once, and its callback is then
// not invoked. Callers such as the dash track can therefore ask for a hide without checking
// whether the page is open.
void DailyQuestPage::HideGUIPopup(Callback onHideComplete) {
    if (!enabled() || IsHiding())
        return;
    GUIPage::HideGUIPopup(std::move(onHideComplete));
    for (auto& row : questItems)
        if (QuestItem* item = row.get())
            item->Deactuate();
    if (::DashPointItem* dash = dashPointItem.get())
        dash->Deactuate();
}

void DailyQuestPage::GUIShowComplete() {
    GUIPage::GUIShowComplete();
    // Runs with or without a show animation, so the back button never stays at scale zero.
    if (engine::UIButton* button = backButton.get()) {
        engine::Transform* t = button->transform();
        // Ends a scale tween that may still be running from an earlier opening, so that it cannot
        // compete with the new one, which starts from zero.
        engine::Tweens::Kill(t);
        t->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(t, 1.0f, kBackButtonSeconds)->SetEase(engine::Ease::OutBounce);
    }
}

void DailyQuestPage::GUIHideComplete() {
    GUIPage::GUIHideComplete();
    // Clearing both flags stops a resize of the hidden page from clipping again; the next opening
    // takes a fresh clip.
    m_clipped = m_reclip = false;
    if (DailyQuestManager* quests = DailyQuestManager::Instance())
        quests->RestChestAnimation();
    if (::DashPointItem* dash = dashPointItem.get())
        dash->ResetChestAnimation();
    for (WidgetPlayerResource* counter : Counters())
        if (counter)
            counter->Deactuate();
    if (engine::UIButton* button = backButton.get())
        button->transform()->set_localScale(engine::Vector3::zero());
}
