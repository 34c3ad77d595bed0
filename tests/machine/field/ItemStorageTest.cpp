// The list of items on the field: coin count, lookups and walks over every item.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "machine/field/ItemCollectable.h"
#include "tests/support/FieldItemsWorld.h"

using field_test::FieldItemsWorld;

// The storage reports its coin count through the event even when the count did not move. The
// spawns give 1 and 2, the removals that follow give 1 twice, and the destroy and the last removal
// give 0 twice.
TEST(ItemStorage, CoinCountIsTheNumberOfListedCoinsAndNeverNegative) {
    FieldItemsWorld world;
    std::vector<int> counts;
    // The event belongs to the class and not to one storage. The listener is added before the
    // first spawn so that the record starts at 1.
    ItemStorage::on_num_coins_set_event.Add([&counts](int n) { counts.push_back(n); });
    ItemCollectable* a = world.Spawn("Coin", "Basic", "Gold");
    ItemCollectable* b = world.Spawn("Coin", "Basic", "Gold");
    world.storage->add_item_collectable(a);  // already listed: ignored
    world.Spawn("Prize", "Toys", "Robot");
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 2);
    world.storage->remove_item_collectable(a);
    world.storage->remove_item_collectable(a);  // not listed any more
    // Null is accepted and leaves the count at 1.
    world.storage->remove_item_collectable(nullptr);
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 1);
    // The count has dropped by the time the call returns; no frame runs before the check.
    world.storage->destroy_item(b->gameObject(), false);
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 0);
    world.storage->remove_item_collectable(b);
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 0);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1, 0, 0}));
}

// Prizes and badges share the list with coins, so a removal has to look at the item's system
// before it touches the count. Here three removals leave the one coin counted and raise no event.
TEST(ItemStorage, RemovingAnItemThatIsNoCoinLeavesTheCoinCountAlone) {
    FieldItemsWorld world;
    ItemCollectable* first = world.Spawn("Prize", "Toys", "Robot");
    ItemCollectable* last = world.Spawn("Badge", "Space", "Piece1");
    world.Spawn("Coin", "Basic", "Gold");
    std::vector<int> counts;
    // Added after the spawns, so the coin's own event is not recorded and an empty list speaks for
    // the removals alone.
    ItemStorage::on_num_coins_set_event.Add([&counts](int n) { counts.push_back(n); });
    world.storage->remove_item_collectable(first);
    world.storage->remove_item_collectable(last);
    world.storage->remove_item_collectable(last);  // no longer listed
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(world.storage->CollectablesOnField().size(), 1u);
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 1);
}

// The object is destroyed directly, without a call to the storage, which still has to drop it; a
// pointer left in the list would dangle.
TEST(ItemStorage, DestroyedCoinLeavesTheListAndTheCount) {
    FieldItemsWorld world;
    ItemCollectable* coin = world.Spawn("Coin", "Basic", "Gold");
    world.Spawn("Coin", "Basic", "Gold");
    engine::Object::DestroyImmediate(coin->gameObject());
    EXPECT_EQ(world.storage->CollectablesOnField().size(), 1u);
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 1);
}

// The coin is added four times in all, once by the spawn and three times in the loop. Removing it
// has to end the storage's interest in its destruction, or the destroy would be handled once per
// add and report the count four times.
TEST(ItemStorage, ReAddedPooledItemIsDelistedOnceWhenDestroyed) {
    FieldItemsWorld world;
    ItemCollectable* coin = world.Spawn("Coin", "Basic", "Gold");
    for (int reuse = 0; reuse < 3; ++reuse) {
        world.storage->remove_item_collectable(coin);
        world.storage->add_item_collectable(coin);
    }
    // A second coin keeps the final count at 1, so the expected value differs from an emptied
    // field.
    world.Spawn("Coin", "Basic", "Gold");
    std::vector<int> counts;
    ItemStorage::on_num_coins_set_event.Add([&counts](int n) { counts.push_back(n); });
    engine::Object::DestroyImmediate(coin->gameObject());
    EXPECT_EQ(counts, (std::vector<int>{1}));  // one listener, not one per reuse
}

