#pragma once
#include <memory>

#include "engine/ui/UIWidget.h"

namespace engine {

/// A widget that shows a whole texture (or `uvRect` of it: x, y from the top, width, height in 0..1).
class UITexture : public UIWidget {
    DECLARE_COMPONENT(UITexture)

public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    std::shared_ptr<Texture> mainTexture() const override { return texture ? texture : Texture::White(); }
    void set_mainTexture(std::shared_ptr<Texture> t) {
        texture = std::move(t);
        MarkAsChanged();
    }
    void OnFill(UIGeometry& geometry) override;
    /// Sizes the widget to the texture's pixels (times the uv rectangle).
    void MakePixelPerfect() override;
};

}  // namespace engine
