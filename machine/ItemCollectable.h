#pragma once
#include <string>

#include "engine/core/Core.h"
#include "machine/SystemType.h"

/// An item on the field (coin, prize, badge piece, mystery box), addressed by its system and ids.
class ItemCollectable : public engine::Component {
    DECLARE_COMPONENT(ItemCollectable)
public:
    SystemType System = SystemType::Coin;
    std::string GroupId;
    std::string ItemId;
    std::string DataID;
};