// An empty filter text matches anything. The coins are listed as gold, red, xp, with the robot
// between red and xp, so the lookups by system have to step over items of another system.
TEST(ItemStorage, CountsAndLookupsFilterBySystemGroupAndItem) {
    FieldItemsWorld world;
    ItemCollectable* gold = world.Spawn("Coin", "Basic", "Gold");
    ItemCollectable* red = world.Spawn("Coin", "Red", "Gold");
    ItemCollectable* robot = world.Spawn("Prize", "Toys", "Robot");
    ItemCollectable* xp = world.Spawn("Coin", "XP", "");
    // SuperRare counts as a rare prize and Uncommon does not, which gives the total of 1 below.
    robot->set_Rarity(Rarity::SuperRare);
    world.Spawn("Prize", "Toys", "Ball")->set_Rarity(Rarity::Uncommon);

    struct Case {
        const char *system, *group, *item;
        int count;
    };
    // The third row leaves the group open and finds both "Gold" coins, Basic and Red; the last
    // asks for a system with no item on the field and gets 0.
    for (const Case& c : {Case{"Coin", "", "", 3}, Case{"Coin", "Basic", "", 1}, Case{"Coin", "", "Gold", 2},
                          Case{"Prize", "Toys", "Robot", 1}, Case{"Badge", "", "", 0}})
        EXPECT_EQ(world.storage->count_items(c.system, c.group, c.item), c.count)
            << c.system << "." << c.group << "." << c.item;
    // Red and XP count as special, the Basic coin does not.
    EXPECT_EQ(world.storage->count_special_coins(), 2);
    EXPECT_EQ(world.storage->get_total_rare_prizes_on_field(), 1);
    // The index counts matching items from 0 in list order, so the three coins have 0 to 2 and
    // index 3 gives null.
    EXPECT_EQ(world.storage->get_item_by_index(1, "Coin"), red);
    EXPECT_EQ(world.storage->get_item_by_index(3, "Coin"), nullptr);
    EXPECT_EQ(world.storage->get_next_item(gold, "Coin"), red);
    EXPECT_EQ(world.storage->get_next_item(red, "Coin"), xp);
    EXPECT_EQ(world.storage->get_next_item(xp, "Coin"), nullptr);
    // An item that has left the list has no place to search on from, so the answer is null
    // although another prize is still listed.
    world.storage->remove_item_collectable(robot);
    EXPECT_EQ(world.storage->get_next_item(robot, "Prize"), nullptr);
}

// The walk runs from the end of the list because a discard may take the item out of it. Going
// backwards, the items not yet visited keep their indexes and none is skipped.
TEST(ItemStorage, DiscardAllGoesLastFirstThroughEachSystem) {
    FieldItemsWorld world;
    engine::LogCapture log;
    world.Spawn("Coin", "Basic", "Gold");
    world.Spawn("Prize", "Toys", "Robot");
    world.Spawn("Badge", "Space", "Piece1");
    world.storage->discard_all_items();
    // The two spaces belong to the logged text.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "discard  all items"), 1);
    EXPECT_EQ(world.log, (std::vector<std::string>{"discard:Badge.Space.Piece1", "discard:Prize.Toys.Robot",
                                                   "discard:Coin.Basic.Gold"}));
    // Prize and badge hubs delist; the coin system removes its coins itself.
    EXPECT_EQ(world.storage->CollectablesOnField().size(), 1u);
}

// Freezing switches gravity off and locks every axis; unfreezing reverses both. The body must also
// be woken, because a sleeping body is not simulated and would stay hanging where it was frozen.
TEST(ItemStorage, FreezeLocksBodiesAndUnfreezeFreesAndWakesThem) {
    FieldItemsWorld world;
    engine::Rigidbody* body = FieldItemsWorld::AddBody(world.Spawn("Coin", "Basic", "Gold"));
    world.Spawn("Prize", "Toys", "Robot");  // no body: skipped
    world.storage->freeze_all_items(true);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll);
    world.storage->freeze_all_items(false);
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(body->IsSleeping());
}

// The walk goes backwards with and without a system filter: "Coin" visits C then A, and the empty
// text visits C, B, A.
TEST(ItemStorage, MapFunctionVisitsTheSystemsItemsLastFirst) {
    FieldItemsWorld world;
    world.Spawn("Coin", "Basic", "A");
    world.Spawn("Prize", "Toys", "B");
    world.Spawn("Coin", "Basic", "C");
    std::string seen;
    world.storage->map_function_to_all_collectables("Coin",
                                                    [&seen](ItemCollectable* i) { seen += i->ItemId(); });
    EXPECT_EQ(seen, "CA");
    // The callback appends, so the first walk's letters have to go before the second walk.
    seen.clear();
    world.storage->map_function_to_all_collectables("", [&seen](ItemCollectable* i) { seen += i->ItemId(); });
    EXPECT_EQ(seen, "CBA");
}
