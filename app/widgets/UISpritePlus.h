#pragma once
#include "engine/ui/UISprite.h"

/// A sprite whose filled mode fills a nine-sliced sprite from the left: first the left border, then
/// the centre, then the right border, so a bar with rounded ends fills without squashing its ends.
/// Every other mode draws as a plain sprite.
class UISpritePlus : public engine::UISprite {
    DECLARE_COMPONENT(UISpritePlus)

public:
    void OnFill(engine::UIGeometry& geometry) override;

    /// How full each of the three columns is for `fill` of a bar `width` wide with these borders.
    struct ColumnFill {
        float f0 = 0, f1 = 0, f2 = 0;
    };
    static ColumnFill FillColumns(float fill, float width, float border_left, float border_right);

private:
    void SlicedFill(engine::UIGeometry& geometry);
};
