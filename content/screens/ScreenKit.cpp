/*
 * Creates the basic widgets that screen layouts are put together from. The builders stack: Child
 * makes and places an object, Sprite and Label add a widget to it, and HudLabel, Button and Bar
 * build on those. They keep no state, and each returned pointer is to a component on an object
 * that its parent holds.
 */
#include "content/screens/ScreenKit.h"

#include <cmath>

#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace content::screenkit {

using engine::GameObject;
using engine::Vector3;

GameObject* Child(GameObject* parent, const std::string& name, Vector3 position) {
    GameObject* go = parent->CreateChild(name);
    go->transform()->set_localPosition(position);
    return go;
}

engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int width, int height, int depth) {
    auto* s = Child(parent, name, position)->AddComponent<engine::UISprite>();
    s->set_spriteName(sprite);
    s->SetDimensions(width, height);
    s->set_depth(depth);
    return s;
}

engine::UILabel* Label(GameObject* parent, const std::string& name, Vector3 position, int fontSize, int depth,
                       const std::string& text) {
    auto* label = Child(parent, name, position)->AddComponent<engine::UILabel>();
    label->set_fontSize(fontSize);
    label->overflow = engine::UILabel::Overflow::ResizeFreely;
    label->set_depth(depth);
    // With empty text the label keeps whatever it starts with, and the caller fills it later.
    if (!text.empty())
        label->set_text(text);
    return label;
}

engine::UILabel* HudLabel(GameObject* parent, const std::string& name, Vector3 position, int fontSize,
                          int depth, const engine::Color& colour) {
    engine::UILabel* label = Label(parent, name, position, fontSize, depth);
    label->bold = true;
    label->color = colour;
    label->effectStyle = engine::UILabel::Effect::Outline;
    label->effectColor = engine::Color{0.08f, 0.04f, 0.14f, 0.9f};
    return label;
}

engine::UIButton* MakeButton(engine::UISprite* look) {
    look->gameObject()->AddComponent<engine::UICollider>();
    auto* button = look->gameObject()->AddComponent<engine::UIButton>();
    // Takes the name at this moment, so give the sprite its final look before making it a button.
    button->normalSprite = look->spriteName();
    return button;
}

engine::UIButton* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int width, int height, int depth) {
    return MakeButton(Sprite(parent, name, sprite, position, width, height, depth));
}

engine::UIProgressBar* Bar(GameObject* parent, const std::string& name, Vector3 position, int width,
                           int height, const std::string& fill, int depth) {
    GameObject* go = Child(parent, name, position);
    Sprite(go, "Background", "progress_background", {0, 0, 0}, width, height, depth);
    // Both sprites have the same size and centre, so only the depth step keeps the fill in front
    // of its background.
    engine::UISprite* front = Sprite(go, "Foreground", fill, {0, 0, 0}, width, height, depth + 1);
    front->type = engine::UISprite::Type::Filled;
    auto* bar = go->AddComponent<engine::UIProgressBar>();
    bar->foregroundWidget = front->gameObject();
    return bar;
}

engine::UITweener* ImpactTween(GameObject* target) {
    auto* tween = target->AddComponent<engine::TweenScale>();
    tween->from = Vector3::one();
    tween->to = Vector3{1.18f, 1.18f, 1.0f};
    tween->duration = 0.12f;
    tween->style = engine::UITweener::Style::PingPong;
    tween->set_enabled(false);
    return tween;
}

std::vector<engine::Vector2> Star(int points, float inner) {
    constexpr float kPi = 3.14159265f;
    std::vector<engine::Vector2> out;
    // Walks counter-clockwise from the top in half-tip steps, even indices being tips and odd ones
    // inner corners. For 5 points and inner 0.45 the step is 36 degrees: index 0 lies at 90
    // degrees with radius 0.5, giving (0.5, 1.0), and index 1 at 126 degrees with radius 0.225,
    // giving about (0.37, 0.68). Zero points give an empty outline.
    for (int i = 0; i < points * 2; ++i) {
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * inner;
        out.push_back({0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle)});
    }
    return out;
}

}  // namespace content::screenkit
