/*
 * Keeps the main HUD in step with the game and gives way to other pages when a button opens one.
 * Initialization subscribes to game events, binds the buttons and records the left column's
 * layout; each Show then rereads levels, spins, shake and unlocks. Buttons that open a page go
 * through OpenPageAfterHide, which hides the HUD, waits, opens the page and gives it a callback
 * that brings the HUD back. The wallet listener runs only from Show to the end of a hide, while
 * the other subscriptions also work on a hidden page.
 */
#include "hud/page/MainPage.h"

#include <algorithm>
#include <cmath>

#include "app/framework/helpers/GameHelper.h"
#include "app/gui/GUIManager.h"
#include "app/gui/MessageDialog.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "app/tutorials/TutorialManager.h"
#include "app/widgets/UIFlowLightCtl.h"
#include "daily/piggy/PiggyBankDialog.h"
#include "daily/piggy/PiggyBankManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "daily/regen/RegenManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/rows/VIPData.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/GUILevelProgressBar.h"
#include "data/screens/LevelPage.h"
#include "data/screens/LevelUpDialog.h"
#include "data/screens/VIPDialog.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/themes/MachineThemePage.h"
#include "machine/tower/CoinTowerCreator.h"
#include "prizes/badges/BadgeManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "store/shop/ShopDialog.h"

namespace {

// Like the other helpers here, it skips a handle that resolves to nothing, so callers can pass
// scene objects that were not set.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get())
        go->SetActive(active);
}

void SetLabel(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.get())
        l->set_text(text);
}

// An unset anchor gives zero, which a caller cannot tell from an anchor at its parent's origin.
// The position is local to the anchor's parent.
engine::Vector3 LocalOf(const engine::Handle<engine::Transform>& anchor) {
    const engine::Transform* t = anchor.get();
    return t ? t->localPosition() : engine::Vector3::zero();
}

// Only y is replaced, so a button that is being moved along x by SlideIn can change its slot
// without jumping sideways.
void SetLocalY(engine::Transform* t, float y) {
    if (!t)
        return;
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->set_localPosition(p);
}

void SetLocalX(engine::Transform* t, float x) {
    if (!t)
        return;
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->set_localPosition(p);
}

// The comparison is strict: PlayerLevelAbove(2) first holds at level 3, and PlayerLevelAbove(6) at
// level 7.
bool PlayerLevelAbove(int level) {
    return Progression::CurrentPlayerLevel() > level;
}

bool FirstPrizeCollected() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save && save->record().firsttimecollectprize();
}

// A missing badge manager counts as locked, so the badge button stays as it is until one exists.
bool BadgesLocked() {
    const BadgeManager* badges = BadgeManager::Instance();
    return !badges || badges->IsLocked();
}

int SlotMachineSpins() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->slotMachineSpins : 0;
}

void LogMainButton(const char* value) {
    // A null name means the button has no analytics event; the badge button passes one.
    if (!value)
        return;
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogMainButtonEvent(value);
}

/// Calls `action` after `seconds` of real time, with `owner` as the timer's target (it dies with it).
std::shared_ptr<engine::Tween> After(const engine::Object* owner, float seconds, bool realtime,
                                     std::function<void()> action) {
    std::shared_ptr<engine::Sequence> timer = engine::Tweens::MakeSequence();
    timer->AppendInterval(seconds);
    timer->AppendCallback(std::move(action));
    // With true the wait runs on while the time scale is 0, as opening a page needs. With false it
    // follows the time scale, as the income label and the piggy bank effect do.
    timer->SetUpdate(realtime);
    timer->SetTarget(owner);
    return timer;
}

// Emptying the pointer as well makes a second Kill on the same timer do nothing, so Show and
// OnDestroy need not ask whether one is running.
void Kill(std::shared_ptr<engine::Tween>& tween) {
    if (tween)
        tween->Kill();
    tween.reset();
}

}  // namespace

void MainPage::AttemptInitializeGUIPopup() {
    GUIPage::AttemptInitializeGUIPopup();
    SubscribeGameEvents();
    BindButtons();
    if (GUILevelProgressBar* bar = levelProgressBar.get(); bar && !bar->IsInitialized)
        bar->Initialize();
    SetPrizeQuestCountdownState(true);
    // Has to come before the first ApplyUnlockStates: sorting moves the buttons, and positions
    // read afterwards would no longer be the column's designed slots.
    CaptureLeftSlots();
    if (TutorialManager::TutorialsEnabled)
        ApplyUnlockStates(false);
    if (WidgetPlayerResource* coins = widgetPrimary.get())
        coins->Actuate();
    if (WidgetPlayerResource* cash = widgetPremium.get())
        cash->Actuate();
    if (engine::UIButton* open = button_OpenOption.get())
        open->gameObject()->SetActive(true);
    CloseOptionPanelAtOnce();
    // The shake events report changes only, so the meter and level are read once here to give the
    // display its starting state.
    if (const ShakeSystem* system = ShakeSystem::Instance()) {
        on_shake_points_changed_listener(system->GetShakeMeterPercent());
        SetShakeLevelDisplay(static_cast<int>(system->CurrentShakeLevel()));
    }
    UpdateVipIcon();
    UpdateSlotButtonSate();
    UpdateSlotHint();
}

