#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UISpriteData.h"

namespace engine {

/// Named sprites that sprite widgets show. Content code registers drawings made by `UISpritePainter`
/// (each in its own texture); asking for a name that was never registered gives a magenta checker and
/// logs one warning per name.
class UISpriteCatalogue {
public:
    /// The catalogue sprites use when they name none.
    static const std::shared_ptr<UISpriteCatalogue>& Default();

    /// Registers (or replaces) a sprite from RGBA8 pixels, row 0 at the top.
    const UISpriteData& AddImage(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                                 int border_left = 0, int border_bottom = 0, int border_right = 0,
                                 int border_top = 0);
    /// Registers (or replaces) a sprite whose RGBA8 pixels (row 0 at the top) `paint` makes when it is
    /// first drawn, on a painting thread where the program installed one (`PaintAheadPool`): `paint`
    /// reads only what it captured and shares nothing unlocked. The drawings below are registered this way.
    const UISpriteData& AddPainted(const std::string& name, int width, int height, Texture::Painter paint,
                                   int border_left = 0, int border_bottom = 0, int border_right = 0,
                                   int border_top = 0);
    /// Rounded rectangle whose corners (radius plus border) are its slice borders.
    const UISpriteData& AddRoundedRect(const std::string& name, int width, int height, float radius,
                                       const Color& fill, float border_width = 0.0f,
                                       const Color& border_color = {});
    const UISpriteData& AddGradient(const std::string& name, int width, int height, const Color& top,
                                    const Color& bottom, float radius = 0.0f);
    const UISpriteData& AddCircle(const std::string& name, int diameter, const Color& fill,
                                  float border_width = 0.0f, const Color& border_color = {});
    /// An icon shape: a polygon with points in [0, 1] x [0, 1], y up.
    const UISpriteData& AddPolygon(const std::string& name, int width, int height,
                                   const std::vector<Vector2>& points, const Color& fill);

    /// The sprite of that name, or null.
    const UISpriteData* Find(const std::string& name) const;
    /// The sprite of that name, or the placeholder (warning once per missing name).
    const UISpriteData& GetOrPlaceholder(const std::string& name);
    bool Contains(const std::string& name) const { return m_sprites.count(name) != 0; }
    std::vector<std::string> Names() const;
    /// Colours are stored with premultiplied alpha (ours are not).
    bool premultipliedAlpha = false;

private:
    std::map<std::string, UISpriteData> m_sprites;
    std::set<std::string> m_warned;
    std::unique_ptr<UISpriteData> m_placeholder;
};

}  // namespace engine
