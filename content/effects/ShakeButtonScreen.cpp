/*
 * Puts the shake control together below the main page's object and stores its anchor, meter and
 * button in the page's fields. The pictures come first: they are painted in code and kept by name
 * in the shared sprite catalogue, since the widgets refer to them by name. The backing disc, meter
 * and button then go onto one anchor at rising depths. The button covers the middle of the meter,
 * which turns a filled disc into a ring.
 */
#include "content/effects/ShakeButtonScreen.h"

#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UISpritePainter.h"
#include "hud/page/MainPage.h"

namespace content {
namespace {

using engine::Color;

/// Bottom right of the 720 x 1280 page, clear of the drop strip the player taps.
constexpr engine::Vector3 kShakeButtonPosition{262.0f, -548.0f, 0.0f};
// With 132 inside 164, (164 - 132) / 2 = 16 units of the meter stay visible all round; a button as
// large as the meter would hide it.
constexpr int kButtonSize = 132;
constexpr int kMeterSize = 164;

/// The sprites are painted small and drawn larger: the painter samples every pixel sixteen times, and
/// the start-up should not wait for it.
constexpr int kPaintedSize = 96;

/// `white` with every pixel's colour multiplied by `tint`.
std::vector<uint8_t> Tinted(const std::vector<uint8_t>& white, const Color& tint) {
    // Works on a copy, so one white disc can serve several tints. Factors must stay within 0..1,
    // as a product above 255 does not fit the byte; fractions are cut off, so 255 at 0.85 gives
    // 216.
    std::vector<uint8_t> rgba = white;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i + 0] = static_cast<uint8_t>(static_cast<float>(rgba[i + 0]) * tint.r);
        rgba[i + 1] = static_cast<uint8_t>(static_cast<float>(rgba[i + 1]) * tint.g);
        rgba[i + 2] = static_cast<uint8_t>(static_cast<float>(rgba[i + 2]) * tint.b);
        rgba[i + 3] = static_cast<uint8_t>(static_cast<float>(rgba[i + 3]) * tint.a);
    }
    return rgba;
}

void RegisterShakeSprites() {
    engine::UISpriteCatalogue& catalogue = *engine::UISpriteCatalogue::Default();
    // This one name stands for all six sprites, so a second page reuses the set without painting
    // it again.
    if (catalogue.Find("button_Shake"))
        return;
    catalogue.AddCircle("button_Shake", kPaintedSize, Color{0.16f, 0.2f, 0.34f}, 4.0f,
                        Color{0.95f, 0.8f, 0.3f});
    const std::vector<uint8_t> disc = engine::UISpritePainter::Circle(kPaintedSize, Color::white());
    catalogue.AddImage("shake_meter_back", kPaintedSize, kPaintedSize,
                       Tinted(disc, {0.05f, 0.06f, 0.1f, 0.85f}));
    // The meter's colour by level: not enough yet, Small, Medium, Large.
    catalogue.AddImage("shake_b", kPaintedSize, kPaintedSize, Tinted(disc, {0.25f, 0.55f, 1.0f, 1.0f}));
    catalogue.AddImage("shake_g", kPaintedSize, kPaintedSize, Tinted(disc, {0.3f, 0.9f, 0.35f, 1.0f}));
    catalogue.AddImage("shake_y", kPaintedSize, kPaintedSize, Tinted(disc, {1.0f, 0.85f, 0.2f, 1.0f}));
    catalogue.AddImage("shake_r", kPaintedSize, kPaintedSize, Tinted(disc, {1.0f, 0.3f, 0.2f, 1.0f}));
}

engine::GameObject* Child(engine::GameObject* parent, const char* name,
                          const engine::Vector3& position = {}) {
    engine::GameObject* object = parent->CreateChild(name);
    object->transform()->set_localPosition(position);
    return object;
}

engine::UISprite* Sprite(engine::GameObject* parent, const char* name, const char* sprite, int size,
                         int depth) {
    auto* widget = Child(parent, name)->AddComponent<engine::UISprite>();
    widget->set_spriteName(sprite);
    widget->SetDimensions(size, size);
    widget->set_depth(depth);
    return widget;
}

}  // namespace

void BuildShakeButton(MainPage* mainPage) {
    if (!mainPage)
        return;
    RegisterShakeSprites();
    // Each call creates a new anchor and points the page's three fields at the new parts, so call
    // it once per page.
    engine::GameObject* anchor = Child(mainPage->gameObject(), "ShakeButtonLocation", kShakeButtonPosition);
    mainPage->shakeButtonLocation = anchor->transform();
    Sprite(anchor, "MeterBack", "shake_meter_back", kMeterSize, 10);
    engine::UISprite* meter = Sprite(anchor, "sprite_shakePinterMeter", "shake_b", kMeterSize, 11);
    // A radial fill shows a share of the full turn: 0 hides the meter, 0.25 would show a quarter
    // of the ring.
    meter->type = engine::UISprite::Type::Filled;
    meter->fillDirection = engine::UISprite::FillDirection::Radial360;
    meter->set_fillAmount(0.0f);
    mainPage->sprite_shakePinterMeter = meter;
    engine::UISprite* look = Sprite(anchor, "button_Shake", "button_Shake", kButtonSize, 12);
    // Picture, collider and button share one object and the label is its child, so they move
    // together.
    look->gameObject()->AddComponent<engine::UICollider>();
    mainPage->button_Shake = look->gameObject()->AddComponent<engine::UIButton>();
    auto* label = Child(look->gameObject(), "Label")->AddComponent<engine::UILabel>();
    label->set_fontSize(28);
    label->overflow = engine::UILabel::Overflow::ResizeFreely;
    label->set_text("SHAKE");
    label->color = Color{1.0f, 0.92f, 0.6f};
    label->set_depth(13);
}

}  // namespace content