// These listeners are tied to this page as their owner and are not dropped on a hide, so displays
// keep following the game behind other pages. The wallet listener is handled apart, in
// SubscribeWallet.
void MainPage::SubscribeGameEvents() {
    CoinManager::on_coin_collected_event.Add(this,
                                             [this](Coin*, int coins, bool) { pop_up_coin_income(coins); });
    CoinTowerCreator::on_coin_tower_collected_event.Add(this,
                                                        [this](int coins) { pop_up_coin_income(coins); });
    ShakeSystem::on_shake_points_changed_event.Add(
        this, [this](float fraction, ShakeSystem::ShakePointsTransactionType) {
            on_shake_points_changed_listener(fraction);
        });
    ShakeSystem::on_shake_level_changed_event.Add(this, [this](int level) { SetShakeLevelDisplay(level); });
    RegenManager::on_regen_timer_update_event.Add(
        this, [this](int seconds) { UpdateRegenTimer(seconds, RegenManager::OnlineRegenRate()); });
    Progression::OnVipLevelChangeEvent.Add(this, [this] { UpdateVipIcon(); });
    Progression::on_level_change_event.Add(this, [this](int, int) {
        UpdateSlotButtonSate();
        UpdateSlotHint();
    });
    PiggyBankManager::OnCoinAddedToPiggyBankEvent.Add(this, [this] {
        // Coins that arrive during the second the effect runs start nothing new. The flag is set
        // only once an effect was found and is cleared by the timer below.
        if (isPiggyBankAddedFXShowing)
            return;
        engine::ParticleSystem* fx = fx_PiggyBank.get();
        if (!fx)
            return;
        fx->Play();
        engine::Tweens::LocalRotate(fx->transform(), {0, 0, 60}, 1.5f);
        isPiggyBankAddedFXShowing = true;
        After(this, 1.0f, false, [this] {
            if (engine::ParticleSystem* effect = fx_PiggyBank.get()) {
                effect->Stop();
                effect->transform()->set_localRotation(engine::Quaternion::identity());
            }
            isPiggyBankAddedFXShowing = false;
        });
    });
    // The level-up dialog's close unlocks the features of the new level, each with its animation.
    LevelUpDialog::on_level_up_dialog_closed_event.Add(this, [this](int) {
        if (!TutorialManager::TutorialsEnabled)
            return;
        // This runs at every close, whatever the new level unlocked. Buttons that are already
        // active are skipped further down, so only a newly reached feature animates.
        if (PlayerLevelAbove(2) && GUIManager::DailyQuestPage())
            SetDailyQuestButtonState(true, true);
        if (!BadgesLocked() && GUIManager::BadgeCollectionPage())
            SetBadgeButtonState(true, true);
        if (PlayerLevelAbove(6) && GUIManager::PiggyBankDialog())
            SetPiggyBankButtonState(true, true);
    });
    MachineThemeController::on_cached_theme_count_changed_event.Add(
        this, [this](int count) { RefreshCachedThemeCount(count); });
}

