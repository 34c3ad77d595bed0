#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// One named sprite of a catalogue: a rectangle of a texture (in texels, y from the top row) and the
/// borders that stay unstretched when the sprite is sliced.
struct UISpriteData {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool hasBorder() const { return (borderLeft | borderBottom | borderRight | borderTop) != 0; }
};

}  // namespace engine
