/*
 * Turns a named catalogue sprite into quads for its widget. `OnFill` looks the sprite up by name
 * on each call, works out the tint and picks one fill method, which combines the widget's drawing
 * rectangle with the sprite's texture rectangle and appends vertices to the geometry. The name and
 * fill amount setters mark the widget as changed. Texture rows run downwards while widget y runs
 * upwards, so the fills pair the larger v with the bottom edge.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

UISpriteCatalogue& CatalogueOf(const std::shared_ptr<UISpriteCatalogue>& atlas) {
    return atlas ? *atlas : *UISpriteCatalogue::Default();
}

// The four insets are texels cut from each side, and the result is (u0, v_top, u1, v_bottom). With
// x 10, width 20 and insets of 5 in a texture 40 wide, u runs from 15/40 = 0.375 to 25/40 = 0.625.
// A sprite without a texture divides by 1 instead of reading its size.
Vector4 UVRect(const UISpriteData& s, float left, float top, float right, float bottom) {
    float tw = static_cast<float>(s.texture ? s.texture->width() : 1);
    float th = static_cast<float>(s.texture ? s.texture->height() : 1);
    return {(static_cast<float>(s.x) + left) / tw, (static_cast<float>(s.y) + top) / th,
            (static_cast<float>(s.x + s.width) - right) / tw,
            (static_cast<float>(s.y + s.height) - bottom) / th};
}

}  // namespace

void UISprite::set_spriteName(std::string name) {
    m_sprite_name = std::move(name);
    MarkAsChanged();
}

void UISprite::set_fillAmount(float amount) {
    // NaN passes through comparisons unpredictably, so a non-finite amount becomes 0 here; the
    // linear and radial fills then rely on a value within 0 and 1.
    m_fill_amount = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
    MarkAsChanged();
}

UISpriteCatalogue& UISprite::catalogue() const {
    return CatalogueOf(atlas);
}

// Gives null for an unknown name and, unlike `GetAtlasSprite`, neither logs a warning nor creates
// the placeholder.
const UISpriteData* UISprite::Resolve() const {
    return CatalogueOf(atlas).Find(m_sprite_name);
}

const UISpriteData& UISprite::GetAtlasSprite() {
    return CatalogueOf(atlas).GetOrPlaceholder(m_sprite_name);
}

std::shared_ptr<Texture> UISprite::mainTexture() const {
    const UISpriteData* s = Resolve();
    if (s && s->texture)
        return s->texture;
    // An unknown name ends up with the placeholder's texture. A registered sprite whose texture is
    // null is found again here, so the result is then null.
    return CatalogueOf(atlas).GetOrPlaceholder(m_sprite_name).texture;
}

Vector4 UISprite::border() {
    const UISpriteData& s = GetAtlasSprite();
    // The order is left, bottom, right, top, whereas `UVRect` takes left, top, right, bottom;
    // mixing them up swaps the vertical borders.
    return Vector4{
        static_cast<float>(s.borderLeft) * pixelSize, static_cast<float>(s.borderBottom) * pixelSize,
        static_cast<float>(s.borderRight) * pixelSize, static_cast<float>(s.borderTop) * pixelSize};
}

Vector4 UISprite::outerUV() {
    return UVRect(GetAtlasSprite(), 0, 0, 0, 0);
}

Vector4 UISprite::innerUV() {
    const UISpriteData& s = GetAtlasSprite();
    // Uses the borders in plain texels, without `pixelSize`: that scale changes how large a border
    // is drawn, not where it lies in the texture.
    return UVRect(s, static_cast<float>(s.borderLeft), static_cast<float>(s.borderTop),
                  static_cast<float>(s.borderRight), static_cast<float>(s.borderBottom));
}

void UISprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (type == Type::Sliced)
        return;
    // `lround` rounds halves away from zero, so a width of 15 at a pixelSize of 0.5 becomes 8. The
    // lower bound of 1 keeps a tiny scale from giving an empty widget.
    const UISpriteData& s = GetAtlasSprite();
    SetDimensions(std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * pixelSize))),
                  std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * pixelSize))));
}

void UISprite::OnFill(UIGeometry& geometry) {
    const UISpriteData& s = GetAtlasSprite();
    Color c = drawingColor();
    // The texels of such a catalogue already carry their alpha, so the tint's colour must be
    // multiplied by its own alpha to match.
    if (CatalogueOf(atlas).premultipliedAlpha)
        c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    switch (type) {
        case Type::Simple:
            SimpleFill(geometry, s, c);
            break;
        case Type::Sliced:
            SlicedFill(geometry, s, c);
            break;
        case Type::Filled:
            if (fillDirection == FillDirection::Radial360)
                RadialFill(geometry, s, c);
            else
                LinearFill(geometry, s, c);
            break;
    }
}

void UISprite::SimpleFill(UIGeometry& g, const UISpriteData& s, const Color& c) {
    Vector4 d = drawingDimensions();
    Vector4 uv = UVRect(s, 0, 0, 0, 0);
    g.AddQuad(d.x, d.y, d.z, d.w, uv.x, uv.w, uv.z, uv.y, c);
}

void UISprite::SlicedFill(UIGeometry& g, const UISpriteData& s, const Color& c) {
    Vector4 d = drawingDimensions();
    Vector4 b = border();
    // Without borders there is nothing to slice, so one stretched quad is drawn and `fillCenter`
    // has no effect.
    if (!s.hasBorder()) {
        SimpleFill(g, s, c);
        return;
    }
    // Borders wider than the widget shrink in proportion so the cells never turn inside out.
    float w = d.z - d.x, h = d.w - d.y;
    // Borders of 30 and 30 in a width of 40 give 40 / 60, so each is drawn 20 wide and the middle
    // column is left with no width. The second test avoids dividing by a zero sum.
    float sx = b.x + b.z > w && b.x + b.z > 0 ? w / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > h && b.y + b.w > 0 ? h / (b.y + b.w) : 1.0f;
    float xs[4] = {d.x, d.x + b.x * sx, d.z - b.z * sx, d.z};
    float ys[4] = {d.y, d.y + b.y * sy, d.w - b.w * sy, d.w};
    Vector4 o = UVRect(s, 0, 0, 0, 0);
    Vector4 in = UVRect(s, static_cast<float>(s.borderLeft), static_cast<float>(s.borderTop),
                        static_cast<float>(s.borderRight), static_cast<float>(s.borderBottom));
    // These cuts match `xs` and `ys` index by index. They keep the full border texels even when
    // the drawn borders shrink, so a border is squeezed and not cropped.
    float us[4] = {o.x, in.x, in.z, o.z};
    float vs[4] = {o.w, in.w, in.y, o.y};  // bottom to top
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            // A zero border, or a middle squeezed to nothing, leaves cells without area, which add
            // no quad.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f)
                continue;
            g.AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
        }
    }
}

void UISprite::LinearFill(UIGeometry& g, const UISpriteData& s, const Color& c) {
    if (m_fill_amount <= 0.0f)
        return;
    Vector4 d = drawingDimensions();
    Vector4 uv = UVRect(s, 0, 0, 0, 0);  // u0, v_top, u1, v_bottom
    float x0 = d.x, y0 = d.y, x1 = d.z, y1 = d.w;
    float u0 = uv.x, u1 = uv.z, vb = uv.w, vt = uv.y;
    float f = m_fill_amount;
    // Position and texture coordinate are cut by the same fraction, which crops the picture
    // instead of squeezing it. At 0.25, x from 0 to 200 ends at 50 and u from 0.2 to 0.6 ends at
    // 0.3.
    if (fillDirection == FillDirection::Horizontal) {
        if (!invert) {
            x1 = x0 + (x1 - x0) * f;
            u1 = u0 + (u1 - u0) * f;
        } else {
            x0 = x1 - (x1 - x0) * f;
            u0 = u1 - (u1 - u0) * f;
        }
    } else {
        // The bottom edge stays fixed here and the top moves; inverted, the top stays and the
        // bottom moves.
        if (!invert) {
            y1 = y0 + (y1 - y0) * f;
            vt = vb + (vt - vb) * f;
        } else {
            y0 = y1 - (y1 - y0) * f;
            vb = vt - (vt - vb) * f;
        }
    }
    g.AddQuad(x0, y0, x1, y1, u0, vb, u1, vt, c);
}

void UISprite::RadialFill(UIGeometry& g, const UISpriteData& s, const Color& c) {
    if (m_fill_amount <= 0.0f)
        return;
    Vector4 d = drawingDimensions();
    Vector4 uv = UVRect(s, 0, 0, 0, 0);
    float cx = (d.x + d.z) * 0.5f, cy = (d.y + d.w) * 0.5f;
    float hx = (d.z - d.x) * 0.5f, hy = (d.w - d.y) * 0.5f;
    auto uv_at = [&](float x, float y) {
        float tx = (x - d.x) / std::max(1e-6f, d.z - d.x), ty = (y - d.y) / std::max(1e-6f, d.w - d.y);
        return Vector2{uv.x + (uv.z - uv.x) * tx, uv.w + (uv.y - uv.w) * ty};
    };
    // The point of the rectangle's edge at `angle` (radians clockwise from straight up).
    auto edge = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        // `t` is the distance along the ray to whichever side it meets first. A ray almost
        // parallel to a side never reaches it in practice, so 1e30 takes that side out of the
        // minimum.
        float t = std::min(std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f);
        return Vector2{cx + dx * t, cy + dy * t};
    };
    // Eight octant triangles (as quads with a repeated vertex), each cut at the fill angle.
    float total = m_fill_amount * 2.0f * Mathf::PI;
    float octant = Mathf::PI / 4.0f;
    for (int i = 0; i < 8; ++i) {
        float a0 = static_cast<float>(i) * octant;
        // With a fill of 0.3 the total is 108 degrees: two whole octants, then one from 90 to 108,
        // and the loop stops at 135.
        if (a0 >= total)
            break;
        float a1 = std::min(total, a0 + octant);
        float s0 = invert ? -a0 : a0, s1 = invert ? -a1 : a1;
        Vector2 p0 = edge(s0), p1 = edge(s1);
        // Inverting mirrors the angles, which would reverse the winding, so the two edge points
        // trade places to keep it. The last point is repeated because the geometry is read four
        // vertices at a time.
        Vector2 pts[4] = {{cx, cy}, invert ? p1 : p0, invert ? p0 : p1, invert ? p0 : p1};
        for (const Vector2& p : pts) {
            g.verts.push_back({p.x, p.y, 0});
            g.uvs.push_back(uv_at(p.x, p.y));
            g.cols.push_back(c);
        }
    }
}

}  // namespace engine