void MainPage::BindButtons() {
    // The page is the listener's owner, and a button missing from the scene is passed over without
    // binding its action.
    auto bind = [this](const engine::Handle<engine::UIButton>& handle, std::function<void()> action) {
        if (engine::UIButton* button = handle.get())
            button->onClick.Add(this, std::move(action));
    };
    bind(button_Shake, [] {
        if (ShakeSystem* system = ShakeSystem::Instance())
            system->shake_points_button_pressed_receiver();
    });
    bind(button_Slot, [this] { OnSlotButton(); });
    bind(button_VIP, [this] {
        if (VIPDialog* vip = GUIManager::VIPDialog())
            vip->Show();
        LogMainButton("MainButton_VIP");
        HideOption();
    });
    bind(button_PrimaryCurrency, [] {
        if (GUIManager* gui = GUIManager::Instance())
            gui->OnPrimaryCurrencyClick();
    });
    bind(button_PremiumCurrency, [] {
        if (GUIManager* gui = GUIManager::Instance())
            gui->OnPremiumCurrencyClick();
    });
    // One action serves both level buttons, so they share the analytics name, the delay and the
    // way back.
    auto open_level = [this] {
        OpenPageAfterHide("MainButton_Level", [this] {
            if (LevelPage* page = GUIManager::LevelPage())
                page->Show([this] { ShowMainPage(); });
        });
    };
    bind(button_Level, open_level);
    bind(button_LevelSecond, open_level);
    // A page of a later feature opens through the page protocol while it has no typed entry.
    auto open_page = [this](GUIPage* (*page_of)(), const char* analytics) {
        return [this, page_of, analytics] {
            // The page is looked up at the tap, so that a missing page does not hide the HUD, and
            // again after the delay, so no page pointer is kept across the wait.
            if (!page_of())
                return;
            OpenPageAfterHide(analytics, [this, page_of] {
                if (GUIPage* page = page_of())
                    page->ShowInternalWithOption([this] { ShowMainPage(); }, false);
            });
        };
    };
    // The quest manager opens its page: it holds the screen, the shake and the popups while it shows.
    bind(button_DailyQuest, [this] {
        // Nothing is checked before the hide here. If there is no manager, no page opens, and the
        // check at the end of OpenPageAfterHide brings the HUD back.
        OpenPageAfterHide("MainButton_Quest", [this] {
            if (DailyQuestManager* quests = DailyQuestManager::Instance())
                quests->OnShowDailyQuestPageReciever([this] { ShowMainPage(); });
        });
    });
    if (GUIDailyQuestButton* popout = dailyQuestButton.get())
        popout->Initialize();
    bind(button_Prize, open_page(&GUIManager::PrizeCollectionPage, "MainButton_Prize"));
    bind(button_Badge, open_page(&GUIManager::BadgeCollectionPage, nullptr));
    bind(button_PiggyBank, [this] {
        GUIPopup* dialog = GUIManager::PiggyBankDialog();
        if (!dialog)
            return;
        OpenPageAfterHide("MainButton_PiggyBank", [this] {
            // A dialog of another type makes the cast null, which counts as nothing opened.
            if (auto* piggy = dynamic_cast<PiggyBankDialog*>(GUIManager::PiggyBankDialog()))
                piggy->Show([this] { ShowMainPage(); });
        });
    });
    bind(button_MachineTheme, [this] {
        OpenPageAfterHide("MainButton_MahcineTheme", [this] {
            if (auto* page = dynamic_cast<MachineThemePage*>(GUIManager::MachineThemePage()))
                page->Show([this] { ShowMainPage(); });
        });
    });
    bind(button_OpenOption, [this] { ShowOption(); });
    bind(button_CloseOption, [this] { HideOption(); });
    bind(button_Anywhere, [this] { HideOption(); });
    bind(button_RateUs, [this] {
        HideOption();
        Platform::Rating();
    });
    bind(button_Setting, [this] {
        HideOption();
        // openSettings is an optional hook; without one the tap just closes the option panel.
        if (openSettings)
            openSettings();
    });
    bind(button_Shop, [this] {
        HideOption();
        if (auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog()))
            shop->Show(ShopDataType::Free);
    });
}

void MainPage::OpenPageAfterHide(const char* analytics, std::function<void()> open) {
    // A second tap while the page closes, or a tap on a hidden page, opens nothing more.
    if (m_page_opening || !enabled())
        return;
    // Raised before the hide starts, so a further tap during the closing animation or the delay is
    // turned away by the check above. It falls again when the timer fires or when Show runs.
    m_page_opening = true;
    HideGUIPopup(nullptr);
    // Real time: a pausing prompt that holds the time scale at 0 must not leave the player on no page.
    m_open_timer = After(this, kOpenPageDelay, true, [this, open = std::move(open)] {
        // The pending state is cleared before open runs, so if the new page returns to the HUD at
        // once, Show finds no timer to cancel and the buttons accept taps again.
        m_page_opening = false;
        m_open_timer.reset();
        open();
        // Nothing opened (the page is missing): the HUD comes back rather than leaving an empty screen.
        if (!GUIPage::CurrentPage())
            Show(true);
    });
    LogMainButton(analytics);
    HideOption();
}

void MainPage::OnSlotButton() {
    // The level gate applies only with tutorials on. A locked tap shows the message and leaves the
    // HUD where it is.
    if (TutorialManager::TutorialsEnabled && Progression::CurrentPlayerLevel() < kSlotMachineLevel) {
        if (MessageDialog* message = GUIManager::MessageDialog())
            message->Show("Message", "Slot Machine Unlock 6.", nullptr, nullptr, false, nullptr);
        return;
    }
    // Checked before the hide, as for the other pages with a lookup: a missing slot page makes the
    // tap do nothing.
    if (!GUIManager::SlotMachinePage())
        return;
    OpenPageAfterHide("MainButton_Slot", [this] {
        if (GUIPage* page = GUIManager::SlotMachinePage())
            page->ShowInternalWithOption([this] { ShowMainPage(); }, false);
    });
}

// ---- showing and hiding ----

