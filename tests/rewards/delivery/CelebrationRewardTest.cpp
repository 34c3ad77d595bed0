/*
 * Checks that certain coins queue a celebration command when they fall over the machine's front
 * edge. Each coin and code pair runs as its own test in a freshly started game, which drops the
 * coin beyond the edge and polls the pending codes frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/coins/Coin.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "tests/support/GameHarness.h"

namespace {

/// A coin that wins a celebration, and the code of the celebration it queues.
struct CelebrationCoin {
    const char* data_id;
    int code;
};

class CelebrationRewards : public ::testing::TestWithParam<CelebrationCoin> {
protected:
    GameHarness game;
};

TEST_P(CelebrationRewards, ACoinPushedOverTheFrontEdgeQueuesItsCelebration) {
    const CelebrationCoin& c = GetParam();
    game.Start();
    game.RunUntilLoaded();
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    const std::vector<int> before = SequenceCommandInvoker::PendingCodes();
    // The code must not be waiting already, or the count below could not be put down to this coin.
    ASSERT_EQ(std::count(before.begin(), before.end(), c.code), 0);
    // Just past the front edge, over the collection chute.
    ASSERT_NE(Coin::spawn(machine->GetCoinTemplateByID(c.data_id), {0.0f, 0.05f, -2.6f},
                          engine::Quaternion::identity(), CoinSpawnType::Normal, false),
              nullptr);
    std::vector<int> codes;
    // Polling stops in the first frame that shows the code, before the queue can move on and drop
    // it; 180 frames without it end in a failure.
    for (int i = 0; i < 180 && std::count(codes.begin(), codes.end(), c.code) == 0; ++i) {
        game.Frame();
        codes = SequenceCommandInvoker::PendingCodes();
    }
    EXPECT_EQ(std::count(codes.begin(), codes.end(), c.code), 1) << c.data_id;
}

INSTANTIATE_TEST_SUITE_P(Coins, CelebrationRewards,
                         ::testing::Values(CelebrationCoin{"1017", 1}, CelebrationCoin{"1002", 2},
                                           CelebrationCoin{"1006", 3}, CelebrationCoin{"1007", 4}));

}  // namespace
