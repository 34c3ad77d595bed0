// Detection in the physics step only queues; the frame drain routes each item once to its system's hub.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "machine/field/DetectorCollection.h"
#include "machine/field/DetectorGutter.h"
#include "machine/field/ItemColliderTag.h"
#include "machine/field/ItemCollisionTracker.h"
#include "tests/support/FieldItemsWorld.h"

using field_test::FieldItemsWorld;

namespace {

class ItemDispatchTest : public ::testing::Test {
protected:
    // Subscribes the handler to the detectors' events; without it a detection would fill no queue.
    void SetUp() override { ItemHandler::Instance()->init(); }

    /// A static trigger volume with a solid floor inside it, so that items come to rest within it.
    template <class Detector>
    Detector* MakeDetector(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* go = world.scene().CreateGameObject(name);
        go->transform()->set_position(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->set_size({1.0f, 0.6f, 1.0f});
        box->set_isTrigger(true);
        engine::GameObject* floor = world.scene().CreateGameObject(name + "Floor");
        // The volume reaches 0.3 above and below its centre and the floor's top lies 0.15 below
        // it, so an item at rest on the floor is still inside. The floor is an object of its own
        // because a trigger collider holds nothing up.
        floor->transform()->set_position(at + engine::Vector3(0, -0.2f, 0));
        floor->AddComponent<engine::BoxCollider>()->set_size({3.0f, 0.1f, 3.0f});
        return go->AddComponent<Detector>();
    }
    // Spawns an item with a body, for tests that let the physics step find it. Tests that call a
    // detector directly use Spawn alone.
    ItemCollectable* DropItem(const std::string& system, const engine::Vector3& at) {
        ItemCollectable* item = world.Spawn(system, "Basic", "Gold", at);
        FieldItemsWorld::AddBody(item);
        return item;
    }
    /// One frame: physics detects, then the frame call drains.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Steps(1);
            ItemHandler::Instance()->process_queues();
        }
    }
    /// A collider of `item`'s object, as the physics step would hand it to a detector.
    static engine::Collider* ColliderOf(ItemCollectable* item) {
        // An existing box is used again, so repeated calls for one item hand the detector the same
        // collider, as a repeated event would.
        auto* box = item->gameObject()->GetComponent<engine::BoxCollider>();
        return box ? box : item->gameObject()->AddComponent<engine::BoxCollider>();
    }

    FieldItemsWorld world;
};

}  // namespace

TEST_F(ItemDispatchTest, ItemsAreCollectedOnceWithTwoCollidersAndWhileStayingInside) {
    MakeDetector<DetectorCollection>("Front", {0, 0, 0});
    // The coin appears inside the volume: both of its colliders enter in the same step.
    ItemCollectable* coin = DropItem("Coin", {0.2f, -0.1f, 0});
    // A second collider on a child, tagged with the item: both enter the trigger.
    engine::GameObject* extra = coin->gameObject()->CreateChild("Rim");
    // Layers are set per object and the detectors filter by them, so the child needs the item
    // layer itself.
    extra->set_layer(ItemLayers::Field);
    extra->AddComponent<engine::BoxCollider>()->set_size({0.1f, 0.1f, 0.1f});
    // The tag leads from the child's collider to the coin; the child has no ItemCollectable of its
    // own.
    extra->AddComponent<ItemColliderTag>()->associateItem = coin;
    // Starts at 0.6, above the volume's top at 0.3, and so enters later than the coin, which fixes
    // the order in the log.
    DropItem("Prize", {-0.2f, 0.6f, 0.2f});

    Frames(100);  // the prize falls in; both stay inside the volume
    // The coin has two colliders inside and is never taken out, yet each item may appear just
    // once.
    EXPECT_EQ(world.log, (std::vector<std::string>{"collect:Coin.Basic.Gold", "collect:Prize.Basic.Gold"}));
    EXPECT_FALSE(ItemHandler::Instance()->IsInCollectionQueue(coin));
    // The prize hub delisted its item; the coin system keeps its own.
    EXPECT_EQ(world.storage->count_items("Prize"), 0);
    EXPECT_EQ(world.storage->count_items("Coin"), 1);
}