void MainPage::Show(bool showBanner) {
    m_page_opening = false;
    // Cancels a page that was still waiting to open, which would otherwise come up over the HUD
    // that has just returned.
    Kill(m_open_timer);
    ShowInternal(nullptr);
    if (showBanner)
        Platform::ShowAdsBanner();
    if (auto* pending = PendingRewardManager::Instance())
        pending->HandlePendingRewards();
    UpdateVipIcon();
    if (GUILevelProgressBar* bar = levelProgressBar.get())
        bar->Show();
    // A return starts the income label afresh: earlier incomes no longer clear it, nor add to it.
    ++m_income_serial;
    coinIncrementAmount = 0;
    SetLabel(label_CoinIncrement, "");
    Kill(m_income_timer);
    if (const ShakeSystem* system = ShakeSystem::Instance()) {
        on_shake_points_changed_listener(system->GetShakeMeterPercent());
        SetShakeLevelDisplay(static_cast<int>(system->CurrentShakeLevel()));
    }
    // Paired with UnsubscribeWallet in GUIHideComplete. The displays further down are read fresh,
    // so wallet changes missed while hidden are caught up here.
    SubscribeWallet();
    if (GUILevelProgressBar* bar = levelProgressBar.get())
        bar->Actuate();
    if (WidgetPlayerResource* coins = widgetPrimary.get())
        coins->Actuate();
    if (WidgetPlayerResource* cash = widgetPremium.get())
        cash->Actuate();
    // Features reached while the page was away (or before its first show) stand at once on the first
    // show and slide in on later ones.
    ApplyUnlockStates(m_shown_once);
    m_shown_once = true;
    // Comes after the unlock states because it ignores a pig button that is not active in the
    // hierarchy; one switched on just above still gets its light set.
    UpdatePigDisplayState(PiggyBankManager::IsFull());
    UpdateSlotButtonSate();
    UpdateSlotHint();
    if (const MachineThemeController* themes =
            MachineThemeController::OfMachine(MachineManager::CurrentMachine()))
        RefreshCachedThemeCount(themes->CachedButNotShowedThemeCount());
    UpdateDailyQuestButtonState();
    if (GUIDailyQuestButton* popout = dailyQuestButton.get())
        popout->OnActivate();
}

void MainPage::GUIShowComplete() {
    GUIPage::GUIShowComplete();
    // A show animation that ends after the hide began completes nothing.
    m_showing_animation_complete = enabled();
    if (GUILevelProgressBar* bar = levelProgressBar.get()) {
        if (!bar->IsInitialized)
            bar->Initialize();
        bar->Actuate();
        bar->Show();
    }
}

void MainPage::HideGUIPopup(Callback onHideComplete) {
    // Both enabled() checks stand before the base hide, so they see the page as it was when the
    // hide was asked for. A repeated hide of a disabled page does not deactuate the bar or the
    // quest popout again.
    if (enabled()) {
        m_showing_animation_complete = false;
        if (GUILevelProgressBar* bar = levelProgressBar.get())
            bar->Deactuate();
    }
    if (GUIDailyQuestButton* popout = dailyQuestButton.get(); popout && enabled())
        popout->OnDeactivate();
    GUIPage::HideGUIPopup(std::move(onHideComplete));
    HideOption();
}

void MainPage::GUIHideComplete() {
    GUIPage::GUIHideComplete();
    // The listener is dropped when the hide has finished, not when it starts, so spins that change
    // during the animation still reach the label.
    UnsubscribeWallet();
}

static_assert(MainPage::kShownLayer == engine::UIRoot::kLayer, "the shown page is on the UI's layer");

void MainPage::ActivePopup() {
    // The page is shown and hidden by moving its whole tree between layers. The object is switched
    // on here if needed, but DeactuatePopup leaves it on.
    if (!gameObject()->activeSelf())
        gameObject()->SetActive(true);
    GameHelper::ChangeChildLayer(transform(), kShownLayer);
}

void MainPage::DeactuatePopup() {
    // Only the layer changes: the object stays active while hidden, so code that needs to know
    // whether the page is shown cannot rely on activeSelf.
    GameHelper::ChangeChildLayer(transform(), kHiddenLayer);
}

void MainPage::OnDestroy() {
    // Both timers call back into this page, so they are stopped before the base class tears it
    // down.
    Kill(m_income_timer);
    Kill(m_open_timer);
    GUIPage::OnDestroy();
}

void MainPage::SubscribeWallet() {
    // Two shows without a completed hide between them keep one listener.
    if (m_wallet_listening)
        return;
    m_wallet_listening = true;
    m_wallet_key = PlayerStats::on_player_resource_changed_event.Add(
        this, [this](PlayerResourceType type, int delta, PlayerResourceChangeType reason) {
            on_player_resource_changed_listener(type, delta, reason);
        });
}

void MainPage::UnsubscribeWallet() {
    if (!m_wallet_listening)
        return;
    m_wallet_listening = false;
    // Removal goes by the key that Add returned, so only this listener leaves and the page's other
    // subscriptions stay.
    PlayerStats::on_player_resource_changed_event.Remove(m_wallet_key);
}

void MainPage::on_player_resource_changed_listener(PlayerResourceType type, int, PlayerResourceChangeType) {
    if (type != PlayerResourceType::SlotMachineSpins)
        return;
    // The event's delta is ignored and the total is read again from the core data, so the label
    // cannot drift from the saved count.
    SetLabel(label_slotSpinsCount, std::to_string(SlotMachineSpins()));
    UpdateSlotHint();
}

// ---- anchors ----

