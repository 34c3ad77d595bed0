/*
 * Scales the rectangle in place, so running Start twice would apply the screen scale twice.
 */
#include "app/widgets/PicFitScreen.h"

#include "app/device/GlobalDefine.h"

void PicFitScreen::Start() {
    const engine::Vector2 scale = GlobalDefine::GetScreenScale();
    pixelInset = {pixelInset.x * scale.x, pixelInset.y * scale.y, pixelInset.width * scale.x,
                  pixelInset.height * scale.y};
}
