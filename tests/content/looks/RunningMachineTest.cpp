#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/looks/CabinetGeometry.h"
#include "content/looks/CoinModel.h"
#include "data/progression/Progression.h"
#include "engine/render/MeshRenderer.h"
#include "machine/plow/Plow.h"
#include "tests/support/GameRender.h"

namespace {

using engine::Color;
using engine::Vector3;
namespace g = content::looks::geometry;
using render_test::Brightness;
using render_test::LooksGold;

bool LooksGoldOrSilver(Color c) {
    const bool gold = LooksGold(c);
    const bool silver = Brightness(c) > 0.4f && std::fabs(c.r - c.b) < 0.2f;
    return gold || silver;
}
bool LooksBoardBlue(Color c) {
    return c.b > c.r + 0.04f && c.b > c.g && Brightness(c) < 0.6f;
}

/// The whole game, booted as a player starts it, drawn into a window through OpenGL, played for a
/// few seconds of taps on the drop strip and read back.
class RunningMachineTest : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        // The test asserts that the game draws.
        if (!Open({.skip_without_drawing = false}))
            GTEST_SKIP() << SkipReason();
        bool dressed = false;
        for (Plow* plow : game->engine().scene().FindObjectsOfType<Plow>())
            dressed = dressed || plow->transform()->Find("Model") != nullptr;
        if (!dressed)
            GTEST_SKIP()
                << "the machine content does not dress its cabinet yet (content::looks::DressCabinet)";
    }
};

TEST_F(RunningMachineTest, ShowsTheBoardThePlowAndTheDroppedCoins) {
    ASSERT_TRUE(render()->draws());
    // The loaded pile pays from the first taps on: the level-up they bring is collected without its
    // dialog, which would cover the machine.
    Progression::Instance()->SetLevelUpDialog(nullptr);
    for (int i = 0; i < 12; ++i) {
        const float x = -0.7f + 0.13f * static_cast<float>(i);
        game->TapWorldPoint({x, g::kDropStripY, 0.3f});
        game->RunFrames(8);
    }
    game->RunSeconds(3.0);
    render()->RequestScreenshot("running_machine_540x960.png");
    game->Frame();
    ASSERT_FALSE(render()->lastCapture().empty());

    // The board shows between the coins and in front of the plow; a new save's board comes loaded,
    // so only the gaps of its pile show it.
    int blue = 0;
    for (float z = g::kFrontEdgeZ + 0.1f; z < g::kPlowExtendedZ - g::kPlowDepth * 0.5f; z += 0.15f)
        for (float x = -0.9f; x <= 0.9f; x += 0.15f)
            blue += LooksBoardBlue(PixelOf({x, 0.0f, z})) ? 1 : 0;
    EXPECT_GE(blue, 5);

    // The plow's face, above the coins in front of it.
    Plow* plow = nullptr;
    for (Plow* p : game->engine().scene().FindObjectsOfType<Plow>())
        plow = p;
    ASSERT_NE(plow, nullptr);
    const Vector3 face =
        plow->transform()->position() + Vector3{0.4f, g::kPlowHeight * 0.7f, -g::kPlowDepth * 0.5f};
    // The worn theme colours the plow's band, so the face reads as a lit surface that is not board.
    const Color face_pixel = PixelOf(face);
    EXPECT_GT(std::max({face_pixel.r, face_pixel.g, face_pixel.b}), 0.25f);
    EXPECT_FALSE(LooksBoardBlue(face_pixel));

    // Coins on the field are drawn with the coin model and read as gold or silver from above.
    int coins = 0, reading = 0;
    for (engine::MeshRenderer* r : game->engine().scene().FindObjectsOfType<engine::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->name() != "Coin")
            continue;
        const Vector3 top = r->transform()->TransformPoint({0.03f, g::kCoinThickness * 0.5f, 0.03f});
        if (top.y > g::kPlowTopY + 0.5f || top.z < g::kFrontEdgeZ)
            continue;  // still falling, or gone over the edge
        ++coins;
        reading += LooksGoldOrSilver(PixelOf(top)) ? 1 : 0;
    }
    EXPECT_GT(coins, 5);
    EXPECT_GT(reading, coins / 3) << reading << " of " << coins;
}

}  // namespace
