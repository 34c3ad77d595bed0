#include <gtest/gtest.h>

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

}  // namespace
