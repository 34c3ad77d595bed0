#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"

/// One VIP level (the row at position n is VIP level n): threshold and benefits.
/// Configuration row: the public fields are the table's columns.
class VIPData {
public:
    static constexpr std::string_view TypeName = "VIPData";
    static const RowSchema<VIPData>& Schema();

    int id = 0;
    int vip_points = 0;
    std::string name;
    std::string icon;
    int daily_bonus = 0;
    int piggy_bank = 0;
    float coin_packages = 0.0f;
    std::string coin_packages_text;
    std::string upgrade_reward;
    std::string daily_quest;
    std::string wheel_bonus;
    bool bonus_coin = false;
    std::string bonus_coin_text;
    bool megapush_coin = false;
    std::string megapush_coin_text;
    int speed_express = 0;

    std::string ToString() const { return "id: " + RowText::Of(id) + ", name: " + name; }
};
