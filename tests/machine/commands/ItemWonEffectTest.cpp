/*
 * Builds the won-item effect by hand and samples it while it plays. The set-up fills the effect's
 * handles with five icons, each with a glow child, and a particle object before the root is
 * switched on, then stops game time. Frames of a sixtieth of a second still run, so the movement
 * seen here must come from real time. One test reads the layers of the icons and their glows; the
 * other starts a single win and looks at its icon at the start and after 0.9, 1.9 and 2.8 seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "machine/commands/ItemWonEffect.h"

namespace {

using Type = ItemWonEffect::ItemWonType;

/// The won-item effect with its five icons and background particles, on a bare engine whose game
/// time is stopped (the effect runs on real time).
class ItemWonEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.AddSystem<engine::TweenSystem>();
        engine::GameObject* root = engine_.scene().CreateGameObject("ItemWonEffect");
        // The root stays inactive until every handle is filled, so the effect is not switched on
        // with empty slots.
        root->SetActive(false);
        effect = root->AddComponent<ItemWonEffect>();
        engine::Handle<engine::Transform>* slots[] = {&effect->coinDropGiant, &effect->coinRaiseWall,
                                                      &effect->coinShower, &effect->coinSlotSpins,
                                                      &effect->coinJackport};
        for (auto* slot : slots) {
            engine::GameObject* icon = root->CreateChild("Icon");
            icon->CreateChild("Glow");
            // Off centre on purpose: the effect has to bring x and y to zero, while the depth of 5
            // must survive.
            icon->transform()->set_localPosition({30.0f, 40.0f, 5.0f});
            icon->SetActive(false);
            *slot = icon->transform();
        }
        engine::GameObject* fx = root->CreateChild("Background");
        effect->backgroundFX = fx->AddComponent<engine::ParticleSystem>();
        fx->SetActive(false);
        root->SetActive(true);
        engine::Time::set_timeScale(0.0f);
    }
    // The time scale is static, so leaving it at zero would stop the clock for later tests in the
    // same process.
    void TearDown() override { engine::Time::set_timeScale(1.0f); }
    // Adding 0.5 rounds to the nearest whole frame: 0.9 s gives 54.5, cut to 54 frames.
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60.0); }

    engine::Engine engine_;
    ItemWonEffect* effect = nullptr;
};

TEST_F(ItemWonEffectTest, TheIconsDrawOnTheirOwnLayer) {
    for (Type type : {Type::DropGiant, Type::RaiseWall, Type::CoinShower, Type::SlotSpins, Type::Jackport}) {
        engine::Transform* icon = effect->IconOf(type);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->gameObject()->layer(), ItemWonEffect::ICON_LAYER);
        EXPECT_EQ(icon->GetChild(0)->gameObject()->layer(), ItemWonEffect::ICON_LAYER);
    }
}

TEST_F(ItemWonEffectTest, TheIconPopsSpinsAFullTurnDropsAwayAndHidesOnRealTime) {
    effect->ActivateEffect(Type::CoinShower);
    engine::Transform* icon = effect->IconOf(Type::CoinShower);
    ASSERT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_FALSE(effect->IconOf(Type::Jackport)->gameObject()->activeSelf()) << "only the won item shows";
    EXPECT_NEAR(icon->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(icon->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(icon->localPosition().z, 5.0f, 1e-4f) << "the icon keeps its depth";
    EXPECT_TRUE(effect->backgroundFX.get()->isPlaying());

    Seconds(0.9);
    EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-3f) << "full size after half a second";
    const float mid_turn = icon->localEulerAngles().y;
    // 90 degrees is the angle at which the turn starts and ends, so being more than 10 degrees
    // away from it shows a turn under way.
    EXPECT_GT(std::fabs(mid_turn - 90.0f), 10.0f) << "turning";
    Seconds(1.0);
    EXPECT_NEAR(icon->localEulerAngles().y, 90.0f, 0.5f) << "a full turn ends where it began";
    EXPECT_NEAR(icon->localPosition().y, 0.0f, 1e-3f) << "still in place before two seconds";
    Seconds(0.9);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "dropped away and hidden";
    EXPECT_FALSE(effect->backgroundFX.get()->gameObject()->activeSelf());
}

}  // namespace
