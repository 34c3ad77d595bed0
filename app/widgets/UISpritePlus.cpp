#include "app/widgets/UISpritePlus.h"

#include <cmath>

namespace {

// A column with no width is full as soon as the fill reaches it, empty before; this keeps the
// divisions below finite for sprites without a left or right border.
float ColumnShare(float fill_into_column, float column_share) {
    if (column_share <= 0.0f)
        return fill_into_column >= 0.0f ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01(fill_into_column / column_share);
}

}  // namespace

UISpritePlus::ColumnFill UISpritePlus::FillColumns(float f, float width, float border_left,
                                                   float border_right) {
    if (!(width > 0.0f))
        return {};
    const float l = border_left / width;
    const float r = border_right / width;
    const float c = std::fmax(0.0f, 1.0f - (l + r));
    ColumnFill out;
    out.f0 = ColumnShare(f, l);
    out.f1 = ColumnShare(f - l, c);
    out.f2 = ColumnShare(f - l - c, r);
    if (f <= 0.0f)
        out = {};
    return out;
}

void UISpritePlus::OnFill(engine::UIGeometry& geometry) {
    if (type != Type::Filled) {
        engine::UISprite::OnFill(geometry);
        return;
    }
    SlicedFill(geometry);
}

void UISpritePlus::SlicedFill(engine::UIGeometry& g) {
    const engine::UISpriteData* sprite = catalogue().Find(spriteName());
    if (!sprite || !sprite->texture)
        return;
    const engine::Vector4 outer = outerUV();  // u0, v_top, u1, v_bottom
    const engine::Vector4 inner = innerUV();
    const engine::Vector4 b = border();  // left, bottom, right, top
    const engine::Vector4 d = drawingDimensions();
    const ColumnFill fill = FillColumns(fillAmount(), static_cast<float>(width()), b.x, b.z);

    // The centre column keeps the whole inner width of the texture and is squeezed into its fill.
    const float x1 = d.x + b.x * fill.f0;
    const float xs[4] = {d.x, x1, x1 + (d.z - d.x - b.x - b.z) * fill.f1, d.z - b.z * (1.0f - fill.f2)};
    const float us[4] = {outer.x, outer.x + (inner.x - outer.x) * fill.f0, inner.z,
                         inner.z + (outer.z - inner.z) * fill.f2};
    const float ys[4] = {d.y, d.y + b.y, d.w - b.w, d.w};
    const float vs[4] = {outer.w, inner.w, inner.y, outer.y};  // bottom to top
    const float fills[3] = {fill.f0, fill.f1, fill.f2};

    engine::Color c = drawingColor();
    if (catalogue().premultipliedAlpha)
        c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    // The UI renders in gamma space, so the linear-space power of 2.2 does not apply.

    for (int i = 0; i < 3; ++i) {
        if (!(fills[i] > 0.0f))
            continue;
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            g.AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
        }
    }
}
