/*
 * Lays out small scenes of grids, tables, anchors, a scroll view and a progress bar, then compares
 * the resulting positions, clip regions and sizes with hand-computed values. Grids, tables and
 * immediate scrolling are driven by direct calls and checked without a frame, while anchors and
 * spring movement need engine frames before their results can be read. Y points up in these
 * layouts, so later rows have negative y. The scroll view tests share a fixture whose items are
 * placed by a grid before the view measures them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

struct GridCase {
    UIGrid::Arrangement arrangement;
    // With 0 the children stay on one line; with 2 a new line starts after two cells. Horizontal
    // fills along x first, Vertical down y first.
    int max_per_line;
    UIPivot pivot;
    std::vector<Vector2> expected;  // local positions of five children
};

class GridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTest, RepositionPlacesChildrenInCells) {
    const GridCase& c = GetParam();
    UITestScene ui;
    GameObject* go = ui.Make("Grid");
    auto* grid = go->AddComponent<UIGrid>();
    grid->arrangement = c.arrangement;
    grid->maxPerLine = c.max_per_line;
    grid->pivot = c.pivot;
    // Width and height differ, so a grid that swapped its axes would fail the comparison.
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    for (int i = 0; i < 5; ++i)
        ui.Make("Item" + std::to_string(i), go);
    // An inactive child must take no cell. In the centred single row, a sixth cell would move the
    // first child from -200 to -250.
    ui.Make("Hidden", go)->SetActive(false);
    grid->Reposition();
    // The loop stops at the five expected entries, so the hidden child, last in the list, is not
    // compared.
    for (size_t i = 0; i < c.expected.size(); ++i) {
        Vector3 p = go->children()[i]->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, c.expected[i].x) << "child " << i;
        EXPECT_FLOAT_EQ(p.y, c.expected[i].y) << "child " << i;
    }
}

// A centred pivot shifts the whole block by half the span between its outer cells. In the last
// case two columns and three rows span 100 by 100, so each cell moves by (-50, +50): the first
// goes from (0, 0) to (-50, 50) and the fifth from (0, -100) to (-50, -50).
INSTANTIATE_TEST_SUITE_P(Layouts, GridTest,
                         ::testing::Values(GridCase{UIGrid::Arrangement::Horizontal,
                                                    0,
                                                    UIPivot::TopLeft,
                                                    {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
                                           GridCase{UIGrid::Arrangement::Horizontal,
                                                    2,
                                                    UIPivot::TopLeft,
                                                    {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
                                           GridCase{UIGrid::Arrangement::Vertical,
                                                    2,
                                                    UIPivot::TopLeft,
                                                    {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
                                           GridCase{UIGrid::Arrangement::Horizontal,
                                                    0,
                                                    UIPivot::Center,
                                                    {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
                                           GridCase{UIGrid::Arrangement::Horizontal,
                                                    2,
                                                    UIPivot::Center,
                                                    {{-50, 50}, {50, 50}, {-50, 0}, {50, 0}, {-50, -50}}}));

TEST(GridSortTest, CustomSortOrdersCells) {
    UITestScene ui;
    GameObject* go = ui.Make("Grid");
    auto* grid = go->AddComponent<UIGrid>();
    grid->sorting = UIGrid::Sorting::Custom;
    // Returns true when a belongs before b, so the names sort in descending order, the reverse of
    // how the children are created.
    grid->onCustomSort = [](Transform* a, Transform* b) { return a->object_name() > b->object_name(); };
    ui.Make("A", go);
    ui.Make("B", go);
    grid->Reposition();
    EXPECT_FLOAT_EQ(go->FindChild("B")->transform()->localPosition().x, 0.0f);
    // The cell width is left at its default of 200, so the second cell starts there.
    EXPECT_FLOAT_EQ(go->FindChild("A")->transform()->localPosition().x, 200.0f);
}

TEST(TableTest, ColumnsTakeTheirWidestCell) {
    UITestScene ui;
    GameObject* go = ui.Make("Table");
    auto* table = go->AddComponent<UITable>();
    table->columns = 2;
    // Width and height per cell, filled row by row into two columns. The columns become max(100,
    // 80) = 100 and max(60, 120) = 120 wide, and the first row max(40, 20) = 40 high.
    int sizes[4][2] = {{100, 40}, {60, 20}, {80, 30}, {120, 50}};
    for (int i = 0; i < 4; ++i)
        ui.MakeWidget("Cell" + std::to_string(i), go, sizes[i][0], sizes[i][1], 0);
    table->Reposition();
    // Centred pivots: a cell's position is its left/top edge plus half its size.
    auto pos = [&](int i) { return go->children()[static_cast<size_t>(i)]->transform()->localPosition(); };
    EXPECT_FLOAT_EQ(pos(0).x, 50.0f);
    EXPECT_FLOAT_EQ(pos(0).y, -20.0f);
    EXPECT_FLOAT_EQ(pos(1).x, 100.0f + 30.0f);
    // The second row starts at -40 and the 30-high cell hangs from its top, giving -55. Centring
    // it in the 50-high row would give -65.
    EXPECT_FLOAT_EQ(pos(2).y, -40.0f - 15.0f);
    // The second column's left edge is at 100, the width of the first, and half of this cell's 120
    // is added, giving 160.
    EXPECT_FLOAT_EQ(pos(3).x, 100.0f + 60.0f);
}

TEST(AnchorTest, FollowsAScreenResize) {
    UITestScene ui;  // 720 x 1280 screen: the visible area is the virtual screen
    GameObject* corner = ui.Make("TopRight");
    auto* anchor = corner->AddComponent<UIAnchor>();
    anchor->side = UIAnchor::Side::TopRight;
    anchor->pixelOffset = {-20, -10};
    GameObject* bottom = ui.Make("Bottom");
    bottom->AddComponent<UIAnchor>()->side = UIAnchor::Side::Bottom;
    ui.engine.Frame(0.02);
    Vector3 local = corner->transform()->localPosition();
    // Half the visible width less the offset: 360 - 20 = 340. Vertically it is 640 - 10 = 630.
    EXPECT_NEAR(local.x, 340.0f, 1e-3f);
    EXPECT_NEAR(local.y, 630.0f, 1e-3f);
    // A wider window (9:16 is 720 x 1280; 1080 x 1600 is wider) shows more width in UI units.
    Screen::SetSize(1080, 1600);
    // The root's scale and the anchors follow the new size during a frame, so one has to run
    // before the checks.
    ui.engine.Frame(0.02);
    // The height sets the scale here, 1.25 pixels per unit. The visible width becomes 1080 / 1.25
    // = 864 units, which puts the corner object at 432 - 20 = 412, while the height stays at 1280
    // units.
    float scale = 1600.0f / 1280.0f;
    EXPECT_FLOAT_EQ(ui.root_object->transform()->localScale().x, scale);
    local = corner->transform()->localPosition();
    EXPECT_NEAR(local.x, 1080.0f / scale / 2.0f - 20.0f, 1e-2f);
    EXPECT_NEAR(local.y, 630.0f, 1e-2f);
    EXPECT_NEAR(bottom->transform()->localPosition().y, -640.0f, 1e-2f);
    // Its screen position is the window's top-right corner less the offset in pixels.
    Vector3 screen = ui.camera->WorldToScreenPoint(corner->transform()->position());
    // The offset is kept in UI units, so 20 units cover 25 pixels at this scale and the object
    // lands at x = 1055.
    EXPECT_NEAR(screen.x, 1080.0f - 20.0f * scale, 0.05f);
    EXPECT_NEAR(screen.y, 1600.0f - 10.0f * scale, 0.05f);
}

// Six items of 100 x 100, centred at x = 0 to 500, seen through a window of 300 x 100. The content
// is 300 units too wide, so it scrolls sideways, and it fits exactly in height.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = ui.Make("Scroll");
        panel = go->AddComponent<UIPanel>();
        panel->clipping = UIClipping::SoftClip;
        // Centre x, centre y, width and height; the tests get an edge as x plus or minus half of
        // z.
        panel->baseClipRegion = {0, 0, 300, 100};
        panel->clipSoftness = {0, 0};
        view = go->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Horizontal;
        // The drag test reads the clip region right after releasing, without running a frame, so
        // no movement may be left over.
        view->dragEffect = UIScrollView::DragEffect::None;
        content = ui.Make("Content", go);
        grid = content->AddComponent<UIGrid>();
        grid->cellWidth = 100;
        for (int i = 0; i < 6; ++i)
            ui.MakeWidget("Item" + std::to_string(i), content, 100, 100, 0, true);
        // The items must be in their cells before the view aligns its start with their bounds;
        // until then they lie on top of each other.
        grid->Reposition();
        view->ResetPosition();
    }
    // Owns the scene that the pointers below refer to.
    UITestScene ui;
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
    GameObject* content = nullptr;
    UIGrid* grid = nullptr;
};

TEST_F(ScrollViewTest, ResetPositionShowsTheStartAndDraggingIsConstrained) {
    // Items span -50..550; the window is -150..150: the first item's left edge sits at the window's left.
    EXPECT_NEAR(panel->finalClipRegion().x - 150.0f, -50.0f, 1e-3f);
    EXPECT_TRUE(view->shouldMoveHorizontally());
    EXPECT_FALSE(view->shouldMoveVertically());
    view->Press(true);
    view->Drag({100, 40});  // right and up: beyond the start, and vertical is locked
    view->Press(false);
    EXPECT_NEAR(view->transform()->localPosition().y, 0.0f, 1e-3f);
    Vector4 clip = panel->finalClipRegion();
    EXPECT_NEAR(clip.x - clip.z * 0.5f, -50.0f, 1e-3f);
    view->Press(true);
    view->Drag({-1000, 0});  // far left: stops at the end
    view->Press(false);
    clip = panel->finalClipRegion();
    // The right edge stops at the last item's right edge, 500 + 50, which leaves the window
    // centred at 400.
    EXPECT_NEAR(clip.x + clip.z * 0.5f, 550.0f, 1e-3f);
    view->SetDragAmount(0.5f, 0.0f);
    // Half way between the window's centre at the start, 100, and at the end, 400.
    EXPECT_NEAR(panel->finalClipRegion().x, 250.0f, 1e-3f);
}

TEST_F(ScrollViewTest, CenterOnChildCentresTheNearestItem) {
    auto* centre = content->AddComponent<UICenterOnChild>();
    GameObject* centred = nullptr;
    centre->onCenter.Add([&](GameObject* go) { centred = go; });
    // The true argument moves the view at once, so the event and the clip region are checked
    // before a frame has run.
    centre->CenterOn(content->children()[3]->transform(), true);
    EXPECT_EQ(centred, content->children()[3].get());
    EXPECT_NEAR(panel->finalClipRegion().x, 300.0f, 1e-3f);
    ui.engine.Frame(1.0 / 60.0);  // the first frame recentres on the nearest item (still the fourth)
    EXPECT_NEAR(panel->finalClipRegion().x, 300.0f, 0.05f);
    // Springing: the panel arrives after enough frames and the event names the child.
    centre->CenterOn(content->children()[1]->transform());
    // Two seconds of frames give the spring time to settle within the tolerance below.
    ui.engine.RunFrames(120, 1.0 / 60.0);
    EXPECT_NEAR(panel->finalClipRegion().x, 100.0f, 0.05f);
    EXPECT_EQ(centre->centeredObject(), content->children()[1].get());
}

TEST(ProgressBarTest, DrivesFilledSpriteOrWidth) {
    UITestScene ui;
    auto* bar = ui.Make("Bar")->AddComponent<UIProgressBar>();
    auto* fill = ui.MakeWidget<UISprite>("Fill", bar->gameObject(), 200, 20, 0);
    fill->type = UISprite::Type::Filled;
    bar->foregroundWidget = fill->gameObject();
    int changes = 0;
    bar->onChange.Add([&] { ++changes; });
    bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    bar->set_value(7.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->set_value(1.0f);
    // Setting 0.3 and then 7, clamped to 1, are two changes. Setting 1 again leaves the value as
    // it is and raises no event.
    EXPECT_EQ(changes, 2);
    fill->type = UISprite::Type::Simple;
    bar->set_value(0.5f);
    // A sprite that is not Filled shows the value through its width: half of the 200 it was made
    // with.
    EXPECT_EQ(fill->width(), 100);
}

}  // namespace
