// The identity triple and one item's save and load at an index of a machine.
#include <gtest/gtest.h>

#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemCollectableID.h"
#include "tests/support/FieldItemsWorld.h"

using field_test::FieldItemsWorld;

// Two ids are equal when system, group and item texts all match exactly. A different letter case
// in one text, or an empty text in place of a set one, already makes a different id.
TEST(ItemCollectableID, EqualityHashAndTextFollowTheThreeTexts) {
    const ItemCollectableID coin("Coin", "Basic", "Gold");
    EXPECT_EQ(coin, ItemCollectableID("Coin", "Basic", "Gold"));
    EXPECT_NE(coin, ItemCollectableID("Coin", "Basic", "gold"));  // ordinal
    EXPECT_NE(coin, ItemCollectableID("Coin", "Basic", ""));
    // Equal ids must hash alike, or a hashed container would miss an entry that is there.
    EXPECT_EQ(coin.GetHashCode(), ItemCollectableID(coin).GetHashCode());
    EXPECT_EQ(coin.ToString(), "Coin.Basic.Gold");
    // The separator stays when the item text is empty, so the text form still shows three places:
    // "Coin.Basic." and not "Coin.Basic".
    EXPECT_EQ(ItemCollectableID("Coin", "Basic", "").ToString(), "Coin.Basic.");
    // One set text is enough to make an id non-empty, even when that text is the item and system
    // and group are missing.
    EXPECT_TRUE(ItemCollectableID().IsEmpty());
    EXPECT_FALSE(ItemCollectableID("", "", "x").IsEmpty());
    // An empty text counts as 1 in the product, so an id of one text hashes as that text alone.
    EXPECT_EQ(ItemCollectableID("Coin", "", "").GetHashCode(),
              static_cast<std::int32_t>(static_cast<std::uint32_t>(std::hash<std::string>{}("Coin"))));
}

// Two digits are a minimum and not a limit: 5 becomes "05", while 123 keeps its three digits.
// These texts name stored values, so a change in the padding would leave records saved earlier out
// of reach.
TEST(ItemSaveKeys, IndexHasAtLeastTwoDigitsAndAnEmptyMachineGivesNoBase) {
    EXPECT_EQ(ItemCollectable::get_save_key_base("Tolvane", 5), "Tolvane.Item[05]");
    EXPECT_EQ(ItemCollectable::get_save_key_base("Tolvane", 0), "Tolvane.Item[00]");
    EXPECT_EQ(ItemCollectable::get_save_key_base("Tolvane", 123), "Tolvane.Item[123]");
    EXPECT_EQ(ItemCollectable::get_system_id_save_key("Tolvane", 7), "Tolvane.Item[07].SystemID");
    EXPECT_EQ(ItemCollectable::get_ftue_index_save_key("M", 12), "M.Item[12].FTUEIndex");
    // Without a machine name the base is empty, and not ".Item[03]", which would be a key that
    // belongs to no machine.
    EXPECT_EQ(ItemCollectable::get_save_key_base("", 3), "");
}

namespace {

// One row of the parameterised test. The name ends up in the test's name, so gtest needs it unique
// and made of letters, digits or underscores.
struct ItemKind {
    const char* name;
    ItemCollectableID id;
    const char* metrics;  // null: never read or set
    // -1 means the item has no place in the sequence; 0 is a real place and has to survive the
    // load as 0.
    int ftue_index;
};

// gtest builds a new fixture for each row, so every row starts with its own world.
class ItemSaveRoundTrip : public ::testing::TestWithParam<ItemKind> {
protected:
    FieldItemsWorld world;
};

}  // namespace

