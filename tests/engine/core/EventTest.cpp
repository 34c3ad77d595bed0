/*
 * Checks how Event keeps and calls its listeners: in the order added, duplicates included, with
 * changes made during a raise held back until the next one. Listeners write to a local log or
 * counter, which is compared after the raise. Further cases cover nested raises, exceptions,
 * listeners owned by a component, and copies.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnRaise(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(EventTest, OrderDuplicatesAndRemoveDropsTheLastMatch) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnRaise);
    e.Add(&b, &Listener::OnRaise);
    e.Add(&a, &Listener::OnRaise);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    e.Remove(&a, &Listener::OnRaise);  // drops the last "a"
    Listener never{&log, "n"};
    e.Remove(&never, &Listener::OnRaise);  // never added: nothing happens
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(EventTest, AddAndRemoveDuringRaiseTakeEffectNextRaise) {
    Event<> e;
    std::vector<std::string> log;
    // Captured by reference because the first listener is added before this key exists. It is read
    // when Raise runs, after the assignment below.
    ListenerKey second{};
    e.Add([&] {
        log.push_back("first");
        e.Add([&] { log.push_back("late"); });
        e.Remove(second);
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Raise();
    // "second" still runs although it was removed before its turn, and "late" waits.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Raise();
    EXPECT_EQ(log[0], "first");
    EXPECT_EQ(log[1], "late");
}

TEST(EventTest, NestedRaiseAndExceptionStopsTheRaise) {
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int depth) {
        seen.push_back(depth);
        // Ends the recursion: depth 0 raises depth 1, which raises nothing.
        if (depth == 0)
            e.Raise(1);
    });
    e.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));

    Event<> failing;
    int after = 0;
    failing.Add([] { throw std::runtime_error("listener failed"); });
    failing.Add([&] { ++after; });
    EXPECT_THROW(failing.Raise(), std::runtime_error);
    // The exception left Raise before the second listener's turn.
    EXPECT_EQ(after, 0);
}

class Subscriber : public Component {
    DECLARE_COMPONENT(Subscriber)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(EventTest, DestroyedComponentsListenersAreDropped) {
    Engine engine;
    auto* s = engine.scene().CreateGameObject("s")->AddComponent<Subscriber>();
    Event<> e;
    int other = 0;
    e.Add(s, &Subscriber::Hit);
    // This lambda never touches the component, so its count staying at 1 shows that the owner
    // passed to Add is what drops it.
    e.Add(s, [&] { ++other; });
    e.Raise();
    EXPECT_EQ(s->hits, 1);
    Object::DestroyImmediate(s->gameObject());
    e.Raise();  // must not touch the dead component
    EXPECT_EQ(other, 1);
    // The raise also purged the dead entries instead of just skipping them.
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, CopyingAnEventGivesAnEmptyOne) {
    Event<> e;
    e.Add([] {});
    Event<> copy(e);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(e.size(), 1u);
}

}  // namespace
