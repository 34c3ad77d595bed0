/*
 * Ties the sixteen columns of the VIP table to VIPData's fields, one Add call per column. Three
 * benefits, coin_packages, bonus_coin and megapush_coin, come as a number or flag with a separate
 * _text column beside it, and both halves are mapped independently.
 */
#include "data/rows/VIPData.h"

const RowSchema<VIPData>& VIPData::Schema() {
    // Built once, on the first call, and returned by reference afterwards; if threads race for
    // that call, C++ lets one build it while the others wait. The string is the column name, and
    // the member pointer decides the field and its type.
    static const RowSchema<VIPData> schema = RowSchema<VIPData>()
                                                 .Add("id", &VIPData::id)
                                                 .Add("vip_points", &VIPData::vip_points)
                                                 .Add("name", &VIPData::name)
                                                 .Add("icon", &VIPData::icon)
                                                 .Add("daily_bonus", &VIPData::daily_bonus)
                                                 .Add("piggy_bank", &VIPData::piggy_bank)
                                                 .Add("coin_packages", &VIPData::coin_packages)
                                                 .Add("coin_packages_text", &VIPData::coin_packages_text)
                                                 .Add("upgrade_reward", &VIPData::upgrade_reward)
                                                 .Add("daily_quest", &VIPData::daily_quest)
                                                 .Add("wheel_bonus", &VIPData::wheel_bonus)
                                                 .Add("bonus_coin", &VIPData::bonus_coin)
                                                 .Add("bonus_coin_text", &VIPData::bonus_coin_text)
                                                 .Add("megapush_coin", &VIPData::megapush_coin)
                                                 .Add("megapush_coin_text", &VIPData::megapush_coin_text)
                                                 .Add("speed_express", &VIPData::speed_express);
    return schema;
}
