#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "content/machine/TolvaneGeometry.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/progression/Progression.h"
#include "data/screens/LevelUpDialog.h"
#include "machine/coins/Coin.h"
#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/ApplyMegaPushCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/ServiceLocator.h"
#include "machine/field/ItemStorage.h"
#include "machine/plow/Plow.h"
#include "machine/walls/CoinWall.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostBase.h"
#include "rewards/boosts/InstantBoostGiantCoinShower.h"
#include "rewards/boosts/InstantBoostMegaPushWithCoinWave.h"
#include "tests/support/GameHarness.h"

namespace {

/// A boost whose every sequence lasts one second of game time.
class OneSecondBoost : public InstantBoostBase {
    DECLARE_COMPONENT(OneSecondBoost)
public:
    int sequences = 0;

protected:
    engine::Routine on_activate_routine(engine::Handle<Machine>) override {
        ++sequences;
        co_await engine::WaitForSeconds{1.0f};
    }
};

/// The whole game on its main page, with the registry's real instant boosts.
class InstantBoosts : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        UntilMainPage();
        ASSERT_NE(BoostManager::Instance(), nullptr);
        // A player who has seen the coin-attack prompt, which a celebration's batch of coins would bring
        // up (stopping the game's clock) in the middle of the run being measured.
        TutorialManager::Instance()->set_has_been_shown(TutorialManager::CoinAttackTutorial(), true);
    }
    /// Runs until loaded and closes the welcome-back dialog a start may show.
    void UntilMainPage() {
        game.RunUntilLoaded();
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
    }
    static SequenceCommandInvoker* invoker() { return ServiceLocator::SequenceCommandInvoker(); }
    static int CoinsOnField(const std::string& data_id) {
        int count = 0;
        for (ItemCollectable* item : ItemStorage::Instance()->CollectablesOnField())
            if (item->DataID() == data_id)
                ++count;
        return count;
    }
    /// Runs until the command queue is idle again (or `seconds` pass); the seconds it took.
    double RunUntilIdle(double seconds) {
        double t = 0.0;
        for (; t < seconds && (invoker()->HasCommandExcuting() || invoker()->QueuedCount() > 0);
             t += 1.0 / 60)
            game.Frame();
        return t;
    }

    GameHarness game;
};

TEST_F(InstantBoosts, TheRegistryFindsEachCelebrationBoostFirstAmongItsInstantBoosts) {
    for (BoostType type : {BoostType::InstantBoostGiantCoinShower, BoostType::InstantBoostJackpotSequence,
                           BoostType::InstantBoostMegaPushWithCoinWave}) {
        InstantBoostBase* boost = BoostManager::get_instant_boost(type);
        ASSERT_NE(boost, nullptr) << static_cast<int>(type);
        EXPECT_EQ(BoostManager::get_boost(type), boost);
        EXPECT_FALSE(boost->IsActive());
    }
    EXPECT_EQ(BoostManager::get_boost(BoostType::InstantBoostFrostEffect), nullptr);
}

TEST_F(InstantBoosts, TriggersDuringARunWaitTheirTurnAndTheActionRunsOnceAtTheEnd) {
    auto* boost =
        BoostManager::Instance()->gameObject()->CreateChild("Test boost")->AddComponent<OneSecondBoost>();
    int ended = 0;
    boost->set_on_deactivate_action([&] { ++ended; });
    boost->trigger(1.0f);
    boost->trigger(3.0f);
    boost->trigger(1.0f);
    const std::string machine = MachineManager::CurrentMachine()->identifier;
    EXPECT_TRUE(boost->IsActive());
    EXPECT_EQ(boost->PendingBoosts(machine), 2);
    EXPECT_FLOAT_EQ(boost->CurrentFactorMultiplier(), 3.0f) << "the larger multiplier is kept";
    game.RunSeconds(1.5);
    EXPECT_EQ(boost->sequences, 2);
    EXPECT_EQ(ended, 0);
    game.RunSeconds(2.0);
    EXPECT_EQ(boost->sequences, 3);
    EXPECT_FALSE(boost->IsActive());
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(boost->CurrentFactorMultiplier(), 1.0f);
    // The action was used up.
    boost->trigger(1.0f);
    game.RunSeconds(1.5);
    EXPECT_EQ(ended, 1);
}

