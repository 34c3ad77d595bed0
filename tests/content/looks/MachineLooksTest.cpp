#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/looks/CabinetGeometry.h"
#include "content/looks/CoinArt.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/MachineShowcase.h"
#include "tests/support/OffscreenView.h"

namespace {

using engine::Color;
using engine::Vector3;
namespace g = content::looks::geometry;
using render_test::Brightness;
using render_test::LooksGold;

bool LooksSilver(Color c) {
    return Brightness(c) > 0.4f && std::fabs(c.r - c.b) < 0.2f && std::fabs(c.g - c.b) < 0.2f;
}
bool LooksBoardBlue(Color c) {
    return c.b > c.r + 0.04f && c.b > c.g && Brightness(c) > 0.03f && Brightness(c) < 0.6f;
}
/// Steel and chrome: light and without a strong hue.
bool LooksMetal(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0.25f && hi - lo < 0.25f;
}

/// The dressed machine drawn through OpenGL (in a virtual display in CI) and read back.
class MachineLooksTest : public ::testing::Test {
protected:
    /// Opens the window and an engine drawing into it; false (see `view.SkipReason`) when it cannot draw.
    bool Open(int width, int height) {
        if (!view.Open(width, height))
            return false;
        engine_ = std::make_unique<engine::Engine>();
        const bool drawing = view.DrawInto(*engine_);
        render = view.render();
        return drawing;
    }
    void TearDown() override {
        if (engine_)
            engine_->scene().Clear();
        engine_.reset();
    }

