/*
 * Binds the columns of a level band to their fields and looks up the extra level-up rewards by VIP
 * level. The seven gold and seven cash columns are separate fields, so each lookup gathers its set
 * into a local array and picks one by index.
 */
#include "data/rows/LevelData.h"

#include "data/config/RowText.h"

const RowSchema<LevelData>& LevelData::Schema() {
    // Each VIP column is listed by hand; a further one needs a field, an entry here and a place in
    // the matching array below.
    static const RowSchema<LevelData> schema = RowSchema<LevelData>()
                                                   .Add("id", &LevelData::id)
                                                   .Add("level_min", &LevelData::level_min)
                                                   .Add("reward_gold", &LevelData::reward_gold)
                                                   .Add("reward_cash", &LevelData::reward_cash)
                                                   .Add("reward_vippoint", &LevelData::reward_vippoint)
                                                   .Add("reward_chest", &LevelData::reward_chest)
                                                   .Add("parameter_a", &LevelData::parameter_a)
                                                   .Add("parameter_b", &LevelData::parameter_b)
                                                   .Add("v1_gold", &LevelData::v1_gold)
                                                   .Add("v2_gold", &LevelData::v2_gold)
                                                   .Add("v3_gold", &LevelData::v3_gold)
                                                   .Add("v4_gold", &LevelData::v4_gold)
                                                   .Add("v5_gold", &LevelData::v5_gold)
                                                   .Add("v6_gold", &LevelData::v6_gold)
                                                   .Add("v7_gold", &LevelData::v7_gold)
                                                   .Add("v1_cash", &LevelData::v1_cash)
                                                   .Add("v2_cash", &LevelData::v2_cash)
                                                   .Add("v3_cash", &LevelData::v3_cash)
                                                   .Add("v4_cash", &LevelData::v4_cash)
                                                   .Add("v5_cash", &LevelData::v5_cash)
                                                   .Add("v6_cash", &LevelData::v6_cash)
                                                   .Add("v7_cash", &LevelData::v7_cash)
                                                   .Add("pig_gold", &LevelData::pig_gold);
    return schema;
}

int LevelData::ExtraCoin(int vipLevel) const {
    // The column names count from 1 and the index from 0, so VIP level 0 reads v1_gold and level 6
    // reads v7_gold.
    const int extras[] = {v1_gold, v2_gold, v3_gold, v4_gold, v5_gold, v6_gold, v7_gold};
    // The test runs before the array is read, so a negative level or one of 7 and above yields 0
    // rather than an access outside the array.
    return vipLevel >= 0 && vipLevel < 7 ? extras[vipLevel] : 0;
}

int LevelData::ExtraCash(int vipLevel) const {
    // Uses the same shift as ExtraCoin: VIP level 2 reads v3_cash. The order of the list decides
    // which column a level gets.
    const int extras[] = {v1_cash, v2_cash, v3_cash, v4_cash, v5_cash, v6_cash, v7_cash};
    // The bound 7 is the length of the array and must change together with it.
    return vipLevel >= 0 && vipLevel < 7 ? extras[vipLevel] : 0;
}

// Gives a short summary with four of the columns; the cash, chest, XP parameter and VIP columns
// are left out.
std::string LevelData::ToString() const {
    return "id: " + RowText::Of(id) + "; level_min: " + RowText::Of(level_min) +
           "; reward_gold: " + RowText::Of(reward_gold) +
           "; reward_vippoint: " + RowText::Of(reward_vippoint);
}
