#pragma once

/// Height and vertical position of one background texture in one layout of the level-up dialog.
struct TextureDisplayConfig {
    int height = 0;
    float yPos = 0.0f;
};
