// Roots, objects and frame hooks keep their order when many objects leave (the lists leave holes that
// are squeezed out later, so the order must survive both the holes and the squeezing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

std::vector<int>* g_updates = nullptr;

class Numbered : public Component {
    DECLARE_COMPONENT(Numbered)
public:
    int number = 0;
    void Update() override {
        if (g_updates)
            g_updates->push_back(number);
    }
};

std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* g : objects)
        out.push_back(g->name());
    return out;
}

struct LeavingCase {
    const char* what;
    int count;           // roots made
    int leave_every;     // every n-th root leaves (0: none)
    bool reparent;       // leaving roots move under the first kept root instead of being destroyed
    bool end_the_frame;  // run a frame after they left (deferred destruction and squeezing)
};

class SceneOrderTest : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(SceneOrderTest, RootsObjectsAndUpdatesKeepCreationOrder) {
    const LeavingCase& c = GetParam();
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<GameObject*> made;
    for (int i = 0; i < c.count; ++i) {
        GameObject* go = scene.CreateGameObject("r" + std::to_string(i));
        go->AddComponent<Numbered>()->number = i;
        made.push_back(go);
    }
    GameObject* keeper = made.front();
    std::vector<std::string> roots, objects;
    std::vector<int> updates;
    for (int i = 0; i < c.count; ++i) {
        const bool leaves = c.leave_every > 0 && i > 0 && i % c.leave_every == 0;
        const std::string name = "r" + std::to_string(i);
        if (!leaves) {
            roots.push_back(name);
            objects.push_back(name);
            updates.push_back(i);
            continue;
        }
        if (c.reparent) {
            made[static_cast<size_t>(i)]->transform()->SetParent(keeper->transform());
            objects.push_back(name);
            updates.push_back(i);
        } else {
            Object::DestroyImmediate(made[static_cast<size_t>(i)]);
        }
    }
    if (c.end_the_frame)
        engine.Frame(1.0 / 60.0);

    EXPECT_EQ(NamesOf(scene.roots()), roots);
    EXPECT_EQ(NamesOf(scene.AllObjects()), objects);
    for (size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(scene.Find(roots[i])->transform()->GetSiblingIndex(), static_cast<int>(i)) << roots[i];

    // Objects made after the holes go after every earlier one, in every list.
    GameObject* late = scene.CreateGameObject("late");
    late->AddComponent<Numbered>()->number = c.count;
    roots.push_back("late");
    updates.push_back(c.count);
    EXPECT_EQ(NamesOf(scene.roots()), roots);
    EXPECT_EQ(late->transform()->GetSiblingIndex(), static_cast<int>(roots.size()) - 1);

    std::vector<int> seen;
    g_updates = &seen;
    engine.Frame(1.0 / 60.0);
    engine.Frame(1.0 / 60.0);
    g_updates = nullptr;
    std::vector<int> twice = updates;
    twice.insert(twice.end(), updates.begin(), updates.end());
    // The late object starts in the first of the two frames (its Start runs before the updates).
    EXPECT_EQ(seen, twice);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, SceneOrderTest,
    ::testing::Values(LeavingCase{"nothing leaves", 20, 0, false, false},
                      LeavingCase{"a few destroyed, holes kept", 40, 7, false, false},
                      LeavingCase{"most destroyed, squeezed", 600, 1, false, true},
                      LeavingCase{"every second destroyed", 600, 2, false, false},
                      LeavingCase{"every third moved under a parent", 400, 3, true, false},
                      LeavingCase{"most moved under a parent, squeezed", 400, 1, true, true}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(SceneOrderTest, SiblingIndexOfRootsCountsOnlyLiveRoots) {
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<GameObject*> made;
    for (int i = 0; i < 200; ++i)
        made.push_back(scene.CreateGameObject("r" + std::to_string(i)));
    for (int i = 1; i < 199; ++i)
        Object::DestroyImmediate(made[static_cast<size_t>(i)]);  // 198 holes: squeezed on the way
    GameObject* extra = scene.CreateGameObject("extra");
    ASSERT_EQ(NamesOf(scene.roots()), (std::vector<std::string>{"r0", "r199", "extra"}));
    extra->transform()->SetSiblingIndex(0);
    EXPECT_EQ(NamesOf(scene.roots()), (std::vector<std::string>{"extra", "r0", "r199"}));
    made[199]->transform()->SetAsFirstSibling();
    EXPECT_EQ(NamesOf(scene.roots()), (std::vector<std::string>{"r199", "extra", "r0"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene.roots()[static_cast<size_t>(i)]->transform()->GetSiblingIndex(), i);
    made[0]->transform()->SetAsLastSibling();
    EXPECT_EQ(NamesOf(scene.roots()), (std::vector<std::string>{"r199", "extra", "r0"}));
}

}  // namespace
