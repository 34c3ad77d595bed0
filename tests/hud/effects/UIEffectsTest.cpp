/*
 * Checks the HUD's visual effects on a bare engine instead of the whole game: a band of light
 * sweeping over sprites, the clipping of models to a panel's rectangle, and the share a currency
 * throw takes. A light keeps its offset and power in a material, shared within a group or its own,
 * and the sprite's draw carries the same values into the overlay's batches. ModelClip works out a
 * clip range from a panel and a camera, and a ClipController puts a range on its clipping
 * material. Lights and clips hold static state, so it is reset before and after the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/gui/ClipController.h"
#include "app/gui/ModelClip.h"
#include "app/widgets/UIFlowLightCtl.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "hud/page/EffectManager.h"
#include "tests/support/UITestScene.h"

namespace {

class UIEffects : public ::testing::Test {
protected:
    // The share groups and cached ranges are static and outlive the engine of a test. Without the
    // resets, references left in group 3 by one test would spoil the counts of another.
    void SetUp() override {
        UIFlowLightCtl::ResetStatics();
        ModelClip::ResetStatics();
    }
    void TearDown() override {
        UIFlowLightCtl::ResetStatics();
        ModelClip::ResetStatics();
    }
    // Makes a sprite with a light on it, ready to be read without running a frame. A group of 3 is
    // shared by all lights given 3, while -1 gives the light a material of its own.
    UIFlowLightCtl* FlowLight(const char* name, const char* sprite, int group) {
        engine::GameObject* go = engine.scene().CreateGameObject(name);
        auto* s = go->AddComponent<engine::UISprite>();
        s->set_spriteName(sprite);
        // Configured before its set-up, as the scene does.
        go->SetActive(false);
        // The light is added while its object is inactive so that ShareGroup is set before
        // activation can start any set-up that reads it.
        auto* light = go->AddComponent<UIFlowLightCtl>();
        light->ShareGroup = group;
        go->SetActive(true);
        light->Initialize();
        return light;
    }
    engine::Engine engine;
};

TEST_F(UIEffects, SpritesOfAShareGroupShareOneMaterialUntilTheLastGoes) {
    engine::UISpriteCatalogue::Default()->AddRoundedRect("flow_test", 64, 32, 4.0f, engine::Color::white());
    UIFlowLightCtl* a = FlowLight("A", "flow_test", 3);
    UIFlowLightCtl* b = FlowLight("B", "flow_test", 3);
    UIFlowLightCtl* own = FlowLight("C", "flow_test", -1);
    // Lights of the same group must hold the very same material object, not two equal ones, while
    // the light outside the group has another, although all three show the same sprite.
    EXPECT_EQ(a->Material(), b->Material());
    EXPECT_NE(own->Material(), a->Material());
    EXPECT_EQ(UIFlowLightCtl::GroupReferences(3), 2);
    // DestroyImmediate acts within the call, so the group's count can be read on the next line. It
    // falls from 2 to 1 to 0 as the objects go.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(UIFlowLightCtl::GroupReferences(3), 1);
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(UIFlowLightCtl::GroupReferences(3), 0);
}

TEST_F(UIEffects, TheBandSweepsOnceEveryFiftyFramesAndStopsDark) {
    engine::UISpriteCatalogue::Default()->AddRoundedRect("flow_test2", 64, 32, 4.0f, engine::Color::white());
    UIFlowLightCtl* light = FlowLight("A", "flow_test2", -1);
    // The sprite's own texture is the whole rectangle.
    EXPECT_FLOAT_EQ(light->WidthRate(), 1.0f);
    EXPECT_FLOAT_EQ(light->YOffsetRate(), 0.0f);
    light->PlayFlow();
    // The offset moves 1/50 = 0.02 a frame, so 25 frames bring it to 0.5 and the next 25 complete
    // the sweep.
    for (int frame = 0; frame < 25; ++frame)
        engine.Frame(1.0 / 60.0);
    EXPECT_NEAR(light->UvAdd(), 0.5f, 1e-3f);
    for (int frame = 0; frame < 25; ++frame)
        engine.Frame(1.0 / 20.0);  // a slower frame rate sweeps at the same rate per frame
    // Back where it started (0, or a hair under 1 after fifty float additions).
    EXPECT_LT(std::min(light->UvAdd(), 1.0f - light->UvAdd()), 1e-3f);
    // The material must hold the offset the light reports, since the material is what a shader
    // reads.
    EXPECT_NEAR(light->Material()->GetFloat("_FlowLightOffset"), light->UvAdd(), 1e-6f);
    light->StopFlow();
    EXPECT_FALSE(light->IsPlaying());
    EXPECT_FLOAT_EQ(light->Material()->GetFloat("_FlowLightPower"), 0.0f);
}

// The band reaches the overlay through the sprite's draw: a playing light's quads carry it, a stopped
// one's and a plain sprite's do not, and a light removed from its sprite leaves the sprite plain.
TEST(UIFlowLightDraw, APlayingLightsSpriteDrawsTheBandAndOthersDoNot) {
    UIFlowLightCtl::ResetStatics();
    engine::testing::UITestScene ui;
    engine::UISpriteCatalogue::Default()->AddRoundedRect("flow_draw", 64, 32, 4.0f, engine::Color::white());
    // The sprites are 64 wide and stand 200 apart, so a screen position picks out one of them
    // without doubt.
    const auto make_sprite = [&](const char* name, float x) {
        auto* sprite = ui.MakeWidget<engine::UISprite>(name, nullptr, 64, 32, 1);
        sprite->set_spriteName("flow_draw");
        sprite->transform()->set_localPosition({x, 0, 0});
        return sprite;
    };
    engine::UISprite* lit = make_sprite("Lit", -200);
    engine::UISprite* stopped = make_sprite("Stopped", 0);
    make_sprite("Plain", 200);
    auto* light = lit->gameObject()->AddComponent<UIFlowLightCtl>();
    auto* dark = stopped->gameObject()->AddComponent<UIFlowLightCtl>();
    // This sprite has a light too, but a stopped one. It shows that the band depends on playing,
    // not on the component being there.
    dark->StopFlow();
    for (int frame = 0; frame < 8; ++frame)  // the brightness curve rises from 0 over its first frames
        ui.engine.Frame(1.0 / 60.0);
    // Rebuild fills the overlay's draw list from the widgets. It has to run again after the light
    // is removed below, or flow_at would read the old list.
    engine::UISystem::Rebuild(*ui.ui_camera);

    // Finds the batch that draws the sprite at a screen position. Vertices come four to a quad, so
    // only the first of each is compared, within 40 pixels. A miss is recorded as a failure and
    // gives back an inactive light, so the caller needs no special case.
    const auto flow_at = [&](float screen_x) {
        const engine::UIDrawList& list = ui.camera->overlay();
        for (const engine::UIDrawBatch& batch : list.batches())
            for (size_t v = batch.first_vertex; v < batch.first_vertex + batch.vertex_count; v += 4)
                if (std::abs(list.vertices()[v].position.x - screen_x) < 40.0f)
                    return batch.flow_light;
        ADD_FAILURE() << "no quad near x " << screen_x;
        return engine::UIFlowLight{};
    };
    // A quad's first vertex lies at the sprite's left edge, half its width of 64 from the centre.
    // With x 0 drawn at 360, the lit sprite is sought at 360 - 200 - 32 = 128, the stopped one at
    // 328 and the plain one at 528, too far apart for the 40 pixels to mix them up.
    const engine::UIFlowLight band = flow_at(360 - 200 - 32);
    EXPECT_TRUE(band.active());
    EXPECT_NEAR(band.offset, light->UvAdd(), 1e-6f);
    EXPECT_NEAR(band.power, light->Power(), 1e-6f);
    EXPECT_FLOAT_EQ(band.rect.z, 1.0f);  // the sprite's whole texture
    EXPECT_FALSE(flow_at(360 - 32).active());
    EXPECT_FALSE(flow_at(360 + 200 - 32).active());

    // Only the component is destroyed; the sprite stays and must have let go of the light's
    // material by the time the call returns.
    engine::Object::DestroyImmediate(light);
    EXPECT_EQ(lit->material, nullptr);
    engine::UISystem::Rebuild(*ui.ui_camera);
    EXPECT_FALSE(flow_at(360 - 200 - 32).active());
    UIFlowLightCtl::ResetStatics();
}

TEST_F(UIEffects, TheClipRangeIsThePanelsRectangleInAspectSpaceAndFollowsTheScreen) {
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* camera_object = engine.scene().CreateGameObject("UICamera");
    auto* camera = camera_object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera_object->transform()->set_position({0, 0, -10});
    engine::GameObject* panel_object = engine.scene().CreateGameObject("Panel");
    auto* panel = panel_object->AddComponent<engine::UIPanel>();
    panel->clipping = engine::UIClipping::SoftClip;
    // In aspect space the screen runs from -aspect to aspect across and from -1 to 1 upwards, here
    // with aspect 0.5625.
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        engine::Vector4 region;  // centre and size in world units
        engine::Vector4 range;
    };
    // The first region fills the screen. The second is its left half: centre -0.28125 and width
    // 0.5625 give the edges -0.5625 and 0, so a mix-up of centre, size and edges would show.
    for (const Case& c : {Case{{0, 0, 2 * aspect, 2}, {-aspect, -1, aspect, 1}},
                          Case{{-aspect / 2, 0, aspect, 2}, {-aspect, -1, 0, 1}}}) {
        panel->baseClipRegion = c.region;
        const engine::Vector4 range = ModelClip::ComputeRange(*panel, *camera, aspect);
        EXPECT_NEAR(range.x, c.range.x, 1e-3f);
        EXPECT_NEAR(range.y, c.range.y, 1e-3f);
        EXPECT_NEAR(range.z, c.range.z, 1e-3f);
        EXPECT_NEAR(range.w, c.range.w, 1e-3f);
    }
    // Without a UI camera the range cannot be had: logged, not cached, tried again next time.
    auto* clip = panel_object->AddComponent<ModelClip>();
    clip->targetPanel = panel;
    clip->GetClipRange(ModelClipType::PrizeCollectionPage);
    EXPECT_FALSE(ModelClip::IsCached(ModelClipType::PrizeCollectionPage));
    // The screen size is set through a static call and not on this test's engine, so the large
    // size used here is replaced before the test ends.
    engine::Screen::SetSize(540, 960);
}

TEST_F(UIEffects, AClipControllerSwapsMaterialsAndCarriesItsOwnRectangle) {
    engine::GameObject* model = engine.scene().CreateGameObject("Model");
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    auto normal = std::make_shared<engine::Material>();
    auto clipping = std::make_shared<engine::Material>();
    auto* controller = model->AddComponent<ClipController>();
    // Each entry ties a renderer to its normal and its clipping material, and SetState puts one or
    // the other on the renderer. The pointers are compared, so a copy of the material would fail.
    controller->meshStates.push_back({renderer, normal, clipping});
    controller->SetState(true);
    EXPECT_EQ(renderer->sharedMaterial(), clipping);
    controller->SetClipRange({-0.5f, -1, 0.5f, 1});
    // The range is read from the clipping material itself, under the property name that ModelClip
    // gives.
    EXPECT_FLOAT_EQ(clipping->GetVector(ModelClip::CLIP_RANGE).x, -0.5f);
    controller->SetState(false);
    EXPECT_EQ(renderer->sharedMaterial(), normal);
}

TEST_F(UIEffects, TheCurrencyThrowTakesItsShareBySize) {
    EffectManager& effects = *engine.scene().CreateGameObject("EffectManager")->AddComponent<EffectManager>();
    struct Case {
        SlotRewardFXType type;
        float share;
        CurrencyWonType currency;
    };
    for (const Case& c : {Case{SlotRewardFXType::SmallAmountCoin, 0.3f, CurrencyWonType::Coin},
                          Case{SlotRewardFXType::MediumAmountCoin, 0.6f, CurrencyWonType::Coin},
                          Case{SlotRewardFXType::LargeAmountCash, 1.0f, CurrencyWonType::Cash},
                          Case{SlotRewardFXType::DisplaySpecialCoin, 0.0f, CurrencyWonType::Coin}}) {
        // The call gives back the share and the currency together. Small, medium and large take
        // 0.3, 0.6 and 1.0, and the special coin takes 0, yet still names a currency.
        const auto [share, currency] = effects.CurrencyThrowOf(c.type);
        EXPECT_FLOAT_EQ(share, c.share);
        EXPECT_EQ(currency, c.currency);
    }
}

}  // namespace
