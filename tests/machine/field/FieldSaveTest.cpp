// The whole field written into the save and restored in a fresh scene through the hubs.
#include <gtest/gtest.h>

#include "machine/field/ItemCollectable.h"
#include "tests/support/FieldItemsWorld.h"

using field_test::FieldItemsWorld;

namespace {

// Ids as text let the field be compared across a restart, where the item pointers are different
// ones.
std::vector<std::string> ListedIds(const ItemStorage& storage) {
    std::vector<std::string> ids;
    for (const ItemCollectable* item : storage.CollectablesOnField())
        ids.push_back(item->GetItemCollectableID().ToString());
    return ids;
}

class FieldSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving does nothing until a load has happened, so the tests of this fixture would write
        // no field without this call.
        world.storage->load_collectables_on_field();  // an empty first field
        // Marks the legacy coin pass as done; otherwise the first restore would turn the coins and
        // reset their scale.
        world.record().set_bool(ItemStorage::LEGACY_COINS_LOADED_KEY, true);
    }
    FieldItemsWorld world;
};

}  // namespace

TEST_F(FieldSaveTest, RestoresTheFieldInListOrderThroughTheHubsCreateFunctions) {
    // Systems are mixed on purpose: restoring the items grouped by system would give a different
    // order from the saved one.
    world.Spawn("Coin", "Basic", "Gold", {0.1f, 0.05f, -1.0f});
    world.Spawn("Prize", "Toys", "Robot", {-0.4f, 0.1f, -2.0f})->set_FTUEIndex(4);
    world.Spawn("Coin", "Red", "", {0.5f, 0.05f, -0.5f})->set_MetricsId("red_from_wave");
    world.Spawn("MysteryBox", "Gold", "Box", {0, 0.2f, 0});
    world.Spawn("Coin", "Basic", "Gold", {-0.2f, 0.05f, -3.0f});
    const auto before = ListedIds(*world.storage);
    world.storage->save_collectables_on_field();
    EXPECT_EQ(world.record().get_int("ItemStorage.NumCollectables.Tolvane", -1), 5);

    // Pointers from before this call must not be used again; only the save record carries the
    // field over.
    world.Restart();
    std::vector<int> coin_counts;
    ItemStorage::on_num_coins_set_event.Add([&coin_counts](int n) { coin_counts.push_back(n); });
    int loaded_events = 0;
    ItemStorage::on_collectables_on_field_loaded_event.Add([&loaded_events] { ++loaded_events; });
    world.storage->load_collectables_on_field();

    EXPECT_EQ(ListedIds(*world.storage), before);
    ASSERT_FALSE(coin_counts.empty());
    // Just the last announced number matters here, as the count may be announced more than once
    // during a load. Three of the five items are coins.
    EXPECT_EQ(coin_counts.back(), 3);
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), 3);
    EXPECT_EQ(loaded_events, 1);
    const auto items = world.storage->CollectablesOnField();
    // Index 1 is the prize and index 2 the red coin, as spawned, so these checks also show that
    // each extra value came back to its own item.
    EXPECT_NEAR(items[1]->transform()->position().z, -2.0f, 1e-5f);
    EXPECT_EQ(items[1]->FTUEIndex(), 4);
    EXPECT_EQ(items[2]->MetricsId(), "red_from_wave");
    EXPECT_EQ(items[0]->transform()->parent(), world.storage->transform());
    EXPECT_TRUE(world.log.empty());
}

TEST_F(FieldSaveTest, StaleIndicesAreClearedUpToTheFirstEmptyOne) {
    std::vector<ItemCollectable*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(world.Spawn("Coin", "Basic", "Gold"));
    world.storage->save_collectables_on_field();
    // Leaves indices 0 and 1 in use, while the first save had also written 2, 3 and 4.
    for (int i = 2; i < 5; ++i)
        world.storage->remove_item_collectable(items[i]);
    // The shorter save has to remove the old entries too: a load walks the indices and does not
    // rely on the count, so leftovers would come back as items.
    world.storage->save_collectables_on_field();

    EXPECT_EQ(world.record().get_int("ItemStorage.NumCollectables.Tolvane", -1), 2);
    EXPECT_TRUE(ItemCollectable::get_item_collectable_id_from_save_key("Tolvane", 1).has_value());
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(ItemCollectable::get_item_collectable_id_from_save_key("Tolvane", i).has_value()) << i;
        // The transform is stored under a key type of its own, so its removal is checked
        // separately from the id.
        EXPECT_FALSE(
            world.record().has_key(ItemCollectable::get_save_key_base("Tolvane", i), SaveKeyType::Transform));
    }
}

