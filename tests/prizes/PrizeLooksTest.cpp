// The prize figures on the running game's board drawn through OpenGL (a virtual display in CI): the
// seventeen lines in their four rarities among the coins, each view kept as a PNG beside the test
// binary.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "prizes/lines/PrizeManager.h"
#include "tests/support/MachineGame.h"
#include "tests/support/OffscreenView.h"

namespace {

/// Puts prize `index` of `line` on the board at (x, z), standing and at rest.
engine::GameObject* Stand(const std::string& line, int index, float x, float z) {
    engine::GameObject* prize = PrizeManager::Instance()->spawn_specific_prize(
        line, index, PrizeManager::PrizeSpawnType::Debug, false, nullptr);
    if (!prize)
        return nullptr;
    prize->transform()->SetPositionAndRotation({x, 0.02f, z}, engine::Quaternion::Euler(0, 20.0f * x, 0));
    if (auto* body = prize->GetComponent<engine::Rigidbody>())
        body->set_velocity(engine::Vector3::zero());
    return prize;
}

TEST(PrizeLooks, EveryLineInEveryRarityOnTheBoard) {
    render_test::OffscreenView view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    MachineGame game;
    game.Start();
    game.RunSeconds(2.0);
    if (!view.DrawInto(game.engine()))
        GTEST_SKIP() << view.SkipReason();
    engine::RenderSystem* render = view.render();
    const std::vector<Collection*> lines = PrizeManager::Instance()->Collections();
    ASSERT_EQ(lines.size(), 17u);
    // Nine lines a view, three by three in front of the plow; each view once per rarity pair.
    for (int first : {0, 9}) {
        for (int rarity : {0, 3}) {
            for (int k = 0; k < 9 && first + k < static_cast<int>(lines.size()); ++k) {
                const float x = -0.62f + 0.62f * static_cast<float>(k % 3);
                const float z = -1.95f + 0.7f * static_cast<float>(k / 3);
                EXPECT_NE(Stand(lines[static_cast<size_t>(first + k)]->PrizeLineIdentifier(), rarity, x, z),
                          nullptr);
            }
            game.RunSeconds(0.5);
            const std::string name =
                "prizes_" + std::to_string(first) + "_" + std::to_string(rarity) + ".png";
            render->RequestScreenshot(name);
            game.Frame();
            EXPECT_FALSE(render->lastCapture().empty()) << name;
            game.storage()->map_function_to_all_collectables(
                "Prize", [](ItemCollectable* item) { engine::Object::Destroy(item->gameObject()); });
            game.RunFrames(2);
        }
    }
}

}  // namespace
