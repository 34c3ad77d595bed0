/*
 * Plays a chest's rewards as a sequence of taps. Show stores the chest, moves player resources to
 * the front of its rewards and sets up a copy of its model; ShowHint later opens the taps. Each
 * tap passes through OnScreenTapped to GiveReward until the list is used up, after which a
 * suitcase closes and a safe first shows a summary. Grant credits player resources at their tap
 * and takes them out of the pending rewards, while the other kinds wait for GUIHideComplete.
 * Delayed steps carry the serial number of their show, so a newer show drops them.
 */
#include "rewards/chests/ChestRewardDialog.h"

#include <algorithm>

#include "app/framework/time/GameTimers.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/host/Platform.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/GUILevelProgressBar.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestFlights.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/PerspectiveChestManager.h"
#include "rewards/chests/RewardItem.h"
#include "rewards/delivery/PendingRewardManager.h"

namespace {

using engine::Vector3;

// An unset or expired handle is ignored, so callers need no check for parts that are not assigned.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get())
        go->SetActive(shown);
}

template <class T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (T* c = component.get())
        c->gameObject()->SetActive(shown);
}

template <class T>
bool IsShown(const engine::Handle<T>& component) {
    // Reads the object's own flag, so a hidden parent does not make it count as hidden.
    const T* c = component.get();
    return c && c->gameObject()->activeSelf();
}

void PopIn(engine::Transform* t, float delay, Vector3 to = Vector3::one()) {
    if (!t)
        return;
    // Tweens still running on this transform are ended first, or they would keep writing against
    // the new one. The scale is zero from now on, so the object stays unseen during the delay.
    engine::Tweens::Kill(t);
    t->set_localScale(Vector3::zero());
    engine::Tweens::Scale(t, to, 0.3f)->SetEase(engine::Ease::OutBack).SetDelay(delay).SetUpdate(true);
}

/// Shows an effect and plays it from its start.
void PlayEffect(const engine::Handle<engine::GameObject>& effect) {
    engine::GameObject* go = effect.get();
    if (!go)
        return;
    go->SetActive(true);
    if (auto* particles = go->GetComponent<engine::ParticleSystem>()) {
        particles->Clear(true);
        particles->Play(true);
    }
}

void SetMainCamera(bool on) {
    if (engine::Camera* camera = GUIManager::MainCamera())
        camera->set_enabled(on);
}

/// The counters whose gain shows as "+N".
bool ShowsGainText(PlayerResourceType type) {
    return type == PlayerResourceType::PrimaryCurrency || type == PlayerResourceType::PremiumCurrency ||
           type == PlayerResourceType::SpinWheelSpins;
}

// How a counter enters and leaves: Up and Dash move along y with different distances, Side moves
// along x, and None is for types that have no counter here.
enum class Slide { None, Up, Side, Dash };

Slide SlideOf(PlayerResourceType type) {
    switch (type) {
        case PlayerResourceType::DashPoint:
            return Slide::Dash;
        case PlayerResourceType::PrimaryCurrency:
        case PlayerResourceType::PremiumCurrency:
        case PlayerResourceType::SpinWheelSpins:
            return Slide::Up;
        case PlayerResourceType::RaiseWallCount:
        case PlayerResourceType::CoinShowerCount:
        case PlayerResourceType::DropGiantCount:
            return Slide::Side;
        default:
            return Slide::None;
    }
}

// PlaceCountersOut and SetCountersActuated walk this list. A type added to CounterOf but not here
// would be neither moved out nor switched on, so keep the two and SlideOf in step.
constexpr PlayerResourceType kCounterTypes[] = {
    PlayerResourceType::PrimaryCurrency, PlayerResourceType::PremiumCurrency,
    PlayerResourceType::DropGiantCount,  PlayerResourceType::RaiseWallCount,
    PlayerResourceType::CoinShowerCount, PlayerResourceType::DashPoint,
    PlayerResourceType::SpinWheelSpins};

}  // namespace

void ChestRewardDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* anywhere = button_Anywhere.get())
        anywhere->onClick.Add(this, [this] { OnScreenTapped(); });
    for (const RewardView& view : finalRewardItems)
        SetShown(view.root, false);
    SetShown(rewardItem.root, false);
    SetShown(label_YouGot, false);
    for (const auto* fx : {&fx_ChestAppear_Safe, &fx_ChestOepn_Safe, &fx_ChestDecoration_Safe})
        SetShown(*fx, false);
    // The suitcase effects belong to the perspective manager and are borrowed from it once, here.
    // Without that manager a suitcase is treated as a safe, see ShowModel.
    if (PerspectiveChestManager* perspective = PerspectiveChestManager::Instance()) {
        fx_ChestAppear_Suitcase = perspective->FX_ChestAppear_Suitcase();
        fx_ChestOepn_Suitcase = perspective->FX_ChestOepn_Suitcase();
        fx_ChestDecoration_Suitcase = perspective->FX_ChestDecoration_Suitcase();
    }
    if (GUILevelProgressBar* bar = levelProgressBar.get())
        bar->Initialize();
    PlaceCountersOut();
    // Installed last, when the parts are already hidden and the counters are out of view.
    InstallAsChestDialog();
}

void ChestRewardDialog::InstallAsChestDialog() {
    // The hook is static and can outlive this dialog, so it captures a handle that can be tested
    // instead of a bare pointer.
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
    // A stable partition keeps the order inside both groups: coin A, XP, coin B, dash points
    // becomes XP, dash points, coin A, coin B. The list is a copy, so the chest's own order is
    // untouched.
    std::stable_partition(rows.begin(), rows.end(), [](const ChestReward& row) {
        return row.Type() == ChestRewardType::PlayerResource;
    });
    return rows;
}

ChestDisplay* ChestRewardDialog::ShownChest() const {
    engine::GameObject* model = tempChest.get();
    // Null both when no model is shown and when the copy carries no display component; callers
    // test for it.
    return model ? model->GetComponent<ChestDisplay>() : nullptr;
}

// A type without a counter, such as XP, gives null. Its reward is still credited, but nothing
// slides or flies.
WidgetPlayerResource* ChestRewardDialog::CounterOf(PlayerResourceType type) const {
    switch (type) {
        case PlayerResourceType::DashPoint:
            return widgetDashPoint.get();
        case PlayerResourceType::PrimaryCurrency:
            return widgetPrimary.get();
        case PlayerResourceType::PremiumCurrency:
            return widgetPremium.get();
        case PlayerResourceType::SpinWheelSpins:
            return widgetSpin.get();
        case PlayerResourceType::RaiseWallCount:
            return widgetCoinWall.get();
        case PlayerResourceType::CoinShowerCount:
            return widgetCoinShower.get();
        case PlayerResourceType::DropGiantCount:
            return widgetGiantCoin.get();
        default:
            return nullptr;
    }
}

engine::Transform* ChestRewardDialog::SlidingPartOf(PlayerResourceType type) const {
    // The dash-point counter moves through a separate target transform, not through its own, but
    // only if the counter itself is set.
    if (type == PlayerResourceType::DashPoint)
        return widgetDashPoint ? dashPointTarget.get() : nullptr;
    WidgetPlayerResource* counter = CounterOf(type);
    return counter ? counter->transform() : nullptr;
}

// Puts the counters at their outside positions at once, without animation.
void ChestRewardDialog::PlaceCountersOut() {
    for (PlayerResourceType type : kCounterTypes) {
        engine::Transform* t = SlidingPartOf(type);
        if (!t)
            continue;
        // A slide that is still running or waiting would otherwise carry the counter away from the
        // position set here.
        engine::Tweens::Kill(t);
        // Local zero is a counter's resting place in view, and one axis leaves it. SlideCounter
        // uses the same constants for its way out, so both end at the same spot.
        switch (SlideOf(type)) {
            case Slide::Up:
                t->set_localPosition({0.0f, kTopCounterOutY, 0.0f});
                break;
            case Slide::Side:
                t->set_localPosition({kSideCounterOutX, 0.0f, 0.0f});
                break;
            case Slide::Dash:
                t->set_localPosition({0.0f, kDashCounterOutY, 0.0f});
                break;
            case Slide::None:
                break;
        }
    }
}