TEST_F(ItemDispatchTest, DetectionOnlyQueuesAndTheDrainTakesCollectionsBeforeGutters) {
    auto* front = MakeDetector<DetectorCollection>("Front", {0, 0, 0});
    auto* gutter = MakeDetector<DetectorGutter>("Gutter", {5, 0, 0});
    // The gutter item is queued first and the coin second, so a drain in order of arrival would
    // give the opposite log.
    ItemCollectable* guttered = world.Spawn("Badge", "Space", "Piece1");
    ItemCollectable* collected = world.Spawn("Coin", "Basic", "Gold");
    gutter->OnTriggerEnter(ColliderOf(guttered));
    front->OnTriggerEnter(ColliderOf(collected));
    // The same item again before the drain; it must not be queued twice.
    front->OnTriggerEnter(ColliderOf(collected));
    // No hub has been called yet: the trigger calls have only filled the queues.
    EXPECT_TRUE(world.log.empty());
    EXPECT_TRUE(ItemHandler::Instance()->IsInGutterQueue(guttered));
    EXPECT_TRUE(ItemHandler::Instance()->IsInCollectionQueue(collected));

    ItemHandler::Instance()->process_queues();
    EXPECT_EQ(world.log, (std::vector<std::string>{"collect:Coin.Basic.Gold", "gutter:Badge.Space.Piece1"}));
    // A second drain with nothing new must add nothing, which shows that the first one emptied
    // both queues.
    ItemHandler::Instance()->process_queues();
    EXPECT_EQ(world.log.size(), 2u);
}

TEST_F(ItemDispatchTest, AnItemInBothQueuesIsCollectedAndNotGutteredAsWell) {
    auto* front = MakeDetector<DetectorCollection>("Front", {0, 0, 0});
    auto* gutter = MakeDetector<DetectorGutter>("Gutter", {5, 0, 0});
    ItemCollectable* coin = world.Spawn("Coin", "Basic", "Gold");
    ItemCollectable* pooled = world.Spawn("Coin", "Basic", "Silver");
    for (ItemCollectable* item : {coin, pooled}) {
        // The gutter sees each item first, so it is the kind of queue that decides and not which
        // detector was earlier.
        gutter->OnTriggerEnter(ColliderOf(item));
        front->OnTriggerEnter(ColliderOf(item));
    }
    // The coin system pools what it collects: the object stays, inactive.
    ItemCollector::Instance()->on_item_collected_event.Add([pooled](ItemCollectable* item) {
        if (item == pooled)
            item->gameObject()->SetActive(false);
    });
    // After its collection one coin is still active and the other inactive, and neither may go on
    // to the gutter. A check for destroyed objects alone would not be enough, since both objects
    // still exist.
    ItemHandler::Instance()->process_queues();
    EXPECT_EQ(world.log, (std::vector<std::string>{"collect:Coin.Basic.Gold", "collect:Coin.Basic.Silver"}));
}

TEST_F(ItemDispatchTest, ItemDestroyedBeforeTheDrainIsSkipped) {
    auto* front = MakeDetector<DetectorCollection>("Front", {0, 0, 0});
    ItemCollectable* now = world.Spawn("Prize", "Toys", "Robot");
    ItemCollectable* later = world.Spawn("Prize", "Toys", "Ball");
    ItemCollectable* kept = world.Spawn("Prize", "Toys", "Car");
    for (ItemCollectable* item : {now, later, kept})
        front->OnTriggerEnter(ColliderOf(item));
    // The two ways an item can vanish while queued: at once, and at the end of the frame, which
    // the step below completes. The surviving item was queued last, so the drain has to get past
    // both dead entries to reach it.
    engine::Object::DestroyImmediate(now->gameObject());
    engine::Object::Destroy(later->gameObject());  // gone at the end of this frame
    world.Steps(1);
    ItemHandler::Instance()->process_queues();
    EXPECT_EQ(world.log, (std::vector<std::string>{"collect:Prize.Toys.Car"}));
}

TEST_F(ItemDispatchTest, RoutesBySystemTextAndDropsItemsWithoutAHub) {
    auto* front = MakeDetector<DetectorCollection>("Front", {0, 0, 0});
    std::vector<std::string> announced;
    ItemCollector::Instance()->on_item_collected_event.Add(
        [&announced](ItemCollectable* i) { announced.push_back(i->SystemId()); });
    // Three texts have no hub, among them a known system, an empty one and an unknown one. They
    // come first, so a drain that stopped at them would miss the last two.
    for (const char* system : {"Die", "", "Unknown", "MysteryBox", "Badge"}) {
        engine::GameObject* go = world.scene().CreateGameObject(system);
        go->set_layer(ItemLayers::Field);
        auto* item = go->AddComponent<ItemCollectable>();
        // The id is set by hand before the item is listed and detected, because the drain routes
        // by its system text.
        item->SetItemCollectableID({system, "G", "I"});
        world.storage->add_item_collectable(item);
        front->OnTriggerEnter(ColliderOf(item));
    }
    ItemHandler::Instance()->process_queues();
    EXPECT_EQ(world.log, (std::vector<std::string>{"collect:MysteryBox.G.I", "collect:Badge.G.I"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"MysteryBox", "Badge"}));
    EXPECT_EQ(world.storage->count_items("Die"), 1);  // stays where it is
    // An item without a hub leaves the queue all the same; kept there, it would be tried again on
    // each drain.
    EXPECT_FALSE(ItemHandler::Instance()->IsInCollectionQueue(world.storage->get_item_by_index(0, "Die")));
}

