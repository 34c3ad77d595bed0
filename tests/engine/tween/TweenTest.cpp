/*
 * Drives tweens and sequences through a real engine, frame by frame, and checks both the animated
 * values and the order of callbacks. Each test creates tweens on the fixture's transform or on
 * plain variables, advances time with RunFrames(count, seconds per frame), and then reads the
 * target back. Callbacks append to a shared log, so comparing the log shows what ran, how often
 * and in which order. Most expected numbers follow from frames times step, with linear easing set
 * where a value is read part way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = engine.scene().CreateGameObject("Target");
        t = go->transform();
    }
    // The time scale is static and outlives the fixture's engine, so a test that stops or slows
    // time would otherwise affect the tests after it.
    void TearDown() override { Time::set_timeScale(1.0f); }
    Engine engine;
    GameObject* go = nullptr;
    Transform* t = nullptr;
    std::vector<std::string> log;
};

TEST_F(TweenTest, MoveReachesTheEndAndCallsBack) {
    int updates = 0;
    auto tw = Tweens::LocalMove(t, {10, 0, 0}, 1.0f);
    tw->SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] { log.push_back("done"); });
    // Five frames of 0.1 s are half of the one second duration, so linear easing puts x at 5.
    engine.RunFrames(5, 0.1);
    EXPECT_NEAR(t->localPosition().x, 5.0f, 1e-4f);
    EXPECT_TRUE(tw->IsPlaying());
    engine.RunFrames(6, 0.1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
    EXPECT_TRUE(tw->IsComplete());
    EXPECT_FALSE(tw->IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    // Eleven frames ran, but the tween finished on the tenth. The update callback runs on that
    // last step and not on the frame after it.
    EXPECT_EQ(updates, 10);
}

TEST_F(TweenTest, DelayAndScaledVersusUnscaledTime) {
    Time::set_timeScale(0.0f);
    auto scaled = Tweens::ScaleY(t, 3.0f, 1.0f);
    scaled->SetEase(Ease::Linear);
    GameObject* other = engine.scene().CreateGameObject("Other");
    auto unscaled = Tweens::LocalMoveX(other->transform(), 4.0f, 1.0f);
    // SetUpdate(true) makes this tween follow unscaled time, so it moves although the time scale
    // is 0.
    unscaled->SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
    engine.RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(t->localScale().y, 1.0f);                         // scaled time is stopped
    // One second passed and 0.5 s of it was delay, so half of the way to 4 is done.
    EXPECT_NEAR(other->transform()->localPosition().x, 2.0f, 1e-4f);  // 0.5 s after its delay
    Time::set_timeScale(0.9f);
    engine.RunFrames(5, 0.1);
    // Five frames of 0.1 s at scale 0.9 give 0.45 s of scaled time. The scale runs from 1 to 3, so
    // y is 1 + 2 * 0.45 = 1.9.
    EXPECT_NEAR(t->localScale().y, 1.0f + 2.0f * 0.45f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    auto yoyo = Tweens::To<float>([] { return 0.0f; },
                                  [&](const float& v) { log.push_back(std::to_string(v)); }, 1.0f, 1.0f);
    float value = 0.0f;
    auto tw = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f);
    tw->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Killed before the first frame, so its setter must not run even once; the empty log below
    // depends on that.
    yoyo->Kill();
    // The first loop takes 1 s from 0 to 10. The remaining 0.5 s belongs to the second loop, which
    // runs backwards from 10 and has reached 5.
    engine.RunFrames(15, 0.1);
    EXPECT_NEAR(value, 5.0f, 1e-3f);  // half way back
    engine.RunFrames(10, 0.1);
    EXPECT_NEAR(value, 0.0f, 1e-4f);  // a yoyo of two loops ends at the start
    EXPECT_TRUE(tw->IsComplete());
    EXPECT_TRUE(log.empty());  // the killed tween never applied

    int count = 0;
    auto forever = Tweens::To<int>([] { return 0; }, [&](const int&) { ++count; }, 5, 0.2f);
    // A count of -1 loops without end. The 20 frames below cover 2 s, which is ten loops of 0.2 s,
    // and the tween must still be playing.
    forever->SetLoops(-1);
    engine.RunFrames(20, 0.1);
    EXPECT_TRUE(forever->IsPlaying());
    forever->Complete();  // ends the current loop, with its callback
    EXPECT_TRUE(forever->IsComplete());
}

TEST_F(TweenTest, KillStopsWithoutCallbacksCompleteJumpsAndCalls) {
    auto a = Tweens::LocalMove(t, {10, 0, 0}, 1.0f);
    a->OnComplete([&] { log.push_back("a"); });
    engine.RunFrames(3, 0.1);
    // Kill leaves the target where the last frame put it, so the position part way is kept for
    // comparison.
    float where = t->localPosition().x;
    a->Kill();
    engine.RunFrames(20, 0.1);
    EXPECT_FLOAT_EQ(t->localPosition().x, where);
    EXPECT_FALSE(a->IsComplete());
    EXPECT_TRUE(log.empty());

    auto b = Tweens::LocalMove(t, {20, 0, 0}, 1.0f);
    b->OnComplete([&] { log.push_back("b"); });
    // Complete applies the end value and runs the callback at once, with no frame in between.
    b->Complete();
    EXPECT_FLOAT_EQ(t->localPosition().x, 20.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    b->Complete();  // once only
    // Kill(true) completes a tween that is still running. This one has finished already, so its
    // callback must not run a second time.
    b->Kill(true);
    EXPECT_EQ(log.size(), 1u);

    auto c = Tweens::LocalMove(t, {30, 0, 0}, 1.0f);
    c->OnComplete([&] { log.push_back("c"); });
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The count covers running tweens only: a was killed and b completed on this same transform,
    // which leaves c.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 30.0f);
    EXPECT_EQ(log.back(), "c");
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    auto tw = Tweens::Scale(t, 2.0f, 1.0f);
    tw->OnComplete([&] { log.push_back("never"); });
    engine.RunFrames(2, 0.1);
    // The target goes away while the tween is running. The tween has to notice this by itself,
    // since nobody kills it, and it ends without its completion callback.
    Object::DestroyImmediate(go);
    engine.RunFrames(20, 0.1);
    EXPECT_FALSE(tw->IsActive());
    // The handle outlives the tween's activity, so a late Complete on it must be harmless and must
    // not log.
    tw->Complete();
    EXPECT_TRUE(log.empty());
    // A null target matches no tween, so nothing is killed.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_EQ(engine.GetSystem<TweenSystem>()->ActiveCount(), 0u);
}

// The timeline is: "start" at 0, the scale from 0 to 0.3, the interval up to 0.6, "after interval"
// at 0.6, and the move from 0.6 to 0.9.
TEST_F(TweenTest, SequenceRunsItemsAndCallbacksInTimelineOrder) {
    auto seq = Tweens::MakeSequence();
    auto scale = Tweens::Scale(t, 2.0f, 0.3f);
    scale->OnComplete([&] { log.push_back("scaled"); });
    auto move = Tweens::LocalMoveY(t, 5.0f, 0.3f);
    move->OnComplete([&] { log.push_back("moved"); });
    seq->AppendCallback([&] { log.push_back("start"); });
    seq->Append(scale);
    seq->AppendInterval(0.3f);
    seq->AppendCallback([&] { log.push_back("after interval"); });
    seq->Append(move);
    // The time given here is absolute on the timeline. Although added last, this callback runs
    // during the scale and does not lengthen the sequence.
    seq->InsertCallback(0.1f, [&] { log.push_back("at 0.1"); });
    seq->OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq->duration(), 0.9f);
    engine.RunFrames(1, 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // The time is now 0.65 s, past the marks at 0.1, 0.3 and 0.6 but still inside the move.
    engine.RunFrames(6, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.1", "scaled", "after interval"}));
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    engine.RunFrames(5, 0.1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "at 0.1", "scaled", "after interval", "moved", "sequence"}));
    EXPECT_FLOAT_EQ(t->localPosition().y, 5.0f);
}

TEST_F(TweenTest, CompletingASequenceRunsEveryCallbackOnce) {
    auto seq = Tweens::MakeSequence();
    // The three tweens change different properties or axes, so none overwrites another and each
    // end value can be checked separately.
    seq->Append(Tweens::LocalMoveX(t, 3.0f, 0.5f));
    seq->AppendCallback([&] { log.push_back("one"); });
    seq->Join(Tweens::ScaleX(t, 4.0f, 0.2f));
    seq->Insert(0.05f, Tweens::LocalMoveY(t, 2.0f, 0.1f));
    seq->AppendCallback([&] { log.push_back("two"); });
    seq->OnComplete([&] { log.push_back("end"); });
    // At 0.1 s the inserted tween, which runs from 0.05 to 0.15, is part way through. Complete
    // must finish such items and still run the callbacks ahead of it in order.
    engine.RunFrames(1, 0.1);
    seq->Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "end"}));
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(t->localScale().x, 4.0f);
    seq->Kill(true);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, KilledSequenceStopsItsChildren) {
    auto seq = Tweens::MakeSequence();
    auto move = Tweens::LocalMoveX(t, 10.0f, 1.0f);
    move->SetEase(Ease::Linear);
    seq->Append(move);
    seq->AppendCallback([&] { log.push_back("never"); });
    engine.RunFrames(3, 0.1);
    // Only the sequence is killed, yet the move inside it must stop too, because its time comes
    // from the sequence.
    seq->Kill();
    float where = t->localPosition().x;
    engine.RunFrames(20, 0.1);
    EXPECT_FLOAT_EQ(t->localPosition().x, where);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, LoopingSequenceReplaysItsCallbacks) {
    auto seq = Tweens::MakeSequence();
    seq->AppendCallback([&] { log.push_back("tick"); });
    seq->AppendInterval(0.25f);
    // Three loops of 0.25 s take 0.75 s, well within the 1.2 s run below. Loop ends fall inside a
    // 0.1 s frame, and the callback at the start of the next loop must not be skipped.
    seq->SetLoops(3);
    engine.RunFrames(12, 0.1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenTest, PathsPassThroughTheirPoints) {
    // The path begins at the transform's current position, the origin, so its length is 10 + 10 =
    // 20.
    auto line = Tweens::LocalPath(t, {{10, 0, 0}, {10, 10, 0}}, 2.0f, PathType::Linear);
    line->SetEase(Ease::Linear);
    engine.RunFrames(10, 0.1);  // half the time: half the 20-unit length, at the corner
    EXPECT_NEAR(t->localPosition().x, 10.0f, 1e-2f);
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-2f);
    engine.RunFrames(20, 0.1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 10.0f);

    GameObject* other = engine.scene().CreateGameObject("Curve");
    auto curve = Tweens::Path(other->transform(), {{5, 5, 0}, {10, 0, 0}}, 1.0f, PathType::CatmullRom);
    curve->SetEase(Ease::Linear);
    // A frame of zero seconds gives the tween system a turn without advancing time before the
    // curve is sampled.
    engine.RunFrames(1, 0.0);
    // A Catmull-Rom path goes through its middle point and bulges past the straight line.
    bool through_middle = false;
    // The curve is a little over 14 units long, so 100 steps lie roughly 0.15 apart and one of
    // them must come within 0.2 of the middle point.
    for (int i = 0; i <= 100; ++i) {
        Vector3 p = curve->PointAt(i / 100.0f);
        if (Vector3::Distance(p, {5, 5, 0}) < 0.2f)
            through_middle = true;
    }
    EXPECT_TRUE(through_middle);
    engine.RunFrames(12, 0.1);
    EXPECT_NEAR(other->transform()->position().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, CallbackMayStartAndKillTweens) {
    auto first = Tweens::LocalMoveX(t, 1.0f, 0.1f);
    std::shared_ptr<Tween> second;
    first->OnComplete([&] {
        // This runs while the system is still updating the first tween, so killing and adding must
        // both work in the middle of an update. The kill has to come first, or it would also end
        // the second tween.
        Tweens::Kill(t);
        second = Tweens::LocalMoveX(t, 2.0f, 0.1f);
    });
    engine.RunFrames(5, 0.1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsComplete());
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
}

}  // namespace
