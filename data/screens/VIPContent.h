#pragma once
#include <string>

#include "engine/core/Core.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine

/// One benefit row of a VIP level: title, value and a background shown on alternate rows.
class VIPContent : public engine::Component {
    DECLARE_COMPONENT(VIPContent)
public:
    engine::Handle<engine::UILabel> label_name;
    engine::Handle<engine::UILabel> label_value;
    engine::Handle<engine::UITexture> texture_background;

    void SetDisplay(const std::string& name, const std::string& value, bool showBackground);
};
