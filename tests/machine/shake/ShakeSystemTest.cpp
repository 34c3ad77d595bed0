/*
 * Drives the shake feature end to end: filling the meter, paying for a shake, pushing the items on
 * the board and wobbling the camera. The tests share one fixture that sets up the shake system, a
 * points boost and a camera and records the level of an applied shake. A test either presses,
 * which goes through the refusals and the payment, or calls apply_shake directly to look at forces
 * and camera without points. A push shows in a body's velocity only after a physics step, so those
 * checks follow a Steps call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "content/effects/ShakeButtonScreen.h"
#include "engine/platform/Random.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "hud/page/MainPage.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/shake/IsNew.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostMultiplier.h"
#include "root/startup/AppMain.h"
#include "tests/support/EffectsField.h"

namespace {

using Level = ShakeSystem::ShakeLevel;
using Transaction = ShakeSystem::ShakePointsTransactionType;

class ShakeField : public effects_test::EffectsField {
public:
    ShakeField() {
        boosts = scene().CreateGameObject("BoostManager")->AddComponent<BoostManager>();
        boost = boosts->gameObject()->CreateChild("ShakePointsBoost")->AddComponent<TimedBoostMultiplier>();
        boost->m_type = BoostType::TimedBoostMultiplierShakePoints;
        camera = scene().CreateGameObject("Main Camera")->transform();
        camera->set_localEulerAngles({45.0f, 0.0f, 0.0f});
        shake = scene().CreateGameObject("ShakeSystem")->AddComponent<ShakeSystem>();
        shake->m_camera_to_shake = camera;
        shake->Initialize();
        ShakeSystem::on_shake_applied_event.Add([this](Level level) { applied.push_back(level); });
    }
    // The listener added in the constructor captures this while its event is static, so the
    // statics are reset before the field goes away.
    ~ShakeField() { ShakeSystem::ResetStatics(); }

    /// Sets the meter to `points` as a debug grant from an empty meter.
    void Fill(int points) {
        // The meter stops at zero, so taking away the maximum of 960 empties it from any level.
        // Fill(700) after 324 points thus gives 700, not 1024.
        shake->add_shake_points(-ShakeSystem::MAX_SHAKE_POINTS, Transaction::Debug);
        if (points > 0)
            shake->add_shake_points(points, Transaction::Debug);
    }
    bool Press() { return shake->try_consume_shake_meter(Transaction::ShakeButtonPress); }
    /// Runs the boost for a minute with `factor` (its multiplier stays 1).
    void RunBoost(float factor) {
        EndBoost();
        boost->m_factor = factor;
        boost->add_seconds(60.0f);
        // Brings the active state up to date by hand, because the tests add points right away
        // without stepping the field.
        boost->update_is_active();
    }
    void EndBoost() {
        boost->deactivate();
        boost->update_is_active();
    }

    BoostManager* boosts = nullptr;
    TimedBoostMultiplier* boost = nullptr;
    engine::Transform* camera = nullptr;
    ShakeSystem* shake = nullptr;
    std::vector<Level> applied;
};

TEST(ShakeMeter, LevelsAndPricesFollowTheThresholds) {
    ShakeField field;
    struct Case {
        int points;
        Level level;
        int after_shake;  // -1: no shake
    };
    // The price is the threshold of the level reached: 325, 645 or 955. So 700 points buy a Medium
    // shake and leave 700 - 645 = 55, and 954 still pay the Medium price and leave 309. The values
    // on both sides of a threshold show that it is inclusive.
    for (const Case& c : std::vector<Case>{{324, Level::None, -1},
                                           {325, Level::Small, 0},
                                           {644, Level::Small, 319},
                                           {645, Level::Medium, 0},
                                           {700, Level::Medium, 55},
                                           {954, Level::Medium, 309},
                                           {955, Level::Large, 0},
                                           {960, Level::Large, 5}}) {
        SCOPED_TRACE(c.points);
        field.Fill(c.points);
        EXPECT_EQ(field.shake->CurrentShakeLevel(), c.level);
        EXPECT_FLOAT_EQ(field.shake->GetShakeMeterPercent(), c.points / 960.0f);
        const bool shaken = field.Press();
        EXPECT_EQ(shaken, c.after_shake >= 0);
        EXPECT_EQ(field.shake->CurrentShakePoints(), c.after_shake >= 0 ? c.after_shake : c.points);
    }
}

TEST(ShakeMeter, GainsAreClampedAndZeroChangesNothing) {
    ShakeField field;
    field.Fill(700);
    std::vector<float> fractions;
    std::vector<int> levels;
    // Added after Fill, so the listeners hear only the gains under test. 700 + 400 would be 1100
    // and is cut to 960, which gives the fraction 1.0 and one change from level 2 to 3.
    ShakeSystem::on_shake_points_changed_event.Add([&](float f, Transaction) { fractions.push_back(f); });
    ShakeSystem::on_shake_level_changed_event.Add([&](int level) { levels.push_back(level); });
    EXPECT_FALSE(field.shake->add_shake_points(0, Transaction::GutterCoin));
    EXPECT_TRUE(fractions.empty());
    EXPECT_TRUE(field.shake->add_shake_points(400, Transaction::GutterCoin));
    EXPECT_EQ(field.shake->CurrentShakePoints(), 960);
    EXPECT_EQ(fractions, std::vector<float>{1.0f});
    EXPECT_EQ(levels, std::vector<int>{3});
    field.shake->add_shake_points(1, Transaction::GutterCoin);
    EXPECT_EQ(levels, std::vector<int>{3}) << "the level event comes only with a new level";
}

TEST(ShakeMeter, TheBoostMultipliesGainsButNeverThePrice) {
    ShakeField field;
    struct Case {
        float factor;  // the boost's factor times its multiplier
        int gain;
        int gained;
    };
    // Halves round to the even number: 1 * 1.5 = 1.5 gives 2, 3 * 1.5 = 4.5 gives 4 and 5 * 1.5 =
    // 7.5 gives 8. Rounding half up would give 5 for the gain of 3.
    for (const Case& c : std::vector<Case>{{2.0f, 25, 50}, {1.5f, 1, 2}, {1.5f, 3, 4}, {1.5f, 5, 8}}) {
        SCOPED_TRACE(c.gain);
        field.Fill(0);
        field.RunBoost(c.factor);
        field.shake->add_shake_points(c.gain, Transaction::GutterCoin);
        EXPECT_EQ(field.shake->CurrentShakePoints(), c.gained);
    }
    // A Small shake under a factor-2 boost costs 325, as without it.
    field.EndBoost();
    // The meter is filled with the boost off and pressed with it on, so only the price could be
    // affected: 400 - 325 = 75, while a doubled price of 650 could not be paid.
    field.Fill(400);
    field.RunBoost(2.0f);
    EXPECT_TRUE(field.Press());
    EXPECT_EQ(field.shake->CurrentShakePoints(), 75);
    field.EndBoost();
    field.shake->add_shake_points(25, Transaction::GutterCoin);
    EXPECT_EQ(field.shake->CurrentShakePoints(), 100) << "an inactive boost counts as 1";
}

TEST(ShakeMeter, RefusedShakesSpendNothing) {
    ShakeField field;
    field.Fill(324);
    ToastHelper::ResetStatics();
    EXPECT_FALSE(field.Press());
    EXPECT_EQ(ToastHelper::LastToastId(), "9");

    // From here on the meter could pay for a Medium shake. The other reasons for a refusal are
    // tried one at a time, each undone before the next, so a refusal comes from the reason under
    // test.
    field.Fill(700);
    ToastHelper::ResetStatics();
    field.shake->set_ShakeEnabled(false);
    EXPECT_FALSE(field.Press());
    field.shake->set_ShakeEnabled(true);

    auto* quake = field.scene().CreateGameObject("EarthquakeSystem")->AddComponent<EarthquakeSystem>();
    quake->Initialize();
    quake->do_earthquake_effect();
    EXPECT_FALSE(field.Press());
    // Lets the earthquake run out; if it still ran, the refusals below would prove nothing about
    // the machine.
    field.Steps(70);
    ASSERT_FALSE(quake->IsEarthquakeInProgress());

    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    machine->m_has_shake_meter = false;
    EXPECT_FALSE(field.Press()) << "a machine without a shake meter is never shaken";
    machine->m_has_shake_meter = true;

    MachineManager::Instance()->CloseMachine();
    EXPECT_FALSE(field.Press()) << "no shake into a closed machine";

    EXPECT_EQ(field.shake->CurrentShakePoints(), 700);
    EXPECT_TRUE(field.applied.empty());
    EXPECT_TRUE(ToastHelper::LastToastId().empty()) << "only a short meter shows the toast";
}

TEST(ShakeMeter, AFailureBeforeTheShakeGivesThePointsBack) {
    ShakeField field;
    engine::Rigidbody* body = field.FloatingItem("Coin", {0.0f, 0.05f, 0.0f});
    field.Fill(700);
    bool fail = true;
    // Throws once, while the press is paying and before the push. The flag is cleared before the
    // throw, so that the points can be given back and the second press below gets through.
    ShakeSystem::on_shake_points_changed_event.Add([&](float, Transaction type) {
        if (type == Transaction::ShakeButtonPress && fail) {
            fail = false;
            throw std::runtime_error("meter view failed");
        }
    });
    EXPECT_FALSE(field.Press()) << "a shake that did not happen is no success";
    EXPECT_EQ(field.shake->CurrentShakePoints(), 700);
    EXPECT_TRUE(field.applied.empty());
    // A force takes effect only in a physics step, so a zero velocity means "no push" only after
    // one.
    field.Steps(1);
    EXPECT_EQ(body->velocity(), engine::Vector3::zero());

    // A listener failing after the push: the shake happened and is paid.
    ShakeSystem::on_shake_applied_event.Add([](Level) { throw std::runtime_error("quest failed"); });
    EXPECT_TRUE(field.Press());
    EXPECT_EQ(field.shake->CurrentShakePoints(), 55);
}

TEST(ShakeForces, EachItemGetsThePushOfWhereItLies) {
    ShakeField field;
    engine::Random::Default().InitState(7);
    field.SetUpgrade(UpgradeType::ShakePower, 2.0f);
    const float dt = engine::Time::fixedDeltaTime();
    // In force, x is only the limit of a varying sideways push, while y and z are exact base
    // values. Away from the front edge the height decides: a coin at 0.05 is flat, at 0.1 leaning
    // and from 0.2 up one of the others.
    struct Case {
        const char* system;
        engine::Vector3 at;
        engine::Vector3 force;  // zero: not pushed
    };
    // Four coins stand off the floor, so the flat-board bonus is off.
    const std::vector<Case> cases{
        {"Coin", {-0.6f, 0.05f, -1.8f}, {7, 7, -16}},  // front edge
        {"Coin", {-0.2f, 0.05f, -1.0f}, {6, 9, -12}},  // flat
        {"Coin", {0.2f, 0.1f, -1.0f}, {5, 6, -14}},    // leaning
        {"Coin", {0.6f, 0.3f, -1.0f}, {5, 3, -16}},    // other
        {"Coin", {0.6f, 0.35f, 0.0f}, {5, 3, -16}},    // other
        {"Coin", {0.2f, 0.2f, 0.0f}, {5, 3, -16}},     // other
        {"Prize", {-0.2f, 0.5f, 0.0f}, {0, 0, 0}},     // in the air
        {"Badge", {-0.6f, 0.5f, 0.0f}, {5, 3, -16}},   // badges are pushed in the air too
    };
    std::vector<engine::Rigidbody*> bodies;
    for (const Case& c : cases)
        bodies.push_back(field.FloatingItem(c.system, c.at));
    ItemCollectable* fresh_prize = nullptr;
    ItemCollectable* fresh_coin = nullptr;
    ItemCollectable* unshakeable = nullptr;
    engine::Rigidbody* fresh_prize_body = field.FloatingItem("Prize", {0.0f, 0.05f, 0.6f}, &fresh_prize);
    engine::Rigidbody* fresh_coin_body = field.FloatingItem("Coin", {0.5f, 0.05f, 0.6f}, &fresh_coin);
    engine::Rigidbody* unshakeable_body = field.FloatingItem("Prize", {-0.5f, 0.05f, 0.6f}, &unshakeable);
    fresh_prize->gameObject()->AddComponent<IsNew>();
    fresh_coin->gameObject()->AddComponent<IsNew>();
    unshakeable->set_IsAffectedByShake(false);
    field.Steps(1);  // the bodies join the physics world

    field.shake->apply_shake(Level::Medium);
    field.Steps(1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 v = bodies[i]->velocity();
        const engine::Vector3& f = cases[i].force;
        // One step turns a force into a velocity of force * dt. For the flat coin, a Medium shake
        // (2.5) at power 2 gives z = 2.5 * 2 * -12 * dt = -60 * dt, while y stays 9 * dt.
        EXPECT_LE(std::abs(v.x), f.x * dt + 1e-4f);
        EXPECT_NEAR(v.y, f.y * dt, 1e-4f);
        EXPECT_NEAR(v.z, 2.5f * 2.0f * f.z * dt, 1e-4f) << "only z grows with the level and the power";
        if (f.y != 0.0f) {
            EXPECT_NE(bodies[i]->angularVelocity(), engine::Vector3::zero());
        }
    }
    EXPECT_EQ(fresh_prize_body->velocity(), engine::Vector3::zero()) << "a fresh prize is spared";
    EXPECT_NE(fresh_coin_body->velocity(), engine::Vector3::zero()) << "a fresh coin is not";
    EXPECT_EQ(unshakeable_body->velocity(), engine::Vector3::zero());
    EXPECT_EQ(field.applied, std::vector<Level>{Level::Medium});
}

TEST(ShakeForces, AFlatBoardPushesTheRaisedItemsHarder) {
    struct Case {
        int raised_coins;
        float factor;
    };
    // A Small shake has the factor 1.5. With two raised coins the board counts as flat and items
    // above height 0 get another 1.5, so z is 2.25 * -12 = -27 times dt. A third raised coin ends
    // the bonus and leaves -18 times dt.
    for (const Case& c : std::vector<Case>{{2, 1.5f * 1.5f}, {3, 1.5f}}) {
        SCOPED_TRACE(c.raised_coins);
        ShakeField field;
        for (int i = 0; i < c.raised_coins; ++i)
            field.FloatingItem("Coin", {-0.8f + 0.3f * static_cast<float>(i), 0.2f, 0.5f});
        // At 0.05 this coin does not count as raised: in the first case it is the third coin and
        // the bonus still applies.
        field.FloatingItem("Coin", {0.0f, 0.05f, -1.0f});
        // The item at height 0 floats where the board's surface is: the board steps aside.
        MachineManager::CurrentMachine()->m_floor_friction.get()->gameObject()->SetActive(false);
        engine::Rigidbody* resting = field.FloatingItem("Prize", {0.5f, 0.0f, -1.0f});
        engine::Rigidbody* raised = field.FloatingItem("Prize", {0.5f, 0.05f, -0.5f});
        field.shake->apply_shake(Level::Small);
        field.Steps(1);
        const float dt = engine::Time::fixedDeltaTime();
        EXPECT_NEAR(raised->velocity().z, c.factor * -12.0f * dt, 1e-4f);
        EXPECT_NEAR(resting->velocity().z, 1.5f * -12.0f * dt, 1e-4f)
            << "an item at height 0 keeps the plain push";
    }
}

TEST(ShakeCamera, WobblesTwoPassesAndReturnsToRest) {
    struct Case {
        Level level;
        int frames_per_pass;
    };
    // A shake lasts two passes: Small takes 2 * 4 = 8 steps, so it still runs after 7 and has
    // ended after 8.
    for (const Case& c : std::vector<Case>{{Level::Small, 4}, {Level::Medium, 5}, {Level::Large, 6}}) {
        ShakeField field;
        const engine::Vector3 rest = field.camera->localEulerAngles();
        // Paused twice, so that a count of 0 shows that the shake drops all pauses and not just
        // one.
        MachineManager::CurrentMachine()->pause(true, false);
        MachineManager::CurrentMachine()->pause(true, false);
        field.shake->apply_shake(c.level);
        EXPECT_EQ(MachineManager::CurrentMachine()->PauseCount(), 0) << "a shake frees the plow";
        EXPECT_TRUE(field.shake->IsShaking());
        EXPECT_NE(field.camera->localEulerAngles(), rest);
        field.Steps(2 * c.frames_per_pass - 1);
        EXPECT_TRUE(field.shake->IsShaking());
        field.Steps(1);
        EXPECT_FALSE(field.shake->IsShaking());
        const engine::Vector3 now = field.camera->localEulerAngles();
        EXPECT_NEAR(now.x, rest.x, 1e-3f);
        EXPECT_NEAR(now.y, rest.y, 1e-3f);
        EXPECT_NEAR(now.z, rest.z, 1e-3f);
    }
}

TEST(ShakeMeter, PointsSurviveARestartThroughTheSave) {
    ShakeField field;
    field.Fill(500);
    // The shake system writes its points into the core data when this event is raised, so the test
    // raises it in place of a real save.
    AppMain::on_before_save_event.Raise();
    EXPECT_EQ(SavedDataManager::playerCoreData()->shakePoints, 500);
}

}  // namespace

namespace {

TEST(ShakeButton, TheMainPageButtonShakesAndTheMeterFollowsThePoints) {
    ShakeField field;
    auto* page = field.scene().CreateGameObject("MainPage")->AddComponent<MainPage>();
    // The button and the meter have to be on the page before it is initialized, and the page is
    // initialized before Fill so that it hears the change to 700.
    content::BuildShakeButton(page);
    page->InitializeGUIPopup();
    engine::UISprite* meter = page->sprite_shakePinterMeter.get();
    ASSERT_NE(meter, nullptr);
    field.Fill(700);
    EXPECT_FLOAT_EQ(meter->fillAmount(), 700.0f / 960.0f);
    EXPECT_EQ(meter->spriteName(), "shake_y");
    // Goes the whole way from button to meter: the press pays 645 of the 700 points, applies a
    // Medium shake, and the change of points redraws the meter at 55, below the first threshold.
    page->button_Shake->onClick.Raise();
    EXPECT_EQ(field.applied, std::vector<Level>{Level::Medium});
    EXPECT_EQ(field.shake->CurrentShakePoints(), 55);
    EXPECT_FLOAT_EQ(meter->fillAmount(), 55.0f / 960.0f);
    EXPECT_EQ(meter->spriteName(), "shake_b");
}

}  // namespace