TEST_F(ItemDispatchTest, SecondHubForATypeIsRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(
        ItemCollector::Instance()->add_interface(SystemType::Coin, std::make_unique<ItemInterface>()));
    // The refusal is reported as exactly one error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The count is still that of the four hubs the world set up, so the refused one did not get
    // in.
    EXPECT_EQ(ItemCollector::Instance()->interface_count(), 4u);
    EXPECT_TRUE(ItemCollector::Instance()->add_interface(SystemType::Die, std::make_unique<ItemInterface>()));
    // Having a hub is not enough to create items: without a create function the result is null,
    // which callers have to expect.
    EXPECT_EQ(ItemCollector::Instance()->create_item("Die", "Six", "", false),
              nullptr);  // no create function
}

TEST_F(ItemDispatchTest, DiscardDelistsThenHandlesThenAnnounces) {
    ItemCollectable* prize = world.Spawn("Prize", "Toys", "Robot");
    std::vector<std::string> order;
    // The hub's own event runs after the item has left the storage, so its listeners find the item
    // no longer listed.
    ItemCollector::Instance()->get_item_interface("Prize")->on_item_discarded_event.Add(
        [&](ItemCollectable* i) { order.push_back(world.storage->IsListed(i) ? "listed" : "delisted"); });
    ItemCollector::Instance()->on_item_discarded_event.Add(
        [&](ItemCollectable*) { order.push_back("announced"); });
    ItemCollector::Instance()->discard_item(prize);
    // A null item is ignored: the order and the log below hold entries for the prize alone.
    ItemCollector::Instance()->discard_item(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"delisted", "announced"}));
    EXPECT_EQ(world.log, (std::vector<std::string>{"discard:Prize.Toys.Robot"}));
}

// One combination of layer and collider state, with the outcome expected from each kind of
// detector.
struct LayerCase {
    const char* name;
    int layer;
    bool collider_enabled;
    bool collected;
    bool guttered;
};

// Builds on the dispatch fixture to get its world, its initialised handler and its detector
// helpers.
class DetectorLayerTest : public ItemDispatchTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(DetectorLayerTest, DetectorsAcceptOnlyItemLayersAndEnabledColliders) {
    const LayerCase& c = GetParam();
    auto* front = MakeDetector<DetectorCollection>("Front", {0, 0, 0});
    auto* gutter = MakeDetector<DetectorGutter>("Gutter", {5, 0, 0});
    // One item per detector, so that the result of one cannot influence the other.
    ItemCollectable* a = world.Spawn("Coin", "Basic", "A");
    ItemCollectable* b = world.Spawn("Coin", "Basic", "B");
    for (ItemCollectable* item : {a, b}) {
        item->gameObject()->set_layer(c.layer);
        ColliderOf(item)->set_enabled(c.collider_enabled);
    }
    front->OnTriggerEnter(ColliderOf(a));
    gutter->OnTriggerEnter(ColliderOf(b));
    EXPECT_EQ(ItemHandler::Instance()->IsInCollectionQueue(a), c.collected);
    EXPECT_EQ(ItemHandler::Instance()->IsInGutterQueue(b), c.guttered);
    // Collection takes an item off the overlap layer and puts it back on the field layer, already
    // at detection and before a drain has run.
    if (c.collected && c.layer == ItemLayers::TowerOverlap) {
        EXPECT_EQ(a->gameObject()->layer(), ItemLayers::Field);
    }
}

