/*
 * Sizes the strip behind the banner ad and switches it on and off. Start delays the measurement,
 * which converts the banner's pixel height into UI units and applies it to the strip; until then
 * BannerHeight answers 0.
 */
#include "store/ads/BannerForm.h"

#include "app/framework/routines/ComponentExtensions.h"
#include "app/gui/GUIManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

// At 320 dpi with a 40-pixel inset the banner takes 320 / 160 * 50 + 40 = 140 pixels. On a
// 1920-pixel screen with a UI 960 units high that is 70 units.
float BannerForm::HeightInUiUnits(float dpi, float insetPixels, float screenHeight, float uiHeight) {
    if (screenHeight <= 0.0f || uiHeight <= 0.0f)
        return 0.0f;
    // A screen that reports no density counts as the base density of 160.
    const float pixels = (dpi > 0.0f ? dpi : 160.0f) / 160.0f * BANNER_DP + insetPixels;
    return pixels * uiHeight / screenHeight;
}

void BannerForm::Start() {
    ComponentExtensions::ExecuteAfterFrames_Extend(this, 2, [this] { Measure(); });
}

void BannerForm::Measure() {
    const engine::UIRoot* root = GUIManager::UIRoot();
    // Without a UI root both heights are equal, so the result stays in pixels.
    const float ui_height = root ? root->activeHeight() : static_cast<float>(engine::Screen::height());
    m_banner_height = HeightInUiUnits(engine::Screen::dpi(), safeAreaBottom,
                                      static_cast<float>(engine::Screen::height()), ui_height);
    engine::Log::Debug("banner height: " + std::to_string(m_banner_height));
    // Adding 0.5 before the cast rounds to the nearest unit; the width is kept.
    if (engine::UISprite* strip = m_trans_bg.get())
        strip->SetDimensions(strip->width(), static_cast<int>(m_banner_height + 0.5f));
}

void BannerForm::Show() {
    if (engine::UISprite* strip = m_trans_bg.get())
        strip->gameObject()->SetActive(true);
}

void BannerForm::Hide() {
    if (engine::UISprite* strip = m_trans_bg.get())
        strip->gameObject()->SetActive(false);
}
