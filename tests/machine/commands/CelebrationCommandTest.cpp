/*
 * Runs the celebration commands in the whole loaded game. A command added to the invoker is also
 * written to the save as a code, waits until the game is ready, shows its overlay and, when that
 * closes, starts its boost or raises its coin tower. The next command gets its turn only when the
 * running one reports its end, which for a boost is the callback given to the boost starter. The
 * tests replace that starter with a scripted one and then move game time forward, checking
 * overlay, queue and saved codes at each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "hud/dialogs/ExitDialog.h"
#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/ApplyInstantBoostCommand.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/ApplyMegaPushCommand.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/ServiceLocator.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/tower/CoinTowerCreator.h"
#include "tests/support/GameHarness.h"

namespace {

/// Instant boosts scripted by the test: each trigger is recorded and ends when the test says so.
struct ScriptedBoosts {
    // A boost that was started, with the callback that reports its end. Until that callback is
    // called, the command that started the boost counts as running and holds back the next one.
    struct Run {
        BoostType type;
        float factor;
        std::function<void()> end;
    };
    std::vector<Run> runs;
    bool available = true;

    void Install() {
        // The starter is held in static state and captures this object, so it must be reset before
        // the object goes away; the fixture's TearDown does that.
        ApplyInstantBoostCommand::set_BoostStarter(
            [this](BoostType type, float factor, std::function<void()> on_deactivate) {
                // False tells the command that no boost began. The callback is dropped without
                // being called, so the command has to finish by itself.
                if (!available)
                    return false;
                runs.push_back({type, factor, std::move(on_deactivate)});
                return true;
            });
    }
    void EndLast() {
        ASSERT_FALSE(runs.empty());
        // The callback is copied out first: ending a boost may let another one start, and the
        // push_back into runs could move the stored function while it is being called. The run
        // stays in the list, so counts of runs include ended boosts.
        auto end = runs.back().end;
        end();
    }
};

/// The whole game loaded to the main page, with scripted instant boosts.
class CelebrationCommands : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        // An open dialog holds commands back, so the welcome-back dialog must be gone before the
        // readiness check at the end of SetUp can pass.
        CloseWelcomeBack();
        boosts.Install();
        ASSERT_NE(invoker(), nullptr);
        ASSERT_NE(overlays(), nullptr);
        ASSERT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
    }
    void TearDown() override { ApplyInstantBoostCommand::ResetStatics(); }

    static SequenceCommandInvoker* invoker() { return ServiceLocator::SequenceCommandInvoker(); }
    static SpecialCollectEffectManager* overlays() { return SpecialCollectEffectManager::Instance(); }
    // Gives an empty string both when there is no current effect and when the effect is not
    // showing. The tests look for an overlay's name inside the result instead of comparing the
    // whole object name.
    static std::string ShownOverlay() {
        const SpecialCollectEffect* effect = overlays()->CurrentEffect();
        return effect && effect->IsShowing() ? effect->gameObject()->name() : std::string();
    }
    void CloseWelcomeBack() {
        WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
        if (dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
    }
    void Seconds(double s) { game.RunSeconds(s); }

    GameHarness game;
    ScriptedBoosts boosts;
};

TEST_F(CelebrationCommands, CommandsWaitWhileADialogIsOpenThenRunOneAfterTheOther) {
    ExitDialog* dialog = GUIManager::ExitDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    invoker()->AddCommand(std::make_shared<ApplyGiantCoinShowerCommand>());
    invoker()->AddCommand(std::make_shared<ApplyMegaPushCommand>());
    // The codes are saved as soon as the commands are added, before either has run: 2 is the giant
    // coin shower and 4 the mega push.
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{2, 4}));
    Seconds(1.0);
    EXPECT_EQ(ShownOverlay(), "");
    EXPECT_EQ(invoker()->QueuedCount(), 2u);

    dialog->HideGUIPopup(nullptr);
    Seconds(0.5);
    EXPECT_NE(ShownOverlay().find("Effect_GiantCoinShower"), std::string::npos);
    EXPECT_FALSE(AppMain::Instance()->IsReadyToExcuteInterrupt());
    // The overlay closes by itself after three seconds; its code leaves the save and the boost starts.
    Seconds(3.0);
    EXPECT_EQ(ShownOverlay(), "");
    ASSERT_EQ(boosts.runs.size(), 1u);
    EXPECT_EQ(boosts.runs[0].type, BoostType::InstantBoostGiantCoinShower);
    EXPECT_FLOAT_EQ(boosts.runs[0].factor, 1.0f);
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{4}));

    // The mega push waits for the shower's boost to end.
    Seconds(5.0);
    EXPECT_EQ(ShownOverlay(), "");
    EXPECT_EQ(boosts.runs.size(), 1u);
    boosts.EndLast();
    Seconds(0.5);
    EXPECT_NE(ShownOverlay().find("Effect_MegaPushCoin"), std::string::npos);
    Seconds(3.0);
    ASSERT_EQ(boosts.runs.size(), 2u);
    EXPECT_EQ(boosts.runs[1].type, BoostType::InstantBoostMegaPushWithCoinWave);
    // The mega push's code is gone although its boost still runs. A code leaves the save when the
    // overlay closes and the boost starts, not when the boost ends.
    EXPECT_TRUE(SequenceCommandInvoker::PendingCodes().empty());
    boosts.EndLast();
    Seconds(0.1);
    EXPECT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
}

TEST_F(CelebrationCommands, TapsCloseTheOverlayOnlyAfterTwoSeconds) {
    invoker()->AddCommand(std::make_shared<ApplyJackportCommand>());
    Seconds(0.1);
    ASSERT_NE(ShownOverlay().find("Effect_JackpotCoin"), std::string::npos);
    // The overlay appeared within the first 0.1 s, so it is now between 1.7 and 1.8 s old and the
    // tap comes too early. After another 0.3 s it is at least 2.0 s old, still well short of the
    // three seconds at which it would close by itself.
    Seconds(1.7);
    overlays()->OnInputBlockClick();
    EXPECT_NE(ShownOverlay(), "") << "a tap within two seconds is ignored";
    Seconds(0.3);
    overlays()->OnInputBlockClick();
    EXPECT_EQ(ShownOverlay(), "");
    ASSERT_EQ(boosts.runs.size(), 1u);
    EXPECT_EQ(boosts.runs[0].type, BoostType::InstantBoostJackpotSequence);
    MachineThemeController* themes = MachineThemeController::OfMachine(MachineManager::CurrentMachine());
    ASSERT_NE(themes, nullptr);
    EXPECT_TRUE(themes->IsShowingJackportEffect()) << "the jackpot also lights the machine's jackpot effect";
    // A second tap after closing does nothing more.
    overlays()->OnInputBlockClick();
    EXPECT_EQ(boosts.runs.size(), 1u);
}

TEST_F(CelebrationCommands, OverlaysKeepTimeWhileTheGameIsStopped) {
    // With the time scale at zero, scaled game time stands still, so the overlay can close only if
    // its timer runs on unscaled time.
    engine::Time::set_timeScale(0.0f);
    invoker()->AddCommand(std::make_shared<ApplyMegaPushCommand>());
    Seconds(0.1);
    ASSERT_NE(ShownOverlay(), "");
    Seconds(3.1);
    EXPECT_EQ(ShownOverlay(), "");
    EXPECT_EQ(boosts.runs.size(), 1u);
    // The time scale is static and would otherwise stay at zero for the tests that follow.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(CelebrationCommands, AMissingBoostCompletesTheCommandSoTheGateOpensAgain) {
    boosts.available = false;
    invoker()->AddCommand(std::make_shared<ApplyGiantCoinShowerCommand>());
    invoker()->AddCommand(std::make_shared<ApplyJackportCommand>());
    // The shower's overlay closes, its boost is missing, and the jackpot takes its turn.
    Seconds(3.5);
    // The running command is not counted as queued: the jackpot shows its overlay while the count
    // is already 0.
    EXPECT_EQ(invoker()->QueuedCount(), 0u);
    EXPECT_NE(ShownOverlay().find("Effect_JackpotCoin"), std::string::npos);
    Seconds(3.5);
    EXPECT_FALSE(invoker()->HasCommandExcuting());
    EXPECT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
    EXPECT_TRUE(SequenceCommandInvoker::PendingCodes().empty());
}

TEST_F(CelebrationCommands, ADeveloperShowDuringACommandsOverlayKeepsItsCompletion) {
    invoker()->AddCommand(std::make_shared<ApplyGiantCoinShowerCommand>());
    Seconds(1.0);
    ASSERT_NE(ShownOverlay(), "");
    // The second overlay replaces the first and brings no completion of its own. The shower's
    // completion must survive the swap, so when the mega push overlay closes, the one boost that
    // starts is the shower's.
    overlays()->Show(ApplyMegaPushCommand::MEGA_PUSHER_PATH, nullptr);
    EXPECT_NE(ShownOverlay().find("Effect_MegaPushCoin"), std::string::npos);
    Seconds(3.2);
    EXPECT_EQ(ShownOverlay(), "");
    ASSERT_EQ(boosts.runs.size(), 1u);
    EXPECT_EQ(boosts.runs[0].type, BoostType::InstantBoostGiantCoinShower);
}

TEST_F(CelebrationCommands, RebuildingKeepsOrderDropsUnknownCodesAndNeverDuplicates) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    ASSERT_NE(save, nullptr);
    // The codes go straight into the save record, past AddCommand, as if an earlier session had
    // left them. No command exists for 7, so the rebuild must drop it and keep 2 before 1.
    for (int code : {2, 1, 7})
        save->record().add_pendingcommands(code);
    // Hold the queue so the rebuilt commands wait.
    invoker()->set_ReadinessCheck([] { return false; });
    invoker()->LoadPendingCommand();
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{2, 1}));
    EXPECT_EQ(invoker()->QueuedCount(), 2u);
    invoker()->LoadPendingCommand();
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{2, 1}));
    EXPECT_EQ(invoker()->QueuedCount(), 2u) << "a second rebuild grants nothing twice";
    // A command won meanwhile keeps its place and its code.
    invoker()->AddCommand(std::make_shared<ApplyJackportCommand>());
    // The jackpot is already both queued and saved, so this rebuild must recognise it. The
    // expected result is its code 3 once, behind the two older ones.
    invoker()->LoadPendingCommand();
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(invoker()->QueuedCount(), 3u);

    // A null check brings back the normal readiness test, and the queue starts with the shower
    // because its code was saved first.
    invoker()->set_ReadinessCheck(nullptr);
    Seconds(0.1);
    EXPECT_NE(ShownOverlay().find("Effect_GiantCoinShower"), std::string::npos);
}

TEST_F(CelebrationCommands, WaitingCommandsSurviveARestartAndReturnAfterTheWelcomeBack) {
    invoker()->set_ReadinessCheck([] { return false; });
    invoker()->AddCommand(std::make_shared<ApplyMegaPushCommand>());
    invoker()->AddCommand(std::make_shared<ApplyGiantCoinShowerCommand>());
    Seconds(0.5);
    game.Restart();
    game.RunUntilLoaded();
    // The restarted game needs the scripted starter again, or the boosts below would not be
    // recorded. The readiness check set above is not lifted by hand; the commands still run after
    // the restart.
    boosts.Install();
    // The order is that of the wins, 4 before 2, not that of the numbers.
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{4, 2}));
    EXPECT_EQ(invoker()->QueuedCount(), 0u) << "saved commands return only after the welcome-back dialog";
    WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
    ASSERT_NE(dialog, nullptr);
    // Closing the dialog is what brings the saved commands back, so it is opened by hand if the
    // game did not show it.
    if (!dialog->enabled())
        dialog->Show(0);
    Seconds(0.5);
    dialog->HideGUIPopup(nullptr);
    Seconds(1.0);
    EXPECT_NE(ShownOverlay().find("Effect_MegaPushCoin"), std::string::npos);
    Seconds(3.0);
    ASSERT_EQ(boosts.runs.size(), 1u);
    EXPECT_EQ(boosts.runs[0].type, BoostType::InstantBoostMegaPushWithCoinWave);
    // Only the mega push has given up its code. Its boost is never ended here, so the shower stays
    // saved and waiting.
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{2}));
}

}  // namespace

namespace {

TEST_F(CelebrationCommands, ACoinTowerCommandRaisesTheTowerAndIsDoneWhenItStands) {
    CoinTowerCreator* towers = CoinTowerCreator::Instance();
    ASSERT_NE(towers, nullptr);
    invoker()->AddCommand(std::make_shared<ApplyCoinTowerCommand>());
    invoker()->AddCommand(std::make_shared<ApplyCoinTowerCommand>());
    // Two equal codes are both kept, since each stands for a tower of its own.
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{1, 1}));
    Seconds(0.1);
    EXPECT_NE(ShownOverlay().find("Effect_CoinTower"), std::string::npos);
    Seconds(3.0);
    EXPECT_EQ(towers->CurrentState(), CoinTowerCreator::CoinTowerState::Generating);
    // The first command's code leaves when its tower starts to rise, although the command itself
    // goes on until the tower stands.
    EXPECT_EQ(SequenceCommandInvoker::PendingCodes(), (std::vector<int>{1}));
    EXPECT_TRUE(invoker()->HasCommandExcuting()) << "done only when the tower stands";
    Seconds(4.5);
    EXPECT_EQ(towers->CurrentState(), CoinTowerCreator::CoinTowerState::Intact);
    // The second command finds the tower standing: done at once, without an overlay, one tower queued.
    Seconds(0.2);
    EXPECT_EQ(ShownOverlay(), "");
    EXPECT_TRUE(SequenceCommandInvoker::PendingCodes().empty());
    // The second tower is not lost: it is counted as pending, and the command does not wait for
    // it.
    EXPECT_EQ(towers->PendingCoinTowerCount(), 1);
    EXPECT_FALSE(invoker()->HasCommandExcuting());
}

TEST_F(CelebrationCommands,
       ACoinTowerCommandQueuedBehindATowerThatRoseDuringItsOverlayEndsWhenItsTowerStands) {
    using State = CoinTowerCreator::CoinTowerState;
    CoinTowerCreator* towers = CoinTowerCreator::Instance();
    ASSERT_NE(towers, nullptr);
    invoker()->AddCommand(std::make_shared<ApplyCoinTowerCommand>());
    Seconds(0.1);
    ASSERT_NE(ShownOverlay().find("Effect_CoinTower"), std::string::npos);
    // Another tower rises while the overlay shows (a queued tower after a payout does).
    ASSERT_TRUE(towers->DisplayCoinTower());
    Seconds(3.0);
    ASSERT_EQ(ShownOverlay(), "");
    // When the overlay closes, the place is taken, so the tower is queued. Unlike a command that
    // finds a tower standing at its start, this one keeps running until its own tower stands.
    EXPECT_EQ(towers->PendingCoinTowerCount(), 1) << "the command's tower waits behind the other";
    EXPECT_TRUE(invoker()->HasCommandExcuting());

    // The limit of 600 frames turns a tower that never stands into a failed check below instead of
    // an endless loop.
    for (int i = 0; i < 600 && towers->CurrentState() != State::Intact; ++i)
        game.Frame();
    ASSERT_EQ(towers->CurrentState(), State::Intact);
    // The tower is moved by hand to where the collapse zone begins to apply; the state changes
    // only in the frame that follows.
    towers->CurrentTowerObject()->transform()->set_position({0.0f, CoinTowerCreator::FINAL_Y_OFFSET, -1.7f});
    game.Frame();
    ASSERT_EQ(towers->CurrentState(), State::EnterCollapseZone);
    towers->CollapseCoinTower();
    ASSERT_EQ(towers->CurrentState(), State::Collapse);
    // The payout raises the command's tower; the command ends when it stands and the gate opens.
    for (int i = 0; i < 900 && invoker()->HasCommandExcuting(); ++i)
        game.Frame();
    EXPECT_FALSE(invoker()->HasCommandExcuting());
    EXPECT_EQ(towers->CurrentState(), State::Intact);
    // Nothing is pending any more, because the tower now standing is the one that had been queued.
    EXPECT_EQ(towers->PendingCoinTowerCount(), 0);
    EXPECT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
}

}  // namespace
