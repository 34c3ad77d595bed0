/*
 * Draws a texture, or a part of it, as one quad over the widget's rectangle; without a texture
 * nothing is filled.
 */
#include "engine/ui/UITexture.h"

#include <cmath>

namespace engine {

void UITexture::OnFill(UIGeometry& geometry) {
    if (!texture)
        return;
    Vector4 d = drawingDimensions();
    geometry.AddQuad(d.x, d.y, d.z, d.w, uvRect.x, uvRect.y + uvRect.height, uvRect.x + uvRect.width,
                     uvRect.y, drawingColor());
}

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (!texture)
        return;
    // A 256x128 texture with a uvRect width of 0.5 and height of 1 asks for 128x128.
    SetDimensions(static_cast<int>(std::lround(static_cast<float>(texture->width()) * uvRect.width)),
                  static_cast<int>(std::lround(static_cast<float>(texture->height()) * uvRect.height)));
}

}  // namespace engine