// Each kind saved at an index of one machine loads back with its ids, pose, metrics id and sequence
// place, and the same index of another machine stays empty.
TEST_P(ItemSaveRoundTrip, SavesAndLoadsAtAnIndexPerMachine) {
    const ItemKind& kind = GetParam();
    ItemCollectable* item = ItemCollector::Instance()->create_item(kind.id, false);
    ASSERT_NE(item, nullptr);
    // Position, rotation and scale all differ from a new transform's values, so a part lost in the
    // save or the load shows up in the checks below.
    item->transform()->set_position({0.3f, 0.1f, -1.2f});
    item->transform()->set_eulerAngles({0, 45, 0});
    item->transform()->set_localScale({1.5f, 1.5f, 1.5f});
    if (kind.metrics)
        item->set_MetricsId(kind.metrics);
    item->set_FTUEIndex(kind.ftue_index);
    item->save_from_index("Tolvane", 5, true);

    // The identity is read from the stored texts alone, with no item created for it.
    const auto saved = ItemCollectable::get_item_collectable_id_from_save_key("Tolvane", 5);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, kind.id);
    EXPECT_FALSE(ItemCollectable::get_item_collectable_id_from_save_key("Other", 5).has_value());
    // The literal key pins the stored name. If save and load both changed it, the round trip would
    // still pass while existing records became unreadable. The pose suffix follows the base
    // without a dot, unlike ".SystemID".
    EXPECT_FLOAT_EQ(world.record().get_float("Tolvane.Item[05]TX", 0), 0.3f);

    ItemCollectable* loaded = ItemCollector::Instance()->create_item_from_saved_data("Tolvane", 5, false);
    ASSERT_NE(loaded, nullptr);
    // The first item still exists, so this shows that loading made a second one and did not hand
    // back the first.
    EXPECT_NE(loaded, item);
    EXPECT_EQ(loaded->GetItemCollectableID(), kind.id);
    EXPECT_NEAR(loaded->transform()->position().z, -1.2f, 1e-5f);
    EXPECT_NEAR(loaded->transform()->eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(loaded->transform()->localScale().x, 1.5f);
    // A metrics id that was set wins over the one built from the group: SpecialCoin loads
    // "red_coin_renamed" and not "Red_metrics", while PlainCoin, which set none, gets
    // "Basic_metrics".
    EXPECT_EQ(loaded->MetricsId(), kind.metrics ? kind.metrics : kind.id.GroupID + "_metrics");
    EXPECT_EQ(loaded->FTUEIndex(), kind.ftue_index);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemSaveRoundTrip,
    ::testing::Values(ItemKind{"PlainCoin", {"Coin", "Basic", "Gold"}, nullptr, -1},
                      ItemKind{"SpecialCoin", {"Coin", "Red", ""}, "red_coin_renamed", -1},
                      ItemKind{"ScriptedPrize", {"Prize", "Toys", "Robot"}, nullptr, 3},
                      ItemKind{"FirstScripted", {"Badge", "Space", "Piece2"}, nullptr, 0},
                      ItemKind{"MysteryBox", {"MysteryBox", "Gold", "Box"}, "box_metrics", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same item is saved twice at one index. The first save writes the metrics id built from the
// group, the second removes that key again, and the item still loads without it.
TEST(ItemSave, UnreadMetricsIdIsWrittenOnceThenDeletedAndFtueKeyFollowsTheItem) {
    FieldItemsWorld world;
    ItemCollectable* item = ItemCollector::Instance()->create_item("Prize", "Toys", "Robot", false);
    const std::string metrics_key = ItemCollectable::get_metrics_id_save_key("Tolvane", 0);
    const std::string ftue_key = ItemCollectable::get_ftue_index_save_key("Tolvane", 0);
    item->set_FTUEIndex(2);
    item->save_from_index("Tolvane", 0, true);
    // The fallbacks "-" and -9 differ from the expected values, so a missing key cannot pass as a
    // stored one.
    EXPECT_EQ(world.record().get_string(metrics_key, "-"), "Toys_metrics");
    EXPECT_EQ(world.record().get_int(ftue_key, -9), 2);

    // With no sequence place the save has to delete the key left by the save before; otherwise the
    // next load would bring back the old 2.
    item->set_FTUEIndex(-1);
    item->save_from_index("Tolvane", 0, true);
    EXPECT_FALSE(world.record().has_key(metrics_key, SaveKeyType::Other));
    EXPECT_FALSE(world.record().has_key(ftue_key, SaveKeyType::Other));
    ItemCollectable* loaded = ItemCollector::Instance()->create_item_from_saved_data("Tolvane", 0, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->FTUEIndex(), -1);
}

// The answer goes false, true, false: nothing stored yet, then a saved item, then an index already
// cleared.
TEST(ItemSave, DeleteFromIndexClearsEveryKeyAndAnswersWhetherAnythingWasThere) {
    FieldItemsWorld world;
    EXPECT_FALSE(ItemCollectable::delete_from_index("Tolvane", 4));
    ItemCollectable* item = ItemCollector::Instance()->create_item("Coin", "Basic", "Gold", false);
    // Metrics id and sequence place are set so that the save has values for these two keys as
    // well; their absence after the delete would otherwise prove little.
    item->set_MetricsId("m");
    item->set_FTUEIndex(1);
    item->save_from_index("Tolvane", 4, true);
    EXPECT_TRUE(ItemCollectable::delete_from_index("Tolvane", 4));
    const std::string base = ItemCollectable::get_save_key_base("Tolvane", 4);
    // The pose is looked up under the bare base key with the Transform type, the other values
    // under suffixed keys with the type Other.
    EXPECT_FALSE(world.record().has_key(base, SaveKeyType::Transform));
    for (const char* suffix : {".SystemID", ".GroupID", ".ItemID", ".MetricsID", ".FTUEIndex"})
        EXPECT_FALSE(world.record().has_key(base + suffix, SaveKeyType::Other)) << suffix;
    EXPECT_FALSE(ItemCollectable::delete_from_index("Tolvane", 4));
}

// A system text without a group is no identity, so the load gives null and no half-named item. An
// empty item text is different: the SpecialCoin row above has one and loads.
TEST(ItemSave, IndexWithoutSystemOrGroupHasNoIdentity) {
    FieldItemsWorld world;
    world.record().set_string(ItemCollectable::get_system_id_save_key("Tolvane", 1), "Coin");
    EXPECT_FALSE(ItemCollectable::get_item_collectable_id_from_save_key("Tolvane", 1).has_value());
    EXPECT_EQ(ItemCollector::Instance()->create_item_from_saved_data("Tolvane", 1, false), nullptr);
}