// Show switches the counters on and GUIHideComplete switches them off. The level bar is handled
// separately because it is not one of the listed counters.
void ChestRewardDialog::SetCountersActuated(bool on) {
    for (PlayerResourceType type : kCounterTypes)
        if (WidgetPlayerResource* counter = CounterOf(type)) {
            counter->gameObject()->SetActive(on);
            if (on)
                counter->Actuate();
            else
                counter->Deactuate();
        }
    if (GUILevelProgressBar* bar = levelProgressBar.get()) {
        bar->gameObject()->SetActive(on);
        if (on)
            bar->Actuate();
        else
            bar->Deactuate();
    }
}

void ChestRewardDialog::Show(std::shared_ptr<Chest> chest, Callback onHide, bool processWhenHide) {
    // Raised before anything else, so that timers left by the show before no longer match and do
    // nothing.
    ++m_show_serial;
    // A show over a show that has not hidden yet starts from an empty dialog.
    if (engine::UILabel* count = label_RemainRewardsCount.get())
        count->transform()->SetParent(transform(), false);
    // The count label may hang under this model, which is why it was moved back to the dialog
    // first; destroying the model would take the label with it.
    if (engine::GameObject* old = tempChest.get())
        engine::Object::Destroy(old);
    tempChest = nullptr;
    m_chest = std::move(chest);
    processRewardWhenHide = processWhenHide;
    // Without a chest the list is empty: the first tap then opens an empty summary and the next
    // one closes the dialog.
    rewards = m_chest ? ResourcesFirst(m_chest->Rewards()) : std::vector<ChestReward>{};
    currentRewardIndex = 0;
    finalListShowed = false;
    tapCollectAvaliable = false;
    Platform::HideAdsBanner();
    ShowInternal(std::move(onHide));
    if (GUILevelProgressBar* bar = levelProgressBar.get())
        bar->Show();
    SetCountersActuated(true);
    // With the counters active but outside, each reward's SlideCounter brings in just the one it
    // belongs to.
    PlaceCountersOut();
    SetShown(label_RemainRewardsCount, false);
    // Held for the whole show and released in GUIHideComplete, so a new way of ending the show
    // must release it as well.
    GUIManager::LockEscapeButton = true;
    SetShown(label_YouGot, false);
    Clear(rewardItem);
    // Has to run before the delays and effects below, because it sets isCurrentChestSuitcase,
    // which selects them.
    ShowModel(m_chest ? m_chest->ChestObject() : nullptr);
    // The hint shows once the chest has come into view; taps count from then.
    SetShown(label_Hint_Safe, false);
    SetShown(label_Hint_Suitcase, false);
    const int serial = m_show_serial;
    AfterInThisShow(isCurrentChestSuitcase ? kSuitcaseHintDelay : kHintDelay,
                    [this, serial] { ShowHint(serial); });
    PlayEffect(isCurrentChestSuitcase ? fx_ChestAppear_Suitcase : fx_ChestAppear_Safe);
    if (!isCurrentChestSuitcase)
        AfterInThisShow(kSafeDecorationDelay, [this] { PlayEffect(fx_ChestDecoration_Safe); });
}

// Chooses between three stages: the flat picture when there is no usable model or place, the
// perspective manager for a suitcase, and the safe's location for the rest. A suitcase without a
// perspective manager is shown as a safe.
void ChestRewardDialog::ShowModel(ChestDisplay* model) {
    isCurrentChestSuitcase = false;
    engine::Scene* scene = model ? model->gameObject()->scene() : nullptr;
    PerspectiveChestManager* perspective = PerspectiveChestManager::Instance();
    const bool suitcase = model && model->IsSuitCase() && perspective;
    if (!scene || (!suitcase && !chestLocation_Safe)) {
        // No model to show: the chest's picture stands in.
        SetShown(chestPicture, true);
        if (engine::GameObject* picture = chestPicture.get())
            PopIn(picture->transform(), 0.0f);
        return;
    }
    SetShown(chestPicture, false);
    // A copy: the chest's owner keeps showing its own model.
    engine::GameObject* copy = scene->Instantiate(model->gameObject(), chestLocation_Safe.get());
    copy->SetActive(true);
    tempChest = copy;
    auto* display = copy->GetComponent<ChestDisplay>();
    if (display)
        display->SetChestState(ChestState::NormalClose);
    // A copy without a display component also takes the safe's path, since ShowChest is given that
    // component.
    isCurrentChestSuitcase = suitcase && display;
    if (isCurrentChestSuitcase) {
        perspective->ShowChest(display);
    } else {
        // Child objects carry their own layer, so the whole model has to be moved over, not just
        // its root.
        copy->SetLayerRecursively(GUIManager::MODEL_LAYER);
        engine::Transform* t = copy->transform();
        t->set_localPosition(Vector3::zero());
        t->set_localRotation(engine::Quaternion::identity());
        t->set_localScale(Vector3::one());
    }
    if (display)
        display->PlayChestAppearAnimation();
}