    /// Draws a few frames and keeps the last one, also as a PNG next to the test binary. The cabinet
    /// is copied from the kept static layer by then; the same frame drawn in full (no time passing)
    /// must be identical.
    void Capture(const std::string& png) {
        engine_->RunFrames(3, 1.0 / 60.0);
        render->RequestScreenshot(png);
        engine_->Frame(1.0 / 60.0);
        ASSERT_FALSE(render->lastCapture().empty());
        auto* gl = dynamic_cast<engine::GLRenderBackend*>(&render->backend());
        ASSERT_NE(gl, nullptr);
        EXPECT_EQ(gl->static_layer_counts().hits, 1);
        const engine::FrameImage kept = render->lastCapture();
        gl->set_static_cache_enabled(false);
        render->RequestCapture();
        engine_->Frame(0.0);
        gl->set_static_cache_enabled(true);
        EXPECT_TRUE(kept.rgba == render->lastCapture().rgba) << "the kept layer changed the picture";
    }
    Color PixelOf(const Vector3& world) const {
        Vector3 s = showcase.camera->WorldToScreenPoint(world);
        return render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    bool OnScreen(const Vector3& world) const {
        Vector3 s = showcase.camera->WorldToScreenPoint(world);
        return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < engine::Screen::width() &&
               s.y < engine::Screen::height();
    }
    /// Whether no coin lies over this one (seen from 45 degrees above, a coin in front hides a lower one
    /// only where they overlap).
    bool Exposed(engine::GameObject* coin) const {
        const Vector3 p = coin->transform()->position();
        for (engine::GameObject* other : showcase.coins) {
            if (other == coin)
                continue;
            const Vector3 q = other->transform()->position();
            const float dx = std::fabs(q.x - p.x), dz = p.z - q.z;  // dz > 0: the other is nearer
            if (dx < g::kCoinDiameter && std::fabs(dz) < g::kCoinDiameter && q.y > p.y + 0.01f)
                return false;
        }
        return true;
    }
    /// Share of the uncovered coins of a look whose top centre reads as `test`.
    template <class Test>
    float ShareReading(content::looks::CoinLook look, Test test, int* count) const {
        int seen = 0, matching = 0;
        for (engine::GameObject* coin : showcase.coins) {
            if (coin->name() != std::string(content::looks::CoinLookName(look)) + "(Clone)" || !Exposed(coin))
                continue;
            ++seen;
            const Vector3 top = coin->transform()->TransformPoint({0.05f, g::kCoinThickness * 0.5f, 0.05f});
            matching += test(PixelOf(top)) ? 1 : 0;
        }
        *count = seen;
        return seen ? static_cast<float>(matching) / static_cast<float>(seen) : 0.0f;
    }

    render_test::OffscreenView view;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render = nullptr;
    MachineShowcase showcase;
};

TEST_F(MachineLooksTest, EmptyMachineShowsBoardPlowLightsAndGuttersInPortrait) {
    if (!Open(540, 960))
        GTEST_SKIP() << view.SkipReason();
    showcase.Build(engine_->scene(), 0);
    Capture("machine_empty_540x960.png");
    // The whole board, both gutters and the plow's stroke are in view.
    for (float x : {-g::kGutterOuterX, g::kGutterOuterX})
        EXPECT_TRUE(OnScreen({x, 0, g::kFrontEdgeZ})) << "gutter corner at x " << x;
    EXPECT_TRUE(OnScreen({0, g::kPlowHeight, g::kPlowExtendedZ - g::kPlowDepth * 0.5f}));
    EXPECT_TRUE(LooksBoardBlue(PixelOf({0.3f, 0, -1.2f})));
    EXPECT_TRUE(LooksBoardBlue(PixelOf({-0.6f, 0, -2.0f})));
    EXPECT_TRUE(LooksMetal(PixelOf(
        {0.3f, g::kPlowHeight * 0.5f, showcase.plow->transform()->position().z - g::kPlowDepth * 0.5f})));
    // The name plate glows and the unlit segments stay dark.
    EXPECT_GT(Brightness(PixelOf({0, (g::kIndicatorY + g::kScraperTopY) * 0.5f + 0.05f, g::kScraperFrontZ})),
              0.35f);
    EXPECT_LT(Brightness(PixelOf({g::kPremiumIndicatorX, g::kIndicatorY, g::kIndicatorZ})), 0.35f);
}

TEST_F(MachineLooksTest, GoldAndSilverCoinsReadFromAboveInPortrait) {
    if (!Open(540, 960))
        GTEST_SKIP() << view.SkipReason();
    showcase.Build(engine_->scene(), 70);
    Capture("machine_coins_540x960.png");
    int gold = 0, silver = 0;
    EXPECT_GT(ShareReading(content::looks::CoinLook::Gold, LooksGold, &gold), 0.85f);
    EXPECT_GT(ShareReading(content::looks::CoinLook::Silver, LooksSilver, &silver), 0.85f);
    EXPECT_GT(gold, 12);
    EXPECT_GT(silver, 2);
}

TEST_F(MachineLooksTest, LitSegmentGlowsInItsColour) {
    if (!Open(540, 960))
        GTEST_SKIP() << view.SkipReason();
    showcase.Build(engine_->scene(), 0);
    auto& premium = showcase.cabinet.premium;
    ASSERT_EQ(premium.segments.size(), static_cast<size_t>(g::kIndicatorSegments));
    ASSERT_EQ(premium.decorations.size(), premium.segments.size());
    premium.segments[0]->set_sharedMaterial(premium.active);
    premium.decorations[0]->SetActive(true);
    Capture("machine_light_540x960.png");
    const Vector3 first = premium.segments[0]->transform()->position();
    const Color lit = PixelOf(first);
    EXPECT_GT(lit.g, 0.6f);
    EXPECT_GT(lit.g, lit.r + 0.2f);
    EXPECT_LT(Brightness(PixelOf(premium.segments[5]->transform()->position())), 0.35f);
}

TEST_F(MachineLooksTest, WideWindowKeepsTheMachineInView) {
    if (!Open(1280, 720))
        GTEST_SKIP() << view.SkipReason();
    showcase.Build(engine_->scene(), 70);
    Capture("machine_coins_1280x720.png");
    EXPECT_TRUE(OnScreen({0, 0, g::kFrontEdgeZ}));
    EXPECT_TRUE(OnScreen({0, g::kIndicatorY, g::kScraperFrontZ}));
    EXPECT_TRUE(LooksMetal(PixelOf(
        {0.3f, g::kPlowHeight * 0.5f, showcase.plow->transform()->position().z - g::kPlowDepth * 0.5f})));
    int gold = 0;
    EXPECT_GT(ShareReading(content::looks::CoinLook::Gold, LooksGold, &gold), 0.85f);
}

}  // namespace