TEST_F(InstantBoosts, ABoostSwitchedOffMidRunStillCompletesItsCaller) {
    auto* boost =
        BoostManager::Instance()->gameObject()->CreateChild("Test boost")->AddComponent<OneSecondBoost>();
    int ended = 0;
    boost->set_on_deactivate_action([&] { ++ended; });
    boost->trigger(1.0f);
    boost->gameObject()->SetActive(false);
    EXPECT_FALSE(boost->IsActive());
    EXPECT_EQ(ended, 1);
}

TEST_F(InstantBoosts, TheGiantCoinShowerCelebrationDropsFiveGiantCoinsThenOpensTheGate) {
    // The quakes push coins over the front edge; the level-up they may bring is collected without its
    // dialog, which would hold the gate shut on its own account.
    Progression::Instance()->SetLevelUpDialog(nullptr);
    const int giants_before = CoinsOnField("1001");
    invoker()->AddCommand(std::make_shared<ApplyGiantCoinShowerCommand>());
    game.RunSeconds(3.5);  // the overlay
    InstantBoostBase* shower = BoostManager::get_instant_boost(BoostType::InstantBoostGiantCoinShower);
    ASSERT_TRUE(shower->IsActive());
    EXPECT_TRUE(invoker()->HasCommandExcuting());
    const double took = RunUntilIdle(20.0);
    EXPECT_LT(took, 20.0) << "the command completes when the boost ends";
    EXPECT_FALSE(shower->IsActive());
    game.RunSeconds(1.5);  // the last coin lands a second after its drop
    EXPECT_GE(CoinsOnField("1001") - giants_before, 4) << "giant coins rained on the field";
    EXPECT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
}

TEST_F(InstantBoosts, TheJackpotRaisesTheWallsLightsTheThemeAndCompletes) {
    invoker()->AddCommand(std::make_shared<ApplyJackportCommand>());
    game.RunSeconds(3.5);
    Machine* machine = MachineManager::CurrentMachine();
    EXPECT_TRUE(machine->IsShowingJackportEffect());
    ASSERT_FALSE(machine->walls.empty());
    for (const auto& wall : machine->walls) {
        if (const CoinWall* w = wall.get()) {
            EXPECT_TRUE(w->CoinWallState() == CoinWall::WallState::Rising ||
                        w->CoinWallState() == CoinWall::WallState::FullyRisen)
                << "the jackpot raises the walls";
        }
    }
    EXPECT_LT(RunUntilIdle(20.0), 20.0);
    EXPECT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
}

TEST_F(InstantBoosts, TheMegaPushWaitsForAFreshStrokeThenSendsAWaveAndCompletes) {
    auto* push = dynamic_cast<InstantBoostMegaPushWithCoinWave*>(
        BoostManager::get_instant_boost(BoostType::InstantBoostMegaPushWithCoinWave));
    ASSERT_NE(push, nullptr);
    using State = InstantBoostMegaPushWithCoinWave::MegaPushState;
    invoker()->AddCommand(std::make_shared<ApplyMegaPushCommand>());
    game.RunSeconds(3.5);
    ASSERT_TRUE(push->IsActive());
    const Plow* plow = MachineManager::CurrentMachine()->Plow();
    ASSERT_NE(plow, nullptr);
    // The Active forward stroke: where and when it starts, and how far it reaches.
    double stroke_start_time = -1.0;
    float stroke_start_z = 0.0f;
    float furthest_z = plow->MaxZ();
    double furthest_time = 0.0;
    std::vector<State> seen{push->CurrentMegaPushState()};
    for (int i = 0; i < 60 * 30 && push->IsActive(); ++i) {
        game.Frame();
        if (push->CurrentMegaPushState() != seen.back())
            seen.push_back(push->CurrentMegaPushState());
        if (push->CurrentMegaPushState() != State::Active || plow->CurrentState() != Plow::PlowState::Forward)
            continue;
        const double now = game.engine().time().time;
        if (stroke_start_time < 0.0) {
            stroke_start_time = now;
            stroke_start_z = plow->CurrentZ();
        }
        if (plow->CurrentZ() < furthest_z) {
            furthest_z = plow->CurrentZ();
            furthest_time = now;
        }
    }
    EXPECT_EQ(seen, (std::vector<State>{State::WaitingToActivate, State::Active, State::CoolingDown,
                                        State::Inactive}));
    // It runs past the normal front end to this machine's mega-push end (not the boost's -2, past the
    // tower's door), at twice the speed.
    const float step = plow->CurrentSpeed() * Plow::SPEED_MULTIPLIER * 2.0f * 0.02f;
    EXPECT_LE(furthest_z, tolvane::kPlowMegaPushZ + step);
    EXPECT_GT(furthest_z, tolvane::kPlowMegaPushZ - step);
    ASSERT_GT(furthest_time, stroke_start_time);
    const double speed = (stroke_start_z - furthest_z) / (furthest_time - stroke_start_time);
    EXPECT_NEAR(speed, 2.0 * plow->CurrentSpeed() * Plow::SPEED_MULTIPLIER, 0.05 * speed);
    game.RunSeconds(0.5);
    EXPECT_FALSE(invoker()->HasCommandExcuting());
}