void ChestRewardDialog::ShowHint(int serial) {
    if (serial != m_show_serial)
        return;
    // The first moment in a show at which a tap counts; from here on AllowTapsAfter reopens taps
    // after each step.
    tapCollectAvaliable = true;
    if (isCurrentChestSuitcase) {
        SetShown(label_Hint_Suitcase, true);
        if (engine::UILabel* hint = label_Hint_Suitcase.get())
            PopIn(hint->transform(), 0.0f);
    } else if (engine::UILabel* hint = label_Hint_Safe.get()) {
        hint->set_text("Tap to Continue");
        hint->gameObject()->SetActive(true);
    }
    ShowRemainingCount();
}

void ChestRewardDialog::ShowRemainingCount() {
    engine::UILabel* count = label_RemainRewardsCount.get();
    if (!count)
        return;
    // The full size of the list is right here because no reward has been given yet; GiveReward
    // keeps the number current afterwards.
    count->set_text(std::to_string(rewards.size()));
    count->gameObject()->SetActive(!rewards.empty());
    engine::Transform* t = count->transform();
    const ChestDisplay* display = ShownChest();
    engine::Transform* location = isCurrentChestSuitcase
                                      ? rewardCountLocationForSuitcase.get()
                                      : (display ? display->RewardCountLocation() : nullptr);
    Vector3 size = Vector3::one();
    if (location) {
        t->SetParent(location, false);
        t->set_localPosition(Vector3::zero());
        t->set_localRotation(engine::Quaternion::identity());
        // Under a model the label keeps the size it has under the dialog, facing the viewer.
        const Vector3 parent = location->lossyScale();
        // Dividing the dialog's world scale by the location's cancels the model's scale: 1 under a
        // parent of 2 gives 0.5, which appears as 1 again. If an axis is zero or negative, the
        // plain size of one is kept, which avoids a division by zero.
        const Vector3 own = transform()->lossyScale();
        if (parent.x > 0.0f && parent.y > 0.0f && parent.z > 0.0f)
            size = {own.x / parent.x, own.y / parent.y, own.z / parent.z};
        t->set_rotation(transform()->rotation());
    }
    // The computed size is passed on because PopIn would otherwise end at a scale of one.
    PopIn(t, 0.0f, size);
}

