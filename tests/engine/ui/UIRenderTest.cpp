/*
 * Renders a small dialog in a hidden window and judges it by reading single pixels back. The
 * fixture opens the window, connects the renderer to the engine, adds sprites to the default atlas
 * and builds the dialog, skipping the test when no view can be had. Each test changes the dialog,
 * calls Draw to capture a frame, then samples UI points converted to pixels. A capture shows the
 * dialog as it was when drawn, so a later change needs another Draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// Compares red, green and blue one by one and ignores alpha. The default tolerance is about 20
// steps of an 8-bit channel.
bool Near(const Color& a, const Color& b, float tolerance = 0.08f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// A dialog drawn through the GL renderer in a hidden window: a sliced panel, a title label and two buttons.
class UIRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once with the pointers still null. The test body is then not run,
        // but TearDown is, so it may use only ui.
        if (!view.Open())
            GTEST_SKIP() << view.SkipReason();
        ui.camera->clearFlags = Camera::ClearFlags::SolidColor;
        ui.camera->backgroundColor = Color::black();
        ui.engine.AddSystem<UISystem>();
        if (!view.DrawInto(ui.engine))
            GTEST_SKIP() << view.SkipReason();
        render = view.render();
        auto& atlas = *UISpriteCatalogue::Default();
        atlas.AddRoundedRect("test_dialog", 64, 64, 16, Color{0.1f, 0.1f, 0.4f, 1}, 3, Color::white());
        atlas.AddRoundedRect("test_button", 48, 48, 12, Color::white());
        dialog = ui.MakePanel("Dialog", 10)->gameObject();
        auto* back = ui.MakeWidget<UISprite>("Background", dialog, 600, 500, 0);
        back->set_spriteName("test_dialog");
        // Sliced drawing enlarges the 64 x 64 art to 600 x 500 without widening its border in
        // proportion.
        back->type = UISprite::Type::Sliced;
        title = ui.MakeWidget<UILabel>("Title", dialog, 500, 100, 2);
        title->transform()->set_localPosition({0, 150, 0});
        title->set_fontSize(72);
        title->set_text("HELLO");
        ok = MakeButton("Ok", {-140, -150, 0}, Color::green());
        cancel = MakeButton("Cancel", {140, -150, 0}, Color::red());
    }
    // Members are destroyed in reverse order, so view goes before ui. Clearing the scene here
    // releases its objects while the window still exists.
    void TearDown() override { ui.engine.scene().Clear(); }

    UIButton* MakeButton(const std::string& name, Vector3 pos, Color colour) {
        auto* sprite = ui.MakeWidget<UISprite>(name, dialog, 200, 90, 1, true);
        sprite->set_spriteName("test_button");
        sprite->type = UISprite::Type::Sliced;
        // The button art is white, so this tint alone decides the colour on screen. It is set
        // before the UIButton is added, and enabling the button again must bring it back.
        sprite->color = colour;
        sprite->transform()->set_localPosition(pos);
        return sprite->gameObject()->AddComponent<UIButton>();
    }
    // Screen pixel of a UI point on the 540 x 960 window (0.75 pixels per UI unit).
    static Vector2 ScreenOf(float x, float y) { return {270.0f + 0.75f * x, 480.0f + 0.75f * y}; }
    // Fractions are cut off: the UI point (-140, -150) maps to (165, 367.5) and reads pixel (165,
    // 367).
    Color Pixel(Vector2 p) const { return render->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    void Draw() {
        ui.engine.Frame(1.0 / 60.0);  // the root takes the window's size
        // The request comes before the frame that is to be captured.
        render->RequestCapture();
        ui.engine.Frame(1.0 / 60.0);
        ASSERT_FALSE(render->lastCapture().empty());
    }

    UITestScene ui;
    render_test::OffscreenView view;
    RenderSystem* render = nullptr;
    GameObject* dialog = nullptr;
    UILabel* title = nullptr;
    UIButton* ok = nullptr;
    UIButton* cancel = nullptr;
};

TEST_F(UIRenderTest, DialogShowsItsLabelPanelAndButtons) {
    if (!UIFont::Default())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    Draw();
    // Outside the dialog: the clear colour.
    EXPECT_TRUE(Near(Pixel(ScreenOf(-340, 600)), Color::black()));
    // The panel's body colour, and its white border at the edge.
    EXPECT_TRUE(Near(Pixel(ScreenOf(0, 40)), Color{0.1f, 0.1f, 0.4f}));
    // One unit inside the panel's left edge at -300, within the 3-unit border. This is the
    // outermost pixel column, hence the wider tolerance.
    EXPECT_TRUE(Near(Pixel(ScreenOf(-299, 0)), Color::white(), 0.25f));
    // The buttons show their own colours.
    EXPECT_TRUE(Near(Pixel(ScreenOf(-140, -150)), Color::green()));
    EXPECT_TRUE(Near(Pixel(ScreenOf(140, -150)), Color::red()));
    // The title's glyphs: some white pixels and some panel pixels along its printed row.
    Vector2 size = title->printedSize();
    int white = 0, panel = 0;
    // Steps are one UI unit, or 0.75 pixels, so some pixels are sampled twice and the counts below
    // are samples rather than distinct pixels.
    for (float x = -size.x * 0.5f; x <= size.x * 0.5f; x += 1.0f) {
        Color c = Pixel(ScreenOf(x, 150));
        white += Near(c, Color::white(), 0.2f) ? 1 : 0;
        panel += Near(c, Color{0.1f, 0.1f, 0.4f}) ? 1 : 0;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(panel, 20);
}

TEST_F(UIRenderTest, DisabledButtonShowsItsDisabledLook) {
    ok->set_isEnabled(false);
    Draw();
    // The disabled colour replaces the green tint; multiplying the two would give another colour.
    EXPECT_TRUE(Near(Pixel(ScreenOf(-140, -150)), ok->disabledColor));
    ok->set_isEnabled(true);
    Draw();
    EXPECT_TRUE(Near(Pixel(ScreenOf(-140, -150)), Color::green()));
}

}  // namespace
