/*
 * Checks which frame hooks a component class reports and the order in which a scene runs them. The
 * test components write their hook calls through Note into the vector that g_hooks points to. The
 * order test destroys many components between the ones it watches, to see that creation order
 * survives when the scene's lists shrink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Null when no test is recording, so Note then does nothing. It points at a test's local vector
// and must be cleared before that vector goes.
std::vector<std::string>* g_hooks = nullptr;

void Note(const std::string& what) {
    if (g_hooks)
        g_hooks->push_back(what);
}

class Quiet : public Component {
    DECLARE_COMPONENT(Quiet)
};

class OnlyLate : public Component {
    DECLARE_COMPONENT(OnlyLate)
public:
    std::string tag;
    void LateUpdate() override { Note(tag + ":Late"); }
};

class Stepper : public Component {
    DECLARE_COMPONENT(Stepper)
public:
    std::string tag;
    void FixedUpdate() override { Note(tag + ":Fixed"); }
    void Update() override { Note(tag + ":Update"); }
};

/// Inherits Update from its base and adds nothing: it still takes part in Update.
class DerivedStepper : public Stepper {
    DECLARE_COMPONENT(DerivedStepper)
};

TEST(FrameHookTest, ClassesReportTheFrameHooksTheyOverride) {
    EXPECT_EQ(Quiet().frame_hooks(), 0u);
    EXPECT_EQ(OnlyLate().frame_hooks(), Component::kLateUpdateHook);
    EXPECT_EQ(Stepper().frame_hooks(), Component::kFixedUpdateHook | Component::kUpdateHook);
    EXPECT_EQ(DerivedStepper().frame_hooks(), Component::kFixedUpdateHook | Component::kUpdateHook);
}

TEST(FrameHookTest, PhasesKeepCreationOrderAcrossKindsAndAfterTheRegistryIsCompacted) {
    std::vector<std::string> hooks;
    g_hooks = &hooks;
    {
        Engine engine;
        Scene& scene = engine.scene();
        // Generic because `tag` is declared separately in the component classes and is not part of
        // Component.
        auto add = [&](auto* component, const std::string& tag) {
            component->tag = tag;
            return component;
        };
        add(scene.CreateGameObject("a")->AddComponent<Stepper>(), "a");
        add(scene.CreateGameObject("b")->AddComponent<OnlyLate>(), "b");
        // Enough short-lived components in between that the scene compacts its lists.
        std::vector<GameObject*> doomed;
        for (int i = 0; i < 600; ++i) {
            GameObject* g = scene.CreateGameObject("doomed");
            g->AddComponent<Quiet>();
            // The doomed objects need a Stepper as well as a Quiet, so that the Update and
            // FixedUpdate lists get holes too.
            add(g->AddComponent<Stepper>(), "doomed");
            doomed.push_back(g);
        }
        add(scene.CreateGameObject("c")->AddComponent<DerivedStepper>(), "c");
        add(scene.CreateGameObject("d")->AddComponent<OnlyLate>(), "d");
        for (GameObject* g : doomed)
            Object::Destroy(g);
        engine.Frame(0.0);  // destroys them at the end of the frame
        // Drops what the doomed objects logged: they still ran during that frame.
        hooks.clear();
        engine.Frame(0.02);  // one fixed step
        // Phases run one after another over the whole scene, not object by object. Within a phase
        // "c" follows "a", though its class is a derived one.
        const std::vector<std::string> expected{"a:Fixed",  "c:Fixed", "a:Update",
                                                "c:Update", "b:Late",  "d:Late"};
        EXPECT_EQ(hooks, expected);
        // Objects created after the compaction join the lists at their end.
        add(scene.CreateGameObject("e")->AddComponent<Stepper>(), "e");
        engine.Frame(0.0);
        hooks.clear();
        engine.Frame(0.0);
        // A frame of zero length takes no fixed step, so there are no Fixed entries.
        const std::vector<std::string> later{"a:Update", "c:Update", "e:Update", "b:Late", "d:Late"};
        EXPECT_EQ(hooks, later);
    }
    // The inner scope has already destroyed the engine, so hooks run by its teardown still had a
    // live vector to write to.
    g_hooks = nullptr;
}

}  // namespace
