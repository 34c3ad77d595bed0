/*
 * Checks what the UI turns into geometry: widgets, sprites and labels become coloured, textured
 * quads in a camera's overlay list. Most tests set up widgets in a test scene, rebuild the overlay
 * directly without running a frame, and read the vertices and batches back. Further tests look at
 * the font atlas behind the labels, and the last two run whole engine frames to compare a UI
 * system that builds overlays with one that does not. Expected positions rest on a 720 x 1280
 * screen whose centre, (360, 640), is the UI origin.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// A quad has four vertices, so quad n starts at vertex 4 * n; the tests use this to pick out a
// quad by its draw order.
size_t QuadCount(const UIDrawList& list) {
    return list.vertices().size() / 4;
}

class DrawListTest : public ::testing::Test {
protected:
    // Returns a reference to the camera's own overlay, not a copy. A later Build changes what an
    // earlier reference shows, so values from the first build must be checked before the second.
    UIDrawList& Build() {
        UISystem::Rebuild(*ui.ui_camera);
        return ui.camera->overlay();
    }
    UITestScene ui;
};

TEST_F(DrawListTest, PlainWidgetIsOneQuadInScreenPixels) {
    UIWidget* w = ui.MakeWidget("Box", nullptr, 100, 50, 0);
    w->set_pivot(UIPivot::BottomLeft);
    w->transform()->set_localPosition({10, 20, 0});
    w->color = Color::red();
    const UIDrawList& list = Build();
    ASSERT_EQ(QuadCount(list), 1u);
    const auto& v = list.vertices();
    // The pivot is the bottom-left corner, so x is 360 + 10 and y is 640 + 20. Vertex 2 is the
    // opposite corner, 100 x 50 further.
    EXPECT_NEAR(v[0].position.x, 370.0f, 1e-3f);  // bottom-left
    EXPECT_NEAR(v[0].position.y, 660.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 470.0f, 1e-3f);  // top-right
    EXPECT_NEAR(v[2].position.y, 710.0f, 1e-3f);
    EXPECT_EQ(v[0].color, Color::red());
}

TEST_F(DrawListTest, ScreenScaleFollowsTheVirtualResolution) {
    Screen::SetSize(360, 640);  // half the virtual size
    // The root takes its scale from the screen size, so it is updated after the size changes and
    // before anything is built.
    ui.root->UpdateScale();
    UIWidget* w = ui.MakeWidget("Box", nullptr, 720, 1280, 0);
    const UIDrawList& list = Build();
    ASSERT_EQ(QuadCount(list), 1u);
    EXPECT_NEAR(list.vertices()[0].position.x, 0.0f, 1e-3f);
    // The scale is 640 / 1280 = 0.5, so a widget of the full virtual width of 720 covers 360
    // pixels.
    EXPECT_NEAR(list.vertices()[2].position.x, 360.0f, 1e-3f);
    EXPECT_NEAR(list.vertices()[2].position.y, 640.0f, 1e-3f);
    (void)w;
}

TEST_F(DrawListTest, ClippingDropsWidgetsOutsideThePanelAndClipsTheRest) {
    UIPanel* panel = ui.MakePanel("List", 1);
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 200, 200};
    panel->clipSoftness = {8, 8};
    UIWidget* inside = ui.MakeWidget("Inside", panel->gameObject(), 50, 50, 0);
    UIWidget* outside = ui.MakeWidget("Outside", panel->gameObject(), 50, 50, 0);
    // The clip region reaches 100 units either side of the centre, while this widget spans 275 to
    // 325 and lies wholly outside.
    outside->transform()->set_localPosition({300, 0, 0});
    (void)inside;
    const UIDrawList& list = Build();
    ASSERT_EQ(QuadCount(list), 1u);
    ASSERT_EQ(list.batches().size(), 1u);
    const UIDrawBatch& batch = list.batches()[0];
    EXPECT_TRUE(batch.clipped);
    // The region is given by centre and size but the batch holds its left edge: 360 - 200 / 2 =
    // 260.
    EXPECT_NEAR(batch.clip.x, 260.0f, 1e-3f);
    EXPECT_NEAR(batch.clip.width, 200.0f, 1e-3f);
    EXPECT_EQ(batch.soft_edge, (Vector2{8, 8}));
    // Scrolling the clip offset over the outside widget brings it in and drops the other.
    panel->clipOffset = {300, 0};
    const UIDrawList& moved = Build();
    ASSERT_EQ(QuadCount(moved), 1u);
    // The clip now spans 200 to 400. The widget itself has not moved, and its left edge is still
    // at 300 - 25 = 275 from the centre.
    EXPECT_NEAR(moved.vertices()[0].position.x, 360.0f + 275.0f, 1e-3f);
}

TEST_F(DrawListTest, PanelsDrawByDepthThenWidgetsByDepth) {
    UIPanel* high = ui.MakePanel("High", 5);
    UIPanel* low = ui.MakePanel("Low", 1);
    UIWidget* a = ui.MakeWidget("A", high->gameObject(), 10, 10, 0);
    UIWidget* b = ui.MakeWidget("B", low->gameObject(), 10, 10, 9);
    UIWidget* c = ui.MakeWidget("C", low->gameObject(), 10, 10, 3);
    a->color = Color::red();
    b->color = Color::green();
    c->color = Color::blue();
    const UIDrawList& list = Build();
    ASSERT_EQ(QuadCount(list), 3u);
    // The low panel comes first with its widgets at depths 3 and 9. The widget at depth 0 draws
    // last because its panel is higher, so widget depth counts only within a panel.
    EXPECT_EQ(list.vertices()[0].color, Color::blue());
    EXPECT_EQ(list.vertices()[4].color, Color::green());
    EXPECT_EQ(list.vertices()[8].color, Color::red());
}

TEST_F(DrawListTest, AlphaMultipliesThroughPanelsAndParents) {
    UIPanel* panel = ui.MakePanel("Fade", 0);
    panel->alpha = 0.5f;
    UIWidget* parent = ui.MakeWidget("Parent", panel->gameObject(), 10, 10, 0);
    parent->set_alpha(0.5f);
    UIWidget* child = ui.MakeWidget("Child", parent->gameObject(), 10, 10, 1);
    // The panel's 0.5 times the parent's 0.5 gives 0.25; the child keeps its own full alpha.
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.25f);
    panel->alpha = 0.0f;
    EXPECT_TRUE(Build().empty());  // invisible widgets add nothing
}

TEST_F(DrawListTest, SlicedSpriteKeepsItsBorders) {
    UISpriteCatalogue::Default()->AddRoundedRect("test_panel", 32, 32, 8, Color::white());
    auto* s = ui.MakeWidget<UISprite>("Panel", nullptr, 200, 100, 0);
    s->set_spriteName("test_panel");
    s->type = UISprite::Type::Sliced;
    s->set_pivot(UIPivot::BottomLeft);
    const UIDrawList& list = Build();
    // Slicing cuts the sprite into a grid of three by three cells. The corners keep their pixel
    // size while the other cells stretch to fill the widget.
    ASSERT_EQ(QuadCount(list), 9u);
    // First cell: the bottom-left corner, 8 x 8 pixels, showing the texture's corner.
    const auto& v = list.vertices();
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 8.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 8.0f, 1e-3f);
    // The 8 pixel border is a quarter of the 32 pixel texture, so the corner cell's uv ends at
    // 0.25.
    EXPECT_NEAR(v[2].uv.x, 8.0f / 32.0f, 1e-5f);
    s->fillCenter = false;
    // Without the centre cell only the eight border cells are left.
    EXPECT_EQ(QuadCount(Build()), 8u);
}

TEST_F(DrawListTest, FilledSpriteDrawsItsFraction) {
    UISpriteCatalogue::Default()->AddRoundedRect("test_bar", 16, 16, 0, Color::white());
    auto* s = ui.MakeWidget<UISprite>("Bar", nullptr, 100, 10, 0);
    s->set_spriteName("test_bar");
    s->type = UISprite::Type::Filled;
    s->set_fillAmount(0.25f);
    const UIDrawList& list = Build();
    ASSERT_EQ(QuadCount(list), 1u);
    // A fill of 0.25 cuts the quad itself, leaving 25 of the 100 units in width.
    EXPECT_NEAR(list.vertices()[2].position.x - list.vertices()[0].position.x, 25.0f, 1e-3f);
    s->set_fillAmount(0.0f);
    // An empty fill adds no quad at all, rather than one of zero width.
    EXPECT_TRUE(Build().empty());
    s->fillDirection = UISprite::FillDirection::Radial360;
    s->set_fillAmount(0.5f);
    EXPECT_EQ(QuadCount(Build()), 4u);  // four of the eight octants
}

TEST_F(DrawListTest, UnknownSpriteShowsPlaceholderAndWarnsOnce) {
    LogCapture log;
    auto* s = ui.MakeWidget<UISprite>("Missing", nullptr, 20, 20, 0);
    s->set_spriteName("no_such_sprite_xyz");
    // The same missing name is looked up on each build, but only the first lookup may log;
    // otherwise a missing sprite would fill the log frame by frame.
    Build();
    Build();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_sprite_xyz"), 1);
    const UIDrawList& list = Build();
    ASSERT_EQ(list.batches().size(), 1u);
    const auto& pixels = list.batches()[0].texture->pixels();
    EXPECT_EQ(pixels[0], 255);  // magenta
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 255);
}

TEST_F(DrawListTest, LabelPrintsGlyphQuadsFromTheFontAtlas) {
    if (!UIFont::Default())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    auto* label = ui.MakeWidget<UILabel>("Label", nullptr, 400, 60, 0);
    label->set_fontSize(30);
    label->set_text("1,234 Coins");
    const UIDrawList& list = Build();
    // The text has eleven characters and one of them is a space. All glyphs come from one atlas
    // texture, so they share a single batch.
    EXPECT_EQ(QuadCount(list), 10u);  // the space draws nothing
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, UIFont::Default()->texture());
    Vector2 size = label->printedSize();
    // The exact width depends on the font, so only a plausible range is checked, with the label's
    // width as the upper limit.
    EXPECT_GT(size.x, 100.0f);
    EXPECT_LT(size.x, 400.0f);
    EXPECT_NEAR(size.y, UIFont::Default()->LineHeight(30), 1.0f);
}

TEST_F(DrawListTest, LabelWrapsShrinksAndResizes) {
    if (!UIFont::Default())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // The great height leaves room for all wrapped lines, so at first only the width limits the
    // text.
    auto* label = ui.MakeWidget<UILabel>("Label", nullptr, 200, 1000, 0);
    label->set_fontSize(30);
    label->overflow = UILabel::Overflow::ClampContent;
    label->set_text("one two three four five six");
    std::vector<std::string> lines = label->printedLines();
    ASSERT_GT(lines.size(), 1u);
    // A line break takes the place of the space it falls on, so a wrapped line must not begin with
    // one.
    for (const std::string& line : lines)
        EXPECT_NE(line.front(), ' ');
    EXPECT_LE(label->printedSize().x, 200.0f);

    label->set_height(40);  // one line fits; clamping keeps one
    EXPECT_EQ(label->printedLines().size(), 1u);

    label->overflow = UILabel::Overflow::ShrinkContent;
    // The text is unchanged but may no longer be cut, so the font has to become smaller than the
    // requested 30 until the lines fit into the height of 40.
    EXPECT_LT(label->finalFontSize(), 30);
    EXPECT_LE(label->printedSize().y, 40.0f);

    label->overflow = UILabel::Overflow::ResizeFreely;
    label->set_text("wide text on one line");
    Build();
    EXPECT_EQ(label->printedLines().size(), 1u);
    // The label's width is a whole number of units, so the printed width is rounded up; rounding
    // down would make the label narrower than its text.
    EXPECT_EQ(label->width(), static_cast<int>(std::ceil(label->printedSize().x)));
}

TEST_F(DrawListTest, LabelColourMarkupAndUtf8) {
    if (!UIFont::Default())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    auto* label = ui.MakeWidget<UILabel>("Label", nullptr, 400, 60, 0);
    label->set_text("[ff0000]é[-]x");
    const UIDrawList& list = Build();
    // The accented letter takes two bytes in UTF-8 but is one glyph, and the markup tags draw
    // nothing, which leaves two quads.
    ASSERT_EQ(QuadCount(list), 2u);
    EXPECT_EQ(list.vertices()[0].color, Color::red());
    // The closing tag ends the red, so the next glyph is back to the label's own white.
    EXPECT_EQ(list.vertices()[4].color, Color::white());
    // C3 A9 decodes to 3 * 64 + 41 = 233, which is U+00E9. FF cannot occur in UTF-8 and becomes
    // the replacement character instead of ending the decoding.
    EXPECT_EQ(UIFont::DecodeUtf8("\xC3\xA9\xFF"), (std::u32string{U'\u00E9', U'\uFFFD'}));
}

}  // namespace

namespace {

// A widget that fills its own geometry, as content widgets with custom fills do.
class TwoBars : public UIWidget {
    DECLARE_COMPONENT(TwoBars)

public:
    void OnFill(UIGeometry& g) override {
        // x and y hold the left and bottom edges, z and w the right and top. For a centred width
        // of 100 the bars run from -50 to -1 and from 1 to 50.
        Vector4 d = drawingDimensions();
        float mid = (d.x + d.z) * 0.5f;
        g.AddQuad(d.x, d.y, mid - 1, d.w, 0, 1, 1, 0, drawingColor());
        g.AddQuad(mid + 1, d.y, d.z, d.w, 0, 1, 1, 0, drawingColor());
    }
};

TEST_F(DrawListTest, CustomFillAndPostFillHook) {
    auto* w = ui.MakeWidget<TwoBars>("Bars", nullptr, 100, 10, 0);
    // The start value of 99 shows whether the hook ran, because the expected index is 0.
    size_t first = 99;
    size_t added = 0;
    // The hook gets the index of the widget's first vertex, so it can tell this widget's vertices
    // from those already in the geometry. Two quads make eight.
    w->onPostFill = [&](UIWidget*, size_t first_vertex, UIGeometry& g) {
        first = first_vertex;
        added = g.verts.size() - first_vertex;
    };
    EXPECT_EQ(QuadCount(Build()), 2u);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(added, 8u);
}

TEST_F(DrawListTest, OutlineDrawsFourCopiesBehindTheText) {
    if (!UIFont::Default())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    auto* label = ui.MakeWidget<UILabel>("Label", nullptr, 400, 60, 0);
    label->set_text("AB");
    label->effectStyle = UILabel::Effect::Outline;
    label->effectColor = Color::black();
    const UIDrawList& list = Build();
    // Two glyphs are drawn five times: four outline copies and the text itself.
    ASSERT_EQ(QuadCount(list), 10u);
    EXPECT_EQ(list.vertices()[0].color, Color::black());
    // The outline takes the first 8 quads, so the text starts at vertex 32 and is painted over it.
    EXPECT_EQ(list.vertices()[8 * 4].color, Color::white());
}

}  // namespace

namespace {

TEST(UIFontTest, FullAtlasIsClearedAndGlyphsStayInside) {
    auto font = UIFont::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!font)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    LogCapture log;
    // 52 glyphs this large do not fit into the atlas together, so it must be cleared along the
    // way. Each glyph is checked as soon as it is returned, since a later reset makes its position
    // stale.
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        for (int size : {300, 340}) {
            const UIGlyph g = font->Glyph(c, size);
            EXPECT_LE(g.atlas_x + g.width, UIFont::kAtlasSize);
            EXPECT_LE(g.atlas_y + g.height, UIFont::kAtlasSize);
        }
    EXPECT_GE(font->atlas_resets(), 1);
    EXPECT_GE(log.Count(LogLevel::Warning, "atlas full"), 1);
    EXPECT_EQ(UIFont::Load("/no/such/font.ttf"), nullptr);
}

TEST(UIFontTest, TheAtlasTextureShowsEveryGlyphPlacedBeforeAndAfterItWasMade) {
    auto font = UIFont::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!font)
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // White texels, the glyph's coverage in alpha, wherever the glyph sits.
    auto expect_in_texture = [&](const UIGlyph& g, const char* name) {
        const std::vector<uint8_t>& rgba = font->texture()->pixels();
        int inked = 0;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                // Coverage has one byte per texel and the texture four, with alpha as the last, so
                // the same texel index is multiplied by 4 for the texture.
                const size_t texel = static_cast<size_t>(g.atlas_y + row) * UIFont::kAtlasSize +
                                     static_cast<size_t>(g.atlas_x + col);
                ASSERT_EQ(rgba[texel * 4 + 3], font->coverage()[texel]) << name;
                ASSERT_EQ(rgba[texel * 4], 255) << name;
                inked += font->coverage()[texel] > 0;
            }
        // Two blank areas would match as well, so at least one texel must have ink.
        EXPECT_GT(inked, 0) << name;
    };
    const UIGlyph before = font->Glyph(U'A', 40);
    expect_in_texture(before, "placed before the texture was made");
    const uint64_t version = font->texture()->version();
    // This glyph is placed while the texture already exists. FlushTexture has to carry it over,
    // and does so in one new version.
    const UIGlyph after = font->Glyph(U'g', 52);
    font->FlushTexture();
    EXPECT_EQ(font->texture()->version(), version + 1);
    expect_in_texture(after, "placed after");
    expect_in_texture(before, "placed before, after the flush");
    font->FlushTexture();
    EXPECT_EQ(font->texture()->version(), version + 1) << "nothing new, no new version";
}

}  // namespace

TEST(HeadlessUISystemTest, BuildsNoOverlayButKeepsTheCameraSizedToTheScreen) {
    UITestScene ui;
    auto* system = ui.engine.AddSystem<UISystem>(false);
    EXPECT_FALSE(system->builds_overlays());
    ui.MakeWidget("Box", nullptr, 100, 50, 0);
    // Starting from an empty list means that anything found after the frame was added by the
    // frame.
    ui.camera->overlay().Clear();
    // A deliberately wrong size, so the check below passes only if the frame sets it again.
    ui.camera->orthographicSize = 1.0f;
    ui.engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(ui.camera->overlay().empty());
    // The size touch raycasts depend on follows the screen as with overlays built.
    EXPECT_FLOAT_EQ(ui.camera->orthographicSize, 640.0f / ui.camera->rect.height);
}

TEST(HeadlessUISystemTest, DefaultSystemBuildsTheOverlayEachFrame) {
    UITestScene ui;
    auto* system = ui.engine.AddSystem<UISystem>();
    EXPECT_TRUE(system->builds_overlays());
    ui.MakeWidget("Box", nullptr, 100, 50, 0);
    ui.engine.Frame(1.0 / 60.0);
    EXPECT_EQ(QuadCount(ui.camera->overlay()), 1u);
}
