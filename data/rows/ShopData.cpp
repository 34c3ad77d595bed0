/*
 * Maps the column names of a shop offer to the fields of its row: its prices, product, reset
 * cycle, chest and the level and VIP limits.
 */
#include "data/rows/ShopData.h"

const RowSchema<ShopData>& ShopData::Schema() {
    // The whole chain runs before the constant is set, so callers see the schema with its twelve
    // columns complete. A new column needs both a field in the class and an entry here.
    static const RowSchema<ShopData> schema = RowSchema<ShopData>()
                                                  .Add("id", &ShopData::id)
                                                  .Add("type", &ShopData::type)
                                                  .Add("dollor_price", &ShopData::dollor_price)
                                                  .Add("product_id", &ShopData::product_id)
                                                  .Add("cash_price", &ShopData::cash_price)
                                                  .Add("reset_cycle", &ShopData::reset_cycle)
                                                  .Add("ad_free", &ShopData::ad_free)
                                                  .Add("chest_id", &ShopData::chest_id)
                                                  .Add("level_min", &ShopData::level_min)
                                                  .Add("level_max", &ShopData::level_max)
                                                  .Add("vip_min", &ShopData::vip_min)
                                                  .Add("vip_max", &ShopData::vip_max);
    return schema;
}
