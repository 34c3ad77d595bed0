#include "content/machine/TolvaneLayouts.h"

#include "content/machine/TolvaneGeometry.h"

namespace content {
namespace {

using tolvane::kCoinThickness;

/// A coin lying flat at (x, z) on layer `layer` (0 is the board), turned by `yaw` degrees.
ItemCollectableSaveData FlatCoin(const char* group, float x, float z, int layer, float yaw) {
    const float y = tolvane::kBoardTopY + kCoinThickness * (0.5f + static_cast<float>(layer)) + 0.002f;
    return ItemCollectableSaveData("Coin", group, "", {x, y, z}, {0.0f, yaw, 0.0f});
}

}  // namespace

std::vector<ItemCollectableSaveData> TolvaneBasicLayout() {
    std::vector<ItemCollectableSaveData> coins;
    // A full layer from just in front of the extended plow to the front edge, five across in staggered
    // rows so the coins interlock as they would after play; the front row leans over the edge.
    constexpr int kColumns = 5, kRows = 7;
    for (int row = 0; row < kRows; ++row) {
        const float z = -0.3f - 0.325f * static_cast<float>(row);
        const float shift = (row % 2 == 0) ? 0.0f : 0.19f;
        for (int column = 0; column < kColumns; ++column) {
            const float x = -0.76f + 0.38f * static_cast<float>(column) + shift;
            if (x > 0.8f)
                continue;
            coins.push_back(FlatCoin("Basic", x, z, 0, 23.0f * static_cast<float>(row * kColumns + column)));
        }
    }
    // A second layer over the front half, so the first pushes reach the edge.
    for (int row = 0; row < 4; ++row) {
        const float z = -1.2f - 0.32f * static_cast<float>(row);
        for (int column = 0; column < 4; ++column) {
            const float x = -0.57f + 0.38f * static_cast<float>(column);
            coins.push_back(FlatCoin("Basic", x, z, 1, 37.0f * static_cast<float>(row * 4 + column)));
        }
    }
    return coins;
}

std::vector<ItemCollectableSaveDataCollection> TolvaneVariableLayouts() {
    std::vector<ItemCollectableSaveDataCollection> sets(2);
    // Set 0: a second layer near the front with one silver coin on top, close enough to the edge
    // that a few drops bring it home.
    for (int i = 0; i < 6; ++i)
        sets[0].m_collectable_save_data.push_back(FlatCoin("Basic", -0.55f + 0.22f * static_cast<float>(i),
                                                           -1.9f + 0.09f * static_cast<float>(i % 2), 1,
                                                           40.0f * static_cast<float>(i)));
    sets[0].m_collectable_save_data.push_back(FlatCoin("Silver", 0.0f, -2.0f, 2, 0.0f));
    // Set 1: a ridge along the middle.
    for (int i = 0; i < 8; ++i)
        sets[1].m_collectable_save_data.push_back(FlatCoin("Basic", (i % 2 == 0) ? -0.12f : 0.12f,
                                                           -0.5f - 0.2f * static_cast<float>(i), 1,
                                                           31.0f * static_cast<float>(i)));
    return sets;
}

}  // namespace content
