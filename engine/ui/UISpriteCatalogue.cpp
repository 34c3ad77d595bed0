/*
 * Stores sprites by name and builds their entries from ready pixels or from a paint function that
 * runs later. The shape helpers work out slice borders and wrap a painter call in a closure for
 * `AddPainted`; a polygon with too few points goes to `AddImage` instead. Both registration
 * methods clean the size and borders, then store the entry under its name. Lookup gives either
 * null or a shared placeholder, built at the first miss.
 */
#include "engine/ui/UISpriteCatalogue.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UISpritePainter.h"

namespace engine {

const std::shared_ptr<UISpriteCatalogue>& UISpriteCatalogue::Default() {
    // Created on the first call and shared by later callers; C++ makes this initialisation happen
    // once even when threads race to it.
    static const std::shared_ptr<UISpriteCatalogue> catalogue = std::make_shared<UISpriteCatalogue>();
    return catalogue;
}

const UISpriteData& UISpriteCatalogue::AddImage(const std::string& name, int width, int height,
                                                std::vector<uint8_t> rgba, int border_left, int border_bottom,
                                                int border_right, int border_top) {
    UISpriteData data;
    data.name = name;
    data.width = std::max(1, width);
    data.height = std::max(1, height);
    // The factors are widened to `size_t` before multiplying, so a large picture doesn't overflow
    // `int`. There are four bytes per pixel.
    size_t expected = static_cast<size_t>(data.width) * static_cast<size_t>(data.height) * 4;
    if (rgba.size() != expected) {
        Log::Warning("UISpriteCatalogue: pixels of \"" + name + "\" do not match its size; drawn white");
        // Opaque white of the right length replaces the bad pixels, so the texture gets a buffer
        // that matches its size.
        rgba.assign(expected, 255);
    }
    data.texture = Texture::Create(data.width, data.height, std::move(rgba), "sprite:" + name);
    // The first side is clamped to the whole size and the opposite one to what is left, so the two
    // never overlap. In a width of 10, borders of 7 and 6 become 7 and 3.
    data.borderLeft = std::clamp(border_left, 0, data.width);
    data.borderRight = std::clamp(border_right, 0, data.width - data.borderLeft);
    data.borderBottom = std::clamp(border_bottom, 0, data.height);
    data.borderTop = std::clamp(border_top, 0, data.height - data.borderBottom);
    m_warned.erase(name);
    // Assigning to an existing name overwrites the map's entry in place, so references and
    // pointers handed out earlier stay valid and show the new sprite.
    return m_sprites[name] = std::move(data);
}

const UISpriteData& UISpriteCatalogue::AddPainted(const std::string& name, int width, int height,
                                                  Texture::Painter paint, int border_left, int border_bottom,
                                                  int border_right, int border_top) {
    UISpriteData data;
    data.name = name;
    data.width = std::max(1, width);
    data.height = std::max(1, height);
    const size_t expected = static_cast<size_t>(data.width) * static_cast<size_t>(data.height) * 4;
    // Painted when first drawn: headless runs and tests that never draw never pay for the pictures. A
    // pass draws its sprites' first frames side by side on the painting threads.
    data.texture = Texture::CreatePaintedAhead(
        data.width, data.height,
        [paint = std::move(paint), expected, name] {
            // The length can only be checked once the painter has run, so the warning comes at
            // painting time and not at registration. The closure holds its own copies of the name
            // and expected length, as the caller's arguments may be gone by then.
            std::vector<uint8_t> rgba = paint();
            if (rgba.size() != expected) {
                Log::Warning("UISpriteCatalogue: pixels of \"" + name +
                             "\" do not match its size; drawn white");
                rgba.assign(expected, 255);
            }
            return rgba;
        },
        "sprite:" + name);
    data.borderLeft = std::clamp(border_left, 0, data.width);
    data.borderRight = std::clamp(border_right, 0, data.width - data.borderLeft);
    data.borderBottom = std::clamp(border_bottom, 0, data.height);
    data.borderTop = std::clamp(border_top, 0, data.height - data.borderBottom);
    m_warned.erase(name);
    return m_sprites[name] = std::move(data);
}

const UISpriteData& UISpriteCatalogue::AddRoundedRect(const std::string& name, int width, int height,
                                                      float radius, const Color& fill, float border_width,
                                                      const Color& border_color) {
    // Rounded up so that the whole corner falls inside the border: a radius of 6.5 and a border of
    // 1 give 8. Negative inputs count as 0, and `AddPainted` trims the result when the sprite is
    // too small for it.
    int b = static_cast<int>(std::ceil(std::max(radius, 0.0f) + std::max(border_width, 0.0f)));
    return AddPainted(
        name, width, height,
        [=] { return UISpritePainter::RoundedRect(width, height, radius, fill, border_width, border_color); },
        b, b, b, b);
}

const UISpriteData& UISpriteCatalogue::AddGradient(const std::string& name, int width, int height,
                                                   const Color& top, const Color& bottom, float radius) {
    // Only the left and right get borders. With none at the top or bottom, slicing stretches the
    // gradient over the full height as one piece.
    int b = static_cast<int>(std::ceil(std::max(radius, 0.0f)));
    return AddPainted(
        name, width, height, [=] { return UISpritePainter::Gradient(width, height, top, bottom, radius); }, b,
        0, b, 0);
}

const UISpriteData& UISpriteCatalogue::AddCircle(const std::string& name, int diameter, const Color& fill,
                                                 float border_width, const Color& border_color) {
    // No slice borders are passed, so a sliced widget draws the circle as one stretched quad.
    return AddPainted(name, diameter, diameter,
                      [=] { return UISpritePainter::Circle(diameter, fill, border_width, border_color); });
}

const UISpriteData& UISpriteCatalogue::AddPolygon(const std::string& name, int width, int height,
                                                  const std::vector<Vector2>& points, const Color& fill) {
    if (points.size() < 3) {
        Log::Warning("UISpriteCatalogue: polygon \"" + name + "\" needs three points; drawn empty");
        // The buffer is zero-filled, hence fully transparent, and its minimum size of 1 by 1
        // agrees with the one `AddImage` applies.
        return AddImage(
            name, width, height,
            std::vector<uint8_t>(static_cast<size_t>(std::max(1, width) * std::max(1, height) * 4)));
    }
    // The capture copies the points, so the caller's vector may change or go away before the
    // picture is painted.
    return AddPainted(name, width, height,
                      [=] { return UISpritePainter::Polygon(width, height, points, fill); });
}

const UISpriteData* UISpriteCatalogue::Find(const std::string& name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

const UISpriteData& UISpriteCatalogue::GetOrPlaceholder(const std::string& name) {
    if (const UISpriteData* found = Find(name))
        return *found;
    // `insert` reports true only when the name is new to the set, so a widget that asks again on
    // each redraw logs once.
    if (m_warned.insert(name).second)
        Log::Warning("UISpriteCatalogue: no sprite named \"" + name + "\"; showing a placeholder");
    // One placeholder serves all missing names. It has no borders, and its 16 pixels in cells of 4
    // make a 4 by 4 board; linear filtering is turned off to keep the cell edges hard when
    // stretched.
    if (!m_placeholder) {
        m_placeholder = std::make_unique<UISpriteData>();
        m_placeholder->name = "(missing)";
        m_placeholder->width = m_placeholder->height = 16;
        m_placeholder->texture = Texture::Create(16, 16, UISpritePainter::Checker(16, 4), "sprite:(missing)");
        m_placeholder->texture->filter_linear = false;
    }
    return *m_placeholder;
}

std::vector<std::string> UISpriteCatalogue::Names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, data] : m_sprites)
        names.push_back(name);
    return names;
}

}  // namespace engine
