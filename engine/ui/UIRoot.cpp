/*
 * Keeps the root's local scale matched to the window so that the manual size fits inside it. Awake
 * prepares the panel and layer and sets the first scale; Update repeats the scaling each frame to
 * follow window resizes.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void UIRoot::Awake() {
    // Widgets with no panel of their own draw through the root's panel.
    if (!GetComponent<UIPanel>())
        gameObject()->AddComponent<UIPanel>();
    // Layer 0 is treated as unset; an object already on another layer keeps it.
    if (gameObject()->layer() == 0)
        gameObject()->set_layer(kLayer);
    UpdateScale();
}

void UIRoot::Update() {
    UpdateScale();
}

float UIRoot::pixelScale() const {
    float sw = static_cast<float>(std::max(1, Screen::width()));
    float sh = static_cast<float>(std::max(1, Screen::height()));
    float mw = static_cast<float>(std::max(1, manualWidth)),
          mh = static_cast<float>(std::max(1, manualHeight));
    // The smaller ratio fits both sides: a 1080 x 2400 window over 720 x 1280 gives min(1.5,
    // 1.875) = 1.5, so activeWidth is 720 and activeHeight grows to 1600.
    return std::min(sw / mw, sh / mh);
}

float UIRoot::pixelSizeAdjustment() const {
    return 1.0f / pixelScale();
}

float UIRoot::activeWidth() const {
    return static_cast<float>(std::max(1, Screen::width())) * pixelSizeAdjustment();
}

float UIRoot::activeHeight() const {
    return static_cast<float>(std::max(1, Screen::height())) * pixelSizeAdjustment();
}

bool UIRoot::UpdateScale() {
    float s = pixelScale();
    Vector3 scale{s, s, s};
    if (transform()->localScale() == scale)
        return false;
    transform()->set_localScale(scale);
    return true;
}

}  // namespace engine
