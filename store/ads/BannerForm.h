#pragma once
#include "engine/core/Core.h"

namespace engine {
class UISprite;
}

/// The strip at the bottom of the screen behind the host's banner ad: 50 density-independent pixels
/// (plus the screen's bottom inset) in UI units, measured two frames after start, when the UI root has
/// its size. The strip shows only while the banner does.
class BannerForm : public engine::Component {
    DECLARE_COMPONENT(BannerForm)
public:
    static constexpr float BANNER_DP = 50.0f;

    engine::Handle<engine::UISprite> m_trans_bg;
    /// Bottom inset of the screen's safe area, in pixels (none on the desktop).
    float safeAreaBottom = 0.0f;

    void Show();
    void Hide();
    float BannerHeight() const { return m_banner_height; }
    /// The banner's height in UI units for a screen of `dpi`, `screenHeight` pixels and a UI root
    /// `uiHeight` units high.
    static float HeightInUiUnits(float dpi, float insetPixels, float screenHeight, float uiHeight);

    void Start() override;

private:
    void Measure();
    float m_banner_height = 0.0f;
};
