/*
 * Carries game requests to the host activity and turns the host's queued messages back into calls
 * on one registered component. Awake registers that component, looks up the activity and loads the
 * daily bonus; until the lookup has run, the static calls reach the no-host fallback. Each Update
 * drains the message queue once start-up is complete, and every message is dispatched by its
 * method name. Purchase requests are counted per product id and saved before the host is asked, so
 * an answer can be matched to a request even after a restart. Videos use a single shown flag in
 * the same way, and the daily bonus compares server days with the last saved claim.
 */
#include "app/host/Platform.h"

#include <exception>
#include <sstream>

#include "app/host/FlurryAnalysis.h"
#include "app/startup/GameShell.h"
#include "engine/platform/HostMessageQueue.h"
#include "engine/platform/NoHostActivity.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;

// The complete list of ids that may be bought or restored from storage. Ids must not contain '#',
// because that character separates them both in the billing string and in the saved requests.
const std::array<std::string, 13> Platform::coinSkus = {
    "cash_199", "cash_499", "cash_999", "cash_1999", "cash_4999", "cash_9999",      "pig_199",
    "pig_499",  "pig_999",  "pig_1999", "pig_4999",  "pig_9999",  "welcomepack_999"};

void Platform::InvokeSlot(const std::function<void()>& slot) {
    // The slot's listener clears the slots while it runs, so run a copy.
    std::function<void()> copy = slot;
    // Calling an empty std::function throws, so an unset slot is skipped.
    if (copy)
        copy();
}

// ---- creation ----

Platform* Platform::Instance() {
    // Looks for the registered bridge first, then for one in the scene, and creates one only as a
    // last resort. Callers must handle null, which is returned when no engine is running.
    if (Platform* registered = s_instance.get())
        return registered;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return nullptr;
    // Only Awake fills s_instance, so a component that is in the scene but not yet registered has
    // to be found by searching. Without this step a second bridge would be created beside it.
    if (Platform* found = engine->scene().FindObjectOfType<Platform>())
        return found;
    engine::GameObject* object = engine->scene().CreateGameObject(OBJECT_NAME);
    return object->AddComponent<Platform>();
}