// One tap does one step. With three rewards, taps one to three give them; for a suitcase the
// fourth tap closes, while for a safe the fourth shows the summary and the fifth closes.
void ChestRewardDialog::OnScreenTapped() {
    if (!tapCollectAvaliable || !enabled() || IsHiding())
        return;
    // Closed at once, so that a quick second tap cannot take another reward. Giving a reward and
    // showing the summary reopen taps after their animation; the closing paths leave them shut.
    tapCollectAvaliable = false;
    if (isCurrentChestSuitcase && IsShown(label_Hint_Suitcase))
        DismissSuitcaseHint();
    if (currentRewardIndex < static_cast<int>(rewards.size())) {
        // Read before GiveReward, which advances the index.
        const bool first = currentRewardIndex == 0;
        GiveReward(currentRewardIndex);
        PlayOpenEffect(first);
        GUIManager::PlayGUISound(GUIManager::OpenChestClip(), 1.0f, 1.0f);
        return;
    }
    if (isCurrentChestSuitcase) {
        SetShown(fx_ChestDecoration_Suitcase, false);
        SetShown(fx_ChestAppear_Suitcase, false);
        SetShown(fx_ChestOepn_Suitcase, false);
        // The closing step is handed to HideChest and may run later, so it tests again that the
        // dialog exists, is enabled and is not hiding already.
        engine::Handle<ChestRewardDialog> self(this);
        auto close = [self] {
            if (ChestRewardDialog* dialog = self.get(); dialog && dialog->enabled() && !dialog->IsHiding())
                dialog->HideGUIPopup(nullptr);
        };
        if (PerspectiveChestManager* perspective = PerspectiveChestManager::Instance())
            perspective->HideChest(ShownChest(), std::move(close));
        else
            close();
        return;
    }
    if (!finalListShowed) {
        SetShown(chestPicture, false);
        SetShown(fx_ChestDecoration_Safe, false);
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

void ChestRewardDialog::DismissSuitcaseHint() {
    if (engine::UILabel* hint = label_Hint_Suitcase.get()) {
        engine::Transform* t = hint->transform();
        engine::Tweens::Kill(t);
        // The object is switched off when the shrinking ends, and the handle covers the case that
        // it is gone by then.
        engine::Handle<engine::GameObject> object(hint->gameObject());
        engine::Tweens::Scale(t, 0.0f, 0.3f)
            ->SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([object] {
                if (engine::GameObject* go = object.get())
                    go->SetActive(false);
            });
    }
    PlayEffect(fx_ChestDecoration_Suitcase);
}

void ChestRewardDialog::PlayOpenEffect(bool first) {
    const engine::Handle<engine::GameObject>& effect =
        isCurrentChestSuitcase ? fx_ChestOepn_Suitcase : fx_ChestOepn_Safe;
    engine::GameObject* go = effect.get();
    if (!go)
        return;
    go->SetActive(true);
    // Every other opening restarts the burst right away, so quick taps each get a full one.
    if (!(isCurrentChestSuitcase && first)) {
        PlayEffect(effect);
        return;
    }
    // The suitcase's first opening bursts once its lid is up.
    if (auto* particles = go->GetComponent<engine::ParticleSystem>())
        particles->Clear(true);
    engine::Handle<engine::GameObject> handle(go);
    // Going through the show's own timer means that a new show started during the wait cancels
    // this burst.
    AfterInThisShow(kSuitcaseFirstOpenEffectDelay, [handle] { PlayEffect(handle); });
}

void ChestRewardDialog::PlayOpenAnimation(ChestDisplay* display, bool first, bool last) {
    if (!display)
        return;
    // A suitcase plays its special opening on the first reward. A safe plays it on the first if
    // its display says so, otherwise on the last: of three rewards, the first or the third. With a
    // single reward both cases coincide.
    bool special = false;
    if (isCurrentChestSuitcase)
        special = first;
    else
        special = display->IsFirstOpenAnimationSpecial() ? first : last;
    if (special)
        display->PlayOpenChestAnimation_Special();
    else
        display->PlayOpenChestAnimation_Normal();
}

// The index must lie within the list; OnScreenTapped checks this before calling. The opening
// animation, the reward's widget, the counters and the credit are all started here, in one call.
void ChestRewardDialog::GiveReward(int index) {
    const ChestReward& reward = rewards[static_cast<size_t>(index)];
    const bool first = index == 0;
    const bool last = index + 1 == static_cast<int>(rewards.size());
    ChestDisplay* display = ShownChest();
    PlayOpenAnimation(display, first, last);
    if (isCurrentChestSuitcase) {
        // The first reward waits for the lid: 0.3 plus 0.5 seconds, against 0.1 plus 0.1 for later
        // ones. Taps reopen after a fixed pause instead of this sum.
        giveRewardDelay = first ? 0.3f : 0.1f;
        preparDuration = first ? 0.5f : 0.1f;
        AllowTapsAfter(kSuitcaseTapPause);
    } else {
        // A special first opening holds the reward back for a full second, so taps reopen after
        // 1.0 + 0.5 = 1.5 seconds; otherwise it is 0.3 + 0.5 = 0.8.
        giveRewardDelay = first && display && display->IsFirstOpenAnimationSpecial() ? 1.0f : 0.3f;
        preparDuration = 0.5f;
        // The single widget shows this reward (emptied first, so each tap shows its own row), rising
        // from the chest to its place.
        Clear(rewardItem);
        Fill(rewardItem, reward);
        if (engine::GameObject* root = rewardItem.root.get()) {
            engine::Transform* t = root->transform();
            // Ends what is left of the previous reward's move and scale, which would pull the
            // widget away from its new start.
            engine::Tweens::Kill(t);
            if (const engine::Transform* start = rewardStartPoint.get())
                t->set_localPosition(start->localPosition());
            t->set_localScale(Vector3::zero());
            // Without a configured place the widget ends at the local origin.
            const Vector3 target = rewardLocation ? rewardLocation->localPosition() : Vector3::zero();
            engine::Tweens::LocalMove(t, target, preparDuration)->SetDelay(giveRewardDelay).SetUpdate(true);
            engine::Tweens::Scale(t, 1.0f, preparDuration)->SetDelay(giveRewardDelay).SetUpdate(true);
        }
        AllowTapsAfter(giveRewardDelay + preparDuration);
    }
    Grant(reward, giveRewardDelay, preparDuration);
    // Advanced after the reward has been handled, so the remainder is what the next taps will
    // give: after the first of three it shows 2, and at 0 the label disappears.
    ++currentRewardIndex;
    const int left = static_cast<int>(rewards.size()) - currentRewardIndex;
    if (engine::UILabel* count = label_RemainRewardsCount.get()) {
        count->set_text(std::to_string(left));
        count->gameObject()->SetActive(left > 0);
    }
}

// Starts the counter animation and credits the amount in the same call. The credit does not wait
// for the flight, so cutting the animation short loses nothing.
void ChestRewardDialog::Grant(const ChestReward& reward, float delay, float duration) {
    if (reward.Type() != ChestRewardType::PlayerResource)
        return;  // stays pending: delivered into the machine when the dialog hides
    const auto type = ParseEnum<PlayerResourceType>(reward.RewardID());
    if (!type || *type == PlayerResourceType::Invalid || reward.SpawnNum() <= 0)
        return;
    const PlayerResourceType resource = *type;
    const int amount = reward.SpawnNum();
    // Must be set before SlideCounter, which reads it to time the counter's way out.
    fadeoutWidgetPlayerResourcesDelay = isCurrentChestSuitcase ? 3.0f : 2.0f;
    SlideCounter(resource, delay, duration);
    // The burst starts when the counter has arrived: with a delay of 0.3 and a duration of 0.5,
    // after 0.8 seconds.
    AfterInThisShow(duration + delay, [this, resource, amount] { FlyToCounter(resource, amount); });
    // What the widget shows, granted once: the amount comes out of the pending rewards the chest
    // wrote, and only what is still there is granted (a delivery of the pending rewards meanwhile,
    // when the page under the dialog closes, has granted the rest already).
    const int taken = TakeOutOfPending(resource, amount);
    if (taken < amount)
        engine::Log::Info("ChestRewardDialog: " + std::to_string(amount - taken) + " " + reward.RewardID() +
                          " of this chest were delivered already");
    if (taken > 0)
        PlayerStats::AddAmount(resource, taken, PlayerResourceChangeType::DailyQuest);
}

void ChestRewardDialog::SlideCounter(PlayerResourceType type, float delay, float duration) {
    engine::Transform* t = SlidingPartOf(type);
    if (!t)
        return;
    // When the same counter is needed again soon, its waiting exit from the reward before is
    // cancelled, so it stays for this one.
    engine::Tweens::Kill(t);
    // Both moves are queued now. With a delay of 0.3, a duration of 0.5 and a fade-out delay of
    // 2.0, the counter comes in from 0.3 to 0.8 seconds and leaves from 2.3 to 2.8.
    const float out_at = fadeoutWidgetPlayerResourcesDelay + delay;
    switch (SlideOf(type)) {
        case Slide::Dash:
            engine::Tweens::LocalMoveY(t, 0.0f, duration)->SetDelay(delay).SetUpdate(true);
            engine::Tweens::LocalMoveY(t, kDashCounterOutY, duration)->SetDelay(out_at).SetUpdate(true);
            break;
        case Slide::Up:
            engine::Tweens::LocalMoveY(t, 0.0f, duration)
                ->SetEase(engine::Ease::OutBack)
                .SetDelay(delay)
                .SetUpdate(true);
            engine::Tweens::LocalMoveY(t, kTopCounterOutY, duration)
                ->SetEase(engine::Ease::InBack)
                .SetDelay(out_at)
                .SetUpdate(true);
            break;
        case Slide::Side:
            engine::Tweens::LocalMoveX(t, 0.0f, duration)
                ->SetEase(engine::Ease::OutBack)
                .SetDelay(delay)
                .SetUpdate(true);
            engine::Tweens::LocalMoveX(t, kSideCounterOutX, duration)
                ->SetEase(engine::Ease::InBack)
                .SetDelay(out_at)
                .SetUpdate(true);
            break;
        case Slide::None:
            break;
    }
}

void ChestRewardDialog::FlyToCounter(PlayerResourceType type, int amount) {
    WidgetPlayerResource* counter = CounterOf(type);
    if (!counter)
        return;
    const bool text = ShowsGainText(type);
    PerspectiveChestManager* perspective = PerspectiveChestManager::Instance();
    engine::UICamera* ui = GUIManager::UiCamera();
    engine::Camera* ui_view = ui ? ui->GetComponent<engine::Camera>() : nullptr;
    const engine::Transform* destination = counter->FlyoffDestination();
    // A suitcase is shown by a different camera than the counters, so the target is passed as a
    // screen point, which both views can share. If one of these parts is missing, the burst goes
    // through the hook below; with no hook set there is no burst, and the credit is unaffected.
    if (isCurrentChestSuitcase && perspective && ui_view && destination) {
        perspective->flyoffTextDepth = flyoffTextDepth;
        perspective->CollectResources(type, amount, ui_view->WorldToScreenPoint(destination->position()),
                                      counter, text, nullptr);
        return;
    }
    if (ChestFlights::collectToCounter)
        ChestFlights::collectToCounter(type, amount, rewardLocation.get(), counter, text, flyoffTextDepth);
}

// Removes up to the asked amount from the save's pending entry and returns how much was really
// taken; the caller credits just that. No save, no entry or an amount of zero gives 0.
int ChestRewardDialog::TakeOutOfPending(PlayerResourceType type, int amount) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save || amount <= 0)
        return 0;
    auto& pending = *save->record().mutable_pendingrewardplayerresource();
    auto entry = pending.find(static_cast<int32_t>(type));
    if (entry == pending.end())
        return 0;
    // Part of the entry remains: 30 pending and 20 asked leaves 10 and returns 20. An entry of 20
    // or less goes to the lines below and is removed entirely.
    if (entry->second > amount) {
        entry->second -= amount;
        return amount;
    }
    // Read before the erase, which invalidates the iterator. A negative stored value counts as
    // nothing taken, but its entry is still removed.
    const int taken = std::max(0, entry->second);
    pending.erase(entry);
    return taken;
}

