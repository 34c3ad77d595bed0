/*
 * Checks the arena that holds objects, components and the liveness records behind handles: how
 * requests round to block sizes, that blocks are returned and reused, and that reuse never brings
 * an old handle back to life. The block and chunk counts are static and shared by the whole
 * process, so tests that check for leaks take a baseline first and compare with it after the
 * engine, scene or handle has let go. Address sanitizer builds delay the reuse of freed blocks,
 * which the loops and limits allow for, and they add a death test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/ObjectArena.h"

#if defined(__SANITIZE_ADDRESS__)
// Some compilers announce the sanitizer with a macro, Clang through __has_feature. The second
// check is nested because a compiler without __has_feature could not parse its call form, even
// behind a defined() test on the same line.
#define ARENA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_TEST_ASAN 1
#endif
#endif

using namespace engine;

namespace {

class Marker : public Component {
    DECLARE_COMPONENT(Marker)
public:
    int value = 0;
};

/// A component of about `N` bytes whose payload reads back what was written into it.
template <std::size_t N>
class Padded : public Component {
    // N decides which block size the component needs, so several instantiations on one object
    // exercise different size classes.
    DECLARE_COMPONENT(Padded)
public:
    unsigned char payload[N] = {};
    void Fill(unsigned char v) { std::memset(payload, v, N); }
    bool Holds(unsigned char v) const {
        for (unsigned char b : payload)
            if (b != v)
                return false;
        return true;
    }
};

// Asks for more than the 16-byte alignment checked for the other components.
class alignas(64) WideAligned : public Component {
    DECLARE_COMPONENT(WideAligned)
public:
    float lanes[16] = {};
};

// As plain integers, addresses can be stored and compared after the object they belonged to is
// gone.
std::uintptr_t AddressOf(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Enough objects (with two components each) to run through the freed bytes that a sanitizer build
// holds back before reusing them.
constexpr int kEnoughToReuse = 40000;

TEST(ObjectArenaTest, SizeClassesRoundUpWithoutGaps) {
    struct Case {
        std::size_t request, block;
    };
    // Pairs sit on both sides of each edge: 16 stays 16 but 17 becomes 32, and 513 goes up to 576.
    // Zero still takes a full block. Above 2048 the size comes back unchanged, as 2049 shows.
    const Case cases[] = {{0, 16},    {1, 16},      {16, 16},     {17, 32},     {512, 512},
                          {513, 576}, {2047, 2048}, {2048, 2048}, {2049, 2049}, {100000, 100000}};
    for (const Case& c : cases)
        EXPECT_EQ(ObjectArena::BlockSize(c.request), c.block) << "request " << c.request;
}

TEST(ObjectArenaTest, EveryBlockComesBackWhenTheSceneIsGone) {
    const std::size_t before = ObjectArena::live_blocks();
    {
        // The inner scope destroys the engine before the final count is taken.
        Engine engine;
        for (int i = 0; i < 500; ++i) {
            GameObject* go = engine.scene().CreateGameObject("o");
            go->AddComponent<Marker>();
            engine.scene().CreateGameObject("child", go->transform())->AddComponent<Padded<300>>();
        }
        engine.Frame(0.016);
        // Each pass makes two objects and adds one component to each; over 500 passes more than
        // 3000 blocks must be in use, so more than six a pass on average.
        EXPECT_GT(ObjectArena::live_blocks(), before + 500 * 6);
    }
    EXPECT_EQ(ObjectArena::live_blocks(), before);
}

TEST(ObjectArenaTest, AHandleKeepsOnlyTheLivenessRecord) {
    const std::size_t before = ObjectArena::live_blocks();
    // Declared outside the scope so that it outlives both the object and the engine.
    Handle<GameObject> kept;
    {
        Engine engine;
        kept = engine.scene().CreateGameObject("kept");
        Object::DestroyImmediate(kept.get());
        EXPECT_EQ(kept.get(), nullptr);
    }
    EXPECT_EQ(ObjectArena::live_blocks(), before + 1);  // the record the handle still reads
    kept.reset();
    EXPECT_EQ(ObjectArena::live_blocks(), before);
}

TEST(ObjectArenaTest, ReusedBlocksNeverRevivePastHandles) {
    Engine engine;
    Scene& scene = engine.scene();
    // Objects stay alive beside the churn so the arena never empties and really hands blocks out again.
    GameObject* anchor = scene.CreateGameObject("anchor");
    std::vector<Handle<GameObject>> dead_objects;
    std::vector<Handle<Marker>> dead_components;
    std::unordered_set<std::uintptr_t> freed;
    for (int i = 0; i < 64; ++i) {
        GameObject* go = scene.CreateGameObject("old");
        Marker* m = go->AddComponent<Marker>();
        // Handles are taken while the objects are alive; they must all read null later, even when
        // a new object sits at the same address.
        dead_objects.emplace_back(go);
        dead_components.emplace_back(m);
        freed.insert(AddressOf(go));
        freed.insert(AddressOf(m));
        // Odd passes free at once and even ones wait for the frame below, so both ways of
        // destroying feed the reuse. Blocks freed at once may already serve a later pass, so the
        // set can hold fewer than 128 addresses.
        if (i % 2)
            Object::DestroyImmediate(go);
        else
            Object::Destroy(go);
    }
    engine.Frame(0.016);
    // New objects are made until freed blocks come back (a sanitizer build holds freed blocks back
    // for a while, so churn until they do); those that got an old block are kept.
    int reused = 0;
    std::vector<GameObject*> fresh;
    for (int i = 0; i < kEnoughToReuse && reused < 32; ++i) {
        GameObject* go = scene.CreateGameObject("new");
        Marker* m = go->AddComponent<Marker>();
        // The value is the index the object will have in fresh if it is kept, which the check at
        // the end relies on.
        m->value = static_cast<int>(fresh.size());
        // Counts 0, 1 or 2, since the object and its marker can each land on an old block. The
        // total can therefore stop at 33 rather than 32.
        const auto hits = static_cast<int>(freed.count(AddressOf(go)) + freed.count(AddressOf(m)));
        if (hits == 0) {
            Object::DestroyImmediate(go);
            continue;
        }
        reused += hits;
        fresh.push_back(go);
    }
    EXPECT_GT(reused, 0) << "no freed block was handed out again";
    for (const auto& h : dead_objects)
        EXPECT_EQ(h.get(), nullptr);
    for (const auto& h : dead_components)
        EXPECT_EQ(h.get(), nullptr);
    // Two live objects sharing a block would overwrite each other's value and show up here.
    for (size_t i = 0; i < fresh.size(); ++i)
        ASSERT_EQ(fresh[i]->GetComponent<Marker>()->value, static_cast<int>(i));
    EXPECT_NE(Handle<GameObject>(anchor).get(), nullptr);
}

TEST(ObjectArenaTest, ComponentsOfManySizesKeepTheirBytes) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int round = 0; round < 40; ++round) {
        GameObject* go = engine.scene().CreateGameObject("sizes");
        // Each of the 40 rounds writes its own byte value, so bytes spilled from another round's
        // component are noticed.
        const unsigned char v = static_cast<unsigned char>(round);
        go->AddComponent<Padded<1>>()->Fill(v);
        go->AddComponent<Padded<40>>()->Fill(v);
        go->AddComponent<Padded<500>>()->Fill(v);
        go->AddComponent<Padded<1500>>()->Fill(v);
        go->AddComponent<Padded<5000>>()->Fill(v);  // beyond the largest class: from the heap
        go->AddComponent<Marker>()->value = round;  // the component list grows past its reserve
        objects.push_back(go);
        // Frees a block from the middle of the set in rounds 0, 3, 6 and so on, letting later
        // rounds reuse it beside live neighbours.
        if (round % 3 == 0)
            Object::DestroyImmediate(go->GetComponent<Padded<500>>());
    }
    for (int round = 0; round < 40; ++round) {
        GameObject* go = objects[static_cast<size_t>(round)];
        const unsigned char v = static_cast<unsigned char>(round);
        EXPECT_TRUE(go->GetComponent<Padded<1>>()->Holds(v));
        EXPECT_TRUE(go->GetComponent<Padded<40>>()->Holds(v));
        EXPECT_EQ(go->GetComponent<Padded<500>>() != nullptr, round % 3 != 0);
        if (round % 3 != 0) {
            EXPECT_TRUE(go->GetComponent<Padded<500>>()->Holds(v));
        }
        EXPECT_TRUE(go->GetComponent<Padded<1500>>()->Holds(v));
        EXPECT_TRUE(go->GetComponent<Padded<5000>>()->Holds(v));
        EXPECT_EQ(go->GetComponent<Marker>()->value, round);
        for (const auto& c : go->components())
            EXPECT_EQ(AddressOf(c.get()) % 16, 0u);
    }
    auto* wide = objects.front()->AddComponent<WideAligned>();
    EXPECT_EQ(AddressOf(wide) % 64, 0u);
}

TEST(ObjectArenaTest, MassCreateAndDestroyReusesTheSameChunks) {
    const std::size_t before = ObjectArena::live_blocks();
    Engine engine;
    Scene& scene = engine.scene();
    scene.CreateGameObject("anchor");
    constexpr int kObjects = 30000;
    std::size_t first_peak = 0;
    for (int round = 0; round < 3; ++round) {
        // Lives for one round only, so its handles let go of their liveness records before the
        // next round and before the final count.
        std::vector<Handle<GameObject>> made;
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = scene.CreateGameObject("mass");
            go->AddComponent<Marker>()->value = i;
            if (i % 4 == 0)
                scene.CreateGameObject("child", go->transform());
            made.emplace_back(go);
        }
        engine.Frame(0.016);
        if (round == 0)
            first_peak = ObjectArena::chunk_count();
        // Later rounds run on the blocks the first one freed (a sanitizer build holds a few MB back).
        EXPECT_LE(ObjectArena::chunk_count(), first_peak + 4 * 1024 * 1024 / ObjectArena::kChunkBytes + 1);
        // Even entries go at once, and with them the children, which belong to every fourth
        // object. Odd entries wait for the frame below.
        for (size_t i = 0; i < made.size(); i += 2)
            Object::DestroyImmediate(made[i].get());
        for (size_t i = 1; i < made.size(); i += 2)
            Object::Destroy(made[i].get());
        engine.Frame(0.016);
        for (const auto& h : made)
            EXPECT_EQ(h.get(), nullptr);
    }
    // Only the anchor is left, so the children went with their parents.
    EXPECT_EQ(scene.AllObjects().size(), 1u);
    // Must return every block while the engine still exists: the baseline was taken before the
    // engine was made.
    scene.Clear();
    EXPECT_EQ(ObjectArena::live_blocks(), before);
}

#ifdef ARENA_TEST_ASAN
TEST(ObjectArenaDeathTest, UseOfAFreedObjectIsReported) {
    // The statement runs in a child process, and the text is matched against its error output. The
    // volatile read keeps the compiler from dropping the access that must be reported.
    EXPECT_DEATH(
        {
            auto neighbour = GameObject::CreateTemplate("kept");  // keeps the chunk in the arena
            auto object = GameObject::CreateTemplate("freed");
            auto* marker = object->AddComponent<Marker>();
            object.reset();
            volatile int read = marker->value;
            (void)read;
        },
        "use-after-poison");
}
#endif

}  // namespace