TEST_F(FieldSaveTest, SkippedAndOutOfBoundsItemsDoNotReachTheField) {
    world.Spawn("Coin", "Basic", "Gold");
    world.Spawn("Coin", "Basic", "Gold", {0, 0, 5.0f})->transform();  // past the front of the field box
    world.Spawn("Prize", "Toys", "Robot", {0, -3.0f, 0});             // fell below it
    world.storage->save_collectables_on_field();
    // An index of a system without a hub is skipped without a message.
    world.record().set_int("ItemStorage.NumCollectables.Tolvane", 4);
    // Index 3 comes right after the three saved items at 0 to 2, so the walk reaches it without a
    // gap.
    world.record().set_string(ItemCollectable::get_system_id_save_key("Tolvane", 3), "Die");
    world.record().set_string(ItemCollectable::get_group_id_save_key("Tolvane", 3), "Six");

    world.Restart();
    world.storage->load_collectables_on_field();
    // Discards go through the system's discard handling; the prize hub also delists its item.
    EXPECT_EQ(world.log, (std::vector<std::string>{"discard:Coin.Basic.Gold", "discard:Prize.Toys.Robot"}));
    EXPECT_EQ(world.storage->count_items("Prize"), 0);
    // The two coin counts are compared with each other and not with a fixed number, because the
    // discarded coin need not be delisted by its hub.
    EXPECT_EQ(world.storage->NumCoinsOnBoard(), world.storage->count_items("Coin"));
}

TEST_F(FieldSaveTest, DamagedCountsLoadWhatIsThere) {
    world.Spawn("Coin", "Basic", "Gold");
    world.storage->save_collectables_on_field();
    // One value is below zero and one is far too large: neither may hide the saved coin, and the
    // large one must not make the load walk two billion indices.
    for (int damaged : {-7, 2000000000}) {
        world.record().set_int("ItemStorage.NumCollectables.Tolvane", damaged);
        // The field is loaded again without a restart, so the count of 1 also shows that a load
        // replaces the listed items instead of adding to them.
        world.storage->load_collectables_on_field();
        // Saves are dense: the walk finds the items whatever the count claims.
        EXPECT_EQ(world.storage->count_items("Coin"), 1) << damaged;
        EXPECT_GE(world.storage->NumCoinsOnBoard(), 0);
    }
}

TEST_F(FieldSaveTest, LegacyCoinsAreTurnedOnceAndKeepTheirTemplateScale) {
    world.Spawn("Coin", "Basic", "Gold");
    world.Spawn("Prize", "Toys", "Robot");
    for (ItemCollectable* item : world.storage->CollectablesOnField())
        item->transform()->set_localScale({2, 2, 2});
    world.storage->save_collectables_on_field();
    // Without this key the record looks like one whose coins have not yet been turned. It is
    // deleted after the save and before the restart, so that the next load meets it that way.
    world.record().delete_key(ItemStorage::LEGACY_COINS_LOADED_KEY, SaveKeyType::Other);

    world.Restart();
    world.storage->load_collectables_on_field();
    auto items = world.storage->CollectablesOnField();
    ASSERT_EQ(items.size(), 2u);
    // The coin is turned by 90 degrees about x and goes back to scale 1, while the prize below
    // keeps its saved angle and its scale of 2.
    EXPECT_NEAR(items[0]->transform()->localEulerAngles().x, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(items[0]->transform()->localScale().x, 1.0f);  // the template's
    EXPECT_NEAR(items[1]->transform()->localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(items[1]->transform()->localScale().x, 2.0f);
    EXPECT_TRUE(world.record().get_bool(ItemStorage::LEGACY_COINS_LOADED_KEY, false));

    // The turned angle is now part of the save. The second load must leave it at 90; turning it
    // again would move it on from there.
    world.storage->save_collectables_on_field();
    world.Restart();
    world.storage->load_collectables_on_field();
    EXPECT_NEAR(world.storage->CollectablesOnField()[0]->transform()->localEulerAngles().x, 90.0f, 1e-3f);
}

// Stands outside the fixture because SetUp would already do the first load. A save allowed at this
// point would replace the stored field with whatever happens to be listed.
TEST(FieldSave, NothingIsSavedBeforeTheFirstLoad) {
    FieldItemsWorld world;
    world.Spawn("Coin", "Basic", "Gold");
    world.storage->save_collectables_on_field();
    EXPECT_FALSE(world.record().has_key("ItemStorage.NumCollectables.Tolvane", SaveKeyType::Other));
}
