/*
 * Calls from the game and answers to it travel on two separate paths. Each override appends its
 * name and arguments to one ordered log through Record, and a query then returns the field the
 * test has set. The static Post functions go the other way: they put a message on the main host
 * queue and touch neither the log nor an instance. Nothing joins the two paths, so showing a video
 * here doesn't close it; a test has to post that answer itself.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/HostActivity.h"
#include "engine/platform/HostMessageQueue.h"

/// A host activity for tests: records every call with its arguments, answers queries with values
/// the test sets, and posts host answers (purchases, video events) to the host message queue.
class ScriptedHost final : public engine::HostActivity {
public:
    // One logged call. Arguments are kept as text in the order the override declares them, and
    // `args` is empty for a call without parameters.
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    // Answers of the queries.
    bool interstitial_ready = false;
    // Stays as the test set it: internalShowVideoAds doesn't use it up, so a test that wants one
    // video only must set it back to false.
    bool video_ready = false;
    // Independent of setAdsFree, which is only logged. A test that needs the purchase to be
    // remembered sets this field too.
    bool ads_free = false;
    int ab_test_type = 1;
    bool first_time_install = true;
    // A fixed clock: it doesn't advance with frames or real time, so a test about elapsed time has
    // to raise it by hand.
    std::int64_t server_time = 1'700'000'000;
    bool network_access = true;
    std::string model = "ScriptedPhone";
    std::int64_t phone_memory = 3000;
    int api_level = 33;
    // Not changed by setNotificationStatus, which only logs the requested state.
    bool notification_on = false;

    // A reference to the live log, so a later call into the host can reallocate it and leave
    // references to its elements dangling. CallsOf gives a copy that outlasts this.
    const std::vector<Call>& calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // Compares the exact method name. A misspelt name counts 0, which would let a check for "never
    // called" pass for the wrong reason.
    int CountOf(const std::string& method) const {
        return static_cast<int>(
            std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.method == method; }));
    }
    /// The calls of `method`, oldest first.
    std::vector<Call> CallsOf(const std::string& method) const {
        // Copies the matching entries, so the result survives ClearCalls and further recording.
        std::vector<Call> out;
        for (const Call& c : m_calls)
            if (c.method == method)
                out.push_back(c);
        return out;
    }
    /// Analytics triples sent through "flurryLogEventMap".
    std::vector<std::vector<std::string>> Events() const {
        // Takes the argument lists only, in call order. Events sent by flurryLogEvent and errors
        // sent by flurryLogError are logged under their own names and don't appear here.
        std::vector<std::vector<std::string>> out;
        for (const Call& c : CallsOf("flurryLogEventMap"))
            out.push_back(c.args);
        return out;
    }

    // Host answers, delivered to the bridge on the main thread.
    static void PostPurchaseSuccess(const std::string& productId) { Post("OnPurchaseSuccess", productId); }
    static void PostPurchaseCancelled(const std::string& productId) {
        Post("OnPurchaseCancelled", productId);
    }
    static void PostPurchaseFailed(const std::string& productId) { Post("OnPurchaseFailed", productId); }
    static void PostVideoReady(const std::string& adsType) { Post("VideoAdsReadyCallBack", adsType); }
    // Closed and skipped are separate messages with the same kind of argument, so a test picks the
    // outcome by the function it calls.
    static void PostVideoClosed(const std::string& adsType = "0") { Post("VideoAdsClosedCallBack", adsType); }
    static void PostVideoSkipped(const std::string& adsType = "0") {
        Post("VideoAdsSkippedCallBack", adsType);
    }
    static void PostInterstitialClosed() { Post("InterstitialAdClosedCallBack", ""); }

    void internalCreateBilling(const std::string& ids) override { Record("internalCreateBilling", {ids}); }
    void internalBilling(const std::string& id) override { Record("internalBilling", {id}); }
    void internalShowAdsBanner() override { Record("internalShowAdsBanner"); }
    void internalHideAdsBanner() override { Record("internalHideAdsBanner"); }
    void internalShowAdsInterstitial() override { Record("internalShowAdsInterstitial"); }
    // Queries are logged before they answer, whatever the answer is. Code that polls readiness
    // every frame therefore adds one entry per poll, and CountOf gives the number of polls.
    bool internalShowInterstitialAdsReady() override {
        Record("internalShowInterstitialAdsReady");
        return interstitial_ready;
    }
    void internalShowVideoAds() override { Record("internalShowVideoAds"); }
    bool internalIsVideoAdsReady() override {
        Record("internalIsVideoAdsReady");
        return video_ready;
    }
    bool internalIsAdsFree() override {
        Record("internalIsAdsFree");
        return ads_free;
    }
    // Booleans are logged as the words "true" and "false", so a test compares with those and not
    // with "1" or "0".
    void setAdsFree(bool on) override { Record("setAdsFree", {on ? "true" : "false"}); }
    int internalGetABTestType() override {
        Record("internalGetABTestType");
        return ab_test_type;
    }
    bool getFirstTimeInstallState() override {
        Record("getFirstTimeInstallState");
        return first_time_install;
    }
    void internalHideFakeLoading() override { Record("internalHideFakeLoading"); }
    std::int64_t internalGetServerTime() override {
        Record("internalGetServerTime");
        return server_time;
    }
    void internalRating() override { Record("internalRating"); }
    bool CheckNetworkAccess() override {
        Record("CheckNetworkAccess");
        return network_access;
    }
    void flurryLogEvent(const std::string& name) override { Record("flurryLogEvent", {name}); }
    void flurryLogEventMap(const std::string& t, const std::string& n, const std::string& v) override {
        Record("flurryLogEventMap", {t, n, v});
    }
    void flurryLogError(const std::string& t, const std::string& n, const std::string& v) override {
        Record("flurryLogError", {t, n, v});
    }
    std::string getModel() override {
        Record("getModel");
        return model;
    }
    void shareImage(const std::string& p, const std::string& t, int e) override {
        Record("shareImage", {p, t, std::to_string(e)});
    }
    void showToastLong(const std::string& t) override { Record("showToastLong", {t}); }
    void showToastShort(const std::string& t) override { Record("showToastShort", {t}); }
    std::int64_t getPhoneMemory() override {
        Record("getPhoneMemory");
        return phone_memory;
    }
    int getAPILevel() override {
        Record("getAPILevel");
        return api_level;
    }
    bool isNotificationOn() override {
        Record("isNotificationOn");
        return notification_on;
    }
    void setNotificationStatus(bool on) override { Record("setNotificationStatus", {on ? "true" : "false"}); }
    void ClearNotification() override { Record("ClearNotification"); }
    // Logs the flag first and the index second: (true, 2) becomes {"true", "2"}.
    void setNotificationAlarm(bool evening, int index) override {
        Record("setNotificationAlarm", {evening ? "true" : "false", std::to_string(index)});
    }
    void setMaxRegenNotification(int s) override { Record("setMaxRegenNotification", {std::to_string(s)}); }
    void setClaimableNotification(int s) override { Record("setClaimableNotification", {std::to_string(s)}); }

private:
    // Every answer is addressed to "Platform". The method name is plain text that the compiler
    // can't check against the receiver, so renaming a handler means changing the string here as
    // well.
    static void Post(const char* method, const std::string& arg) {
        engine::HostMessageQueue::Main().Post("Platform", method, arg);
    }
    // The name passed in must match the override's own, because tests look calls up by that
    // string. `args` is taken by value so that the list built at the call can be moved into the
    // log.
    void Record(const char* method, std::vector<std::string> args = {}) {
        m_calls.push_back(Call{method, std::move(args)});
    }

    // Grows until ClearCalls. A test that cares only about a later phase clears it first, or the
    // calls made during startup are counted too.
    std::vector<Call> m_calls;
};
