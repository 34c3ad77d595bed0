#pragma once
#include <memory>
#include <string>

#include "engine/ui/UISpriteCatalogue.h"

/// A sprite of a catalogue, by name.
struct SpriteReference {
    std::shared_ptr<engine::UISpriteCatalogue> atlas;
    std::string name;
};
