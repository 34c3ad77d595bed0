#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/progression/PlayerResourceType.h"

/// Display names of one wallet resource.
/// Configuration row: the public fields are the table's columns.
class PlayerResourceData {
public:
    static constexpr std::string_view TypeName = "PlayerResourceData";
    static const RowSchema<PlayerResourceData>& Schema();

    PlayerResourceType id = PlayerResourceType::Invalid;
    std::string name_singular;
    std::string name_plural;

    std::string ToString() const { return RowText::Of(id); }
};
