/*
 * Checks when coroutines on a component resume and stop, and how many fixed steps a frame yields.
 * The routines append to the runner's log, mostly with the frame number, so a test can check both
 * the order and the exact frame. Each frame gets an explicit length, which makes the timings exact
 * rather than dependent on the clock. A routine runs up to its first wait inside StartCoroutine;
 * after that Engine::Frame drives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

class Runner : public Component {
    DECLARE_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    int fixed_steps = 0;

    // The tag is taken by value because the coroutine uses it again after the wait; a reference to
    // the caller's temporary string would dangle by then.
    Routine Waits(float seconds, std::string tag) {
        log.push_back(tag + ":begin");
        co_await WaitForSeconds{seconds};
        log.push_back(tag + ":end@" + std::to_string(Time::frameCount()));
    }
    Routine WaitsRealtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("real:end@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await NextFrame{};
        log.push_back("child");
    }
    Routine Parent() {
        log.push_back("parent:begin");
        // The parent goes on only once the child has finished, so its end entry must follow the
        // child's.
        co_await Child();
        log.push_back("parent:end");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    // Never finishes by itself, so it ends only when something stops it. The wait comes before the
    // first entry, so starting it logs nothing.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    void FixedUpdate() override { ++fixed_steps; }
};

class RoutineTest : public ::testing::Test {
protected:
    // Owned by the engine's scene; it dangles once the object is destroyed.
    Runner* runner = nullptr;
    Engine engine;
    void SetUp() override { runner = engine.scene().CreateGameObject("r")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndZeroWaitResumesNextFrame) {
    runner->StartCoroutine(runner->Waits(0.0f, "z"));
    ASSERT_EQ(runner->log.size(), 1u);
    EXPECT_EQ(runner->log[0], "z:begin");
    engine.Frame(0.01);
    // The first frame counts as 1, so a wait of zero still ends one frame later, not inside
    // StartCoroutine.
    EXPECT_EQ(runner->log.back(), "z:end@1");
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeDoesNot) {
    struct Case {
        float scale;
        int frames_until_scaled;  // frames of 0.1 s real time
    };
    // 0.9 scale: 1 s scaled needs ceil(1/0.09)=12 frames.
    Time::set_timeScale(0.9f);
    runner->StartCoroutine(runner->Waits(1.0f, "s"));
    runner->StartCoroutine(runner->WaitsRealtime(1.0f));
    // Real time reaches 1 s after 10 frames of 0.1 s. Scaled time gains 0.09 s a frame: 0.99 s
    // after 11 frames, 1.08 s after 12.
    engine.RunFrames(12, 0.1);
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "real:end@10"), runner->log.end());
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "s:end@12"), runner->log.end());

    runner->log.clear();
    Time::set_timeScale(0.0f);
    runner->StartCoroutine(runner->Waits(0.5f, "stopped"));
    runner->StartCoroutine(runner->WaitsRealtime(0.5f));
    const int fixed_before = runner->fixed_steps;
    engine.RunFrames(20, 0.1);
    EXPECT_EQ(runner->fixed_steps, fixed_before);  // no physics steps at scale 0
    // The frame count goes on from the 12 frames above, and 0.5 s of real time takes 5 more, so
    // the wait ends at frame 17.
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "real:end@" + std::to_string(12 + 5)), 1);
    EXPECT_EQ(std::find(runner->log.begin(), runner->log.end(), "stopped:end@" + std::to_string(12 + 5)),
              runner->log.end());
    // Looks for the entry at any frame, not just 17; rfind with position 0 matches only at the
    // start of the string.
    bool scaled_finished = false;
    for (auto& l : runner->log)
        if (l.rfind("stopped:end", 0) == 0)
            scaled_finished = true;
    EXPECT_FALSE(scaled_finished);
    // The scale is static state, so it is put back for whatever runs next in this process.
    Time::set_timeScale(1.0f);
}

TEST_F(RoutineTest, NestedRoutineAndEndOfFrame) {
    runner->StartCoroutine(runner->Parent());
    runner->StartCoroutine(runner->EndOfFrame());
    engine.Frame(0.01);
    // All of this happens in one frame: the child resumes, the parent continues in the same frame,
    // and the end-of-frame routine comes last although nothing else delays it.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent:begin", "child", "parent:end", "eof@1"}));
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutines) {
    RoutineHandle h = runner->StartCoroutine(runner->Forever());
    engine.RunFrames(2, 0.01);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "tick"), 2);
    runner->gameObject()->SetActive(false);
    // Deactivating stops the routine for good. Activating again does not resume it, so the tick
    // count stays at 2 below.
    EXPECT_FALSE(h.IsRunning());
    runner->gameObject()->SetActive(true);
    engine.RunFrames(2, 0.01);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "tick"), 2);  // not restarted

    RoutineHandle again = runner->StartCoroutine(runner->Forever());
    // The object goes at the end of the next frame. After that the runner pointer must not be
    // used, but the routine handle can still be asked.
    Object::Destroy(runner->gameObject());
    engine.Frame(0.01);
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    // Must exist before the refused start so that it catches the error logged there.
    LogCapture log;
    runner->gameObject()->SetActive(false);
    RoutineHandle h = runner->StartCoroutine(runner->Forever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1);
}

class FixedCounter : public Component {
    DECLARE_COMPONENT(FixedCounter)
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(FixedStepTest, AccumulatorAtUnevenFrameTimes) {
    struct Case {
        std::vector<double> frames;
        float scale;
        int expected_steps;
    };
    // Time left over from one frame counts towards the next: 0.05 s gives 2 steps and leaves 0.01
    // s, which the next two frames fill up to a third step. The capped frame gives 0.333 / 0.02 =
    // 16.7, so 16 whole steps.
    const Case cases[] = {
        {{0.016, 0.016, 0.016, 0.016, 0.016}, 1.0f, 4},  // 0.080 s -> 4 steps of 0.02
        {{0.05, 0.001, 0.009}, 1.0f, 3},                 // 0.060 s -> 3 steps
        {{0.1, 0.1}, 0.9f, 9},                           // 0.18 scaled -> 9 steps
        {{0.1, 0.1}, 0.0f, 0},
        {{1.0}, 1.0f, 16},  // one long frame is capped at a third of a second
    };
    for (const Case& c : cases) {
        // A new engine for each case, so neither leftover time nor the counter carries over. The
        // last case has scale 1, which leaves the static time scale at 1 after the loop.
        Engine engine;
        Time::set_timeScale(c.scale);
        auto* counter = engine.scene().CreateGameObject("f")->AddComponent<FixedCounter>();
        for (double dt : c.frames)
            engine.Frame(dt);
        EXPECT_EQ(counter->steps, c.expected_steps) << "scale " << c.scale;
    }
}

}  // namespace
