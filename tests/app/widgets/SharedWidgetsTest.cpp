/*
 * Tests shared UI pieces one at a time: picking an aspect class from a screen size, fitting icons
 * into limits, drawing partly filled bars, running sets of tweens, laying out and paging lists,
 * relaying clicks and writing a countdown. Apart from the aspect tests, they create a bare engine,
 * build game objects from the needed widgets, call the component directly and read back sizes,
 * positions or geometry. Screen size and the resource registry are static and outlast a test, so
 * tests that change them reset them at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/device/AspectRatios.h"
#include "app/framework/helpers/GameHelper.h"
#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/UIHelper.h"
#include "app/framework/time/TimeWidget.h"
#include "app/framework/time/Timer.h"
#include "app/widgets/ButtonClickListener.h"
#include "app/widgets/GUIAutoAlignment.h"
#include "app/widgets/IPagedList.h"
#include "app/widgets/TweenHelper.h"
#include "app/widgets/UICenterOnClickConstrain.h"
#include "app/widgets/UISpritePlus.h"
#include "app/widgets/UIWidgetControlPortrait.h"
#include "app/widgets/WidgetIcon2D.h"
#include "app/widgets/Zv_DragScrollView.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::GameObject;
using engine::UISprite;
using engine::UITexture;

// ---------------------------------------------------------------- aspect classes

struct AspectCase {
    float width, height;
    DeviceAspectRatio expected;
};

class AspectClass : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectClass, ClassifiesTheScreenSize) {
    const AspectCase& c = GetParam();
    EXPECT_EQ(AspectRatios::GetAspectRatio(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

// Exact pixel sizes come before ratios: 1536 x 2048 and 240 x 320 are both 0.75, yet only the
// second gets the class named after its size. Other sizes go by width divided by height, so 600 x
// 1004, about 0.598, joins the 0.6 class. A landscape screen of about 1.78 lies beyond the
// portrait ratios and lands on the nearest one, 0.8.
INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, AspectClass,
    ::testing::Values(AspectCase{1080, 1920, DeviceAspectRatio::a_9_x_16},
                      AspectCase{1080, 2340, DeviceAspectRatio::a_9_x_19_5},
                      AspectCase{1080, 2220, DeviceAspectRatio::a_9_x_18_5},
                      AspectCase{1536, 2048, DeviceAspectRatio::a_3_x_4},
                      AspectCase{720, 1184, DeviceAspectRatio::a_720_x_1184},
                      AspectCase{600, 1024, DeviceAspectRatio::a_600_x_1024},
                      AspectCase{240, 320, DeviceAspectRatio::a_240_x_320},
                      AspectCase{800, 1232, DeviceAspectRatio::a_800_x_1232},
                      AspectCase{600, 1004, DeviceAspectRatio::a_3_x_5},  // never its own class
                      AspectCase{480, 800, DeviceAspectRatio::a_3_x_5},
                      AspectCase{800, 1280, DeviceAspectRatio::a_10_x_16},
                      AspectCase{720, 1440, DeviceAspectRatio::a_1_x_2},
                      AspectCase{1920, 1080, DeviceAspectRatio::a_4_x_5},    // landscape
                      AspectCase{540, 1000, DeviceAspectRatio::a_9_x_16}));  // 0.54: nearest 0.5625

TEST(AspectRatiosTest, NearestRatioKeepsTheFirstOfEquallyNearAndRejectsNaN) {
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(0.54f), DeviceAspectRatio::a_9_x_16);
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(3.0f), DeviceAspectRatio::a_4_x_5);
    // Comparisons with NaN are false, so no ratio can count as nearest and the answer is the
    // catch-all class.
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(std::numeric_limits<float>::quiet_NaN()),
              DeviceAspectRatio::AspectOthers);
}

TEST(AspectRatiosTest, ZeroHeightLogsAndAnswersTheSmallestClass) {
    // The capture has to exist before the call, or the error would be logged unseen. The height is
    // the divisor of the ratio, so zero needs an answer of its own.
    engine::LogCapture log;
    EXPECT_EQ(AspectRatios::GetAspectRatio(1080, 0), DeviceAspectRatio::a_240_x_320);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "current_height is 0.0f :("), 1);
}

TEST(AspectRatiosTest, ReadsTheEngineScreen) {
    engine::Screen::SetSize(1080, 2340);
    EXPECT_EQ(AspectRatios::GetAspectRatio(), DeviceAspectRatio::a_9_x_19_5);
    // Puts the shared screen size back for the tests that run afterwards.
    engine::Screen::SetSize(540, 960);
}

// ---------------------------------------------------------------- icons

class IconTest : public ::testing::Test {
protected:
    // Two shapes are enough for the size tests: "wide" is 2:1, so one limit binds before the
    // other, and "small" is a square below the usual limit of 100, so it shows whether an icon is
    // enlarged.
    IconTest() : atlas(std::make_shared<engine::UISpriteCatalogue>()) {
        AddSprite("wide", 200, 100);
        AddSprite("small", 50, 50);
    }
    void AddSprite(const std::string& name, int w, int h) {
        // The image data takes four bytes per pixel, hence w * h * 4.
        atlas->AddImage(name, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
    }
    WidgetIcon2D* MakeSpriteIcon(const std::string& name) {
        GameObject* go = engine.scene().CreateGameObject(name);
        auto* sprite = go->AddComponent<UISprite>();
        sprite->atlas = atlas;
        // The icon is added after the sprite, so the widget it works on is already on the object.
        return go->AddComponent<WidgetIcon2D>();
    }

    engine::Engine engine;
    std::shared_ptr<engine::UISpriteCatalogue> atlas;
};

TEST_F(IconTest, ClampsTheNativeSizeToTheLimits) {
    struct Case {
        const char* sprite;
        int max_w, max_h;
        bool clamp;
        int w, h;
    };
    // A limit of 0 means no limit on that side, and the smaller of the two scales wins: 200 x 100
    // in 100 x 100 takes min(0.5, 1) and becomes 100 x 50. Without the clamp a small image grows,
    // 50 to 100 at scale 2; with it the scale stops at 1. A height limit of 25 alone gives scale
    // 0.25 and 50 x 25.
    const Case cases[] = {
        {"wide", 100, 100, false, 100, 50},   {"small", 100, 100, true, 50, 50},
        {"small", 100, 100, false, 100, 100}, {"wide", 0, 0, false, 200, 100},
        {"wide", 0, 25, false, 50, 25},       {"wide", 150, 0, true, 150, 75},
    };
    for (const Case& c : cases) {
        WidgetIcon2D* icon = MakeSpriteIcon("icon");
        icon->m_clamp_scale = c.clamp;
        icon->m_max_width = c.max_w;
        icon->m_max_height = c.max_h;
        icon->change_sprite(c.sprite);
        EXPECT_EQ(icon->Sprite()->width(), c.w) << c.sprite << " " << c.max_w << "x" << c.max_h;
        EXPECT_EQ(icon->Sprite()->height(), c.h) << c.sprite << " " << c.max_w << "x" << c.max_h;
    }
}

TEST_F(IconTest, ShowsThroughTheTextureWidgetWhenThereIsOne) {
    WidgetIcon2D* icon = MakeSpriteIcon("icon");
    auto* texture = icon->gameObject()->AddComponent<UITexture>();
    // The texture widget was added after the icon, so validate is what picks it up. From then on
    // it is preferred over the sprite on the same object.
    ASSERT_TRUE(icon->validate());
    EXPECT_EQ(icon->BasicWidget(), texture);
    EXPECT_EQ(icon->Sprite()->type, UISprite::Type::Simple);
}

TEST_F(IconTest, LoadsATextureByPathAndLeavesItEmptyForAMissingOne) {
    auto holder = GameObject::CreateTemplate("Badge");
    auto* source = holder->AddComponent<UITexture>();
    source->texture = engine::Texture::Create(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    // Ownership of the template passes to the registry, so holder is empty after this line. The
    // path given here is the one change_texture looks up.
    ResourceRegistry::RegisterTemplate("Textures/Badge", std::move(holder));

    GameObject* go = engine.scene().CreateGameObject("icon");
    auto* widget = go->AddComponent<UITexture>();
    auto* icon = go->AddComponent<WidgetIcon2D>();
    icon->m_max_width = 32;
    icon->change_texture("Textures/Badge");
    ASSERT_TRUE(widget->texture);
    // The 64 x 32 texture is halved to meet the width limit of 32, and the height follows to 16.
    EXPECT_EQ(widget->width(), 32);
    EXPECT_EQ(widget->height(), 16);

    icon->change_texture("Textures/Missing");
    EXPECT_FALSE(widget->texture);
    // Unloading when nothing is loaded must be accepted and leave the widget empty.
    icon->unload_texture();
    EXPECT_FALSE(widget->texture);
    // The registry is static, so the template would otherwise stay registered for later tests.
    ResourceRegistry::Clear();
}

TEST_F(IconTest, SilhouetteFollowsTheLookAndTheLimits) {
    WidgetIcon2D* icon = MakeSpriteIcon("icon");
    WidgetIcon2D* shadow = MakeSpriteIcon("shadow");
    icon->m_silhouette = shadow;
    icon->m_max_width = 100;
    icon->m_max_height = 100;
    icon->change_sprite("wide");
    EXPECT_EQ(shadow->Sprite()->spriteName(), "wide");
    // The limits were set on the icon only; the shadow receives them together with the sprite name
    // and therefore arrives at the same 100 x 50.
    EXPECT_EQ(shadow->MaxWidth(), 100);
    EXPECT_EQ(shadow->Sprite()->width(), 100);
    EXPECT_EQ(shadow->Sprite()->height(), 50);
}

TEST_F(IconTest, SilhouettesThatPointAtEachOtherDoNotRecurseForever) {
    WidgetIcon2D* a = MakeSpriteIcon("a");
    WidgetIcon2D* b = MakeSpriteIcon("b");
    a->m_silhouette = b;
    b->m_silhouette = a;
    a->m_max_width = 100;
    // The change passes from a to b, and b points back at a, so the forwarding has to stop by
    // itself or the calls would never return.
    a->change_sprite("wide");
    b->set_MaxHeight(10);
    EXPECT_EQ(a->Sprite()->spriteName(), "wide");
    EXPECT_EQ(b->Sprite()->spriteName(), "wide");
    // The new limit of 10 is now the tighter one: scale 0.1 turns 200 x 100 into 20 x 10.
    EXPECT_EQ(b->Sprite()->height(), 10);
}

TEST_F(IconTest, SilhouetteOnTheIconsOwnObjectIsDropped) {
    WidgetIcon2D* icon = MakeSpriteIcon("icon");
    auto* same = icon->gameObject()->AddComponent<WidgetIcon2D>();
    icon->m_silhouette = same;
    // A silhouette on the same object would share the icon's own widgets. The reference is
    // cleared, but the icon itself remains valid.
    EXPECT_TRUE(icon->validate());
    EXPECT_FALSE(icon->m_silhouette);
}

TEST_F(IconTest, CenterChildSitsAtTheSpriteCentre) {
    WidgetIcon2D* icon = MakeSpriteIcon("icon");
    icon->change_sprite("wide");
    icon->Sprite()->set_pivot(engine::UIPivot::BottomLeft);
    engine::Transform* center = icon->Center();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->gameObject()->name(), "Center");
    // The sprite is 200 x 100 and its origin is now the bottom left corner, so the centre lies at
    // half the size, (100, 50).
    EXPECT_FLOAT_EQ(center->localPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(center->localPosition().y, 50.0f);
    // A second call returns the same child instead of creating another.
    EXPECT_EQ(icon->Center(), center);
}

// ---------------------------------------------------------------- filled sliced bars

class FilledBarTest : public ::testing::Test {
protected:
    // Builds a 40 x 20 image with the given side borders and 5 pixels at top and bottom, stretched
    // over a 100 x 20 widget. The fill runs along the 100 units of width.
    UISpritePlus* MakeBar(int border_left, int border_right) {
        atlas->AddImage("bar", 40, 20, std::vector<uint8_t>(40 * 20 * 4, 255), border_left, 5, border_right,
                        5);
        auto* bar = engine.scene().CreateGameObject("bar")->AddComponent<UISpritePlus>();
        bar->atlas = atlas;
        bar->set_spriteName("bar");
        bar->type = UISprite::Type::Filled;
        bar->SetDimensions(100, 20);
        return bar;
    }
    static float MaxX(const engine::UIGeometry& g) {
        // Starts far below any real coordinate; with no vertices that start value is what comes
        // back.
        float x = -1e9f;
        for (const auto& v : g.verts)
            x = std::max(x, v.x);
        return x;
    }

    engine::Engine engine;
    std::shared_ptr<engine::UISpriteCatalogue> atlas = std::make_shared<engine::UISpriteCatalogue>();
};

TEST_F(FilledBarTest, FillsLeftBorderThenCentreThenRightBorder) {
    struct Case {
        float fill;
        size_t quads;
        float right_edge;  // the bar spans -50..50
    };
    // A column has three quads, one per row, and columns appear as the fill reaches them. Fill
    // 0.05 is 5 of 100 units, inside the 10-wide left border, so 3 quads end at -45. Fill 0.1 uses
    // up that border exactly and must not add an empty centre column. Fill 0.5 reaches into the
    // centre with 6 quads, and 0.95 into the right border with 9.
    const Case cases[] = {{0.0f, 0, 0},    {0.05f, 3, -45.0f}, {0.1f, 3, -40.0f},
                          {0.5f, 6, 0.0f}, {0.95f, 9, 45.0f},  {1.0f, 9, 50.0f}};
    UISpritePlus* bar = MakeBar(10, 10);
    for (const Case& c : cases) {
        bar->set_fillAmount(c.fill);
        engine::UIGeometry g;
        bar->Fill(g);
        EXPECT_EQ(g.quad_count(), c.quads) << "fill " << c.fill;
        // An empty bar has no vertices and so no right edge to compare.
        if (c.quads) {
            EXPECT_NEAR(MaxX(g), c.right_edge, 1e-4f) << "fill " << c.fill;
        }
    }
}

TEST_F(FilledBarTest, HiddenCentreLeavesTheMiddleCellOut) {
    UISpritePlus* bar = MakeBar(10, 10);
    bar->fillCenter = false;
    engine::UIGeometry g;
    bar->Fill(g);
    // The full nine-cell grid loses just its middle cell, 9 - 1 = 8; the border cells are still
    // drawn.
    EXPECT_EQ(g.quad_count(), 8u);
}

// Borders of width 0 are a risk wherever a position is divided by the border width, as the result
// would be infinite or NaN. The edge must still follow the fill: 0.3 gives -50 + 30 = -20.
TEST_F(FilledBarTest, SpriteWithoutSideBordersGivesFiniteGeometry) {
    UISpritePlus* bar = MakeBar(0, 0);
    for (float fill : {0.3f, 1.0f}) {
        bar->set_fillAmount(fill);
        engine::UIGeometry g;
        bar->Fill(g);
        ASSERT_GT(g.quad_count(), 0u);
        for (const auto& v : g.verts)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        for (const auto& uv : g.uvs)
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
        EXPECT_NEAR(MaxX(g), -50.0f + 100.0f * fill, 1e-3f);
    }
}

TEST_F(FilledBarTest, OtherTypesDrawAsAPlainSpriteAndAMissingSpriteDrawsNothing) {
    UISpritePlus* bar = MakeBar(10, 10);
    bar->type = UISprite::Type::Sliced;
    engine::UIGeometry sliced;
    bar->Fill(sliced);
    // A plain sliced sprite gives the complete grid of 3 x 3 quads, as the fill logic applies to
    // the Filled type alone.
    EXPECT_EQ(sliced.quad_count(), 9u);
    bar->type = UISprite::Type::Filled;
    bar->set_spriteName("missing");
    engine::UIGeometry none;
    bar->Fill(none);
    EXPECT_EQ(none.quad_count(), 0u);
}

// ---------------------------------------------------------------- tween sets

class TweenSetTest : public ::testing::Test {
protected:
    engine::TweenAlpha* MakeTweener(float delay, float duration) {
        auto* t = engine.scene().CreateGameObject("t")->AddComponent<engine::TweenAlpha>();
        t->delay = delay;
        t->duration = duration;
        // Tweeners start switched off so that a test can tell whether playing the set turned them
        // on.
        t->set_enabled(false);
        return t;
    }
    engine::Engine engine;
};

TEST_F(TweenSetTest, LongestTweenerIsTheFirstOfTheGreatestTotals) {
    auto* a = MakeTweener(0.0f, 1.0f);
    auto* b = MakeTweener(0.5f, 2.0f);
    auto* c = MakeTweener(1.0f, 1.5f);
    const UIHelper::Tweeners set{a, nullptr, b, c};
    // Totals are delay plus duration: a has 1.0, b and c both have 2.5. The tie goes to b because
    // it comes first, so a later tweener must be strictly longer to replace it. The null entry is
    // skipped.
    EXPECT_EQ(UIHelper::play_tweens(set, true, true), b);
    EXPECT_TRUE(a->enabled() && b->enabled() && c->enabled());
    EXPECT_FLOAT_EQ(UIHelper::get_tween_duration(set), 2.5f);
    // A set with nothing to play, whether empty or holding only null, has no longest tweener and a
    // duration of 0.
    EXPECT_EQ(TweenHelper::play_tweens({}, true, true), nullptr);
    EXPECT_EQ(UIHelper::play_tweens({nullptr}, true, true), nullptr);
    EXPECT_FLOAT_EQ(TweenHelper::get_tween_duration({}), 0.0f);
    EXPECT_FLOAT_EQ(UIHelper::play_tween(nullptr, true, true), 0.0f);
}

TEST_F(TweenSetTest, StopResetAndEnableWholeSets) {
    auto* a = MakeTweener(0.0f, 1.0f);
    auto* b = MakeTweener(0.0f, 1.0f);
    TweenHelper::set_tweens_enabled({a, nullptr, b}, true);
    EXPECT_TRUE(a->enabled() && b->enabled());
    // Moves the tween halfway first, so that the factor of 0 after Stop shows a rewind and not
    // merely an untouched start.
    a->Sample(0.5f, false);
    TweenHelper::Stop(a);
    EXPECT_FALSE(a->enabled());
    EXPECT_FLOAT_EQ(a->tweenFactor(), 0.0f);
    b->Sample(0.7f, false);
    TweenHelper::reset_tweens({b, nullptr});
    EXPECT_FLOAT_EQ(b->tweenFactor(), 0.0f);
    TweenHelper::Stop(nullptr);
}

TEST_F(TweenSetTest, RotationOfNoDurationEndsAtOnceAndDisabled) {
    GameObject* go = engine.scene().CreateGameObject("spinner");
    engine::TweenRotation* tw = UIHelper::begin_rotation(go, 0.0f, {0, 0, 0}, {0, 0, 90});
    ASSERT_NE(tw, nullptr);
    // With no duration there is nothing to run over time, so the end rotation is applied within
    // the call and no frame is needed.
    EXPECT_FALSE(tw->enabled());
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3f);

    engine::TweenRotation* timed = TweenHelper::begin_rotation(go->transform(), 2.0f, {0, 0, 10}, {0, 0, 90});
    // The object already carries a rotation tween, and starting another reuses that component
    // instead of stacking a second one that would compete for the same angle.
    EXPECT_EQ(timed, tw);
    EXPECT_TRUE(timed->enabled());
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 10.0f, 1e-3f);  // reset to its start
    EXPECT_EQ(UIHelper::begin_rotation(static_cast<GameObject*>(nullptr), 1.0f, {}, {}), nullptr);
}

// ---------------------------------------------------------------- layout

TEST(LayoutTest, AutoAlignmentCentresTheRow) {
    engine::Engine engine;
    auto* row = engine.scene().CreateGameObject("row")->AddComponent<GUIAutoAlignment>();
    const int widths[] = {100, 50, 100};
    std::vector<engine::UIWidget*> widgets;
    for (int w : widths) {
        auto* widget =
            engine.scene().CreateGameObject("w", row->transform())->AddComponent<engine::UIWidget>();
        widget->SetDimensions(w, 10);
        widgets.push_back(widget);
        row->widgetsByOrder.emplace_back(widget);
    }
    row->spacing = 10.0f;
    row->Align();
    // The row is 100 + 10 + 50 + 10 + 100 = 270 wide and starts at -135. The first centre is -135
    // + 50 = -85, the second -135 + 110 + 25 = 0 and the third 85. Half of each widget's own width
    // has to be counted, since positions are centres.
    EXPECT_FLOAT_EQ(widgets[0]->transform()->localPosition().x, -85.0f);
    EXPECT_FLOAT_EQ(widgets[1]->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(widgets[2]->transform()->localPosition().x, 85.0f);
}

TEST(LayoutTest, PortraitWidthFollowsTheScreenAspect) {
    engine::Engine engine;
    engine::Screen::SetSize(1080, 1920);
    GameObject* go = engine.scene().CreateGameObject("bar");
    auto* widget = go->AddComponent<engine::UIWidget>();
    widget->SetDimensions(480, 100);
    go->AddComponent<UIWidgetControlPortrait>();
    // The screen is 1080 / 1920 = 0.5625 wide for its height, and 800 * 0.5625 = 450. The height
    // of 100 set above is replaced too. Adding the component is enough; no frame has to run.
    EXPECT_EQ(widget->width(), 450);
    EXPECT_EQ(widget->height(), 800);
    engine::Screen::SetSize(540, 960);

    UIWidgetControlPortrait control;
    // A zero screen height or a zero origin width leaves no usable ratio, so no width is returned.
    EXPECT_FALSE(control.PortraitWidth(1080, 0));
    control.originWidth = 0.0f;
    EXPECT_FALSE(control.PortraitWidth(1080, 1920));
}

// ---------------------------------------------------------------- button relay and paging

struct RecordingListener : engine::Component, OnButtonClickListener {
    DECLARE_COMPONENT(RecordingListener)
public:
    void OnButtonClick(const std::string& name, int id) override {
        last_name = name;
        last_id = id;
        ++clicks;
    }
    std::string last_name;
    int last_id = 0;
    int clicks = 0;
};

TEST(ButtonClickListenerTest, RelaysNameAndIdWhileTheButtonIsEnabled) {
    engine::Engine engine;
    GameObject* go = engine.scene().CreateGameObject("BuyButton");
    auto* button = go->AddComponent<engine::UIButton>();
    auto* relay = go->AddComponent<ButtonClickListener>();
    auto* listener = engine.scene().CreateGameObject("dialog")->AddComponent<RecordingListener>();
    relay->buttonId = 7;
    relay->buttonClickListener = listener;
    relay->OnClick();
    EXPECT_EQ(listener->clicks, 1);
    EXPECT_EQ(listener->last_name, "BuyButton");
    EXPECT_EQ(listener->last_id, 7);

    button->set_isEnabled(false);
    // The click count must stay at 1: the relay looks at the button's state at the moment of the
    // click.
    relay->OnClick();
    EXPECT_EQ(listener->clicks, 1);

    button->set_isEnabled(true);
    engine::Object::DestroyImmediate(listener->gameObject());
    // There is nothing left to count the click, so the check is that the call returns without
    // touching the destroyed listener.
    relay->OnClick();  // a destroyed listener is simply gone
}

TEST(ButtonClickListenerTest, GameHelperBindsTheRelayAndSetsButtonLooks) {
    engine::Engine engine;
    GameObject* go = engine.scene().CreateGameObject("OkButton");
    auto* button = go->AddComponent<engine::UIButton>();
    go->AddComponent<engine::UICollider>();
    auto* sprite = go->AddComponent<engine::UISprite>();
    auto* relay = go->AddComponent<ButtonClickListener>();
    auto* listener = engine.scene().CreateGameObject("dialog")->AddComponent<RecordingListener>();

    // Binding sets both the listener and the id on the relay already present, so the next click
    // reports 3.
    GameHelper::InitButtonClickListener(go->transform(), 3, listener);
    relay->OnClick();
    EXPECT_EQ(listener->clicks, 1);
    EXPECT_EQ(listener->last_id, 3);
    GameHelper::InitButtonClickListener(static_cast<GameObject*>(nullptr), 4, listener);  // nothing

    GameHelper::ChangeButtonSpriteName(go, "button_green");
    EXPECT_EQ(sprite->spriteName(), "button_green");
    // The button swaps its sprite when its state changes. A look left unchanged would bring the
    // old image back at the next hover, press or disable.
    for (const std::string* look :
         {&button->normalSprite, &button->hoverSprite, &button->pressedSprite, &button->disabledSprite})
        EXPECT_EQ(*look, "button_green");

    GameHelper::EnableUIButton(go, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->state(), engine::UIButton::State::Disabled);
    relay->OnClick();
    EXPECT_EQ(listener->clicks, 1);  // a disabled button relays nothing
    GameHelper::EnableUIButton(go, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->state(), engine::UIButton::State::Normal);
}

// Three pages, so valid indexes are 0 to 2. The setter stores whatever it is given without a range
// check, which means an index outside the list would show up in the test.
struct FakePages : engine::Component, IPagedList {
    DECLARE_COMPONENT(FakePages)
public:
    int CurrentIndex() const override { return index; }
    void set_CurrentIndex(int i) override { index = i; }
    int TotalItemCount() const override { return count; }
    int index = 0;
    int count = 3;
};

TEST(DragScrollViewTest, SwipesPageThroughTheListWithinItsEnds) {
    engine::Engine engine;
    auto* swipe = engine.scene().CreateGameObject("list")->AddComponent<Zv_DragScrollView>();
    auto* pages = engine.scene().CreateGameObject("dialog")->AddComponent<FakePages>();
    swipe->pages = pages;
    // One complete touch: press, drag, an opposite drag that must be ignored, and release.
    auto swipe_by = [&](float dx) {
        swipe->OnPress(true);
        swipe->OnDrag({dx, 0});
        swipe->OnDrag({-dx, 0});  // only the first drag of a touch counts
        swipe->OnPress(false);
    };
    // A drag to the left, negative dx, goes to the next page: 0, 1, 2, then stays at 2 on the last
    // one. A drag of 0.3 is too short to turn a page. Three drags to the right go 1, 0 and stay at
    // 0.
    swipe_by(-5);
    EXPECT_EQ(pages->index, 1);
    swipe_by(-5);
    swipe_by(-5);
    EXPECT_EQ(pages->index, 2);
    swipe_by(0.3f);
    EXPECT_EQ(pages->index, 2);
    swipe_by(5);
    swipe_by(5);
    swipe_by(5);
    EXPECT_EQ(pages->index, 0);
    // Releasing the touch must clear the state, or the next touch would start with a leftover
    // direction.
    EXPECT_FALSE(swipe->isTouch || swipe->isLeft || swipe->isRight || swipe->isOnDrag);
}

TEST(CenterOnClickTest, CentresTheItemWithoutScrollingPastTheListEnd) {
    engine::Engine engine;
    GameObject* list = engine.scene().CreateGameObject("list");
    auto* panel = list->AddComponent<engine::UIPanel>();
    panel->clipping = engine::UIClipping::SoftClip;
    // The window is centred on the origin, 300 wide and 400 tall, so its vertical edges lie at
    // -200 and 200.
    panel->baseClipRegion = {0, 0, 300, 400};
    panel->clipSoftness = {4, 4};
    auto* view = list->AddComponent<engine::UIScrollView>();
    view->movement = engine::UIScrollView::Movement::Vertical;
    std::vector<UICenterOnClickConstrain*> items;
    for (int i = 0; i < 10; ++i) {
        GameObject* item = engine.scene().CreateGameObject("item", list->transform());
        item->transform()->set_localPosition({0, -100.0f * static_cast<float>(i), 0});
        item->AddComponent<engine::UIWidget>()->SetDimensions(100, 100);
        items.push_back(item->AddComponent<UICenterOnClickConstrain>());
    }
    // Content spans -950..50; the window is 400 tall less 4 of softness at each edge.
    items[5]->CenterOn(true);
    // Item 5 sits at -500, so the list moves up by 500 to bring it to the middle. The clip offset
    // moves the opposite way by the same amount, which keeps the window itself still while the
    // content slides.
    EXPECT_FLOAT_EQ(list->transform()->localPosition().y, 500.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -500.0f);
    items[9]->CenterOn(true);  // the last item stops where the list's end meets the window's bottom
    // Centring item 9 would need 900, but the content ends at -950 and the usable half-window is
    // 200 - 4 = 196, so the scroll stops at 950 - 196 = 754.
    EXPECT_FLOAT_EQ(list->transform()->localPosition().y, 754.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -754.0f);
    EXPECT_FLOAT_EQ(list->transform()->localPosition().x, 0.0f);
}

// ---------------------------------------------------------------- countdown label

TEST(TimeWidgetLabelTest, WritesTheCountdownToTheLabel) {
    engine::Engine engine;
    GameObject* go = engine.scene().CreateGameObject("countdown");
    auto* label = go->AddComponent<engine::UILabel>();
    auto* widget = go->AddComponent<TimeWidget>();
    auto timer = std::make_shared<Timer>();
    timer->init_one_shot_timer(3725.0f, nullptr);
    widget->Show(timer);
    // 3725 s is 62 * 60 + 5. Minutes run past 59 here and are not carried into hours. The text is
    // written by Show itself, before any frame runs.
    EXPECT_EQ(label->text(), "62:05");
    EXPECT_EQ(widget->Text(), "62:05");
}

}  // namespace