engine::Vector3 MainPage::PrimaryCurrencyIconLocation() const {
    return LocalOf(primaryCurrencyIcon);
}
engine::Vector3 MainPage::PremiumCurrencyIconLocation() const {
    return LocalOf(premiumCurrencyIconLocation);
}
engine::Vector3 MainPage::PrimaryCurrencyLocation() const {
    return LocalOf(primaryCurrencyLocation);
}
engine::Vector3 MainPage::LevelProgressLocation() const {
    return LocalOf(levelProgressLocation);
}
engine::Vector3 MainPage::ShakeButtonLocation() const {
    return LocalOf(shakeButtonLocation);
}
engine::Vector3 MainPage::DailyQuestButtonLcoation() const {
    return LocalOf(dailyQuestButtonLocation);
}
engine::Vector3 MainPage::PiggyBankButtonLocation() const {
    return LocalOf(piggyBankButtonLocation);
}

WidgetPlayerResource* MainPage::WidgetPrimary() const {
    return widgetPrimary.get();
}
WidgetPlayerResource* MainPage::WidgetPremium() const {
    return widgetPremium.get();
}

WidgetPlayerResource* MainPage::WidgetOf(PlayerResourceType type) const {
    if (type == PlayerResourceType::PrimaryCurrency)
        return widgetPrimary.get();
    if (type == PlayerResourceType::PremiumCurrency)
        return widgetPremium.get();
    // Only the two currencies have a counter on this page. Callers must handle null for every
    // other type.
    return nullptr;
}

// ---- the left column and the unlocks ----

void MainPage::CaptureLeftSlots() {
    // Records five heights: the four buttons from top priority of the list below, then the bonus
    // group. Clearing both lists first lets the capture be repeated without doubling the slots.
    leftButtonYAxis.clear();
    leftActivateButtons.clear();
    // The quest button's x serves as the resting x for every column button that slides in.
    if (const engine::UIButton* first = button_DailyQuest.get())
        leftButtonXAxis = first->transform()->localPosition().x;
    for (const auto* button : {&button_DailyQuest, &button_Prize, &button_Badge, &button_MachineTheme}) {
        const engine::UIButton* b = button->get();
        // A missing button still takes an entry, as 0, so the bonus group's height stays last and
        // the list keeps its length.
        leftButtonYAxis.push_back(b ? b->transform()->localPosition().y : 0.0f);
    }
    const engine::Transform* group = leftBonusButtons.get();
    leftButtonYAxis.push_back(group ? group->localPosition().y : 0.0f);
}

void MainPage::ApplyUnlockStates(bool doAnimation) {
    // The calls below only ever switch buttons on. With tutorials off, or for a feature not yet
    // reached, a button keeps the state the scene gave it.
    if (!TutorialManager::TutorialsEnabled)
        return;
    // The pages of later features may not stand yet: their buttons show once they do.
    if (PlayerLevelAbove(2) && GUIManager::DailyQuestPage())
        SetDailyQuestButtonState(true, doAnimation);
    if (FirstPrizeCollected() && GUIManager::PrizeCollectionPage())
        SetPrizeButtonState(true, doAnimation);
    if (!BadgesLocked() && GUIManager::BadgeCollectionPage())
        SetBadgeButtonState(true, doAnimation);
    if (FirstPrizeCollected() && GUIManager::MachineThemePage())
        SetMachineThemeButtonState(true, doAnimation);
    if (PlayerLevelAbove(6) && GUIManager::PiggyBankDialog())
        SetPiggyBankButtonState(true, doAnimation);
    // With no column button shown, the bonus group moves up into the first slot instead of leaving
    // a gap above it.
    if (leftActivateButtons.empty() && !leftButtonYAxis.empty())
        SetLocalY(leftBonusButtons.get(), leftButtonYAxis.front());
}

void MainPage::SortLeftButton(engine::Transform* button, int priority) {
    // Without a full set of captured heights there is no slot to assign, so the column stays as
    // laid out. This is also the case before CaptureLeftSlots has run.
    if (!button || leftButtonYAxis.size() < static_cast<size_t>(kColumnSlots))
        return;
    // Each button joins once, so the slot after the last button always exists.
    const bool known = std::any_of(leftActivateButtons.begin(), leftActivateButtons.end(),
                                   [button](const ButtonLocation& b) { return b.button.get() == button; });
    if (!known)
        leftActivateButtons.push_back({priority, button});
    // Order comes from the priority and not from the order of unlocking; the stable sort keeps
    // buttons of equal priority in the order they joined.
    std::stable_sort(
        leftActivateButtons.begin(), leftActivateButtons.end(),
        [](const ButtonLocation& a, const ButtonLocation& b) { return a.priority < b.priority; });
    // One height is held back for the bonus group. With two buttons and five heights, count is 2:
    // the buttons take heights 0 and 1 and the group takes 2. With all four buttons the group
    // returns to its own captured height, index 4.
    const size_t count = std::min(leftActivateButtons.size(), leftButtonYAxis.size() - 1);
    for (size_t i = 0; i < count; ++i)
        SetLocalY(leftActivateButtons[i].button.get(), leftButtonYAxis[i]);
    SetLocalY(leftBonusButtons.get(), leftButtonYAxis[count]);
}

