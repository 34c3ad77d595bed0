#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/HostMessageQueue.h"
#include "engine/platform/NoHostActivity.h"

using namespace engine;

TEST(HostMessageQueue, TakesOnlyTheTargetsMessagesInOrderAndKeepsTheRest) {
    HostMessageQueue queue;
    queue.Post("Platform", "A", "1");
    queue.Post("Other", "B", "2");
    queue.Post("Platform", "C", "3");
    auto taken = queue.TakeFor("Platform");
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].method, "A");
    EXPECT_EQ(taken[1].argument, "3");
    // The message for "Other" is still waiting.
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_TRUE(queue.TakeFor("Platform").empty());
}

TEST(HostMessageQueue, AcceptsPostsFromAnotherThread) {
    HostMessageQueue queue;
    std::thread host([&queue] {
        for (int i = 0; i < 100; ++i)
            queue.Post("Platform", "OnPurchaseSuccess", std::to_string(i));
    });
    // Joining first guarantees that all 100 posts have happened before the take.
    host.join();
    auto taken = queue.TakeFor("Platform");
    ASSERT_EQ(taken.size(), 100u);
    // With a single posting thread, the order of posting is the order of taking, so the last
    // argument is 99.
    EXPECT_EQ(taken[99].argument, "99");
}

TEST(NoHostActivity, AnswersEveryQueryWithItsFallback) {
    NoHostActivity& none = NoHostActivity::Shared();
    EXPECT_FALSE(none.internalShowInterstitialAdsReady());
    EXPECT_FALSE(none.internalIsVideoAdsReady());
    EXPECT_FALSE(none.internalIsAdsFree());
    EXPECT_EQ(none.internalGetABTestType(), 2);
    EXPECT_FALSE(none.getFirstTimeInstallState());
    EXPECT_EQ(none.internalGetServerTime(), -1);
    EXPECT_TRUE(none.CheckNetworkAccess());
    EXPECT_EQ(none.getModel(), "");
    EXPECT_EQ(none.getPhoneMemory(), 400);
    EXPECT_EQ(none.getAPILevel(), 20);
    EXPECT_TRUE(none.isNotificationOn());
    // Using the shared fallback does not register it as the current activity.
    EXPECT_EQ(HostActivity::Current(), nullptr);
}