void Platform::Awake() {
    // The first component to get here stays registered. Running Awake again on that same component
    // passes this check and does not destroy it.
    if (Platform* registered = s_instance.get(); registered && registered != this) {
        Log::Warning("There is already an instance created (" + registered->object_name() +
                     "). Destroying new one.");
        // This component goes away together with its game object, so the method must return
        // without touching any member.
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    s_instance = this;
    if (engine::Engine* engine = engine::Engine::Current())
        engine->scene().DontDestroyOnLoad(gameObject());
    // Init has to come before CreateBilling and ClearNotification: both go through Host(), which
    // hands out the no-host fallback while s_current_activity is null.
    Init();
    InitDailyBonus();
    CreateBilling();
    ClearNotification();
    LastVideoFiniTime = engine::Time::time();
}

void Platform::Init() {
    s_current_activity = engine::HostActivity::Current();
    Log::Debug(s_current_activity ? "Platform: host activity found" : "Platform: no host activity");
}

void Platform::InitDailyBonus() {
    // A count of -1 means that no bonus was ever claimed, while 0 is the value after the first
    // claim. GetBonusCount and SetBonusCount both depend on that difference.
    bonusCount = PlayerPrefs::GetInt(BONUS_COUNT_KEY, -1);
    bonusTime = PlayerPrefs::GetString(BONUS_TIME_KEY, "0");
}

// Statics outlive the component, so they are put back to their initial values by hand; a new
// static needs a line here too. Saved purchase requests are not erased: clearing s_pending_loaded
// makes the next access read them from PlayerPrefs again.
void Platform::ResetStatics() {
    OnVideoAdsReadyEvent.Clear();
    OnRewardGrantedEvent.Clear();
    OnVideoAdsFailEvent.Clear();
    OnVideoAdsSuccessEvent.Clear();
    OnVideoAdsSkippedEvent.Clear();
    OnVideoAdsFailEventOnce = nullptr;
    OnVideoAdsSuccessEventOnce = nullptr;
    OnVideoAdsSkippedEventOnce = nullptr;
    LastVideoFiniTime = -1.7014117e38f;
    VideoAdsType = -1;
    s_instance.reset();
    s_current_activity = nullptr;
    m_is_during_pause = false;
    s_video_shown = false;
    s_pending_loaded = false;
    s_pending_purchases.clear();
}

// Never yields null, so callers can chain a host call without checking for an activity.
engine::HostActivity& Platform::Host() {
    return s_current_activity ? *s_current_activity : engine::NoHostActivity::Shared();
}

bool Platform::IsTestMode() {
    const GameShell* game = GameShell::Current();
    return game && game->IsTestMode();
}

// ---- host messages ----

void Platform::Update() {
    DeliverHostMessages();
}

void Platform::DeliverHostMessages() {
    // Answers wait until start-up has registered every listener that may need them.
    const GameShell* game = GameShell::Current();
    // Returning before TakeFor leaves the messages in the queue, so early answers are delayed
    // rather than lost.
    if (!game || !game->IsStartupComplete())
        return;
    // The batch is already out of the queue: a failing listener must not cost the messages after it
    // (a paid purchase among them), so each message is delivered on its own.
    for (const engine::HostMessage& message : engine::HostMessageQueue::Main().TakeFor(OBJECT_NAME)) {
        try {
            ReceiveHostMessage(message);
        } catch (const std::exception& e) {
            Log::Error("Platform: handling " + message.method + " failed: " + e.what());
        } catch (...) {
            Log::Error("Platform: handling " + message.method + " failed with an unknown exception");
        }
    }
}

// Names are compared exactly, including case, and must match what the host sends. A new callback
// needs its own branch here, otherwise its messages end in the warning.
void Platform::ReceiveHostMessage(const engine::HostMessage& message) {
    if (message.method == "OnPurchaseSuccess")
        OnPurchaseSuccess(message.argument);
    else if (message.method == "OnPurchaseCancelled")
        OnPurchaseCancelled(message.argument);
    else if (message.method == "OnPurchaseFailed")
        OnPurchaseFailed(message.argument);
    else if (message.method == "VideoAdsReadyCallBack")
        VideoAdsReadyCallBack(message.argument);
    else if (message.method == "VideoAdsClosedCallBack")
        VideoAdsClosedCallBack(message.argument);
    else if (message.method == "VideoAdsSkippedCallBack")
        VideoAdsSkippedCallBack(message.argument);
    else if (message.method == "InterstitialAdClosedCallBack")
        InterstitialAdClosedCallBack();
    else
        Log::Warning("Platform: unknown host message " + message.method);
}

void Platform::OnApplicationFocus(bool focused) {
    if (focused)
        ClearNotification();
    else
        SetNotificationAlarm();
}

void Platform::OnApplicationQuit() {
    SetNotificationAlarm();
    // Only the registered component may clear the handle; another one that quits leaves the
    // registration alone.
    if (s_instance.get() == this)
        s_instance.reset();
    engine::Object::Destroy(gameObject());
}

// ---- purchases ----

engine::ListenerKey Platform::RegisterOnPurchaseListener(const engine::Object* owner,
                                                         OnPurcasePackageSuccess listener) {
    return onPurcasePackageSuccess.Add(owner, std::move(listener));
}

// Sends the ids as one string without a leading or trailing separator, starting
// "cash_199#cash_499#cash_999".
void Platform::CreateBilling() {
    std::string joined;
    for (const auto& sku : coinSkus)
        joined += (joined.empty() ? "" : "#") + sku;
    Host().internalCreateBilling(joined);
}

bool Platform::IsKnownProduct(const std::string& skuid) {
    for (const auto& sku : coinSkus)
        if (sku == skuid)
            return true;
    return false;
}

// Reads the saved requests once, on first use. Each occurrence of an id counts as one request, so
// "cash_199#cash_199#pig_499" gives two for cash_199 and one for pig_499. Ids that are not in
// coinSkus are dropped, and they vanish from storage at the next save.
void Platform::LoadPendingPurchases() {
    if (s_pending_loaded)
        return;
    // Set before reading, so later calls cannot add the saved requests to the map a second time.
    s_pending_loaded = true;
    std::istringstream in(PlayerPrefs::GetString(PENDING_PURCHASES_KEY, ""));
    std::string sku;
    while (std::getline(in, sku, '#'))
        if (IsKnownProduct(sku))
            ++s_pending_purchases[sku];
}

// Writes an id once per waiting request, the format LoadPendingPurchases counts back. The whole
// map is rewritten, so it must have been loaded first, or saved requests would be overwritten.
void Platform::StorePendingPurchases() {
    std::string joined;
    for (const auto& [sku, count] : s_pending_purchases)
        for (int i = 0; i < count; ++i)
            joined += (joined.empty() ? "" : "#") + sku;
    PlayerPrefs::SetString(PENDING_PURCHASES_KEY, joined);
}

// Uses up one request and saves the result before returning true. With two requests for an id, the
// first two calls succeed and the third returns false.
bool Platform::TakePendingPurchase(const std::string& skuid) {
    LoadPendingPurchases();
    auto it = s_pending_purchases.find(skuid);
    if (it == s_pending_purchases.end() || it->second <= 0)
        return false;
    // Erasing at zero keeps only positive counts in the map.
    if (--it->second == 0)
        s_pending_purchases.erase(it);
    StorePendingPurchases();
    return true;
}

int Platform::PendingPurchaseCount(const std::string& skuid) {
    LoadPendingPurchases();
    // Uses find because operator[] would insert a zero entry for every id that is merely asked
    // about.
    auto it = s_pending_purchases.find(skuid);
    return it == s_pending_purchases.end() ? 0 : it->second;
}

void Platform::Billing(const std::string& skuid) {
    if (!IsKnownProduct(skuid)) {
        Log::Warning("Platform: refused a purchase of the unknown product id \"" + skuid + "\"");
        return;
    }
    // The request is counted and saved before the host is called, so its answer finds a match even
    // if the game restarts in between.
    LoadPendingPurchases();
    ++s_pending_purchases[skuid];
    StorePendingPurchases();
    Host().internalBilling(skuid);
}

void Platform::Purchase(const std::string& skuid) {
    if (!IsTestMode()) {
        Billing(skuid);
        return;
    }
    // The test path does not go through Billing, so it repeats the id check and the bookkeeping.
    // The success callback is then called directly, without the host or its queue.
    if (!IsKnownProduct(skuid)) {
        Log::Warning("Platform: refused a purchase of the unknown product id \"" + skuid + "\"");
        return;
    }
    LoadPendingPurchases();
    ++s_pending_purchases[skuid];
    StorePendingPurchases();
    if (Platform* bridge = Instance())
        bridge->OnPurchaseSuccess(skuid);
}

void Platform::OnPurchaseCancelled(const std::string& skuid) {
    EndPendingPurchase(skuid, "cancelled");
}

void Platform::OnPurchaseFailed(const std::string& skuid) {
    EndPendingPurchase(skuid, "failed");
}

// Removes one request, not all requests for the id. The outcome text only changes the log line.
void Platform::EndPendingPurchase(const std::string& skuid, const char* outcome) {
    if (TakePendingPurchase(skuid))
        Log::Info(std::string("Platform: the purchase of \"") + skuid + "\" " + outcome +
                  "; its request ends");
    else
        Log::Warning(std::string("Platform: ignored a purchase ") + outcome +
                     " answer without a pending request for \"" + skuid + "\"");
}

// ---- videos ----

bool Platform::IsVideoAdsReady() {
    if (IsTestMode())
        return true;
    return Host().internalIsVideoAdsReady();
}

void Platform::ShowVideoAds(const std::string& adsType) {
    // Raised before the host is asked, because a skip that arrives while the flag is down is
    // ignored.
    s_video_shown = true;
    Host().internalShowVideoAds();
    FlurryAnalysis::Instance()->LogADsIncentiveEvent("Ads_Reward_Sum");
    FlurryAnalysis::Instance()->LogADsIncentiveEvent(adsType);
    on_before_pause();
}

void Platform::VideoAdsReadyCallBack(const std::string& adsType) {
    OnVideoAdsReadyEvent.Raise();
    Log::Debug("video ads ready: " + adsType);
}

void Platform::VideoAdsSkippedCallBack(const std::string&) {
    if (!s_video_shown) {
        Log::Warning("Platform: ignored a video skip without a shown video");
        return;
    }
    // Lowered before any listener runs, so a repeated skip message is ignored and a listener may
    // start another video. The pause also ends before listeners are told; the shared event comes
    // first, the single slot last.
    s_video_shown = false;
    Log::Debug("video ads skipped");
    on_after_pause();
    OnVideoAdsSkippedEvent.Raise();
    if (OnVideoAdsSkippedEventOnce) {
        Log::Debug("video ads skipped listener");
        InvokeSlot(OnVideoAdsSkippedEventOnce);
    }
}

int Platform::CurrentLevelVideoCount() {
    return PlayerPrefs::GetInt(CURRENT_LEVEL_VIDEO_COUNT_KEY, 0);
}

void Platform::set_CurrentLevelVideoCount(int count) {
    PlayerPrefs::SetInt(CURRENT_LEVEL_VIDEO_COUNT_KEY, count);
}

// ---- plain host calls ----

void Platform::ShowAdsBanner() {
    Host().internalShowAdsBanner();
}
void Platform::HideAdsBanner() {
    Host().internalHideAdsBanner();
}
void Platform::ShowAdsInterstitial() {
    Host().internalShowAdsInterstitial();
}
bool Platform::IsInterstitialAdsReady() {
    return Host().internalShowInterstitialAdsReady();
}
void Platform::ShowAdsInterstitialWithReadyCheck() {
    if (IsInterstitialAdsReady())
        ShowAdsInterstitial();
}
bool Platform::IsAdsFree() {
    return Host().internalIsAdsFree();
}
void Platform::SetAdsFree() {
    HideAdsBanner();
    Host().setAdsFree(true);
}
int Platform::GetABTestType() {
    return Host().internalGetABTestType();
}
bool Platform::GetFirstTimeInstallState() {
    return Host().getFirstTimeInstallState();
}
void Platform::HideFakeLoading() {
    Host().internalHideFakeLoading();
}
std::int64_t Platform::GetServerTime() {
    return Host().internalGetServerTime();
}
bool Platform::CheckNetworkAccess() {
    return Host().CheckNetworkAccess();
}
void Platform::FlurryLogEvent(const std::string& eventName) {
    Host().flurryLogEvent(eventName);
}
void Platform::FlurryLogEventMap(const std::string& title, const std::string& name,
                                 const std::string& value) {
    Host().flurryLogEventMap(title, name, value);
}
void Platform::FlurryLogError(const std::string& title, const std::string& name, const std::string& value) {
    Host().flurryLogError(title, name, value);
}
std::string Platform::GetPhoneModel() {
    return Host().getModel();
}
void Platform::ShareImage(const std::string& imagePath, const std::string& text, int extraData) {
    Host().shareImage(imagePath, text, extraData);
}
void Platform::ToastLong(const std::string& toastString) {
    Host().showToastLong(toastString);
}
void Platform::ToastShort(const std::string& toastString) {
    Host().showToastShort(toastString);
}
std::int64_t Platform::GetPhoneMemory() {
    return Host().getPhoneMemory();
}
int Platform::GetAPILevel() {
    return Host().getAPILevel();
}
bool Platform::IsNotificationOn() {
    return Host().isNotificationOn();
}
void Platform::SetNotificationStatus(bool isNotificationOn) {
    Host().setNotificationStatus(isNotificationOn);
}
void Platform::ClearNotification() {
    Host().ClearNotification();
}
void Platform::SetMaxRegenNotification(int seconds) {
    Host().setMaxRegenNotification(seconds);
}
void Platform::SetClaimableNotification(int seconds) {
    Host().setClaimableNotification(seconds);
}

// ---- daily bonus ----

std::int64_t Platform::DaysSinceLastBonus(std::int64_t server_seconds) const {
    const std::int64_t last = engine::NumberFormat::ParseLong(bonusTime).value_or(server_seconds);
    return server_seconds / XDAY - last / XDAY;
}

// Returns the index of the bonus that can be claimed now, or -1 if there is none or the server
// time is not positive. With a saved count of 4, a later day gives 5 and the same day gives -1.
// Nothing is changed or saved here.
int Platform::GetBonusCount() {
    const std::int64_t s = GetServerTime();
    if (s <= 0)
        return -1;
    const std::int64_t days = DaysSinceLastBonus(s);
    Log::Debug("daily bonus: days since last claim " + std::to_string(days));
    if (bonusCount == -1)
        return 0;
    return days > 0 ? bonusCount + 1 : -1;
}

// Records a claim under the conditions GetBonusCount reports, checking them again so that a second
// call on the same day changes nothing. Without a positive server time the claim is dropped.
void Platform::SetBonusCount() {
    const std::int64_t s = GetServerTime();
    if (s <= 0)
        return;
    const std::int64_t days = DaysSinceLastBonus(s);
    Log::Debug("daily bonus claim: days since last claim " + std::to_string(days));
    // The first claim skips the day check, since there is no earlier claim to compare with.
    if (bonusCount != -1 && days <= 0)
        return;
    // Goes up by one however many days have passed: a count of 4 after a three-day gap becomes 5,
    // and missed days do not reset it.
    bonusCount = bonusCount == -1 ? 0 : bonusCount + 1;
    // Saves the server's time, not the device's, so that later day differences compare values from
    // the same clock.
    bonusTime = std::to_string(s);
    PlayerPrefs::SetInt(BONUS_COUNT_KEY, bonusCount);
    PlayerPrefs::SetString(BONUS_TIME_KEY, bonusTime);
}