void ChestRewardDialog::ShowFinalList() {
    // Makes the next tap close the dialog instead of building the list again.
    finalListShowed = true;
    // Rewards beyond the available rows are not listed: eight rewards with six rows show six. This
    // affects the picture alone, as the rewards were handled at their taps.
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
    // The wait grows with the number of rows that pop in one after another; an empty list still
    // waits 0.3 seconds.
    AllowTapsAfter(kListStagger * static_cast<float>(shown) + 0.3f);
}

// Runs the action later if the same show is still on. A timer set in show 4 that fires during show
// 5 finds another serial and does nothing. Hiding does not change the serial, hence the test of
// enabled() as well.
void ChestRewardDialog::AfterInThisShow(float seconds, std::function<void()> action) {
    const int serial = m_show_serial;
    GameTimers::After(
        this, seconds,
        [this, serial, action = std::move(action)] {
            if (serial == m_show_serial && enabled())
                action();
        },
        engine::TimerClock::Real);
}

void ChestRewardDialog::AllowTapsAfter(float seconds) {
    AfterInThisShow(seconds, [this] { tapCollectAvaliable = true; });
}

// A row comes in two forms: a RewardItem that draws itself, or a loose icon and label. When the
// item exists it wins, and the loose parts are hidden so that the reward does not show twice.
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
        // Initialize gives prizes, keys and badges no icon, so they appear with the general chest
        // picture.
        const std::string sprite = reward.Icon().empty() ? "quest_chest" : reward.Icon();
        icon->set_spriteName(sprite);
    }
    if (engine::UILabel* label = view.label.get())
        label->set_text(reward.Description().empty() ? reward.ToString() : reward.Description());
    SetShown(view.root, true);
}

