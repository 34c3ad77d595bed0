#include "hud/page/PopupNumber.h"

#include <algorithm>

#include "engine/ui/UILabel.h"

void PopupNumber::Actuate(const std::string& text, const engine::Color& color) {
    if (engine::UILabel* shown = label.get()) {
        shown->set_text(text);
        shown->color = color;
        shown->set_alpha(color.a);
    }
    momentFadeOutStarted = engine::Time::time();
}

void PopupNumber::Reset() {
    if (engine::UILabel* shown = label.get())
        shown->set_alpha(1.0f);
    transform()->set_localScale(engine::Vector3::one());
    transform()->set_position(engine::Vector3{0.0f, PARKED_HEIGHT, 0.0f});
    set_enabled(false);
    // Parked numbers draw nothing: the object is off until the number is taken again.
    gameObject()->SetActive(false);
}

void PopupNumber::Update() {
    // Its manager takes it back once it has faded (`IsFaded`).
    const float elapsed = engine::Time::time() - momentFadeOutStarted;
    const float frames = engine::Time::deltaTime() * REFERENCE_FRAME_RATE;
    const engine::Vector3 at = transform()->localPosition();
    transform()->set_localPosition({at.x, at.y + FloatUpwardSpeed * frames, at.z});
    if (engine::UILabel* shown = label.get())
        shown->set_alpha(std::clamp(1.0f - elapsed / FadeOutDuration, 0.0f, 1.0f));
}