/// A celebration boost cut off mid-run, by the game ending or by its machine being set again, plays
/// again from its start instead of losing the rest of its reward, and only once.
struct CutOffCase {
    const char* name;
    BoostType type;
    std::function<std::shared_ptr<CelebrationCommand>()> command;
    friend void PrintTo(const CutOffCase& c, std::ostream* out) { *out << c.name; }
};

class CutOffCelebrations : public InstantBoosts, public ::testing::WithParamInterface<CutOffCase> {
protected:
    /// Starts the celebration and runs until its boost has played a second of its sequence.
    InstantBoostBase* StartMidRun() {
        invoker()->AddCommand(GetParam().command());
        game.RunSeconds(4.5);  // the overlay, then a second of the sequence
        InstantBoostBase* boost = Boost();
        EXPECT_TRUE(boost && boost->IsActive());
        return boost;
    }
    InstantBoostBase* Boost() const { return BoostManager::get_instant_boost(GetParam().type); }
    /// Runs until the boost has ended (or 30 s pass), closing the level-up dialog its coins may bring
    /// as a player would (it holds the plow); whether it ended.
    bool RunUntilEnded() {
        for (int i = 0; i < 60 * 30; ++i) {
            if (!Boost()->IsActive())
                return true;
            if (LevelUpDialog* dialog = GUIManager::LevelUpDialog();
                dialog && dialog->enabled() && !dialog->IsHiding())
                dialog->OnCollectButtonClick();
            game.Frame();
        }
        return false;
    }
    static std::string MachineId() { return MachineManager::CurrentMachine()->identifier; }
};

TEST_P(CutOffCelebrations, AGameEndingMidRunPlaysTheRunAgainOnTheNextStartThenNoMore) {
    ASSERT_NE(StartMidRun(), nullptr);
    game.Restart();
    UntilMainPage();
    ASSERT_NE(Boost(), nullptr);
    EXPECT_TRUE(Boost()->IsActive()) << "the cut-off run plays again on its machine";
    EXPECT_EQ(Boost()->PendingBoosts(MachineId()), 0);
    EXPECT_TRUE(RunUntilEnded());
    EXPECT_EQ(Boost()->PendingBoosts(MachineId()), 0);
    game.Restart();
    UntilMainPage();
    EXPECT_FALSE(Boost()->IsActive()) << "a finished run is not replayed";
    EXPECT_FALSE(invoker()->HasCommandExcuting());
}

TEST_P(CutOffCelebrations, AMachineSetAgainMidRunReplaysTheRunAndThenCompletesTheCelebration) {
    InstantBoostBase* boost = StartMidRun();
    ASSERT_NE(boost, nullptr);
    ASSERT_TRUE(invoker()->HasCommandExcuting());
    MachineManager::Instance()->LoadMachine(MachineId(), "Reload");
    game.RunSeconds(0.5);
    EXPECT_TRUE(boost->IsActive()) << "the cut-off run starts again once the machine is set up";
    EXPECT_EQ(boost->PendingBoosts(MachineId()), 0);
    EXPECT_LT(RunUntilIdle(30.0), 30.0) << "the celebration completes when the replayed run ends";
    EXPECT_FALSE(boost->IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    EachCelebrationBoost, CutOffCelebrations,
    ::testing::Values(CutOffCase{"GiantCoinShower", BoostType::InstantBoostGiantCoinShower,
                                 [] { return std::make_shared<ApplyGiantCoinShowerCommand>(); }},
                      CutOffCase{"Jackpot", BoostType::InstantBoostJackpotSequence,
                                 [] { return std::make_shared<ApplyJackportCommand>(); }},
                      CutOffCase{"MegaPush", BoostType::InstantBoostMegaPushWithCoinWave,
                                 [] { return std::make_shared<ApplyMegaPushCommand>(); }}),
    [](const ::testing::TestParamInfo<CutOffCase>& info) { return std::string(info.param.name); });

}  // namespace
