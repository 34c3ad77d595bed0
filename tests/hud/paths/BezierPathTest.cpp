/*
 * Drives BezierPath and Choreography through a real engine stepped in fixed frames, then checks
 * where the target ends up, which events fired and when. Two fixtures build a small scene per
 * test: one has a bare path and target, the other a widget that wraps a path in show, path and
 * land phases. A test sets fields or options, calls play, runs frames until playing stops, then
 * reads points, transforms and recorded events. The random seed and time scale are shared static
 * state, so SetUp sets both before anything is played. Listeners on the static finish event
 * outlive a test body unless TearDown clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/framework/values/RandomHelper.h"
#include "engine/core/Core.h"
#include "engine/platform/Random.h"
#include "engine/ui/TweenScale.h"
#include "hud/paths/BezierPath.h"
#include "hud/paths/Choreography.h"

namespace {

using engine::Vector3;

// Compares per axis, not by distance. A tolerance of 0.0f, as some callers pass, demands equal
// components, and a NaN component fails at any tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Tests a box, not a sphere: range is the half-width on each axis, bounds included. The extra 1e-5
// absorbs float rounding, so jitter that lands right on a bound still counts as inside.
bool Within(const Vector3& point, const Vector3& centre, const Vector3& range) {
    return std::fabs(point.x - centre.x) <= range.x + 1e-5f &&
           std::fabs(point.y - centre.y) <= range.y + 1e-5f &&
           std::fabs(point.z - centre.z) <= range.z + 1e-5f;
}

/// An engine with a path at the origin and a target beside it (both in the scene root's space).
class BezierPathFixture : public ::testing::Test {
protected:
    // Unscaled seconds per frame. Under the 0.9 time scale set below, one frame advances game time
    // by 0.018 seconds, which is the unit the timing tolerances are built from.
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        // A fixed seed makes the jitter draws repeatable, so checks such as "moved at least once"
        // give the same result on every run.
        engine::Random::Default().InitState(7);
        // A scale other than 1 keeps game time and real time apart; at 1, a path running on the
        // wrong clock would still meet its expected times.
        engine::Time::set_timeScale(0.9f);
        path_object = engine.scene().CreateGameObject("Path");
        path = path_object->AddComponent<BezierPath>();
        target = engine.scene().CreateGameObject("Target")->transform();
        path->set_Target(target);
        path->set_Points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
        path->m_duration = 1.0f;
    }

    /// Frames until the path has finished (at most `limit`); the frame count.
    int RunUntilFinished(int limit = 400) {
        // Reaching the limit is not a failure in itself: 400 frames are 7.2 game seconds at scale
        // 0.9, and the loop then just stops. Callers have to check Playing, the events or the
        // final position to notice a path that hangs.
        int frames = 0;
        while (path->Playing() && frames < limit) {
            engine.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    // Declared ahead of the raw pointers below, which refer to objects in its scene and own
    // nothing. They are valid only while the engine and the object live; one test destroys the
    // target and afterwards reads it through the path instead.
    engine::Engine engine;
    engine::GameObject* path_object = nullptr;
    BezierPath* path = nullptr;
    engine::Transform* target = nullptr;
};

struct CurveCase {
    float t;
    Vector3 expected;
};

// Three points give three pieces of equal parameter length, joined at the midpoints (5,0,0) and
// (10,5,0). At t = 0.5 the middle piece is halfway along a quadratic with control point (10,0,0):
// x = 0.25*5 + 0.5*10 + 0.25*10 = 8.75 and y = 0.25*5 = 1.25. Each case checks both the pure query
// and evaluate, which moves the target.
TEST_F(BezierPathFixture, CurvePassesTheEndsAndMidpointsAndBendsBetween) {
    const std::vector<CurveCase> cases = {{0.0f, {0, 0, 0}},
                                          {1.0f / 3.0f, {5, 0, 0}},
                                          {0.5f, {8.75f, 1.25f, 0}},
                                          {2.0f / 3.0f, {10, 5, 0}},
                                          {1.0f, {10, 10, 0}}};
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(path->get_position(c.t), c.expected);
        path->evaluate(c.t);
        ExpectNear(target->localPosition(), c.expected);
    }
}

TEST_F(BezierPathFixture, CurveIsContinuousAtEveryMidpoint) {
    path->set_Points({{0, 0, 0}, {4, 2, 0}, {6, -3, 1}, {9, 9, 2}});
    // Four points make four pieces, so the joints fall at multiples of 0.25.
    for (float joint : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(joint);
        Vector3 before, after, dir_before, dir_after;
        path->evaluate(joint - 1e-4f, before, dir_before);
        path->evaluate(joint + 1e-4f, after, dir_after);
        // The samples lie 2e-4 apart in t, so even a continuous curve leaves a small gap between
        // them; the default tolerance of 1e-4 would be too strict here.
        ExpectNear(before, after, 0.01f);
        // The tangent keeps its direction across the joint (its length is per piece parameter).
        ExpectNear(dir_before.normalized(), dir_after.normalized(), 0.01f);
    }
}

TEST_F(BezierPathFixture, TwoPointsAndJustLinearWalkAStraightLineAtConstantSpeed) {
    path->set_Points({{0, 0, 0}, {10, 0, 0}});
    for (float t : {0.1f, 0.4f, 0.5f, 0.9f})
        ExpectNear(path->get_position(t), {10 * t, 0, 0});
    // The inner points lie far off the line from first to last, so any pull from them would show.
    // With justLinear only the ends count: t = 0.3 gives (3,3,0).
    path->set_Points({{0, 0, 0}, {10, 50, 0}, {-30, 0, 0}, {10, 10, 0}});
    BezierPath::Options linear;
    linear.justLinear = true;
    // Applies the options without starting a play, so the curve can be queried with no frames run.
    path->reset_to_beginning(linear);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        ExpectNear(path->get_position(t), {10 * t, 10 * t, 0});
}

TEST_F(BezierPathFixture, PlayRaisesItsEventsOnceAndEndsExactlyOnTheLastPoint) {
    int plays = 0;
    int finishes = 0;
    BezierPath::Options options;
    options.OnPlayEvent.Add([&] { ++plays; });
    options.OnFinishedEvent.Add([&] {
        ++finishes;
        // Playing must already be false when the finish listeners run, so that a listener may look
        // at the path or start it again.
        EXPECT_FALSE(path->Playing());
    });
    path->play(options);
    EXPECT_EQ(plays, 1);  // the first step runs inside the play call
    EXPECT_TRUE(path->Playing());
    ExpectNear(target->localPosition(), {0, 0, 0});
    RunUntilFinished();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(finishes, 1);
    ExpectNear(target->localPosition(), {10, 10, 0});
    // Finishing also switches the path's own object off and empties the stored options, so this
    // play's listeners cannot fire again on a later one.
    EXPECT_FALSE(path_object->activeSelf());
    EXPECT_TRUE(path->m_options.OnFinishedEvent.empty());
    EXPECT_EQ(path->m_options.Duration, 0.0f);
}

// A positive duration in the options wins, otherwise the path's own positive duration applies, and
// otherwise one second. Zero and negative values both count as "not given", so {-1, 0} travels for
// 1 second.
struct TimingCase {
    float options_duration;
    float path_duration;
    float expected_seconds;
};

TEST_F(BezierPathFixture, TravelTimeIsInGameSecondsUnderTimeScale) {
    const std::vector<TimingCase> cases = {
        {2.0f, 1.0f, 2.0f}, {0.0f, 1.5f, 1.5f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 1.0f}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.expected_seconds);
        path->m_duration = c.path_duration;
        BezierPath::Options options;
        options.Duration = c.options_duration;
        // Stays negative unless the finish event fires; the assertion after the run then stops the
        // test before a meaningless time difference is compared.
        double finished_at = -1.0;
        options.OnFinishedEvent.Add([&] { finished_at = engine::Time::timeAsDouble(); });
        engine.Frame(kFrame);  // play inside a running game
        const double started_at = engine::Time::timeAsDouble();
        path->play(options);
        RunUntilFinished();
        ASSERT_GE(finished_at, 0.0);
        const double frame = kFrame * 0.9;
        // Finishing can only be seen on a frame boundary, so the measured time may miss the exact
        // one by about a frame. One and a half frames are 0.027 game seconds.
        EXPECT_NEAR(finished_at - started_at, c.expected_seconds, 1.5 * frame);
    }
}

TEST_F(BezierPathFixture, TStartBeginsPartWayAndTimeScaleZeroHoldsTheTarget) {
    BezierPath::Options options;
    options.T_Start = 0.5f;
    path->play(options);
    // No frame has run yet: play itself places the target at the start parameter, here the middle
    // of the curve.
    ExpectNear(target->localPosition(), {8.75f, 1.25f, 0});
    engine::Time::set_timeScale(0.0f);
    // These are 6 real seconds, far more than the half of a one-second path that is left, so a
    // path driven by unscaled time would finish here.
    engine.RunFrames(300, kFrame);
    EXPECT_TRUE(path->Playing());
    ExpectNear(target->localPosition(), {8.75f, 1.25f, 0});
    engine::Time::set_timeScale(0.9f);
    RunUntilFinished();
    EXPECT_FALSE(path->Playing());
}

TEST_F(BezierPathFixture, ParametersOutsideTheCurveLandOnItsEnds) {
    // A play range beyond 0..1 must neither start before the first point nor land past the last.
    BezierPath::Options options;
    options.T_Start = -0.5f;
    options.T_End = 1.5f;
    path->play(options);
    ExpectNear(target->localPosition(), {0, 0, 0});
    RunUntilFinished();
    ExpectNear(target->localPosition(), {10, 10, 0});
    // A parameter that is not a number, or far out of range, places the target on an end.
    path->evaluate(std::nanf(""));
    // NaN is treated as the start of the curve. A NaN that leaked into the position would fail
    // this comparison too.
    ExpectNear(target->localPosition(), {0, 0, 0});
    path->evaluate(1e12f);
    ExpectNear(target->localPosition(), {10, 10, 0});
    path->evaluate(-1e12f);
    ExpectNear(target->localPosition(), {0, 0, 0});
}

// Every play must draw its offsets around the original waypoints, not around the points the
// previous play left behind. With a range of 1 on x, the second point has to stay within 9 to 11
// on all 30 plays, while offsets that added up would soon wander out. The first and last points
// take no waypoint jitter.
TEST_F(BezierPathFixture, WaypointJitterStaysInRangeAndNeverDrifts) {
    path->set_Points({{0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {30, 0, 0}});
    const Vector3 range{1, 2, 0.5f};
    path->m_jitter_waypoints = range;
    bool moved = false;
    for (int play = 0; play < 30; ++play) {
        path->play({});
        EXPECT_TRUE(Within(path->Points()[1], {10, 0, 0}, range));
        EXPECT_TRUE(Within(path->Points()[2], {20, 5, 0}, range));
        // One differing draw is enough. Without this flag the range checks would also pass if
        // jitter were ignored altogether.
        moved = moved || !(path->Points()[1] == Vector3(10, 0, 0));
        ExpectNear(path->Points()[0], {0, 0, 0});
        ExpectNear(path->Points()[3], {30, 0, 0});
    }
    EXPECT_TRUE(moved);
}

TEST_F(BezierPathFixture, StartJitterIsDrawnPerPlayAndTheEndLandsExactlyUnlessItMoves) {
    // Without a start or end in the options, the template's points are the centres; repeated plays
    // must not walk away from them. A plain play jitters only its start: the target lands on its end.
    const Vector3 range{0.5f, 0.5f, 0};
    path->m_jitter_start = range;
    path->m_jitter_end = range;
    bool start_moved = false;
    for (int play = 0; play < 20; ++play) {
        path->play({});
        EXPECT_TRUE(Within(path->Points().front(), {0, 0, 0}, range));
        // Zero tolerance, since the end must be untouched by m_jitter_end in a play that starts
        // from rest.
        ExpectNear(path->Points().back(), {10, 10, 0}, 0.0f);
        start_moved = start_moved || !(path->Points().front() == Vector3(0, 0, 0));
        RunUntilFinished();
        ExpectNear(target->localPosition(), {10, 10, 0});
    }
    EXPECT_TRUE(start_moved);
    // A restart while playing jitters both ends once more, around the same points.
    path->play({});
    path->play({});
    EXPECT_TRUE(Within(path->Points().back(), {10, 10, 0}, range));
    RunUntilFinished();
    // A start given as a world point is the centre of its jitter.
    BezierPath::Options options;
    options.Start = Vector3(3, 4, 0);
    options.JitterStart = {0.1f, 0.1f, 0};
    path->play(options);
    EXPECT_TRUE(Within(path->Points().front(), {3, 4, 0}, {0.1f, 0.1f, 0}));
    RunUntilFinished();
    // A moving end is re-read on the way, and jittered then, once per play around its point.
    bool end_moved = false;
    for (int play = 0; play < 20; ++play) {
        BezierPath::Options moving;
        // Follows the end during the play, which is when its jitter is drawn; the final points
        // therefore hold an offset end, unlike in the plain plays above.
        moving.IsEndMoving = true;
        path->play(moving);
        RunUntilFinished();
        EXPECT_TRUE(Within(path->Points().back(), {10, 10, 0}, range));
        end_moved = end_moved || !(path->Points().back() == Vector3(10, 10, 0));
    }
    EXPECT_TRUE(end_moved);
}

// The path remembers its unjittered points between plays. Writing m_points directly with an equal
// count must still be noticed as a new shape, so a check by size alone would bring back the old
// curve. The new middle point then becomes the centre of the jitter.
TEST_F(BezierPathFixture, PointsWrittenWithTheSameCountAreKeptByTheNextPlay) {
    path->m_jitter_waypoints = {1, 1, 0};
    path->play({});
    RunUntilFinished();
    path->m_points = {{0, 0, 0}, {-20, 5, 0}, {-40, 0, 0}};
    path->play({});
    ExpectNear(path->Points().front(), {0, 0, 0});
    ExpectNear(path->Points().back(), {-40, 0, 0});
    EXPECT_TRUE(Within(path->Points()[1], {-20, 5, 0}, {1, 1, 0}));
    RunUntilFinished();
    ExpectNear(target->localPosition(), {-40, 0, 0});
}

TEST_F(BezierPathFixture, SameSeedGivesTheSameJitteredPath) {
    path->m_jitter_waypoints = {2, 2, 2};
    engine::Random::Default().InitState(42);
    path->play({});
    const Vector3 first = path->Points()[1];
    // Resetting the seed makes the second play draw the same sequence, hence the exact comparison.
    // Another random draw in either play, or a changed order of draws, would alter the point.
    engine::Random::Default().InitState(42);
    path->play({});
    ExpectNear(path->Points()[1], first, 0.0f);
}

// Points are stored relative to the path, which stands at x = 100. The start at (100,1,0) becomes
// (0,1,0) and the end at (120,30,0) becomes (20,30,0).
TEST_F(BezierPathFixture, StartAndEndTransformsAreReadInThePathsSpace) {
    path_object->transform()->set_position({100, 0, 0});
    engine::Transform* start = engine.scene().CreateGameObject("Start")->transform();
    engine::Transform* end = engine.scene().CreateGameObject("End")->transform();
    start->set_position({100, 1, 0});
    end->set_position({120, 30, 0});
    BezierPath::Options options;
    options.Start = engine::Handle<engine::Transform>(start);
    options.End = engine::Handle<engine::Transform>(end);
    path->play(options);
    ExpectNear(path->Points().front(), {0, 1, 0});
    ExpectNear(path->Points().back(), {20, 30, 0});
}

TEST_F(BezierPathFixture, MovingEndIsFollowedOnlyWhenAsked) {
    engine::Transform* end = engine.scene().CreateGameObject("End")->transform();
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving);
        end->set_position({10, 10, 0});
        BezierPath::Options options;
        options.End = engine::Handle<engine::Transform>(end);
        options.IsEndMoving = moving;
        path->play(options);
        // Five frames cover 0.09 of the one-second trip, so the end moves while the path is well
        // under way. Without IsEndMoving the position read at play time is kept.
        engine.RunFrames(5, kFrame);
        end->set_position({0, 20, 0});
        RunUntilFinished();
        ExpectNear(target->localPosition(), moving ? Vector3(0, 20, 0) : Vector3(10, 10, 0));
    }
}

TEST_F(BezierPathFixture, LookAtPathFacesTheWorldDirectionOfARotatedPath) {
    // A quarter turn about y makes the path's local direction differ from its world direction.
    // Facing along the untransformed (1,0,0) would therefore fail.
    path_object->transform()->set_rotation(engine::Quaternion::AngleAxis(90, {0, 1, 0}));
    path->m_look_at_path = true;
    path->set_Points({{0, 0, 0}, {10, 0, 0}});
    path->evaluate(0.25f);
    const Vector3 world_direction = path_object->transform()->TransformDirection({1, 0, 0});
    ExpectNear(target->rotation() * Vector3(0, 0, 1), world_direction, 1e-3f);
}

// The finish is driven by time, not by the target. Losing the target after 10 frames must leave
// Target() null and still deliver exactly one finish event, or whoever waits for the path would
// wait forever.
TEST_F(BezierPathFixture, TargetDestroyedMidPathStillFinishes) {
    int finishes = 0;
    BezierPath::Options options;
    options.OnFinishedEvent.Add([&] { ++finishes; });
    path->play(options);
    engine.RunFrames(10, kFrame);
    engine::Object::DestroyImmediate(target->gameObject());
    EXPECT_EQ(path->Target(), nullptr);
    RunUntilFinished();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(path->Playing());
    path->evaluate(0.5f);  // without a target nothing happens
}

TEST_F(BezierPathFixture, ListenerThatPlaysAgainKeepsItsNewOptions) {
    int finishes = 0;
    BezierPath::Options second;
    second.Duration = 3.0f;
    BezierPath::Options first;
    // The listener starts the second play from inside the first play's finish. The count check
    // keeps it from restarting the path on every later finish.
    first.OnFinishedEvent.Add([&] {
        if (++finishes == 1)
            path->play(second);
    });
    path->play(first);
    // RunUntilFinished would not do here, because the path is playing again straight after its
    // first finish and the helper would run on into the second play. This loop stops at the first
    // finish.
    for (int i = 0; i < 200 && finishes == 0; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(finishes, 1);
    // The second play is under way with its own options; the first play's clean-up did not wipe them.
    EXPECT_TRUE(path->Playing());
    EXPECT_EQ(path->Duration(), 3.0f);
}

TEST_F(BezierPathFixture, ControlPointUpkeepRebuildsNamedChildren) {
    path_object->CreateChild("Stray");
    path->m_num_points = 3;
    // Replaces the children with one control point per entry in m_num_points, so unrelated
    // children such as the stray are removed. Each new child takes the position of its point.
    path->refresh_transforms();
    ASSERT_EQ(path->m_transforms.size(), 3u);
    EXPECT_EQ(path_object->FindChild("Stray"), nullptr);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(path->m_transforms[k]->gameObject()->name(), "ControlPoint0" + std::to_string(k));
    ExpectNear(path->m_transforms[2]->localPosition(), {10, 10, 0});
    path->m_transforms[1]->set_localPosition({4, 4, 4});
    // The opposite direction: reads the children's local positions back into the points, so moving
    // a control point reshapes the curve.
    path->refresh_points();
    ExpectNear(path->Points()[1], {4, 4, 4});
}

/// A widget with a path and a target of its own, and tweens for its three phases.
class ChoreographyFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        engine::Random::Default().InitState(3);
        engine::Time::set_timeScale(0.9f);
        widget = MakeWidget("Widget");
    }
    // The tests' own listeners on the static events capture locals.
    void TearDown() override { Choreography::ResetStatics(); }

    // The path and the target are both children of the widget, and this path takes 0.5 seconds.
    // Tests that expect other timings change the duration afterwards.
    Choreography* MakeWidget(const std::string& name) {
        engine::GameObject* object = engine.scene().CreateGameObject(name);
        auto* choreography = object->AddComponent<Choreography>();
        engine::GameObject* path_object = object->CreateChild("Path");
        auto* bezier = path_object->AddComponent<BezierPath>();
        bezier->set_Points({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
        bezier->m_duration = 0.5f;
        bezier->set_Target(object->CreateChild("Target")->transform());
        choreography->set_BezierPath(bezier);
        return choreography;
    }

    /// A scaled-time tweener on its own object, `seconds` long.
    engine::Handle<engine::UITweener> MakeTween(const std::string& name, float seconds) {
        auto* tween = engine.scene().CreateGameObject(name)->AddComponent<engine::TweenScale>();
        tween->duration = seconds;
        // Tween lengths then count in game seconds, like the path's duration, and the phases can
        // be added up on one clock.
        tween->ignoreTimeScale = false;
        // Starts disabled so that it runs only once the choreography enables it; a tween already
        // running would hide a phase that was never started.
        tween->set_enabled(false);
        return engine::Handle<engine::UITweener>(tween);
    }

    engine::Transform* TargetOf(Choreography* c) { return c->get_BezierPath()->Target(); }

    /// Runs frames until `c` stops playing or is gone (a finished choreography may destroy itself).
    void RunUntilIdle(Choreography* c, int limit = 600) {
        // The handle turns false once the object is destroyed, whereas the raw pointer would
        // dangle. It has to be tested before Playing is called.
        engine::Handle<Choreography> alive(c);
        for (int i = 0; i < limit && alive && alive->Playing(); ++i)
            engine.Frame(kFrame);
    }

    engine::Engine engine;
    Choreography* widget = nullptr;
};

// The expected times are running sums: the path starts after delay and show tween at 0.3 + 0.2 =
// 0.5, arrives 0.5 later at 1.0, and the land tween ends at 1.4. The tolerance grows from two to
// four frames, as each hand-over between phases can cost part of a frame.
TEST_F(ChoreographyFixture, PhasesRunInOrderShowPathLandThenFinish) {
    widget->m_show_delay = 0.3f;
    widget->m_tweens_show = {MakeTween("Show", 0.2f)};
    widget->m_tweens_land = {MakeTween("Land", 0.4f)};
    std::vector<std::pair<std::string, double>> steps;
    const auto now = [] { return engine::Time::timeAsDouble(); };
    Choreography::Options options;
    options.BezierOptions.OnPlayEvent.Add([&] { steps.emplace_back("path", now()); });
    options.BezierOptions.OnFinishedEvent.Add([&] { steps.emplace_back("arrived", now()); });
    Choreography::on_finished_event.Add([&](Choreography* c) {
        // The event is static and reports every choreography, so listeners have to filter by the
        // one they are interested in.
        if (c == widget)
            steps.emplace_back("finished", now());
    });
    engine.Frame(kFrame);
    const double start = now();
    widget->play(options);
    EXPECT_FALSE(TargetOf(widget)->gameObject()->activeSelf());  // hidden until the show step
    EXPECT_NEAR(widget->calculate_duration(options), 0.3f + 0.2f + 0.4f + 0.5f, 1e-5f);
    RunUntilIdle(widget);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].first, "path");
    EXPECT_EQ(steps[1].first, "arrived");
    EXPECT_EQ(steps[2].first, "finished");
    const double frame = kFrame * 0.9;
    EXPECT_NEAR(steps[0].second - start, 0.5, 2 * frame);
    EXPECT_NEAR(steps[1].second - start, 1.0, 3 * frame);
    EXPECT_NEAR(steps[2].second - start, 1.4, 4 * frame);
    EXPECT_TRUE(TargetOf(widget)->gameObject()->activeSelf());
    EXPECT_EQ(widget->m_options.ShowDelay, 0.0f);
}

// With no delay the target is visible as soon as play returns, yet the path and its tweens wait
// for the next frame. Code that expects the path's play event inside the call would miss it.
TEST_F(ChoreographyFixture, ZeroShowDelayShowsAtOnceAndStepsOneFrameLater) {
    widget->m_tweens_path = {MakeTween("PathTween", 0.1f)};
    int plays = 0;
    BezierPath::Options path_options;
    path_options.OnPlayEvent.Add([&] { ++plays; });
    widget->play(path_options);
    EXPECT_TRUE(TargetOf(widget)->gameObject()->activeSelf());
    EXPECT_EQ(plays, 0);
    engine.Frame(kFrame);
    EXPECT_EQ(plays, 1);  // no show tweens: the path starts with the show step
    EXPECT_TRUE(widget->m_tweens_path[0]->enabled());
}

TEST_F(ChoreographyFixture, NoLandTweensFinishOnArrivalWithoutHidingTheTarget) {
    Choreography::Options options;
    // Hiding belongs to the end of the land tweens. With none set, this option has no effect and
    // the target stays visible.
    options.HideTargetAfterLand = true;
    bool finished_on_arrival = false;
    bool arrived = false;
    options.BezierOptions.OnFinishedEvent.Add([&] { arrived = true; });
    Choreography::on_finished_event.Add([&](Choreography* c) {
        // Copies the arrival flag at the moment of finishing, so a finish raised before the path
        // arrived would record false.
        if (c == widget)
            finished_on_arrival = arrived;
    });
    widget->play(options);
    RunUntilIdle(widget);
    EXPECT_TRUE(finished_on_arrival);
    EXPECT_TRUE(TargetOf(widget)->gameObject()->activeSelf());
}

TEST_F(ChoreographyFixture, LandTweensThenHideTargetWhenAsked) {
    widget->m_tweens_land = {MakeTween("Land", 0.1f)};
    // Set on the widget itself this time, so play without options must fall back to the
    // component's own field.
    widget->m_hide_target_after_land = true;
    widget->play();
    RunUntilIdle(widget);
    EXPECT_FALSE(TargetOf(widget)->gameObject()->activeSelf());
}

TEST_F(ChoreographyFixture, ParentFinishesOnlyAfterEverySubChoreography) {
    Choreography* quick = MakeWidget("Quick");
    Choreography* slow = MakeWidget("Slow");
    // The slow sub needs 2 seconds against 0.5 for the parent's own path, so a parent that ignored
    // its subs would finish well before it.
    slow->get_BezierPath()->m_duration = 2.0f;
    widget->m_sub_choreography = {engine::Handle<Choreography>(quick), engine::Handle<Choreography>(slow)};
    std::vector<Choreography*> finished;
    bool a_sub_was_playing = false;
    Choreography::on_finished_event.Add([&](Choreography* c) {
        finished.push_back(c);
        if (c == widget)
            a_sub_was_playing = quick->Playing() || slow->Playing();
    });
    Choreography::Options options;
    // One entry for two subs on purpose: a list shorter than the number of subs must be accepted,
    // leaving the second sub without options of its own.
    options.SubOptions.resize(1);
    options.SubOptions[0].Text = "sub";
    widget->play(options);
    RunUntilIdle(widget);
    // The parent's own phases end long before the slow sub; it finishes inside the slow one's finish.
    ASSERT_EQ(finished.size(), 3u);
    // Only the first place is fixed. The parent finishes within the slow sub's finish, so the
    // order in which those two reach this listener is left open and they are merely counted.
    EXPECT_EQ(finished.front(), quick);
    EXPECT_EQ(std::count(finished.begin(), finished.end(), widget), 1);
    EXPECT_EQ(std::count(finished.begin(), finished.end(), slow), 1);
    EXPECT_FALSE(a_sub_was_playing);
    EXPECT_FALSE(widget->Playing());
}

TEST_F(ChoreographyFixture, DestroyedSubChoreographyLeavesTheParentsList) {
    Choreography* sub = MakeWidget("Sub");
    widget->m_sub_choreography = {engine::Handle<Choreography>(sub)};
    engine::Object::DestroyImmediate(sub->gameObject());
    // The entry must be gone as soon as the sub is destroyed, before any frame runs. A leftover
    // one could keep the parent waiting for a finish that cannot come.
    EXPECT_TRUE(widget->m_sub_choreography.empty());
    widget->play();
    RunUntilIdle(widget);
    EXPECT_FALSE(widget->Playing());
}

TEST_F(ChoreographyFixture, DestroyOnFinishRemovesTheWidgetAtTheEndOfTheFrame) {
    Choreography::Options options;
    options.DestroyOnFinish = true;
    engine::Handle<Choreography> handle(widget);
    widget->play(options);
    RunUntilIdle(widget);
    // Destruction takes effect at the end of a frame, so one more is run to be sure it has passed.
    // From here on only the handle may be used, as the widget pointer may dangle.
    engine.Frame(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(ChoreographyFixture, DestroyedTargetMidFlightStillFinishes) {
    int finishes = 0;
    Choreography::on_finished_event.Add([&](Choreography* c) { finishes += c == widget; });
    widget->play();
    // Eight frames are 0.144 game seconds, so the target vanishes inside the 0.5 second path
    // phase.
    engine.RunFrames(8, kFrame);
    engine::Object::DestroyImmediate(TargetOf(widget)->gameObject());
    RunUntilIdle(widget);
    EXPECT_EQ(finishes, 1);
}

struct ScaleCase {
    float min;
    float max;
    bool changes;
};

TEST_F(ChoreographyFixture, RandomStartScaleOnlyWhenBothBoundsDifferFromOne) {
    const std::vector<ScaleCase> cases = {{0.8f, 1.0f, false}, {1.0f, 1.5f, false}, {0.8f, 1.2f, true}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.min);
        // Restores the scale, so a value left by an earlier case cannot be mistaken for the result
        // of this one.
        TargetOf(widget)->set_localScale({1, 1, 1});
        widget->m_min_scale = c.min;
        widget->m_max_scale = c.max;
        widget->reset_to_begining({});
        const float scale = TargetOf(widget)->localScale().x;
        if (c.changes) {
            EXPECT_GE(scale, c.min);
            EXPECT_LE(scale, c.max);
        } else {
            EXPECT_EQ(scale, 1.0f);
        }
    }
}

TEST_F(ChoreographyFixture, RandomRollStaysInBoundsAndStraightensOnTheWay) {
    widget->m_random_rotation = 30.0f;
    widget->play();
    const float roll = TargetOf(widget)->localEulerAngles().z;
    // Euler angles read back as 0 to 360, so a roll of -30 appears as 330. The allowed band is
    // therefore split in two, with 0.001 degrees of slack at each edge.
    EXPECT_TRUE(roll <= 30.001f || roll >= 329.999f) << roll;
    RunUntilIdle(widget);
    // Another 0.8 real seconds let the straightening end even if it outlasts the choreography,
    // which stops on game time.
    engine.RunFrames(40, kFrame);  // the rotation tween runs on real time
    const float end_roll = TargetOf(widget)->localEulerAngles().z;
    EXPECT_TRUE(end_roll < 0.01f || end_roll > 359.99f) << end_roll;
}

}  // namespace