void MainPage::SetColumnButtonState(engine::UIButton* button, int priority, bool show, bool doAnimation) {
    if (!button)
        return;
    // A button already on screen does not slide in twice. Without animation the call goes on and
    // sorts the column again.
    if (show && doAnimation && button->gameObject()->activeSelf())
        return;
    // Placed before it is switched on, so the button appears in its slot and the buttons below it
    // have already made room.
    if (show)
        SortLeftButton(button->transform(), priority);
    button->gameObject()->SetActive(show);
    if (show && doAnimation)
        SlideIn(button->transform());
}

void MainPage::SlideIn(engine::Transform* button) {
    // Stops an earlier tween on the button, which would otherwise compete for the same x. The
    // slide starts kSlideInFromX away from the resting x and runs in real time.
    engine::Tweens::Kill(button);
    SetLocalX(button, leftButtonXAxis + kSlideInFromX);
    engine::Tweens::LocalMoveX(button, leftButtonXAxis, kSlideInSeconds)->SetUpdate(true);
}

void MainPage::SetDailyQuestButtonState(bool show, bool doAnimation) {
    SetColumnButtonState(button_DailyQuest.get(), kDailyQuestPriority, show, doAnimation);
}

void MainPage::SetPrizeButtonState(bool show, bool doAnimation) {
    // Asked to animate on the first prize only; an already shown button does not slide in again.
    SetColumnButtonState(button_Prize.get(), kPrizePriority, show, doAnimation);
}

void MainPage::SetBadgeButtonState(bool show, bool doAnimation) {
    SetColumnButtonState(button_Badge.get(), kBadgePriority, show, doAnimation);
}

void MainPage::SetMachineThemeButtonState(bool show, bool doAnimation) {
    SetColumnButtonState(button_MachineTheme.get(), kMachineThemePriority, show, doAnimation);
}

void MainPage::SetPiggyBankButtonState(bool show, bool doAnimation) {
    UpdatePigDisplayState(PiggyBankManager::IsFull());
    engine::UIButton* button = button_PiggyBank.get();
    if (!button)
        return;
    // The pig button is outside the sorted column, so it has its own check against animating a
    // button that is already showing.
    if (show && doAnimation && button->gameObject()->activeSelf())
        return;
    button->gameObject()->SetActive(show);
    if (!(show && doAnimation))
        return;
    engine::Transform* t = button->transform();
    engine::Tweens::Kill(t);
    // Starts from nothing so that the bounce has a size to grow through. A show without animation
    // returns earlier and leaves the scale alone.
    t->set_localScale(engine::Vector3::zero());
    engine::Tweens::Scale(t, 1.0f, kPigBounceSeconds)->SetEase(engine::Ease::OutBounce).SetUpdate(true);
}

// ---- displays ----

void MainPage::on_shake_points_changed_listener(float fraction) {
    if (engine::UISprite* meter = sprite_shakePinterMeter.get())
        meter->set_fillAmount(fraction);
}

void MainPage::SetShakeLevelDisplay(int level) {
    // An unknown level is shown as level 0. The limit comes from shake_bar_sprite, but the same
    // level also picks a row of kEffects, so the names must not outnumber its four rows, nor
    // shakeParticles its five columns.
    if (level < 0 || level >= static_cast<int>(shake_bar_sprite.size()))
        level = 0;
    if (engine::UISprite* meter = sprite_shakePinterMeter.get())
        meter->set_spriteName(shake_bar_sprite[static_cast<size_t>(level)]);
    // Which of the five effects burn at each level; the full sprite only at the top.
    static constexpr bool kEffects[4][5] = {{false, false, false, false, false},
                                            {true, false, false, false, false},
                                            {false, true, false, false, true},
                                            {false, true, true, true, true}};
    for (size_t i = 0; i < shakeParticles.size(); ++i) {
        engine::ParticleSystem* fx = shakeParticles[i].get();
        if (!fx)
            continue;
        // At level 2 the effects at indexes 1 and 4 burn and the others stop. An effect that is
        // already playing is left running, since Play on every refresh could restart it.
        if (kEffects[level][i]) {
            if (!fx->isPlaying())
                fx->Play();
        } else {
            fx->Stop();
        }
    }
    SetActive(sprite_Full, level == 3);
}

void MainPage::UpdateVipIcon() {
    engine::UISprite* icon = sprite_vipIcon.get();
    const Progression* progression = Progression::Instance();
    if (!icon || !progression)
        return;
    // Without a VIP row or an icon name the sprite keeps its last picture.
    if (const RowPtr<VIPData> row = progression->CurrentVIPData(); row && !row->icon.empty())
        icon->set_spriteName(row->icon);
}

