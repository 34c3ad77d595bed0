#pragma once
#include <memory>
#include <string>

#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// A widget that shows a sprite of a catalogue: stretched (Simple), nine-sliced with unstretched borders
/// (Sliced), or partly drawn by `fillAmount` (Filled; horizontal, vertical or radial from the top,
/// clockwise).
class UISprite : public UIWidget {
    DECLARE_COMPONENT(UISprite)

public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    /// Filled only: invert draws from the other end (right, top, or counter-clockwise).
    bool invert = false;
    /// Sliced: draw the centre cell.
    bool fillCenter = true;
    /// Scales the sprite's borders and native size.
    float pixelSize = 1.0f;
    /// The catalogue; null means `UISpriteCatalogue::Default()`.
    std::shared_ptr<UISpriteCatalogue> atlas;

    const std::string& spriteName() const { return m_sprite_name; }
    void set_spriteName(std::string name);
    float fillAmount() const { return m_fill_amount; }
    void set_fillAmount(float amount);

    /// The catalogue in use (`atlas`, or the default one).
    UISpriteCatalogue& catalogue() const;
    /// The catalogue entry shown (the placeholder for an unknown name).
    const UISpriteData& GetAtlasSprite();
    /// Sprite borders times `pixelSize`: left, bottom, right, top.
    Vector4 border();
    /// Outer (whole sprite) and inner (less the borders) rectangles in texture coordinates:
    /// (u0, v_top, u1, v_bottom).
    Vector4 outerUV();
    Vector4 innerUV();

    std::shared_ptr<Texture> mainTexture() const override;
    void OnFill(UIGeometry& geometry) override;
    /// Sets the size to the sprite's native size (times pixelSize); sliced sprites keep their size.
    void MakePixelPerfect() override;

private:
    const UISpriteData* Resolve() const;
    void SimpleFill(UIGeometry& g, const UISpriteData& s, const Color& c);
    void SlicedFill(UIGeometry& g, const UISpriteData& s, const Color& c);
    void LinearFill(UIGeometry& g, const UISpriteData& s, const Color& c);
    void RadialFill(UIGeometry& g, const UISpriteData& s, const Color& c);

    std::string m_sprite_name;
    float m_fill_amount = 1.0f;
};

}  // namespace engine
