#pragma once
#include <string>

#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"

/// Scene description of one wallet resource: its identifier and display names. No behaviour.
class PlayerResource : public engine::Component {
    DECLARE_COMPONENT(PlayerResource)
public:
    std::string identifier;
    PlayerResourceType player_resource_type = PlayerResourceType::Invalid;
    std::string name_singular;
    std::string name_plural;
};