void MainPage::UpdateRegenTimer(int seconds, int onlineRegenRate) {
    engine::UIProgressBar* bar = onlineRegenProgress.get();
    if (!bar)
        return;
    // -1: at or above the limit; a rate of 0 has no next coin to wait for.
    if (seconds < 0 || onlineRegenRate <= 0) {
        bar->set_value(0.0f);
        return;
    }
    // Turns the time left into the share already waited: 15 seconds left at a rate of 60 fills the
    // bar to 0.75. The clamp keeps it at 0 when more time is left than the rate.
    bar->set_value(
        std::clamp(1.0f - static_cast<float>(seconds) / static_cast<float>(onlineRegenRate), 0.0f, 1.0f));
}

void MainPage::UpdateQuestTimeRemaining(const std::string& text) {
    SetLabel(label_DailyQuestTimeRemaining, text);
}

void MainPage::UpdateDailyQuestButtonState() {
    const DailyQuestManager* quests = DailyQuestManager::Instance();
    const engine::UIButton* button = button_DailyQuest.get();
    if (!quests || !button)
        return;
    const int chests = quests->AvailableChest();
    SetActive(sceneObject_availabelChest, chests > 0);
    // With no chests the label keeps its old number, which is not seen because its scene object
    // has just been switched off.
    if (chests > 0)
        SetLabel(label_ChestCount, std::to_string(chests));
    SetActive(sceneObject_DailyQuestTimer, quests->AreQuestsCompleted());
}

void MainPage::RefreshCachedThemeCount(int themeCount) {
    engine::UILabel* label = label_CachedThemeCount.get();
    if (!label)
        return;
    // The count sits on a badge: the label's parent when it has one of its own.
    engine::Transform* parent = label->transform()->parent();
    const engine::UIButton* button = button_MachineTheme.get();
    // When the label sits directly on the theme button, hiding its parent would hide the whole
    // button at a count of 0, so the label itself is switched instead.
    engine::GameObject* badge =
        parent && (!button || parent != button->transform()) ? parent->gameObject() : label->gameObject();
    badge->SetActive(themeCount > 0);
    if (themeCount > 0)
        label->set_text(std::to_string(themeCount));
}

void MainPage::UpdatePigDisplayState(bool useFlowLight) {
    engine::UIButton* button = button_PiggyBank.get();
    UIFlowLightCtl* light = piggyBankFlowLightCtrl.get();
    // An inactive button has nothing to light; Show calls this again later, once the unlock states
    // are applied.
    if (!button || !light || !button->gameObject()->activeInHierarchy())
        return;
    light->Initialize();
    if (useFlowLight) {
        light->PlayFlow();
        return;
    }
    // The light's object is switched off while the flow stops and then on again, so it ends active
    // but without flow.
    light->gameObject()->SetActive(false);
    light->StopFlow();
    light->gameObject()->SetActive(true);
}

void MainPage::UpdateSlotButtonSate() {
    const bool locked = Progression::CurrentPlayerLevel() < kSlotMachineLevel;
    SetActive(sprite_SlotLock, locked);
    const int spins = SlotMachineSpins();
    // Both conditions must hold: spins won below the unlock level show only the lock. The count
    // label is written only when it is about to be visible.
    const bool available = !locked && spins > 0;
    if (available)
        SetLabel(label_slotSpinsCount, std::to_string(spins));
    SetActive(sceneObject_SlotAvailable, available);
}

void MainPage::UpdateSlotHint() {
    // The option panel's state takes part, so ShowOption and HideOption must set isOptionShowing
    // before they call this.
    SetActive(sprite_SlotHint, !isOptionShowing && Progression::CurrentPlayerLevel() >= kSlotMachineLevel &&
                                   SlotMachineSpins() > 0);
}

void MainPage::ShowCollectPrizeFX() {
    if (engine::ParticleSystem* fx = fx_PrizeButton.get())
        fx->Play();
}

void MainPage::ShowCollectBadgeFX() {
    if (engine::ParticleSystem* fx = fx_BadgeButton.get())
        fx->Play();
}

void MainPage::SetPrizeQuestCountdownState(bool) {
    // The limited-prize countdown has no timer behind it: it never shows.
}

void MainPage::pop_up_coin_income(int amount) {
    if (amount <= 0)
        return;
    // Incomes that follow closely add up: 5 and then 3 show "+5" and then "+8". The sum returns to
    // 0 when the timer clears the label or when Show runs.
    coinIncrementAmount += amount;
    SetLabel(label_CoinIncrement, "+" + std::to_string(coinIncrementAmount));
    // One timer, restarted by every income: the label clears kIncomeSeconds after the last one.
    Kill(m_income_timer);
    // The callback keeps the number it was started with. A later income or a Show raises the
    // counter, so an outdated timer that still fires leaves the newer sum alone.
    const unsigned serial = ++m_income_serial;
    m_income_timer = After(this, kIncomeSeconds, false, [this, serial] {
        if (serial != m_income_serial)
            return;
        coinIncrementAmount = 0;
        SetLabel(label_CoinIncrement, "");
        m_income_timer.reset();
    });
}

// ---- option panel ----