// The overlap layer is the one case where the detectors differ: collected but not guttered. The
// layer numbers must match ItemLayers, or the extra check in the test body would be skipped. The
// names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Layers, DetectorLayerTest,
                         ::testing::Values(LayerCase{"Field", 9, true, true, true},
                                           LayerCase{"TowerOverlap", 26, true, true, false},
                                           LayerCase{"Other", 0, true, false, false},
                                           LayerCase{"DisabledCollider", 9, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDispatchTest, GutterSplashPoolIsBoundedButEveryItemIsGuttered) {
    auto* gutter = MakeDetector<DetectorGutter>("Gutter", {5, 0, 0});
    auto splash = engine::GameObject::CreateTemplate("Splash");
    // Not playing on its own makes isPlaying below prove that the gutter started the splash.
    splash->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    // The detector gets a plain pointer while the local variable keeps the template, which has to
    // live as long as the gutter may still make splashes.
    gutter->m_on_gutter_particle_template = splash.get();
    std::vector<ItemCollectable*> items;
    // Eleven items, one more than the pool holds, all before a drain.
    for (int i = 0; i < 11; ++i) {
        items.push_back(world.Spawn("Prize", "Toys", std::to_string(i), {1.3f, 0.2f, 0}));
        gutter->OnTriggerEnter(ColliderOf(items.back()));
    }
    EXPECT_EQ(gutter->ParticlePoolSize(), 10u);
    // The splashes hang below the gutter's own transform, so child 0 is the first one made.
    const auto* first =
        gutter->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    // The item lies at x = 1.3, but its splash is placed at the limit.
    EXPECT_FLOAT_EQ(first->transform()->position().x, DetectorGutter::PARTICLE_X_LIMIT);
    EXPECT_FLOAT_EQ(first->transform()->position().y, 1.2f);
    ItemHandler::Instance()->process_queues();
    // The bound of ten applies to the splashes alone; the eleventh item is still routed to its
    // hub.
    EXPECT_EQ(world.log.size(), 11u);
}

TEST_F(ItemDispatchTest, TrackerListsItemsInsideUntilTheyLeaveOrAreDeleted) {
    auto* tracker = world.scene().CreateGameObject("Tracker")->AddComponent<ItemCollisionTracker>();
    ItemCollectable* a = world.Spawn("Coin", "Basic", "A");
    ItemCollectable* b = world.Spawn("Coin", "Basic", "B");
    tracker->OnTriggerEnter(ColliderOf(a));
    tracker->OnTriggerEnter(ColliderOf(a));
    tracker->OnTriggerEnter(ColliderOf(b));
    EXPECT_EQ(tracker->Items(), (std::vector<ItemCollectable*>{a, b}));
    // One exit is enough although the coin entered twice: the tracker keeps a list of items and
    // does not count entries.
    tracker->OnTriggerExit(ColliderOf(a));
    // No exit event comes for this item; preparing it for deletion must take it off the list, or
    // the tracker would keep a pointer to a deleted item.
    b->prepare_for_deletion();
    EXPECT_TRUE(tracker->Items().empty());
    tracker->OnTriggerEnter(ColliderOf(a));
    // Disabling empties the list as well, with the coin still inside and no exit event.
    tracker->set_enabled(false);
    EXPECT_TRUE(tracker->Items().empty());
}

// At process exit the detectors' static events may be destroyed before the handler singleton: the
// handler's destructor must not touch them, and a handler that is gone must not be called.
TEST(ItemHandlerLifetime, DestroyedHandlerLeavesTheDetectorEventsAloneAndIsNotCalled) {
    // Drops a handler left over from earlier tests, so that init works on a new one.
    MSingletonNormal<ItemHandler>::Destroy();
    ItemHandler::Instance()->init();
    // The order of static destruction: the events end first, then the singleton.
    std::destroy_at(&DetectorCollection::on_collection_event);
    std::destroy_at(&DetectorGutter::on_gutter_event);
    MSingletonNormal<ItemHandler>::Destroy();
    // Builds the events again in the same storage. The rest of the test raises them, and static
    // destruction at exit needs live objects there.
    std::construct_at(&DetectorCollection::on_collection_event);
    std::construct_at(&DetectorGutter::on_gutter_event);

    // Destroyed while still subscribed: a later raise reaches no dead handler.
    ItemHandler::Instance()->init();
    MSingletonNormal<ItemHandler>::Destroy();
    // A subscription left behind would call into the destroyed handler here, so the destructor has
    // to unsubscribe while the events are still alive.
    DetectorCollection::on_collection_event.Raise(nullptr);
    DetectorGutter::on_gutter_event.Raise(nullptr);
    // Leaves both events without listeners for the tests that follow.
    DetectorCollection::on_collection_event.Clear();
    DetectorGutter::on_gutter_event.Clear();
}
