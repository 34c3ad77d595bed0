/*
 * Checks clip playback on a small scene: a root object with the Animation and an event recorder,
 * and a child panel whose position and material are animated too. The fixture builds this afresh
 * for each test with automatic playback off, so a test first adjusts the clip's state, then starts
 * it with Play and moves time with Advance or whole engine frames. Results are read from the
 * transforms and material, from the state's time, and from the recorder's list of calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

/// Records the animation events and ends its object receives.
class EventRecorder : public Component, public AnimationEventReceiver {
    DECLARE_COMPONENT(EventRecorder)

public:
    std::vector<std::string> calls;
    void OnAnimationEvent(const AnimationEvent& e) override { calls.push_back(e.functionName); }
    // The prefix keeps clip ends apart from event names in the shared list, so a test can check
    // both their counts and their order.
    void OnAnimationEnd(const std::string& clip) override { calls.push_back("end:" + clip); }
};

std::shared_ptr<AnimationClip> ShowClip() {
    auto clip = std::make_shared<AnimationClip>("Show");
    // Linear takes start time, start value, end time and end value. The scale runs from 0 to 2
    // over one second, so it is twice the clip time; later tests rely on this to read the playback
    // position from the scale.
    clip->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 0, 1, 2));
    // The first argument of SetCurve is a path: the empty one animates the object that holds the
    // Animation, and this one its child of that name.
    clip->SetCurve("Panel", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, -100, 1, 0));
    clip->SetCurve("Panel", AnimatedProperty::MaterialColorA, AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("Panel", AnimatedProperty::MaterialFloat, AnimationCurve::Linear(0, 0, 1, 4), "_Glow");
    AnimationEvent half;
    half.time = 0.5f;
    half.functionName = "OnHalf";
    clip->AddEvent(half);
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine.scene().CreateGameObject("Dialog");
        GameObject* panel = root->CreateChild("Panel");
        panel_renderer = panel->AddComponent<MeshRenderer>(Mesh::CreatePrimitive(PrimitiveType::Quad),
                                                           Material::Create(ShaderType::Transparent));
        recorder = root->AddComponent<EventRecorder>();
        anim = root->AddComponent<Animation>();
        // Set before the clip is assigned, so nothing plays until a test asks for it.
        anim->playAutomatically = false;
        anim->clip = ShowClip();
        anim->AddClip(anim->clip);
    }
    Transform* panel() { return root->FindChild("Panel")->transform(); }

    Engine engine;
    // The pointers below do not own their objects, which belong to the engine's scene.
    GameObject* root = nullptr;
    MeshRenderer* panel_renderer = nullptr;
    EventRecorder* recorder = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, SamplingAtStartMiddleAndEnd) {
    struct Case {
        float t, scale, panel_y, alpha, glow;
    };
    // Halfway through, the eased position is -50, the same as a linear curve would give, because
    // the easing is symmetric. The shape of the easing is therefore tested separately.
    for (Case c : {Case{0.0f, 0.0f, -100.0f, 0.0f, 0.0f}, Case{0.5f, 1.0f, -50.0f, 0.5f, 2.0f},
                   Case{1.0f, 2.0f, 0.0f, 1.0f, 4.0f}}) {
        anim->Sample("Show", c.t);
        EXPECT_NEAR(root->transform()->localScale().x, c.scale, 1e-5f) << c.t;
        EXPECT_NEAR(root->transform()->localScale().y, c.scale, 1e-5f) << c.t;
        EXPECT_NEAR(root->transform()->localScale().z, 1.0f, 1e-5f) << "unanimated channel kept";
        EXPECT_NEAR(panel()->localPosition().y, c.panel_y, 1e-3f) << c.t;
        EXPECT_NEAR(panel_renderer->material()->color().a, c.alpha, 1e-5f) << c.t;
        EXPECT_NEAR(panel_renderer->material()->GetFloat("_Glow"), c.glow, 1e-5f) << c.t;
    }
    // Sampling poses the objects without starting playback.
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, SmoothCurvesEaseAtTheEnds) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
    AnimationCurve steps =
        AnimationCurve::FromPoints({{0, 1}, {1, 5}}, AnimationCurve::Interpolation::Constant);
    // A constant curve holds the left key until the next key's time is reached, so 0.99 still
    // gives 1 and 1.0 gives 5. Times before the first key take its value, and a curve without keys
    // gives 0.
    EXPECT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(steps.Evaluate(-3.0f), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST_F(AnimationTest, PlayOnceFiresEventsAndTheEndExactlyOnce) {
    int ends = 0;
    anim->on_clip_end.Add([&](const std::string& name) {
        EXPECT_EQ(name, "Show");
        ++ends;
    });
    ASSERT_TRUE(anim->Play("Show"));
    EXPECT_TRUE(anim->IsPlaying("Show"));
    // This runs 1.5 seconds for a one-second clip; the extra half second would reveal a repeated
    // event or end.
    engine.RunFrames(90, 1.0 / 60.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnHalf", "end:Show"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(root->transform()->localScale().x, 2.0f, 1e-5f);  // last frame stays
    EXPECT_EQ(anim->GetState("Show")->time, 0.0f);                // rewound
}

TEST_F(AnimationTest, LoopRaisesTheEndEveryPass) {
    anim->GetState("Show")->wrapMode = WrapMode::Loop;
    anim->Play("Show");
    // One step of 2.5 seconds crosses the end at 1 and 2, and the event at 0.5, 1.5 and 2.5. The
    // last event lies exactly where the step lands and still counts.
    anim->Advance(2.5f);
    int ends = static_cast<int>(std::count(recorder->calls.begin(), recorder->calls.end(), "end:Show"));
    int halves = static_cast<int>(std::count(recorder->calls.begin(), recorder->calls.end(), "OnHalf"));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(halves, 3);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(anim->GetState("Show")->time, 0.5f, 1e-5f);
}

TEST_F(AnimationTest, BackwardsPlaybackEndsAtTheStart) {
    anim->GetState("Show")->speed = -1.0f;
    anim->Play("Show");
    // With negative speed and an untouched time, playback starts from the clip's end: 1 - 0.25 =
    // 0.75, which gives a scale of 1.5.
    anim->Advance(0.25f);
    EXPECT_NEAR(root->transform()->localScale().x, 1.5f, 1e-5f);
    // Only 0.75 seconds remain, so the step overshoots and playback must stop at 0 and report one
    // end.
    anim->Advance(1.0f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(root->transform()->localScale().x, 0.0f, 1e-5f);
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "end:Show"), 1);
}

TEST_F(AnimationTest, PlayStopsOthersAndUnknownNamesAreRefused) {
    auto other = std::make_shared<AnimationClip>("Hide");
    other->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 2, 1, 0));
    anim->AddClip(other);
    anim->Play("Show");
    anim->Advance(0.3f);
    anim->Play("Hide");
    EXPECT_FALSE(anim->IsPlaying("Show"));
    EXPECT_EQ(anim->GetState("Show")->time, 0.0f);
    EXPECT_TRUE(anim->IsPlaying("Hide"));
    LogCapture log;
    // A refused Play must also leave the running clip alone, which the last check confirms.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Missing"), 1);
    EXPECT_TRUE(anim->IsPlaying("Hide"));
}

TEST_F(AnimationTest, StateTimeSetBeforePlayContinuesFromThere) {
    anim->GetState("Show")->time = 0.75f;
    anim->Play("Show");
    // The time becomes about 0.767 and the scale about 1.53. Had Play rewound the state, the scale
    // would be near 0.03.
    anim->Advance(0.0f + 1.0f / 60.0f);
    EXPECT_GT(root->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(recorder->calls.empty());  // the half-way event lies before the start
}

TEST_F(AnimationTest, ListenerStoppingTheAnimationIsSafe) {
    // Stop is called from inside Advance, when the step to 0.6 crosses the event at 0.5. The later
    // Advance must neither resume the clip nor raise its end.
    anim->on_event.Add([&](const AnimationEvent&) { anim->Stop(); });
    anim->Play("Show");
    anim->Advance(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    anim->Advance(1.0f);
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "end:Show"), 0);
}

TEST_F(AnimationTest, PlayAutomaticallyOnEnableAndClonesAnimateThemselves) {
    anim->playAutomatically = true;
    // The original was enabled while the flag was still off, so only the clone starts by itself.
    // Its events must reach its own recorder, not the original's.
    GameObject* clone = engine.scene().Instantiate(root);
    auto* clone_anim = clone->GetComponent<Animation>();
    ASSERT_NE(clone_anim, nullptr);
    EXPECT_TRUE(clone_anim->IsPlaying("Show"));
    clone_anim->Advance(0.6f);
    EXPECT_EQ(clone->GetComponent<EventRecorder>()->calls, (std::vector<std::string>{"OnHalf"}));
    EXPECT_TRUE(recorder->calls.empty());
}

}  // namespace
}  // namespace engine