void MainPage::CloseOptionPanelAtOnce() {
    // Puts the panel into its closed state without tweens, for initialization, when there is
    // nothing on screen to animate from.
    if (engine::UIPanel* panel = optionPanel.get())
        panel->gameObject()->SetActive(false);
    SetActive(sprite_Close, false);
    if (engine::UIWidget* bg = sprite_CloseBG.get())
        bg->set_alpha(0.0f);
    if (engine::Transform* option = transform_Option.get()) {
        SetLocalY(option, kOptionSetUpY);
        // Lines the panel's parent up with the open button. Both x values are local, so this
        // relies on the two sharing the same parent space.
        if (engine::Transform* parent = option->parent(); parent && button_OpenOption.get())
            SetLocalX(parent, button_OpenOption.get()->transform()->localPosition().x);
    }
    for (const auto* b : {&button_CloseOption, &button_Anywhere})
        if (engine::UIButton* button = b->get())
            button->gameObject()->SetActive(false);
    isOptionShowing = false;
}

void MainPage::ShowOption() {
    if (isOptionShowing)
        return;
    SetActive(sprite_Close, true);
    if (engine::UIWidget* bg = sprite_CloseBG.get()) {
        engine::Tweens::To<float>([bg] { return bg->alpha(); }, [bg](float a) { bg->set_alpha(a); }, 1.0f,
                                  0.2f)
            ->SetEase(engine::Ease::OutBack)
            .SetTarget(bg)
            .SetUpdate(true);
    }
    engine::UIPanel* panel = optionPanel.get();
    if (panel) {
        // Starts at depth -1 and is raised to 1 by the slide's update below once the panel has
        // come down to its open height.
        panel->depth = -1;
        panel->gameObject()->SetActive(true);
    }
    // During the slide neither the open nor the close buttons respond; the close buttons appear
    // when it completes, and the open button stays disabled until HideOption has finished.
    if (engine::UIButton* open = button_OpenOption.get())
        open->set_isEnabled(false);
    for (const auto* b : {&button_CloseOption, &button_Anywhere})
        if (engine::UIButton* button = b->get())
            button->gameObject()->SetActive(false);
    if (engine::Transform* option = transform_Option.get()) {
        // Ends a closing slide still under way, whose completion would switch off the panel that
        // is now opening.
        engine::Tweens::Kill(option);
        engine::Handle<engine::UIPanel> panel_handle(panel);
        engine::Tweens::LocalMoveY(option, kOptionOpenY, 0.3f)
            ->SetEase(engine::Ease::OutBack)
            .SetUpdate(true)
            .OnUpdate([option, panel_handle] {
                // The panel is reached through a handle, as it may go away during the slide. Once
                // the depth is 1, this tween does not lower it again.
                if (engine::UIPanel* p = panel_handle.get(); p && option->localPosition().y <= kOptionOpenY)
                    p->depth = 1;
            })
            .OnComplete([this] {
                for (const auto* b : {&button_CloseOption, &button_Anywhere})
                    if (engine::UIButton* button = b->get())
                        button->gameObject()->SetActive(true);
            });
    }
    UpdateSlotButtonSate();
    // Set before the hint is refreshed, because the hint must stay hidden while the panel is open.
    isOptionShowing = true;
    UpdateSlotHint();
}

void MainPage::HideOption() {
    // Many button actions and every hide of the page call this without checking, so a closed panel
    // must make it return at once.
    if (!isOptionShowing)
        return;
    SetActive(sprite_Close, false);
    if (engine::UIWidget* bg = sprite_CloseBG.get()) {
        engine::Tweens::To<float>([bg] { return bg->alpha(); }, [bg](float a) { bg->set_alpha(a); }, 0.0f,
                                  0.2f)
            ->SetTarget(bg)
            .SetUpdate(true);
    }
    // Lowered at once and not at the end, so the panel is already at its back depth while it
    // slides away.
    if (engine::UIPanel* panel = optionPanel.get())
        panel->depth = -1;
    if (engine::UIButton* open = button_OpenOption.get())
        open->set_isEnabled(false);
    for (const auto* b : {&button_CloseOption, &button_Anywhere})
        if (engine::UIButton* button = b->get())
            button->gameObject()->SetActive(false);
    if (engine::Transform* option = transform_Option.get()) {
        // Ends an opening slide still under way, for example when a page is opened right after the
        // panel. Its completion would bring up the close buttons over a closing panel.
        engine::Tweens::Kill(option);
        engine::Tweens::LocalMoveY(option, kOptionClosedY, 0.3f)
            ->SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([this] {
                if (engine::UIPanel* panel = optionPanel.get())
                    panel->gameObject()->SetActive(false);
                // The open button works again only after the slide, so a tap on it cannot reopen a
                // panel that is still moving.
                if (engine::UIButton* open = button_OpenOption.get())
                    open->set_isEnabled(true);
            });
    } else if (engine::UIButton* open = button_OpenOption.get()) {
        // Without a transform there is no slide to wait for, so the open button is enabled
        // straight away.
        open->set_isEnabled(true);
    }
    // The panel counts as closed from the start of the slide, so the slot hint can return without
    // waiting for the animation.
    isOptionShowing = false;
    UpdateSlotHint();
}
