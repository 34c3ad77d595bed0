#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

class Marker : public Component {
    DECLARE_COMPONENT(Marker)
};

class SpecialMarker : public Marker {
    DECLARE_COMPONENT(SpecialMarker)
};

class Other : public Component {
    DECLARE_COMPONENT(Other)
};

TEST(SceneQueryTest, SearchesByTypeFollowCreationActivationAndDestruction) {
    Engine engine;
    Scene& scene = engine.scene();
    auto* a = scene.CreateGameObject("a")->AddComponent<Marker>();
    scene.CreateGameObject("o")->AddComponent<Other>();
    auto* b = scene.CreateGameObject("b")->AddComponent<SpecialMarker>();
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, b}));
    EXPECT_EQ(scene.FindObjectsOfType<SpecialMarker>(), (std::vector<SpecialMarker*>{b}));
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), a);
    // Asked again with nothing changed, and after an activation change (which registers nothing).
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, b}));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), (std::vector<Marker*>{b}));
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), b);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{a, b}));
    // A component added later comes after the others; destroyed ones are gone once the end of the frame
    // destroys them.
    auto* c = scene.CreateGameObject("c")->AddComponent<Marker>();
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{a, b, c}));
    Object::Destroy(b->gameObject());
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), (std::vector<Marker*>{b, c}));
    engine.Frame(0.0);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{a, c}));
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>(true), nullptr);
    // A component added to an existing object, and one removed from it.
    auto* d = a->gameObject()->AddComponent<SpecialMarker>();
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{a, c, d}));
    Object::Destroy(c);
    // a and d are inactive; c is still found until the end of the frame destroys it.
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), (std::vector<Marker*>{c}));
    engine.Frame(0.0);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{a, d}));
    c = scene.CreateGameObject("c2")->AddComponent<Marker>();
    Object::DestroyImmediate(a);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{d, c}));
    scene.Clear();
    EXPECT_TRUE(scene.FindObjectsOfType<Marker>(true).empty());
}

TEST(SceneQueryTest, SearchesByTypeStayExactWhenTheRegistryIsCompacted) {
    // Enough components destroyed at once that the end of the frame compacts the registry; searches
    // asked before and after, and a type asked for the first time afterwards, see the same scene.
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<Marker*> doomed, kept;
    for (int i = 0; i < 600; ++i) {
        GameObject* object = scene.CreateGameObject("m" + std::to_string(i));
        object->AddComponent<Other>();
        (i % 3 == 0 ? kept : doomed)
            .push_back(i % 2 ? object->AddComponent<SpecialMarker>() : object->AddComponent<Marker>());
    }
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 600u);
    for (Marker* marker : doomed)
        Object::Destroy(marker->gameObject());
    engine.Frame(0.0);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), kept);
    auto* added = scene.CreateGameObject("added")->AddComponent<SpecialMarker>();
    kept.push_back(added);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(), kept);
    std::vector<SpecialMarker*> special;
    for (Marker* marker : kept)
        if (auto* s = dynamic_cast<SpecialMarker*>(marker))
            special.push_back(s);
    EXPECT_EQ(scene.FindObjectsOfType<SpecialMarker>(), special);
    EXPECT_EQ(scene.FindObjectsOfType<Other>().size(), 200u);
}

}  // namespace