// Leaves the row hidden and Fill shows it again, so the order is Clear first, then Fill; the other
// way round would hide the new reward.
void ChestRewardDialog::Clear(const RewardView& view) {
    if (RewardItem* item = view.item.get())
        item->Deactuate();
    if (engine::UILabel* label = view.label.get())
        label->set_text("");
    SetShown(view.root, false);
}

void ChestRewardDialog::GUIShowComplete() {
    GUIPopup::GUIShowComplete();
    // Waits until the dialog is fully shown, because the machine can still be seen while it opens.
    SetMainCamera(false);  // the dialog covers the machine
}

void ChestRewardDialog::HideGUIPopup(Callback onHideComplete) {
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
    SetMainCamera(true);  // the machine shows again as the cover goes
}

// Puts the dialog back to its resting state. References are used before the objects behind them
// are destroyed, and pending rewards are handed over at the very end.
void ChestRewardDialog::GUIHideComplete() {
    GUIPopup::GUIHideComplete();
    // Repeated here so that the camera also comes back when a hide completes without passing
    // through HideGUIPopup.
    SetMainCamera(true);
    GUIManager::LockEscapeButton = false;
    tapCollectAvaliable = false;
    // The count label may stand under the model: back under the dialog before the model goes.
    if (engine::UILabel* count = label_RemainRewardsCount.get()) {
        count->transform()->SetParent(transform(), false);
        count->gameObject()->SetActive(false);
    }
    // Has to precede the destruction below, since the display is reached through the model.
    if (ChestDisplay* display = ShownChest())
        display->Reset();
    if (engine::GameObject* model = tempChest.get())
        engine::Object::Destroy(model);
    tempChest = nullptr;
    // The flag still describes the chest just shown, as ShowModel alone changes it.
    if (isCurrentChestSuitcase)
        if (PerspectiveChestManager* perspective = PerspectiveChestManager::Instance())
            if (engine::Camera* camera = perspective->perspectiveChestCamera.get())
                camera->gameObject()->SetActive(false);
    for (const auto* fx : {&fx_ChestAppear_Safe, &fx_ChestOepn_Safe, &fx_ChestDecoration_Safe,
                           &fx_ChestAppear_Suitcase, &fx_ChestOepn_Suitcase, &fx_ChestDecoration_Suitcase})
        SetShown(*fx, false);
    SetShown(label_YouGot, false);
    SetShown(label_Hint_Suitcase, false);
    for (const RewardView& view : finalRewardItems)
        Clear(view);
    Clear(rewardItem);
    PlaceCountersOut();
    SetCountersActuated(false);
    // Show hid the banner on whatever page was open; it returns on the main page and stays hidden
    // elsewhere.
    const GUIPage* page = GUIPage::CurrentPage();
    if (page && page->IsMainPage())
        Platform::ShowAdsBanner();
    m_chest.reset();
    if (ChestFlights::refreshQuestButton)
        ChestFlights::refreshQuestButton();
    // Hands on what Grant left pending, such as coins and prizes, once the model and counters are
    // put away. With the flag off, those entries remain in the save.
    if (processRewardWhenHide)
        if (PendingRewardManager* pending = PendingRewardManager::Instance())
            pending->HandlePendingRewards();
}
